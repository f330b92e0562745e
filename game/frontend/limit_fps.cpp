/*
 * Sets the world's target frame rate to 30 when the component is created.
 */
#include "game/frontend/limit_fps.h"

#include "engine/render/app_settings.h"

namespace iw {

void LimitFPS::onCreate() { AppSettings::of(world()).targetFrameRate = 30; }

}  // namespace iw
