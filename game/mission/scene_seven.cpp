#include "game/mission/scene_seven.h"

namespace iw {

SceneSeven::SceneSeven() = default;

void SceneSeven::IsSubmitScore() {}
void SceneSeven::onCreate() {}

}  // namespace iw
