/*
 * Copies the saved "BrojOsam" at creation; on request it stores 2, leaving that copy as read.
 */
#include "game/mission/unlock_scene_eight.h"

#include "engine/core/world.h"
#include "game/services/saved_keys.h"

namespace iw {

void UnlockSceneEight::onCreate() { brojOsam = world().store().getInt(keys::BrojOsam); }

void UnlockSceneEight::SetBrojOsam() { world().store().setInt(keys::BrojOsam, 2); }

}  // namespace iw
