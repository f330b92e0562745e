#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <numbers>
#include <utility>

namespace iw {

namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// A collider covering more grid cells than this is tested against every proxy instead: a few big ones
// (a boss hull, a bomb blast) cost O(n) each rather than filling hundreds of cells.
constexpr int64_t kMaxCellsPerProxy = 64;

// Flags in the top bits of a cell entry's proxy index.
constexpr uint32_t kFirstColumn = 1u << 31, kFirstRow = 1u << 30, kBoxFlag = 1u << 29,
                   kProxyMask = kBoxFlag - 1;
constexpr uint32_t kFirstCell = kFirstColumn | kFirstRow;

// Cell coordinate of a world coordinate, clamped so far-off or non-finite positions stay well defined.
// Clamping before the floor gives the same cells as after it; the floor is then a truncation stepped
// down for negative fractions, as the library floor is a call-sized sequence on baseline x86-64.
int32_t cellOf(float v, float inverseCell) {
    float c = v * inverseCell;
    if (!(c > -1.0e9f)) c = -1.0e9f;
    if (c > 1.0e9f) c = 1.0e9f;
    const int32_t t = static_cast<int32_t>(c);
    return t - static_cast<int32_t>(static_cast<float>(t) > c);
}

uint32_t cellBucket(uint32_t cell, uint32_t mask) {
    const uint32_t h = cell * 0x9E3779B1u;
    return (h ^ (h >> 16)) & mask;
}

uint32_t powerOfTwoAtLeast(size_t n) {
    uint32_t p = 64;
    while (p < n) p <<= 1;
    return p;
}

const BodyDef kNoBody{};
const ColliderDef kNoCollider{};

// Bodies and colliders share one handle scheme: a slot per id, pointing into dense arrays that stay packed.

// The dense index an id stands for, or none once its slot was freed (the generation no longer matches).
template <class Slots, class Id>
uint32_t denseOf(const Slots& slots, Id id, uint32_t none) {
    if (id.index >= slots.size()) return none;
    const auto& s = slots[id.index];
    return s.generation == id.generation ? s.dense : none;
}

// A free slot (the last one freed first), or a new one; it points at the dense entry about to be added.
template <class Slots>
uint32_t takeSlot(Slots& slots, std::vector<uint32_t>& freeSlots, size_t denseIndex) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot].dense = static_cast<uint32_t>(denseIndex);
    return slot;
}

// Removes dense entry d by moving the last entry into its place and repointing that entry's slot.
template <class Defs, class States, class Slots>
void eraseDense(Defs& defs, States& states, Slots& slots, uint32_t d) {
    const uint32_t last = static_cast<uint32_t>(defs.size() - 1);
    if (d != last) {
        defs[d] = defs[last];
        states[d] = states[last];
        slots[states[d].slot].dense = d;
    }
    defs.pop_back();
    states.pop_back();
}

}  // namespace

// ---- bodies ----

uint32_t PhysicsWorld::bodyDense(BodyId id) const { return denseOf(bodySlots, id, kNone); }

BodyId PhysicsWorld::addBody(const BodyDef& def) {
    const uint32_t slot = takeSlot(bodySlots, freeBodySlots, bodies.size());
    BodyDef& b = bodies.emplace_back(def);
    if (!(b.mass > 0.0f)) b.mass = 1.0f;
    if (!(b.inertia > 0.0f)) b.inertia = 1.0f;
    bodyStates.push_back({.slot = slot});
    return {slot, bodySlots[slot].generation};
}

void PhysicsWorld::removeBody(BodyId id) {
    const uint32_t d = bodyDense(id);
    if (d == kNone) return;
    eraseDense(bodies, bodyStates, bodySlots, d);
    // Attached colliders notice the stale generation at the next step and turn body-less.
    bodySlots[id.index].dense = kNone;
    ++bodySlots[id.index].generation;
    freeBodySlots.push_back(id.index);
}

bool PhysicsWorld::contains(BodyId id) const {
    return bodyDense(id) != kNone;
}

const BodyDef& PhysicsWorld::body(BodyId id) const {
    const uint32_t d = bodyDense(id);
    assert(d != kNone && "dead body id");
    return d == kNone ? kNoBody : bodies[d];
}

