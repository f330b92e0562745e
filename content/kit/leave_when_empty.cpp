/*
 * Destroys its entity on the first tick that finds no children, so attach them before ticking
 * starts.
 */
#include "content/kit/leave_when_empty.h"

#include "engine/core/entity.h"

namespace iw {

void LeaveWhenEmpty::frameTick() {
    if (entity().children().empty()) destroy(entity());
}

}  // namespace iw
