#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <span>
#include <typeinfo>

#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace iw {

namespace {
// Filter bits: what a collider is, and which kinds of pair its entity can react to.
constexpr uint32_t kTriggerBit = 1;
constexpr uint32_t kSolidBit = 2;

// angleZ without the arctangent for the common unturned pose: for z = +-0 and w > 0 it gives z itself.
float poseAngle(const glm::quat& q) {
    return q.z == 0.0f && q.w > 0.0f ? q.z : angleZ(q);
}

// How many slots ahead the sync asks for the transforms it will read (further did worse).
constexpr std::size_t kLookAhead = 8;
// How many events ahead the dispatch asks for the entities it will need: most events pass quickly,
// so it asks far ahead (32 beat 8 and 16 by a tenth).
constexpr std::size_t kEventsAhead = 32;

// Asks for the first `bytes` of an object (at most two lines). A hint only: it never faults, whatever
// the address.
void prefetchObject(const void* p, std::size_t bytes) {
    if (!p) return;
    const char* at = static_cast<const char*>(p);
    __builtin_prefetch(at);
    __builtin_prefetch(at + bytes - 1);
}
// What a contact reads of an entity (its tag, active flags and list of parts) lies in its first
// 80 bytes.
constexpr std::size_t kEntityContactBytes = 80;

template <class T>
void putAt(std::vector<T*>& v, uint32_t index, T* value) {
    if (v.size() <= index) v.resize(index + 1, nullptr);
    v[index] = value;
}
}  // namespace

PhysicsScene& PhysicsScene::of(World& world) {
    PhysicsPhase* phase = world.physicsPhase();
    // Every collider asks on enabling: the exact type test is cheaper than a cast search.
    if (phase && typeid(*phase) == typeid(PhysicsScene)) return static_cast<PhysicsScene&>(*phase);
    auto scene = std::make_unique<PhysicsScene>(world);
    PhysicsScene& ref = *scene;
    world.setPhysics(std::move(scene));
    return ref;
}

Rigidbody2D* PhysicsScene::bodyOn(const Entity& e) const {
    auto* rb = e.get<Rigidbody2D>();
    return rb && rb->body.isSet() && sim.contains(rb->body) ? rb : nullptr;
}

void PhysicsScene::add(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    rb.def.position = glm::vec2(t.position());
    rb.def.angle = angleZ(t.rotation());
    rb.body = sim.addBody(rb.def);
    rb.scene = this;
    rb.syncedVersion = t.version();
    putAt(bodies, rb.body.index, &rb);
    for (const auto& part : rb.entity().components())
        if (auto* c = dynamic_cast<Collider2D*>(part.get()); c && c->collider.isSet() && sim.contains(c->collider))
            sim.setColliderBody(c->collider, rb.body);
}

void PhysicsScene::remove(Rigidbody2D& rb) {
    if (rb.body.isSet() && sim.contains(rb.body)) {
        // The module leaves its colliders where they were; they follow the transform from now on.
        rb.def = sim.body(rb.body);
        bodies[rb.body.index] = nullptr;
        sim.removeBody(rb.body);
    }
    rb.body = {};
    rb.scene = nullptr;
}

void PhysicsScene::add(Collider2D& c) {
    Transform& t = c.transform();
    c.def.userKey = c.entity().serial();
    c.def.pose = {glm::vec2(t.position()), poseAngle(t.rotation())};
    c.def.body = {};
    if (sim.bodyCount() > 0)
        if (Rigidbody2D* rb = bodyOn(c.entity())) c.def.body = rb->body;
    c.collider = sim.addCollider(c.def);
    c.scene = this;
    if (slots.size() <= c.collider.index) {
        slots.resize(c.collider.index + 1);
        slotsMore.resize(c.collider.index + 1);
    }
    slots[c.collider.index] = Slot{.id = c.collider, .entity = &c.entity(), .pose = &t,
                                   .poseVersion = versionBits(t), .onBody = c.def.body.isSet()};
    slotsMore[c.collider.index] = SlotMore{.collider = &c};
    refreshFilter(c);
}

void PhysicsScene::remove(Collider2D& c) {
    if (c.collider.isSet() && sim.contains(c.collider)) {
        slots[c.collider.index] = Slot{};
        slotsMore[c.collider.index] = SlotMore{};
        sim.removeCollider(c.collider);
    }
    c.collider = {};
    c.scene = nullptr;
}