Pose PhysicsWorld::bodyPose(BodyId id) const {
    const BodyDef& b = body(id);
    return {b.position, b.angle};
}

void PhysicsWorld::setBodyPose(BodyId id, glm::vec2 position, float angle) {
    if (const uint32_t d = bodyDense(id); d != kNone) {
        bodies[d].position = position;
        bodies[d].angle = angle;
    }
}

void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
    if (const uint32_t d = bodyDense(id); d != kNone) bodies[d].type = type;
}

void PhysicsWorld::setBodyVelocity(BodyId id, glm::vec2 velocity) {
    if (const uint32_t d = bodyDense(id); d != kNone) bodies[d].velocity = velocity;
}

void PhysicsWorld::setBodyAngularVelocity(BodyId id, float degreesPerSecond) {
    if (const uint32_t d = bodyDense(id); d != kNone) bodies[d].angularVelocity = degreesPerSecond;
}

void PhysicsWorld::setBodyMass(BodyId id, float mass) {
    if (const uint32_t d = bodyDense(id); d != kNone && mass > 0.0f) bodies[d].mass = mass;
}

void PhysicsWorld::setBodyInertia(BodyId id, float inertia) {
    if (const uint32_t d = bodyDense(id); d != kNone && inertia > 0.0f) bodies[d].inertia = inertia;
}

void PhysicsWorld::addForce(BodyId id, glm::vec2 force, ForceMode mode) {
    const uint32_t d = bodyDense(id);
    if (d == kNone) return;
    (mode == ForceMode::Force ? bodyStates[d].force : bodyStates[d].impulse) += force;
}

void PhysicsWorld::addTorque(BodyId id, float torque, ForceMode mode) {
    const uint32_t d = bodyDense(id);
    if (d == kNone) return;
    (mode == ForceMode::Force ? bodyStates[d].torque : bodyStates[d].angularImpulse) += torque;
}

// ---- colliders ----

uint32_t PhysicsWorld::colliderDense(ColliderId id) const { return denseOf(colliderSlots, id, kNone); }

void PhysicsWorld::restartPairs(uint32_t dense) {
    ++colliderSlots[colliderStates[dense].slot].incarnation;
}

uint32_t PhysicsWorld::classOf(uint32_t tags, uint32_t listensTo) {
    for (uint32_t i = 0; i < classes.size(); ++i) {
        if (classes[i].tags == tags && classes[i].listensTo == listensTo) return i;
    }
    classes.push_back({tags, listensTo, false});
    const size_t n = classes.size();
    meets.assign(n * n, 0);
    for (auto& c : classes) c.active = false;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            const bool m = (classes[i].listensTo & classes[j].tags) != 0 ||
                           (classes[j].listensTo & classes[i].tags) != 0;
            meets[i * n + j] = m;
            if (m) classes[i].active = true;
        }
    }
    return static_cast<uint32_t>(n - 1);
}

ColliderId PhysicsWorld::addCollider(const ColliderDef& def) {
    const uint32_t slot = takeSlot(colliderSlots, freeColliderSlots, colliders.size());
    ++colliderSlots[slot].incarnation;
    ColliderDef& c = colliders.emplace_back(def);
    c.radius = std::max(c.radius, 0.0f);
    c.halfExtents = glm::max(c.halfExtents, glm::vec2(0.0f));
    colliderStates.push_back({.slot = slot, .filterClass = classOf(c.tags, c.listensTo)});
    return {slot, colliderSlots[slot].generation};
}

void PhysicsWorld::removeCollider(ColliderId id) {
    const uint32_t d = colliderDense(id);
    if (d == kNone) return;
    eraseDense(colliders, colliderStates, colliderSlots, d);
    Slot& s = colliderSlots[id.index];
    s.dense = kNone;
    ++s.generation;
    ++s.incarnation;
    freeColliderSlots.push_back(id.index);
}

bool PhysicsWorld::contains(ColliderId id) const {
    return colliderDense(id) != kNone;
}

const ColliderDef& PhysicsWorld::collider(ColliderId id) const {
    const uint32_t d = colliderDense(id);
    assert(d != kNone && "dead collider id");
    return d == kNone ? kNoCollider : colliders[d];
}

void PhysicsWorld::setColliderBody(ColliderId id, BodyId body) {
    if (const uint32_t d = colliderDense(id); d != kNone) colliders[d].body = body;
}

