#pragma once
// The second rotating emitter: turns by -setAngle (15 degrees) after each shot, 5 shots a second,
// and never stops by itself.

#include "game/enemies/rotating_emitter.h"

namespace iw {

class CircularFirePaternTwo final : public RotatingEmitter {
public:
    CircularFirePaternTwo() : RotatingEmitter(15.0f, 0.2f, -1.0f) {}
};

}  // namespace iw
