#pragma once
// Removes its entity once it has no children left: a formation's holder is only a frame for its
// members and would otherwise sweep on, empty, for the rest of the zone.

#include "engine/core/component.h"

namespace iw {

class LeaveWhenEmpty final : public Component {
private:
    void frameTick() override;
};

}  // namespace iw
