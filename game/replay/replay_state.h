#pragma once
// What a replay checks of a running world: the state hash (every live entity's pose in creation
// order, the random generator's state, the score, the hearts, the clock) and the mission's outcome.

#include <cstdint>

#include "engine/core/world.h"
#include "engine/replay/replay_file.h"

namespace iw {

std::uint64_t replayStateHash(World& world);
// Victory while the victory panel shows, defeat while a defeat panel (or training's balloon hit)
// shows, unfinished otherwise.
ReplayOutcome replayOutcome(World& world);

}  // namespace iw