void PhysicsWorld::setColliderPose(ColliderId id, glm::vec2 position, float angle) {
    const uint32_t d = colliderDense(id);
    if (d == kNone || bodyDense(colliders[d].body) != kNone) return;
    colliders[d].pose = {position, angle};
}

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    const uint32_t d = colliderDense(id);
    if (d == kNone || colliders[d].enabled == enabled) return;
    colliders[d].enabled = enabled;
    restartPairs(d);
}

void PhysicsWorld::setColliderTrigger(ColliderId id, bool trigger) {
    const uint32_t d = colliderDense(id);
    if (d == kNone || colliders[d].trigger == trigger) return;
    colliders[d].trigger = trigger;
    restartPairs(d);
}

void PhysicsWorld::setCircle(ColliderId id, float radius) {
    if (const uint32_t d = colliderDense(id); d != kNone) {
        colliders[d].shape = ShapeType::Circle;
        colliders[d].radius = std::max(radius, 0.0f);
    }
}

void PhysicsWorld::setBox(ColliderId id, glm::vec2 halfExtents) {
    if (const uint32_t d = colliderDense(id); d != kNone) {
        colliders[d].shape = ShapeType::Box;
        colliders[d].halfExtents = glm::max(halfExtents, glm::vec2(0.0f));
    }
}

void PhysicsWorld::setColliderOffset(ColliderId id, glm::vec2 offset) {
    if (const uint32_t d = colliderDense(id); d != kNone) colliders[d].offset = offset;
}

void PhysicsWorld::setColliderFilter(ColliderId id, uint32_t tags, uint32_t listensTo) {
    const uint32_t d = colliderDense(id);
    if (d == kNone) return;
    colliders[d].tags = tags;
    colliders[d].listensTo = listensTo;
    colliderStates[d].filterClass = classOf(tags, listensTo);
}

void PhysicsWorld::setColliderUserKey(ColliderId id, uint64_t key) {
    const uint32_t d = colliderDense(id);
    if (d == kNone || colliders[d].userKey == key) return;
    colliders[d].userKey = key;
    restartPairs(d);
}

// ---- step ----

void PhysicsWorld::step(float dt) {
    integrate(dt);
    placeColliders();
    findPairs();
    trackPairs();
}

void PhysicsWorld::integrate(float dt) {
    moved.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyDef& b = bodies[i];
        BodyState& s = bodyStates[i];
        if (b.type == BodyType::Dynamic) {
            b.velocity += s.force * (dt / b.mass) + s.impulse / b.mass;
            b.angularVelocity += (s.torque * dt + s.angularImpulse) / b.inertia * kDegreesPerRadian;
        }
        s.force = s.impulse = glm::vec2(0.0f);
        s.torque = s.angularImpulse = 0.0f;
        if (dt == 0.0f || (b.velocity == glm::vec2(0.0f) && b.angularVelocity == 0.0f)) continue;
        b.position += b.velocity * dt;
        b.angle += b.angularVelocity * dt;
        // Long spins would otherwise lose precision; the binding turns the angle into a rotation anyway.
        if (std::abs(b.angle) >= 360.0f) b.angle = std::fmod(b.angle, 360.0f);
        moved.push_back({s.slot, bodySlots[s.slot].generation});
    }
}

