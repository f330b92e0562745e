#pragma once
// Circle and box colliders. A collider on an entity with a Rigidbody2D moves with the body; one
// without follows its entity's transform, like a kinematic body. Each is a trigger or solid and
// leaves the physics world while disabled or while its entity is inactive.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

namespace iw {

class PhysicsScene;

class Collider2D : public Component {
public:
    bool isTrigger() const { return def.trigger; }
    void setTrigger(bool on);
    glm::vec2 offset() const { return def.offset; }
    void setOffset(glm::vec2 o);

    ColliderId id() const { return collider; }

protected:
    explicit Collider2D(ShapeType shape) { def.shape = shape; }
    ColliderDef def;
    ColliderId collider;
    PhysicsScene* scene = nullptr;

private:
    friend class PhysicsScene;
    void onEnable() override;
    void onDisable() override;
};

// A circle; its radius may change while running (a growing bomb blast).
class CircleCollider2D final : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f, bool trigger = false);
    float radius() const { return def.radius; }
    void setRadius(float r);
};

// A box that turns with its entity; the size is the full width and height.
class BoxCollider2D final : public Collider2D {
public:
    explicit BoxCollider2D(glm::vec2 size = {1, 1}, bool trigger = false);
    glm::vec2 size() const { return def.halfExtents * 2.0f; }
    void setSize(glm::vec2 s);
};

}  // namespace iw
