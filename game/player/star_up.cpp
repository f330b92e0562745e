#include "game/player/star_up.h"

namespace iw {

void StarUp::onCreate() {
    PickUp::onCreate();
}

void StarUp::Apply(Entity&) {}

}  // namespace iw