// Places the enabled colliders as proxies and, in the same pass, finds the grid cells each covers and
// counts the proxies per filter class, so the broadphase reads every proxy only once more.
void PhysicsWorld::placeColliders() {
    const size_t capacity = colliders.size();
    proxyInfo.resize(capacity);
    proxyShapes.resize(capacity);
    proxyBounds.resize(capacity);
    proxyCells.resize(capacity);
    classCounts.assign(classes.size() + 1, 0);
    bigProxies.clear();
    gridEntries = 0;
    const float inverseCell = cellSize > 0.0f ? 1.0f / cellSize : 1.0f;
    uint32_t n = 0;
    for (size_t j = 0; j < capacity; ++j) {
        ColliderDef& c = colliders[j];
        uint32_t bodySlot = kNone;
        if (c.body.isSet()) {
            if (const uint32_t d = bodyDense(c.body); d != kNone) {
                c.pose = {bodies[d].position, bodies[d].angle};
                bodySlot = c.body.index;
            } else {
                c.body = {};
            }
        }
        const ColliderState& st = colliderStates[j];
        if (!c.enabled || !classes[st.filterClass].active) continue;
        const WorldShape shape =
            placeShape(c.shape, c.radius, c.halfExtents, c.offset, c.pose.position, c.pose.angle);
        proxyShapes[n] = shape;
        const Bounds b{shape.center, boundsHalfSize(shape)};
        proxyBounds[n] = b;
        const Slot& slot = colliderSlots[st.slot];
        proxyInfo[n] = {c.userKey, st.slot, bodySlot, slot.generation, slot.incarnation, st.filterClass, c.trigger};
        ++classCounts[st.filterClass + 1];
        // Proxies covering too many cells go to the big list.
        CellRange& r = proxyCells[n];
        r = {cellOf(b.center.x - b.half.x, inverseCell), cellOf(b.center.y - b.half.y, inverseCell),
             cellOf(b.center.x + b.half.x, inverseCell), cellOf(b.center.y + b.half.y, inverseCell)};
        const int64_t cells = (int64_t{r.x1} - r.x0 + 1) * (int64_t{r.y1} - r.y0 + 1);
        if (cells > kMaxCellsPerProxy) {
            bigProxies.push_back(n);
            r.x1 = r.x0 - 1;  // no grid cells
        } else {
            gridEntries += static_cast<size_t>(cells);
        }
        ++n;
    }
    proxyInfo.resize(n);
    proxyShapes.resize(n);
    proxyBounds.resize(n);
    proxyCells.resize(n);
}

