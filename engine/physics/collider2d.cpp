/*
 * Registers colliders with the world's PhysicsScene while they are enabled. The setters always
 * store into def but reach the physics world only while the collider is registered; otherwise the
 * stored values go in with def at the next enable.
 */
#include "engine/physics/collider2d.h"

#include "engine/physics/physics_scene.h"

namespace iw {

void Collider2D::onEnable() { PhysicsScene::of(world()).add(*this); }
void Collider2D::onDisable() {
    if (scene) scene->remove(*this);
}

void Collider2D::setTrigger(bool on) {
    def.trigger = on;
    if (scene && collider.isSet()) {
        scene->physics().setColliderTrigger(collider, on);
        // The filter's tags and listeners depend on the trigger flag, so it is recomputed once def
        // holds the new value.
        scene->refreshFilter(*this);
    }
}

void Collider2D::setOffset(glm::vec2 o) {
    def.offset = o;
    if (scene && collider.isSet()) scene->physics().setColliderOffset(collider, o);
}

CircleCollider2D::CircleCollider2D(float radius, bool trigger) : Collider2D(ShapeType::Circle) {
    def.radius = radius;
    def.trigger = trigger;
}

void CircleCollider2D::setRadius(float r) {
    def.radius = r;
    if (scene && collider.isSet()) scene->physics().setCircle(collider, r);
}

BoxCollider2D::BoxCollider2D(glm::vec2 size, bool trigger) : Collider2D(ShapeType::Box) {
    def.halfExtents = size * 0.5f;
    def.trigger = trigger;
}

void BoxCollider2D::setSize(glm::vec2 s) {
    def.halfExtents = s * 0.5f;
    if (scene && collider.isSet()) scene->physics().setBox(collider, def.halfExtents);
}

}  // namespace iw
