#pragma once
// What every plain enemy bullet does to what it runs into, so the straight, ground and round bullets agree.

#include <initializer_list>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class AudioManager;

// The player loses a heart (impact and shock effects where the bullet is); anything tagged as one of
// `blockers` gets the shield clink and the impact effect. True when the bullet stopped on `other`;
// removing it is left to the bullet, as pooled ones are only put back.
bool bulletHit(Component& bullet, Entity& other, const Handle<AudioManager>& audio, const TemplateRef& impactParticle,
               const TemplateRef& shockParticle, std::initializer_list<std::string_view> blockers);

}  // namespace iw