// Uniform grid hashed into buckets. Entries are laid out by filter class first and then counting-sorted by
// bucket (stable), so inside a bucket each class forms one run and class pairs that cannot meet (bullet
// with bullet) are skipped as whole blocks instead of pair by pair. A pair spanning several cells is
// tested only in the cell holding the low corner of the two bounds' intersection, so it is found once:
// that cell is the first column of one of them and the first row of one of them.
void PhysicsWorld::findPairs() {
    newPairs.clear();
    newRecords.clear();
    const uint32_t proxyCount = static_cast<uint32_t>(proxyInfo.size());

    const size_t classCount = classes.size();
    for (size_t c = 1; c <= classCount; ++c) classCounts[c] += classCounts[c - 1];
    classOrder.resize(proxyCount);
    for (uint32_t i = 0; i < proxyCount; ++i) classOrder[classCounts[proxyInfo[i].filterClass]++] = i;
    const size_t entryCount = gridEntries;
    auto packCell = [](int32_t x, int32_t y) {
        return (static_cast<uint32_t>(x) & 0xFFFFu) | static_cast<uint32_t>(y) << 16;
    };

    // Counting sort of (proxy, cell) entries by bucket, written straight into columns. Proxies go in class
    // order, so each bucket holds its classes as runs.
    const uint32_t bucketCount = powerOfTwoAtLeast(entryCount / 2);
    const uint32_t mask = bucketCount - 1;
    bucketStarts.assign(bucketCount + 1, 0);
    for (uint32_t i = 0; i < proxyCount; ++i) {
        const CellRange& r = proxyCells[i];
        if (r.x0 == r.x1 && r.y0 == r.y1) {  // most small colliders sit in one cell
            ++bucketStarts[cellBucket(packCell(r.x0, r.y0), mask) + 1];
            continue;
        }
        for (int32_t y = r.y0; y <= r.y1; ++y) {
            for (int32_t x = r.x0; x <= r.x1; ++x) ++bucketStarts[cellBucket(packCell(x, y), mask) + 1];
        }
    }
    for (uint32_t b = 1; b <= bucketCount; ++b) bucketStarts[b] += bucketStarts[b - 1];
    sorted.resize(entryCount);
    // After scattering, bucketStarts[b] is where bucket b ends (and b + 1 begins).
    for (const uint32_t i : classOrder) {
        const CellRange& r = proxyCells[i];
        const Bounds& b = proxyBounds[i];
        const uint32_t box = proxyShapes[i].type == ShapeType::Box ? kBoxFlag : 0;
        const uint32_t cls = proxyInfo[i].filterClass;
        auto put = [&](uint32_t cell, uint32_t proxy) {
            const uint32_t at = bucketStarts[cellBucket(cell, mask)]++;
            sorted.cx[at] = b.center.x;
            sorted.cy[at] = b.center.y;
            sorted.hx[at] = b.half.x;
            sorted.hy[at] = b.half.y;
            sorted.cell[at] = cell;
            sorted.proxy[at] = proxy;
            sorted.filterClass[at] = cls;
        };
        if (r.x0 == r.x1 && r.y0 == r.y1) {
            put(packCell(r.x0, r.y0), i | box | kFirstCell);
            continue;
        }
        for (int32_t y = r.y0; y <= r.y1; ++y) {
            for (int32_t x = r.x0; x <= r.x1; ++x)
                put(packCell(x, y), i | box | (x == r.x0 ? kFirstColumn : 0) | (y == r.y0 ? kFirstRow : 0));
        }
    }

    uint32_t begin = 0;
    for (uint32_t b = 0; b < bucketCount; ++b) {
        const uint32_t end = bucketStarts[b];
        if (end - begin >= 2) {
            runs.clear();
            for (uint32_t i = begin; i < end; ++i) {
                const uint32_t cls = sorted.filterClass[i];
                if (runs.empty() || runs.back().filterClass != cls) runs.push_back({cls, i, i});
                runs.back().end = i + 1;
            }
            for (size_t r = 0; r < runs.size(); ++r) {
                for (size_t s = r; s < runs.size(); ++s) {
                    if (!classesMeet(runs[r].filterClass, runs[s].filterClass)) continue;
                    if (r == s) {
                        for (uint32_t i = runs[r].begin; i + 1 < runs[r].end; ++i) cellPairs(i, i + 1, runs[r].end);
                        continue;
                    }
                    // The test is symmetric: walk the shorter run against the longer one, so a few
                    // enemies among many bullets make a few long vector loops, not many short ones.
                    const Run& outer = runs[r].end - runs[r].begin <= runs[s].end - runs[s].begin ? runs[r] : runs[s];
                    const Run& inner = &outer == &runs[r] ? runs[s] : runs[r];
                    for (uint32_t i = outer.begin; i < outer.end; ++i) cellPairs(i, inner.begin, inner.end);
                }
            }
        }
        begin = end;
    }

    // Big proxies against everything else (each grid proxy once, through its first cell), then each other.
    auto boundsMeet = [](const Bounds& a, const Bounds& b) {
        return std::abs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
               std::abs(a.center.y - b.center.y) <= a.half.y + b.half.y;
    };
    for (size_t k = 0; k < bigProxies.size(); ++k) {
        const uint32_t big = bigProxies[k];
        const Bounds& bb = proxyBounds[big];
        const uint32_t bigClass = proxyInfo[big].filterClass;
        for (uint32_t q = 0; q < proxyCount; ++q) {
            if (proxyCells[q].x1 < proxyCells[q].x0 || !classesMeet(bigClass, proxyInfo[q].filterClass))
                continue;
            if (boundsMeet(bb, proxyBounds[q])) addPair(big, q, true);
        }
        for (size_t l = k + 1; l < bigProxies.size(); ++l) {
            const uint32_t other = bigProxies[l];
            if (classesMeet(bigClass, proxyInfo[other].filterClass) && boundsMeet(bb, proxyBounds[other])) {
                addPair(big, other, true);
            }
        }
    }
}

