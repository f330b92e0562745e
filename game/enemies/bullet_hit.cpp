/*
 * Sorts one contact into player, blocker or neither, and tells the calling bullet through the
 * result whether it has to go.
 */
#include "game/enemies/bullet_hit.h"

#include "game/player/health_manager.h"
#include "game/services/audio_manager.h"

namespace iw {

bool bulletHit(Component& bullet, Entity& other, const Handle<AudioManager>& audio, const TemplateRef& impactParticle,
               const TemplateRef& shockParticle, std::initializer_list<std::string_view> blockers) {
    const glm::vec3 at = bullet.transform().position();
    // Tested first and returns, so blocker tags are never tried on the player.
    if (other.compareTag("Player")) {
        Handle<HealthManager>(other.get<HealthManager>())->DecreaseHealth(1);
        if (impactParticle) bullet.spawn(*impactParticle, at);
        if (shockParticle) bullet.spawn(*shockParticle, at);
        return true;
    }
    // Returning at the first match keeps it to one clink and one effect per call.
    for (const std::string_view tag : blockers) {
        if (!other.compareTag(tag)) continue;
        if (audio) audio->Play("ShieldHit");
        if (impactParticle) bullet.spawn(*impactParticle, at);
        return true;
    }
    return false;
}

}  // namespace iw
