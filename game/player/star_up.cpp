/*
 * Looks up the score manager once at creation; without one in the scene, taking the star scores
 * nothing.
 */
#include "game/player/star_up.h"

#include "engine/core/world.h"
#include "game/mission/score_manager.h"

namespace iw {

void StarUp::onCreate() {
    PickUp::onCreate();
    scoreManager = world().findObject<ScoreManager>();
}

void StarUp::Apply(Entity&) {
    if (scoreManager) scoreManager->AddScore(10);
}

}  // namespace iw