// Entry i against the entries [from, to) of its bucket. The test loop has no branches and vectorises; its
// hits are then compacted without branches too, as mispredictions were most of the cost of this loop.
// Where the processor has them, eight-lane vectors halve the loop (same operations, same results).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void PhysicsWorld::cellPairs(uint32_t i, uint32_t from, uint32_t to) {
    const uint32_t n = to - from;
    if (hits.size() < n + 8) hits.resize(n + 8);
    const float ecx = sorted.cx[i], ecy = sorted.cy[i], ehx = sorted.hx[i], ehy = sorted.hy[i];
    const uint32_t ecell = sorted.cell[i], eflags = sorted.proxy[i];
    const float* __restrict cx = sorted.cx.data() + from;
    const float* __restrict cy = sorted.cy.data() + from;
    const float* __restrict hx = sorted.hx.data() + from;
    const float* __restrict hy = sorted.hy.data() + from;
    const uint32_t* __restrict cell = sorted.cell.data() + from;
    const uint32_t* __restrict proxy = sorted.proxy.data() + from;
    uint8_t* __restrict hit = hits.data();
    for (uint32_t k = 0; k < n; ++k) {
        const float dx = cx[k] - ecx, dy = cy[k] - ecy, sx = ehx + hx[k], sy = ehy + hy[k];
        const uint32_t flags = proxy[k] | eflags;
        // Circle pairs get their exact test here; anything with a box only its bounds.
        hit[k] = (cell[k] == ecell) & ((flags & kFirstCell) == kFirstCell) & (std::abs(dx) <= sx) &
                 (std::abs(dy) <= sy) & (((flags & kBoxFlag) != 0) | (dx * dx + dy * dy <= sx * sx));
    }
    // Hits are rare: scan them eight at a time, one set bit per hit byte.
    const uint32_t padded = (n + 7) & ~7u;
    std::fill(hit + n, hit + padded, uint8_t{0});
    const uint32_t self = eflags & kProxyMask;
    for (uint32_t k = 0; k < padded; k += 8) {
        uint64_t word;
        std::memcpy(&word, hit + k, sizeof word);
        while (word != 0) {
            const uint32_t other = proxy[k + (std::countr_zero(word) >> 3)];
            word &= word - 1;
            addPair(self, other & kProxyMask, ((eflags | other) & kBoxFlag) != 0);
        }
    }
}

void PhysicsWorld::CellColumns::resize(size_t n) {
    cx.resize(n), cy.resize(n), hx.resize(n), hy.resize(n);
    cell.resize(n), proxy.resize(n), filterClass.resize(n);
}

void PhysicsWorld::addPair(uint32_t pi, uint32_t qi, bool exact) {
    if (exact && !shapesOverlap(proxyShapes[pi], proxyShapes[qi])) return;
    const ProxyInfo* p = &proxyInfo[pi];
    const ProxyInfo* q = &proxyInfo[qi];
    if (p->bodySlot != kNone && p->bodySlot == q->bodySlot) return;
    if (p->key == q->key && p->key != 0) return;
    if (q->key < p->key || (q->key == p->key && q->slot < p->slot)) std::swap(p, q);
    newPairs.push_back({.a = {p->slot, p->generation},
                        .b = {q->slot, q->generation},
                        .keyA = p->key,
                        .keyB = q->key,
                        .trigger = p->trigger || q->trigger});
    newRecords.push_back({p->incarnation, q->incarnation});
}

namespace {

bool pairBefore(const ContactPair& x, const ContactPair& y) {
    if (x.keyA != y.keyA) return x.keyA < y.keyA;
    if (x.keyB != y.keyB) return x.keyB < y.keyB;
    if (x.a.index != y.a.index) return x.a.index < y.a.index;
    return x.b.index < y.b.index;
}

// Negative, zero or positive as x comes before, with or after y in that order.
int pairCompare(const ContactPair& x, const ContactPair& y) {
    if (x.keyA != y.keyA) return x.keyA < y.keyA ? -1 : 1;
    if (x.keyB != y.keyB) return x.keyB < y.keyB ? -1 : 1;
    if (x.a.index != y.a.index) return x.a.index < y.a.index ? -1 : 1;
    return x.b.index < y.b.index ? -1 : (x.b.index != y.b.index);
}

}  // namespace

