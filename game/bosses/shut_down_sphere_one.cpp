#include "game/bosses/shut_down_sphere_one.h"

namespace iw {

ShutDownSphereOne::ShutDownSphereOne() {
    // The scene calls it by name (an animation of the boss).
    defineOperation("ShutDownSphere", [this] { ShutDownSphere(); });
}

void ShutDownSphereOne::onCreate() {
    sphereOne->setActive(true);
}

void ShutDownSphereOne::ShutDownSphere() {
    sphereOne->setActive(false);
}

}  // namespace iw
