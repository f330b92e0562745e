/*
 * Appends each trigger to a log and answers queries from it, repeats included.
 */
#include "engine/render/sprite_animator.h"

#include <algorithm>

#include "engine/core/world.h"

namespace iw {

void SpriteAnimator::setTrigger(std::string name) {
    fired.push_back({std::move(name), world().frameCount(), isLive()});
}

const std::string& SpriteAnimator::lastTrigger() const {
    // Static, so the returned reference outlives the call when nothing has fired.
    static const std::string none;
    return fired.empty() ? none : fired.back().name;
}

int SpriteAnimator::triggerCount(std::string_view name) const {
    return int(std::count_if(fired.begin(), fired.end(), [&](const Fired& f) { return f.name == name; }));
}

}  // namespace iw