// Sorts this step's pairs by (keyA, keyB, a.index, b.index). Busy steps find thousands, so when both key
// ranges fit in one 64-bit word together, a radix sort on that word does the bulk and an insertion pass
// orders the rare ties (several colliders of the same two owners); otherwise a comparison sort does it.
void PhysicsWorld::sortNewPairs() {
    const size_t n = newPairs.size();
    pairOrder.resize(n);
    uint64_t minA = UINT64_MAX, maxA = 0, minB = UINT64_MAX, maxB = 0;
    for (const ContactPair& p : newPairs) {
        minA = std::min(minA, p.keyA), maxA = std::max(maxA, p.keyA);
        minB = std::min(minB, p.keyB), maxB = std::max(maxB, p.keyB);
    }
    const int bitsA = n ? 64 - std::countl_zero(maxA - minA) : 0;
    const int bitsB = n ? 64 - std::countl_zero(maxB - minB) : 0;
    if (n < 64 || bitsA + bitsB > 64) {
        for (uint32_t i = 0; i < n; ++i) pairOrder[i] = {0, i};
        std::sort(pairOrder.begin(), pairOrder.end(),
                  [&](PairOrder x, PairOrder y) { return pairBefore(newPairs[x.pair], newPairs[y.pair]); });
    } else {
        for (uint32_t i = 0; i < n; ++i) {
            const uint64_t a = newPairs[i].keyA - minA, b = newPairs[i].keyB - minB;
            pairOrder[i] = {bitsB == 64 ? b : a << bitsB | b, i};
        }
        constexpr int kDigitBits = 11;
        constexpr uint32_t kDigits = 1u << kDigitBits;
        const int passes = (bitsA + bitsB + kDigitBits - 1) / kDigitBits;
        // All digit histograms in one read, then one scatter per digit.
        radixCounts.assign(static_cast<size_t>(passes) * kDigits, 0u);
        for (const PairOrder& o : pairOrder) {
            for (int d = 0; d < passes; ++d)
                ++radixCounts[d * kDigits + ((o.key >> (d * kDigitBits)) & (kDigits - 1))];
        }
        pairOrderScratch.resize(n);
        for (int d = 0; d < passes; ++d) {
            uint32_t* const counts = radixCounts.data() + d * kDigits;
            uint32_t sum = 0;
            for (uint32_t c = 0; c < kDigits; ++c) sum += std::exchange(counts[c], sum);
            const int shift = d * kDigitBits;
            for (const PairOrder& o : pairOrder)
                pairOrderScratch[counts[(o.key >> shift) & (kDigits - 1)]++] = o;
            std::swap(pairOrder, pairOrderScratch);
        }
        for (size_t i = 1; i < n; ++i) {
            for (size_t j = i; j > 0 && pairOrder[j].key == pairOrder[j - 1].key &&
                               pairBefore(newPairs[pairOrder[j].pair], newPairs[pairOrder[j - 1].pair]);
                 --j) {
                std::swap(pairOrder[j], pairOrder[j - 1]);
            }
        }
    }
}

// Merges this step's sorted pairs with the last step's, so the events come out in the same order. A pair
// whose collider restarted since (removed, disabled, re-keyed) is a different pair: the old one drops
// without an event and the new one begins.
void PhysicsWorld::trackPairs() {
    sortNewPairs();
    stepEvents.clear();
    auto begin = [&](const ContactPair& p) {
        stepEvents.push_back(
            {p.trigger ? ContactKind::TriggerBegin : ContactKind::CollisionBegin, p.a, p.b, p.keyA, p.keyB});
    };
    auto endIfLive = [&](size_t i) {
        const ContactPair& p = touchingPairs[i];
        if (colliderSlots[p.a.index].incarnation != touchingRecords[i].incA ||
            colliderSlots[p.b.index].incarnation != touchingRecords[i].incB) {
            return;
        }
        stepEvents.push_back(
            {p.trigger ? ContactKind::TriggerEnd : ContactKind::CollisionEnd, p.a, p.b, p.keyA, p.keyB});
    };
    // This step's pairs are read in sorted order through pairOrder and written out sorted, as the next
    // touching list. One three-way comparison per step of the merge.
    const size_t oldCount = touchingPairs.size(), newCount = newPairs.size();
    pairScratch.resize(newCount);
    recordScratch.resize(newCount);
    size_t i = 0;
    for (size_t j = 0; j < newCount; ++j) {
        const uint32_t k = pairOrder[j].pair;
        const ContactPair& pair = newPairs[k];
        int order = 1;
        while (i < oldCount && (order = pairCompare(touchingPairs[i], pair)) < 0) endIfLive(i++);
        if (i < oldCount && order == 0) {
            // Same colliders and keys; the same pair only if neither side restarted in between.
            if (touchingRecords[i].incA != newRecords[k].incA || touchingRecords[i].incB != newRecords[k].incB)
                begin(pair);
            ++i;
        } else {
            begin(pair);
        }
        pairScratch[j] = pair;
        recordScratch[j] = newRecords[k];
    }
    while (i < oldCount) endIfLive(i++);
    std::swap(touchingPairs, pairScratch);
    std::swap(touchingRecords, recordScratch);
}

}  // namespace iw
