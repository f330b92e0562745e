/*
 * Moves the tile first, then tests the limit; a wrap sets y to resetY() exactly, dropping any
 * overshoot.
 */
#include "game/presentation/scroll_background.h"

namespace iw {

void WrappingScroll::frameTick() {
    transform().translate(direction * (scrollSpeed * deltaTime()));
    const glm::vec3 p = transform().position();
    if (p.y < wrapBelowY) transform().setPosition({p.x, resetY(), p.z});
}

}  // namespace iw
