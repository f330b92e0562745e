#pragma once
// The plain background scroller: slides down its own y axis, never wraps (the tutorial starts and
// stops it through scrollSpeed).

#include "engine/core/component.h"

namespace iw {

class BGScroll final : public Component {
public:
    float scrollSpeed = 0.0f;   // units per second; 0 stops

private:
    void frameTick() override;
};

}  // namespace iw
