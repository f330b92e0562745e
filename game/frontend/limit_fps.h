#pragma once
// Caps the application's frame rate at 30 from the moment its scene is created.

#include "engine/core/component.h"

namespace iw {

class LimitFPS final : public Component {
private:
    void onCreate() override;
};

}  // namespace iw