void PhysicsScene::refreshFilter(Collider2D& c) {
    bool contacts = false, collisions = false;
    int contactParts = 0;
    Component* contactPart = nullptr;
    for (const auto& part : c.entity().components()) {
        if (part->handlesContacts()) {
            contacts = true;
            ++contactParts;
            contactPart = part.get();
        }
        collisions |= part->handlesCollisions();
    }
    slotsMore[c.collider.index].soleContact = contactParts == 1 ? contactPart : nullptr;
    const bool trigger = c.def.trigger;
    const uint32_t tags = trigger ? kTriggerBit : kSolidBit;
    // A trigger pair needs contact listeners; a solid pair needs collision listeners.
    const uint32_t listens = (contacts ? kTriggerBit : 0) | ((trigger ? contacts : collisions) ? kSolidBit : 0);
    c.def.tags = tags;
    c.def.listensTo = listens;
    sim.setColliderFilter(c.collider, tags, listens);
    Slot& slot = slots[c.collider.index];
    slot.listensTo = static_cast<uint8_t>(listens);
    // Fresh only if computed with the knowledge the other filters were; otherwise the next sync,
    // which catches up with the knowledge, computes it again.
    slot.filterStale = Component::contactKnowledge() != filtersKnowledge;
}

void PhysicsScene::componentAdded(Entity& e) {
    for (const auto& part : e.components())
        if (auto* c = dynamic_cast<Collider2D*>(part.get()); c && c->scene == this && c->collider.isSet())
            slots[c->collider.index].filterStale = true;
}

void PhysicsScene::sync() {
    const unsigned long long knowledge = Component::contactKnowledge();
    if (knowledge != filtersKnowledge) {
        // Some type turned out to ignore contacts: every filter may say less now.
        filtersKnowledge = knowledge;
        for (Slot& slot : slots) slot.filterStale = slot.id.isSet();
    }
    // By slot: the order does not matter, as each collider's pose is its own. The transforms are not
    // in slot order in memory: ask for them a few slots ahead, so their lines arrive together.
    const std::size_t count = slots.size();
    for (std::size_t at = 0; at < count; ++at) {
        if (at + kLookAhead < count)
            prefetchObject(slots[at + kLookAhead].pose, sizeof(Transform));
        Slot& slot = slots[at];
        if (!slot.id.isSet()) continue;
        if (slot.filterStale) refreshFilter(*slotsMore[at].collider);
        if (slot.onBody) {
            const BodyId body = slotsMore[at].collider->def.body;
            if (sim.contains(body) && bodies[body.index]) continue;   // its body poses it
        }
        const Transform& t = *slot.pose;
        // A root that did not move keeps its pose; a child may have been moved by its parent.
        if (t.hasParent() || versionBits(t) != slot.poseVersion) {
            sim.setColliderPose(slot.id, glm::vec2(t.position()), poseAngle(t.rotation()));
            slot.poseVersion = versionBits(t);
        }
    }
    for (Rigidbody2D* rb : bodies) {
        if (!rb) continue;
        const Transform& t = rb->transform();
        if (t.version() != rb->syncedVersion) {
            sim.setBodyPose(rb->body, glm::vec2(t.position()), poseAngle(t.rotation()));
            rb->syncedVersion = t.version();
        }
    }
}

void PhysicsScene::writeBack() {
    for (BodyId id : sim.movedBodies()) {
        Rigidbody2D* rb = id.index < bodies.size() ? bodies[id.index] : nullptr;
        if (!rb) continue;
        const Pose p = sim.bodyPose(id);
        Transform& t = rb->transform();
        const glm::vec3 old = t.position();
        t.setPosition({p.position, old.z});
        // Only a turned body writes its rotation, so the tilt of a non-turning model is kept.
        if (std::abs(angleZ(t.rotation()) - p.angle) > 1e-4f && std::abs(std::abs(angleZ(t.rotation()) - p.angle) - 360.0f) > 1e-4f)
            t.setRotation(rotationZ(p.angle));
        rb->syncedVersion = t.version();
    }
}

