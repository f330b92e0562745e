#include "game/presentation/child_rotation.h"

#include "engine/core/world.h"

namespace iw {

void ChildRotation::onCreate() { rotation = transform().rotation(); }

// After every frame tick, so whatever turned the parent this frame has already done so.
void ChildRotation::lateTick() { transform().setRotation(rotation); }

}  // namespace iw
