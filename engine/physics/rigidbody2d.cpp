#include "engine/physics/rigidbody2d.h"

#include "engine/physics/physics_scene.h"

namespace iw {

namespace {
bool attached(const PhysicsScene* scene, BodyId id, PhysicsScene*& out, PhysicsWorld*& sim) {
    if (!scene || !id.isSet()) return false;
    out = const_cast<PhysicsScene*>(scene);
    sim = &out->physics();
    return sim->contains(id);
}
}  // namespace

void Rigidbody2D::onEnable() { PhysicsScene::of(world()).add(*this); }
void Rigidbody2D::onDisable() {
    if (scene) scene->remove(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
    def.type = type;
    PhysicsScene* s;
    PhysicsWorld* sim;
    if (attached(scene, body, s, sim)) sim->setBodyType(body, type);
}

glm::vec2 Rigidbody2D::velocity() const {
    PhysicsScene* s;
    PhysicsWorld* sim;
    return attached(scene, body, s, sim) ? sim->body(body).velocity : def.velocity;
}

void Rigidbody2D::setVelocity(glm::vec2 v) {
    def.velocity = v;
    PhysicsScene* s;
    PhysicsWorld* sim;
    if (attached(scene, body, s, sim)) sim->setBodyVelocity(body, v);
}

float Rigidbody2D::angularVelocity() const {
    PhysicsScene* s;
    PhysicsWorld* sim;
    return attached(scene, body, s, sim) ? sim->body(body).angularVelocity : def.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float w) {
    def.angularVelocity = w;
    PhysicsScene* s;
    PhysicsWorld* sim;
    if (attached(scene, body, s, sim)) sim->setBodyAngularVelocity(body, w);
}

void Rigidbody2D::setMass(float m) {
    if (m <= 0) return;
    def.mass = m;
    PhysicsScene* s;
    PhysicsWorld* sim;
    if (attached(scene, body, s, sim)) sim->setBodyMass(body, m);
}

void Rigidbody2D::setInertia(float i) {
    if (i <= 0) return;
    def.inertia = i;
    PhysicsScene* s;
    PhysicsWorld* sim;
    if (attached(scene, body, s, sim)) sim->setBodyInertia(body, i);
}

void Rigidbody2D::addForce(glm::vec2 force, ForceMode mode) {
    PhysicsScene* s;
    PhysicsWorld* sim;
    // A body outside the physics world (inactive entity) takes no force, as an engine would.
    if (attached(scene, body, s, sim)) sim->addForce(body, force, mode);
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    PhysicsScene* s;
    PhysicsWorld* sim;
    if (attached(scene, body, s, sim)) sim->addTorque(body, torque, mode);
}

}  // namespace iw
