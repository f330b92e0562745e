/*
 * Composes world poses from local ones and turns world-space writes back into local values. Only
 * the local pose is stored, so a world read walks up the parent chain, and a parent's move shows
 * in its children without raising their version().
 */
#include "engine/core/transform.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/transform_pool.h"
#include "engine/math/math.h"

namespace iw {

void Transform::setLocalRotation(glm::quat q) {
    // Normalizing at each write keeps repeated turns from drifting away from unit length.
    localRot = glm::normalize(q);
    ++changes;
}

// Call only while `parented` is set: a root's entry is null.
const Transform& Transform::parentPose() const { return *TransformPool::parentOf(*this); }

void Transform::setParentPose(const Transform* parent) {
    TransformPool::parentOf(*this) = parent;
    // The flag mirrors the pointer, so reading a root's pose never touches the pool's parent
    // table.
    parented = parent != nullptr;
}

glm::vec3 Transform::positionUnderParent() const {
    const Transform& parent = parentPose();
    return parent.position() + parent.rotation() * localPos;
}

glm::quat Transform::rotationUnderParent() const { return parentPose().rotation() * localRot; }

void Transform::setPositionUnderParent(glm::vec3 p) {
    const Transform& parent = parentPose();
    // Takes off the parent's offset, then its turn: under a parent at (10, 0, 0) turned 90 degrees
    // about y, world (10, 0, -2) becomes local (2, 0, 0).
    setLocalPosition(glm::inverse(parent.rotation()) * (p - parent.position()));
}

void Transform::setRotation(glm::quat q) {
    if (!parented) return setLocalRotation(q);
    setLocalRotation(glm::inverse(parentPose().rotation()) * q);
}

void Transform::setPositionAndRotation(glm::vec3 p, glm::quat q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(euler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return toEuler(localRot); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(euler(degrees)); }

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::translate(glm::vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = euler(eulerDegrees);
    // A turn multiplied on the right acts about the entity's own axes, whatever the parent; on the
    // left it acts about the world's.
    if (space == Space::Self)
        setLocalRotation(localRot * turn);
    else
        setRotation(turn * rotation());
}

void Transform::rotate(glm::vec3 axis, float degrees, Space space) {
    // The axis may have any length except zero, which has no direction to normalize.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRot * turn);
    else
        setRotation(turn * rotation());
}

void Transform::lookAt(glm::vec3 target, glm::vec3 upHint) {
    const glm::vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, upHint));
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const { return position() + rotation() * local; }

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::inverse(rotation()) * (world - position());
}

}  // namespace iw
