#pragma once
// An immediate scene change for buttons and animation events: no sound, no cover.

#include <string>

#include "engine/core/component.h"

namespace iw {

class NowSceneManager final : public Component {
public:
    std::string sceneName;   // the scene ChangeScene loads

    NowSceneManager();

    // Loads sceneName synchronously.
    void ChangeScene();
};

}  // namespace iw
