/*
 * Turns the nose before moving, since arrival leaves no direction to face.
 */
#include "game/enemies/snake_move_controller.h"

namespace iw {

void SnakeMoveController::flyTo(glm::vec3 point) {
    transform().lookAt(point, {0, 1, 0});
    transform().setPosition(point);
}

}  // namespace iw