void PhysicsScene::step(float dt) {
    sync();
    sim.step(dt);
    writeBack();
    dispatch();
}

void PhysicsScene::dispatch() {
    // The step's events stay as they are until the next step, whatever the hooks do. The physics world
    // has picked those that can be reported: no trigger ends, and an entity pair hears each kind once
    // a step, however many of their colliders touch (owner keys are entity serials).
    const std::span<const ContactEvent> events = sim.events();
    const std::span<const uint32_t> due = sim.ownerEvents();
    // The slot of a collider still in the physics world; looked up afresh after any hook, as a hook
    // may add or remove colliders (and so move the slots).
    auto slotOf = [&](ColliderId id) -> const Slot* {
        return id.index < slots.size() && slots[id.index].id == id ? &slots[id.index] : nullptr;
    };
    const std::size_t count = due.size();
    for (std::size_t k = 0; k < count; ++k) {
        // The entities of events a few places on are scattered over memory: ask for them early, so
        // their lines arrive while this event is handled, and for their slots further ahead still,
        // as finding an entity needs its slot first.
        if (k + 2 * kEventsAhead < count) {
            const ContactEvent& later = events[due[k + 2 * kEventsAhead]];
            if (later.b.index < slots.size()) __builtin_prefetch(&slots[later.b.index]);
        }
        if (k + kEventsAhead < count) {
            const ContactEvent& soon = events[due[k + kEventsAhead]];
            if (soon.a.index < slots.size()) prefetchObject(slots[soon.a.index].entity, kEntityContactBytes);
            if (soon.b.index < slots.size()) prefetchObject(slots[soon.b.index].entity, kEntityContactBytes);
        }
        const ContactEvent& ev = events[due[k]];
        const Slot* sa = slotOf(ev.a);
        const Slot* sb = slotOf(ev.b);
        if (!sa || !sb) continue;   // an earlier contact this step switched one side off
        Entity& ea = *sa->entity;
        Entity& eb = *sb->entity;
        if (!ea.activeInHierarchy() || !eb.activeInHierarchy()) continue;
        const bool trigger = ev.kind == ContactKind::TriggerBegin;
        // A filter computed with today's knowledge, since the entity last gained a component. The
        // knowledge moves on when a hook runs a do-nothing default, so it is read for each side.
        auto fresh = [&](const Slot& slot) { return Component::contactKnowledge() == filtersKnowledge && !slot.filterStale; };
        // A side none of whose components reacts to contacts (its filter, fresh for its components,
        // says so) would only run do-nothing default hooks: pass it by without touching its components.
        auto deaf = [&](const Slot* slot) { return trigger && slot && (slot->listensTo & kTriggerBit) == 0 && fresh(*slot); };
        auto tell = [&](const Slot* slot, ColliderId id, Entity& self, Entity& other) {
            // A fresh filter naming one listener: only that component can react to a trigger.
            if (trigger && slot && slot->entity == &self && fresh(*slot)) {
                if (Component* only = slotsMore[id.index].soleContact) {
                    if (only->isLive() && !only->ignoresContacts()) only->runContact(other);
                    return;
                }
            }
            const std::size_t n = self.components().size();
            for (std::size_t i = 0; i < n; ++i) {
                Component& part = *self.components()[i];
                if (!part.isLive() || (trigger && part.ignoresContacts())) continue;
                switch (ev.kind) {
                    case ContactKind::TriggerBegin: part.runContact(other); break;
                    case ContactKind::CollisionBegin: part.runCollisionBegin(other); break;
                    case ContactKind::CollisionEnd: part.runCollisionEnd(other); break;
                    case ContactKind::TriggerEnd: break;
                }
            }
        };
        // No hook has run for this event yet, so side a's slot is as looked up.
        if (!deaf(sa)) tell(sa, ev.a, ea, eb);
        // Entities are freed only in the frame's removal phase, never during a physics step, so their
        // removed flags answer what handles to them would.
        if (ea.removed() || eb.removed()) continue;
        sb = slotOf(ev.b);
        if (!deaf(sb)) tell(sb, ev.b, eb, ea);
    }
}

void PhysicsScene::clear() {
    sim = PhysicsWorld{};
    bodies.clear();
    slots.clear();
    slotsMore.clear();
}

}  // namespace iw
