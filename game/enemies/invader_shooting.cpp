#include "game/enemies/invader_shooting.h"

#include "engine/core/random.h"

namespace iw {

// The names are swapped (maxInt is the low end); kept, since the draw reads them in this order.
int InvaderShooting::interval() {
    maxInt = 5;
    minInt = 25;
    return random().range(maxInt, minInt);
}

}  // namespace iw
