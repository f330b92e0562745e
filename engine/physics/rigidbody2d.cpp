/*
 * Keeps the body's settings in def and mirrors them into the physics world while the body lives
 * there. Each setter writes def first, then forwards the value if attached() finds the body.
 * Velocities are read from the world when possible, because stepping changes them there, and from
 * def otherwise.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/physics/physics_scene.h"

namespace iw {

namespace {
// The physics world holding the body, or null while the body is outside it.
PhysicsWorld* attached(const PhysicsScene* scene, BodyId id) {
    if (!scene || !id.isSet()) return nullptr;
    // The cast lets the const getters share this lookup; they keep the result as a pointer to
    // const.
    PhysicsWorld* sim = &const_cast<PhysicsScene*>(scene)->physics();
    // A set id can be stale after removal, so the world has the last word.
    return sim->contains(id) ? sim : nullptr;
}
}  // namespace

void Rigidbody2D::onEnable() { PhysicsScene::of(world()).add(*this); }
void Rigidbody2D::onDisable() {
    if (scene) scene->remove(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
    def.type = type;
    if (PhysicsWorld* sim = attached(scene, body)) sim->setBodyType(body, type);
}

glm::vec2 Rigidbody2D::velocity() const {
    const PhysicsWorld* sim = attached(scene, body);
    return sim ? sim->body(body).velocity : def.velocity;
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
    def.velocity = v;
    if (PhysicsWorld* sim = attached(scene, body)) sim->setBodyVelocity(body, v);
}

float Rigidbody2D::angularVelocity() const {
    const PhysicsWorld* sim = attached(scene, body);
    return sim ? sim->body(body).angularVelocity : def.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float w) {
    def.angularVelocity = w;
    if (PhysicsWorld* sim = attached(scene, body)) sim->setBodyAngularVelocity(body, w);
}

void Rigidbody2D::setMass(float m) {
    // Mass divides the force in a step. Returning before def is written keeps it equal to the
    // world's value, which ignores such input too.
    if (m <= 0) return;
    def.mass = m;
    if (PhysicsWorld* sim = attached(scene, body)) sim->setBodyMass(body, m);
}

void Rigidbody2D::setInertia(float i) {
    if (i <= 0) return;
    def.inertia = i;
    if (PhysicsWorld* sim = attached(scene, body)) sim->setBodyInertia(body, i);
}

void Rigidbody2D::addForce(glm::vec2 force, ForceMode mode) {
    // A body outside the physics world (inactive entity) takes no force, as an engine would.
    if (PhysicsWorld* sim = attached(scene, body)) sim->addForce(body, force, mode);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    // Nothing goes into def, so a torque given while detached is lost.
    if (PhysicsWorld* sim = attached(scene, body)) sim->addTorque(body, torque, mode);
}

}  // namespace iw
