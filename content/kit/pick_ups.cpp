/*
 * Makes the four pick-up templates, which differ in component, tag, shape and colour but share one
 * body. `pickUps` only records how to build each one; when a template is built, `pickUpBody`
 * assembles the entity and the lambda then hands the sparkle effect to the new component.
 */
#include "content/kit/pick_ups.h"

#include <string>

#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/render/visual.h"
#include "game/enemies/enemy_out_of_bounds.h"
#include "game/player/bomb_up.h"
#include "game/player/health_up.h"
#include "game/player/shot_up.h"
#include "game/player/star_up.h"
#include "game/presentation/bg_scroll.h"

namespace iw::kit {

using glm::vec2;

namespace {

// `T` is the component that makes the pick-up what it is. It is added here, so callers can fetch
// it with `get<T>()` only after this call.
template <class T>
void pickUpBody(Entity& root, const std::string& tag, const std::string& spriteId, Visual::Shape shape,
                glm::vec4 color, bool drifts) {
    root.setTag(tag);
    root.add<CircleCollider2D>(0.35f, true);
    root.add<T>();
    if (drifts) root.add<BGScroll>().scrollSpeed = 1.0f;
    // Gone once past the bottom, drifting or riding the layout: a pick-up that stayed would keep
    // its kind from ever dropping again.
    root.add<EnemyOutOfBounds>();
    Entity& glow = child(root, "glow");
    look(glow, Visual::Shape::Circle, {1.0f, 1.0f, 1.0f, 0.25f}, vec2(0.75f), 11, "pickup_glow");
    look(root, shape, color, vec2(0.5f), 12, spriteId);
}

}  // namespace

PickUps pickUps(const Effects& fx, bool drifts, const std::string& nameSuffix) {
    PickUps p;
    // A given suffix wins whatever `drifts` says: "HandOut" yields "heartUpHandOut". With none
    // given, a drifting set yields "heartUpDrop" and a placed one plain "heartUp".
    const std::string suffix = !nameSuffix.empty() ? nameSuffix : drifts ? "Drop" : "";
    // `drifts` is copied, but `fx` stays a reference that is read at each build, so the caller's
    // `Effects` must outlive all four templates.
    p.heart = makeTemplate("heartUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<HealthUp>(root, "HeartUp", "pickup_heart", Visual::Shape::Circle, {1.0f, 0.31f, 0.44f, 1},
                             drifts);
        root.get<HealthUp>()->healthUpParticle = fx.sparkle;
    });
    p.shot = makeTemplate("shotUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<ShotUp>(root, "ShotUp", "pickup_shot", Visual::Shape::Box, {0.25f, 1.0f, 0.56f, 1},
                           drifts);
        root.get<ShotUp>()->shotUpParticle = fx.sparkle;
    });
    p.bomb = makeTemplate("bombUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<BombUp>(root, "BombUp", "pickup_bomb", Visual::Shape::Circle, {1.0f, 0.6f, 0.13f, 1},
                           drifts);
        root.get<BombUp>()->bombUpParticle = fx.sparkle;
    });
    p.star = makeTemplate("starUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<StarUp>(root, "StarUp", "pickup_star", Visual::Shape::Triangle, {1.0f, 0.88f, 0.25f, 1},
                           drifts);
        root.get<StarUp>()->starUpParticle = fx.sparkle;
    });
    return p;
}

}  // namespace iw::kit
