#include "content/kit/shadowed_missile.h"

#include "content/kit/shots.h"
#include "engine/core/entity.h"
#include "game/player/missile_shadow.h"

namespace iw::kit {

TemplateRef shadowedMissile(const Effects& fx) {
    const TemplateRef missile = playerMissile(fx);
    return makeTemplate(missile->name, [missile](Entity& root) {
        missile->build(root);
        // The shadow stays a child, so it goes with the missile; the follower only fixes where it lies.
        Entity* shadow = root.findChild("missileShadow");
        if (!shadow) return;
        MissileShadow& follow = shadow->add<MissileShadow>();
        follow.target = root;
        follow.offset = shadow->transform.localPosition();
    });
}

}  // namespace iw::kit
