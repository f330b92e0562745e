#pragma once
// Position and rotation of an entity, local to its parent; world values compose parent first.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace iw {

class World;

enum class Space { Self, World };

// Half a cache line, aligned to it: the frame's ticks and the physics sync read one line per transform.
class alignas(32) Transform {
public:
    // Transforms live in the world's pool (see TransformPool); an entity refers to its own.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return localPos; }
    glm::quat localRotation() const { return localRot; }
    void setLocalPosition(glm::vec3 p) {
        localPos = p;
        ++changes;
    }
    void setLocalRotation(glm::quat q);

    // A root's pose is its local one; these run for every entity every frame, so that case is inline.
    glm::vec3 position() const { return parented ? positionUnderParent() : localPos; }
    glm::quat rotation() const { return parented ? rotationUnderParent() : localRot; }
    void setPosition(glm::vec3 p) {
        if (parented) return setPositionUnderParent(p);
        localPos = p;
        ++changes;
    }
    void setRotation(glm::quat q);
    void setPositionAndRotation(glm::vec3 p, glm::quat q);

    // Euler angles in degrees, composed z first, then x, then y; read back in 0..360.
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    // The entity's own axes in world space.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    // Moves along the entity's own axes (Self) or the world's.
    void translate(glm::vec3 delta, Space space = Space::Self);
    // Turns by Euler angles in degrees about the entity's own axes (Self) or the world's.
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void rotate(glm::vec3 axis, float degrees, Space space = Space::Self);
    // Turns so that local +z points at the target, local +y as close to `up` as it can.
    void lookAt(glm::vec3 target, glm::vec3 upHint = {0, 1, 0});

    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    // Bumped by every change (it wraps, far beyond any game's length); physics uses it to notice
    // teleports.
    unsigned long long version() const { return changes; }
    // Whether the entity has a parent, whose moves move it too.
    bool hasParent() const { return parented; }

private:
    friend class Entity;
    friend class TransformPool;
    friend class World;
    Transform() = default;
    // The parent's transform, kept by the pool beside this one (only children read it), so a world
    // pose composes without a visit to any entity.
    const Transform& parentPose() const;
    void setParentPose(const Transform* parent);
    glm::vec3 positionUnderParent() const;
    glm::quat rotationUnderParent() const;
    void setPositionUnderParent(glm::vec3 p);

    glm::vec3 localPos{0.0f};
    std::uint32_t changes : 31 = 0;
    std::uint32_t parented : 1 = 0;
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(Transform) == 32);

}  // namespace iw
