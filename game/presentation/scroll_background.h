#pragma once
// Scrolling background tiles that jump back up once they have slid below a limit. The four share
// one implementation; each keeps its own name, direction, limit and reset field.

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace iw {

class WrappingScroll : public Component {
public:
    float scrollSpeed = 1.0f;   // units per second

protected:
    WrappingScroll(glm::vec3 direction, float wrapBelowY) : direction(direction), wrapBelowY(wrapBelowY) {}
    virtual float resetY() const = 0;

private:
    void frameTick() override;
    glm::vec3 direction;   // own-axis direction of travel
    float wrapBelowY;      // strict: a y exactly here stays
};

// Travels along its own forward axis (the tile is turned so that axis points up the screen).
class ScrollBackgroundTwo final : public WrappingScroll {
public:
    ScrollBackgroundTwo() : WrappingScroll({0, 0, -1}, -24.0f) {}
    float resetZPosition = 23.0f;   // the y it jumps back to, despite the name

private:
    float resetY() const override { return resetZPosition; }
};

// Travels down its own y axis; wraps below -28.
class ScrollBackgroundFour final : public WrappingScroll {
public:
    ScrollBackgroundFour() : WrappingScroll({0, -1, 0}, -28.0f) {}
    float resetZPosition = 28.0f;   // the y it jumps back to, despite the name

private:
    float resetY() const override { return resetZPosition; }
};

// Travels down its own y axis; wraps below -15.
class ScrollBackgroundFive final : public WrappingScroll {
public:
    ScrollBackgroundFive() : WrappingScroll({0, -1, 0}, -15.0f) {}
    float resetZPosition = 25.0f;   // the y it jumps back to, despite the name

private:
    float resetY() const override { return resetZPosition; }
};

// Travels down its own y axis; wraps below -12.5.
class ScrollBackgroundVertical final : public WrappingScroll {
public:
    ScrollBackgroundVertical() : WrappingScroll({0, -1, 0}, -12.5f) {}
    float resetYPosition = 16.0f;   // the y it jumps back to

private:
    float resetY() const override { return resetYPosition; }
};

}  // namespace iw
