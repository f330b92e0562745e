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

// Grid cells of the lower (centre - half) or upper (centre + half) edges of all proxies, clamped so
// far-off or non-finite positions stay well defined. Clamping before the floor gives the same cells as
// after it; the floor is then a truncation stepped down for negative fractions, as the library floor is a
// call-sized sequence on baseline x86-64. Clamp and floor take a loop each: together they do not
// vectorise there.
template <bool upper>
void edgeCells(const float* __restrict centre, const float* __restrict half, float inverseCell, uint32_t n,
               float* __restrict scaled, int32_t* __restrict cells) {
    for (uint32_t i = 0; i < n; ++i) {
        float c = (upper ? centre[i] + half[i] : centre[i] - half[i]) * inverseCell;
        c = c > -1.0e9f ? c : -1.0e9f;  // NaN too
        c = c > 1.0e9f ? 1.0e9f : c;
        scaled[i] = c;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t t = static_cast<int32_t>(scaled[i]);
        cells[i] = t - static_cast<int32_t>(static_cast<float>(t) > scaled[i]);
    }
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

// The grid's cells as the entries are sorted: a cell's identity and the bucket it goes to.
// Dense: the cells the grid proxies span, row by row, when they are few; each cell is its own bucket.
struct DenseGrid {
    int32_t x0, y0;
    uint32_t width;
    uint32_t cell(int32_t x, int32_t y) const {
        return static_cast<uint32_t>(y - y0) * width + static_cast<uint32_t>(x - x0);
    }
    uint32_t bucket(uint32_t cell) const { return cell; }
};
// Hashed: a cell is the low 16 bits of its x and y, exact between the cells two overlapping bounds share.
struct HashedGrid {
    uint32_t mask;
    uint32_t cell(int32_t x, int32_t y) const {
        return (static_cast<uint32_t>(x) & 0xFFFFu) | static_cast<uint32_t>(y) << 16;
    }
    uint32_t bucket(uint32_t cell) const { return cellBucket(cell, mask); }
};

const BodyDef kNoBody{};
const ColliderDef kNoCollider{};

// Bodies and colliders share one handle scheme: a slot per id, pointing into the arrays of their data.
// Bodies stay packed; a collider sits at its own slot's index.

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

// A collider lives at its slot's index: whatever walks the colliders by id (the pose sync, the placing)
// then reads memory in one direction. A free slot is a hole until it is taken again.
ColliderId PhysicsWorld::addCollider(const ColliderDef& def) {
    const uint32_t slot = takeSlot(colliderSlots, freeColliderSlots, 0);
    colliderSlots[slot].dense = slot;
    ++colliderSlots[slot].incarnation;
    if (slot == colliders.size()) {
        colliders.emplace_back();
        colliderStates.emplace_back();
    }
    ColliderDef& c = colliders[slot] = def;
    c.radius = std::max(c.radius, 0.0f);
    c.halfExtents = glm::max(c.halfExtents, glm::vec2(0.0f));
    colliderStates[slot] = {.slot = slot, .filterClass = classOf(c.tags, c.listensTo)};
    return {slot, colliderSlots[slot].generation};
}

void PhysicsWorld::removeCollider(ColliderId id) {
    const uint32_t d = colliderDense(id);
    if (d == kNone) return;
    colliders[d] = ColliderDef{};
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

// Places the enabled colliders as proxies and counts them per filter class; then, over the bounds alone,
// finds the grid cells each covers (a loop that vectorises) and sets the big ones apart.
void PhysicsWorld::placeColliders() {
    const size_t capacity = colliders.size();
    proxyInfo.resize(capacity);
    proxyShapes.resize(capacity);
    proxyBounds.resize(capacity);
    classCounts.assign(classes.size() + 1, 0);
    bigProxies.clear();
    gridEntries = 0;
    uint64_t minKey = UINT64_MAX, maxKey = 0;
    uint32_t n = 0;
    for (size_t j = 0; j < capacity; ++j) {
        if (colliderSlots[j].dense == kNone) continue;   // a free slot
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
        if (shape.type == ShapeType::Box) proxyShapes[n] = shape;  // a circle is its bounds
        const glm::vec2 half = boundsHalfSize(shape);
        proxyBounds.cx[n] = shape.center.x;
        proxyBounds.cy[n] = shape.center.y;
        proxyBounds.hx[n] = half.x;
        proxyBounds.hy[n] = half.y;
        const Slot& slot = colliderSlots[st.slot];
        proxyInfo[n] = {.key = c.userKey,
                        .slot = st.slot,
                        .bodySlot = bodySlot,
                        .generation = slot.generation,
                        .incarnation = slot.incarnation,
                        .filterClass = st.filterClass,
                        .trigger = c.trigger,
                        .box = c.shape == ShapeType::Box};
        minKey = std::min(minKey, c.userKey), maxKey = std::max(maxKey, c.userKey);
        ++classCounts[st.filterClass + 1];
        ++n;
    }
    // Pair keys pack when both sides' offsets from the lowest key fit in half a word.
    packShift = n ? 64 - std::countl_zero(maxKey - minKey) : 0;
    packed = packShift <= 32;
    keyBase = n ? minKey : 0;
    proxyInfo.resize(n);
    proxyShapes.resize(n);
    proxyBounds.resize(n);

    const float inverseCell = cellSize > 0.0f ? 1.0f / cellSize : 1.0f;
    ProxyColumns& pb = proxyBounds;
    cellScratch.resize(n);
    edgeCells<false>(pb.cx.data(), pb.hx.data(), inverseCell, n, cellScratch.data(), pb.x0.data());
    edgeCells<false>(pb.cy.data(), pb.hy.data(), inverseCell, n, cellScratch.data(), pb.y0.data());
    edgeCells<true>(pb.cx.data(), pb.hx.data(), inverseCell, n, cellScratch.data(), pb.x1.data());
    edgeCells<true>(pb.cy.data(), pb.hy.data(), inverseCell, n, cellScratch.data(), pb.y1.data());
    // Proxies covering too many cells go to the big list.
    int32_t gx0 = INT32_MAX, gy0 = INT32_MAX, gx1 = INT32_MIN, gy1 = INT32_MIN;
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t x0 = pb.x0[i], y0 = pb.y0[i], x1 = pb.x1[i], y1 = pb.y1[i];
        const int64_t cells = (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
        if (cells > kMaxCellsPerProxy) {
            bigProxies.push_back(i);
            pb.x1[i] = x0 - 1;  // no grid cells
            continue;
        }
        gridEntries += static_cast<size_t>(cells);
        gx0 = std::min(gx0, x0), gy0 = std::min(gy0, y0), gx1 = std::max(gx1, x1), gy1 = std::max(gy1, y1);
    }
    gridX0 = gx0, gridY0 = gy0, gridX1 = gx1, gridY1 = gy1;
}

void PhysicsWorld::ProxyColumns::resize(size_t n) {
    cx.resize(n), cy.resize(n), hx.resize(n), hy.resize(n);
    x0.resize(n), y0.resize(n), x1.resize(n), y1.resize(n);
}

// Uniform grid, its cells indexed directly or hashed into buckets. Entries are laid out by filter class
// first and then counting-sorted by bucket (stable), so inside a bucket each class forms one run and class
// pairs that cannot meet (bullet with bullet) are skipped as whole blocks instead of pair by pair. A pair
// spanning several cells is tested only in the cell holding the low corner of the two bounds'
// intersection, so it is found once: that cell is the first column of one of them and the first row of one
// of them.
void PhysicsWorld::findPairs() {
    found.clear();
    packedBits = 0;
    const uint32_t proxyCount = static_cast<uint32_t>(proxyInfo.size());

    const size_t classCount = classes.size();
    for (size_t c = 1; c <= classCount; ++c) classCounts[c] += classCounts[c - 1];
    classOrder.resize(proxyCount);
    for (uint32_t i = 0; i < proxyCount; ++i) classOrder[classCounts[proxyInfo[i].filterClass]++] = i;
    const size_t entryCount = gridEntries;

    // Cells indexed directly while the span of the grid is at most a few cells per entry (a stray far off
    // widens it), else hashed into about one bucket for two entries.
    const int64_t spanX = int64_t{gridX1} - gridX0 + 1, spanY = int64_t{gridY1} - gridY0 + 1;
    uint32_t bucketCount;
    if (entryCount > 0 && spanX * spanY <= static_cast<int64_t>(2 * entryCount + 64)) {
        bucketCount = static_cast<uint32_t>(spanX * spanY);
        sortEntries(DenseGrid{gridX0, gridY0, static_cast<uint32_t>(spanX)}, bucketCount);
    } else {
        bucketCount = powerOfTwoAtLeast(entryCount / 2);
        sortEntries(HashedGrid{bucketCount - 1}, bucketCount);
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
    const ProxyColumns& pb = proxyBounds;
    auto boundsMeet = [&](uint32_t a, uint32_t b) {
        return std::abs(pb.cx[a] - pb.cx[b]) <= pb.hx[a] + pb.hx[b] &&
               std::abs(pb.cy[a] - pb.cy[b]) <= pb.hy[a] + pb.hy[b];
    };
    for (size_t k = 0; k < bigProxies.size(); ++k) {
        const uint32_t big = bigProxies[k];
        const uint32_t bigClass = proxyInfo[big].filterClass;
        for (uint32_t q = 0; q < proxyCount; ++q) {
            if (pb.x1[q] < pb.x0[q] || !classesMeet(bigClass, proxyInfo[q].filterClass)) continue;
            if (boundsMeet(big, q)) addPair(big, q, true);
        }
        for (size_t l = k + 1; l < bigProxies.size(); ++l) {
            const uint32_t other = bigProxies[l];
            if (classesMeet(bigClass, proxyInfo[other].filterClass) && boundsMeet(big, other)) {
                addPair(big, other, true);
            }
        }
    }
}

// Counting sort of the (proxy, cell) entries by bucket, into columns. Proxies go in class order, so each
// bucket holds its classes as runs. After it, bucketStarts[b] is where bucket b ends (and
// b + 1 begins).
template <class Grid>
void PhysicsWorld::sortEntries(const Grid& grid, uint32_t bucketCount) {
    const ProxyColumns& pb = proxyBounds;
    bucketStarts.assign(bucketCount + 1, 0);
    const uint32_t proxyCount = static_cast<uint32_t>(proxyInfo.size());
    entrySources.resize(proxyCount);
    for (uint32_t i = 0; i < proxyCount; ++i) {
        entrySources[i] = {pb.cx[i], pb.cy[i], pb.hx[i], pb.hy[i], proxyInfo[i].filterClass};
        const int32_t x0 = pb.x0[i], y0 = pb.y0[i], x1 = pb.x1[i], y1 = pb.y1[i];
        if (x0 == x1 && y0 == y1) {  // most small colliders sit in one cell
            ++bucketStarts[grid.bucket(grid.cell(x0, y0)) + 1];
            continue;
        }
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) ++bucketStarts[grid.bucket(grid.cell(x, y)) + 1];
        }
    }
    for (uint32_t b = 1; b <= bucketCount; ++b) bucketStarts[b] += bucketStarts[b - 1];
    sorted.resize(gridEntries);
    // The entries land all over the columns: only their cell and proxy are written there, so a large
    // grid touches two lines per entry instead of seven.
    for (const uint32_t i : classOrder) {
        const int32_t x0 = pb.x0[i], y0 = pb.y0[i], x1 = pb.x1[i], y1 = pb.y1[i];
        const uint32_t box = proxyInfo[i].box ? kBoxFlag : 0;
        auto put = [&](uint32_t cell, uint32_t proxy) {
            const uint32_t at = bucketStarts[grid.bucket(cell)]++;
            sorted.cell[at] = cell;
            sorted.proxy[at] = proxy;
        };
        if (x0 == x1 && y0 == y1) {
            put(grid.cell(x0, y0), i | box | kFirstCell);
            continue;
        }
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x)
                put(grid.cell(x, y), i | box | (x == x0 ? kFirstColumn : 0) | (y == y0 ? kFirstRow : 0));
        }
    }
    // Then the rest of each entry, in order.
    for (size_t at = 0; at < gridEntries; ++at) {
        const EntrySource& from = entrySources[sorted.proxy[at] & kProxyMask];
        sorted.cx[at] = from.cx;
        sorted.cy[at] = from.cy;
        sorted.hx[at] = from.hx;
        sorted.hy[at] = from.hy;
        sorted.filterClass[at] = from.filterClass;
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

WorldShape PhysicsWorld::proxyShape(uint32_t i) const {
    if (proxyInfo[i].box) return proxyShapes[i];
    WorldShape s;
    s.center = {proxyBounds.cx[i], proxyBounds.cy[i]};
    s.radius = proxyBounds.hx[i];
    return s;
}

void PhysicsWorld::addPair(uint32_t pi, uint32_t qi, bool exact) {
    if (exact && !shapesOverlap(proxyShape(pi), proxyShape(qi))) return;
    const ProxyInfo* p = &proxyInfo[pi];
    const ProxyInfo* q = &proxyInfo[qi];
    if (p->bodySlot != kNone && p->bodySlot == q->bodySlot) return;
    if (p->key == q->key && p->key != 0) return;
    if (q->key < p->key || (q->key == p->key && q->slot < p->slot)) std::swap(p, q), std::swap(pi, qi);
    // Unpacked keys leave the key unused: the comparison sort reads the proxies instead.
    const uint64_t key = packed ? (p->key - keyBase) << packShift | (q->key - keyBase) : 0;
    packedBits |= key;
    found.push_back({key, pi, qi});
}

namespace {

// Negative, zero or positive as x comes before, with or after y in that order.
int pairCompare(const ContactPair& x, const ContactPair& y) {
    if (x.keyA != y.keyA) return x.keyA < y.keyA ? -1 : 1;
    if (x.keyB != y.keyB) return x.keyB < y.keyB ? -1 : 1;
    if (x.a.index != y.a.index) return x.a.index < y.a.index ? -1 : 1;
    return x.b.index < y.b.index ? -1 : (x.b.index != y.b.index);
}

}  // namespace

// Sorts this step's pairs by (keyA, keyB, a.index, b.index). Busy steps find thousands, so when the keys
// pack into one word, a radix sort on that word does the bulk and an insertion pass orders the rare ties
// (several colliders of the same two owners); otherwise a comparison sort does it.
void PhysicsWorld::sortNewPairs() {
    const size_t n = found.size();
    auto before = [&](const FoundPair& x, const FoundPair& y) {
        const ProxyInfo &xp = proxyInfo[x.p], &xq = proxyInfo[x.q], &yp = proxyInfo[y.p],
                        &yq = proxyInfo[y.q];
        if (xp.key != yp.key) return xp.key < yp.key;
        if (xq.key != yq.key) return xq.key < yq.key;
        if (xp.slot != yp.slot) return xp.slot < yp.slot;
        return xq.slot < yq.slot;
    };
    if (n < 64 || !packed) {
        std::sort(found.begin(), found.end(), before);
        return;
    }
    // As few passes as digits of at most 12 bits allow, the bits shared out evenly: old and new keys
    // far apart (an early enemy, a fresh bullet) then cost no extra pass, and close keys get small
    // histograms.
    constexpr int kMaxDigitBits = 12;
    const int bits = std::max(1, 64 - std::countl_zero(packedBits));
    const int passes = (bits + kMaxDigitBits - 1) / kMaxDigitBits;
    const int digitBits = (bits + passes - 1) / passes;
    const uint32_t digits = 1u << digitBits;
    // All digit histograms in one read, then one scatter per digit.
    radixCounts.assign(static_cast<size_t>(passes) * digits, 0u);
    for (const FoundPair& f : found) {
        for (int d = 0; d < passes; ++d)
            ++radixCounts[d * digits + ((f.key >> (d * digitBits)) & (digits - 1))];
    }
    foundScratch.resize(n);
    for (int d = 0; d < passes; ++d) {
        uint32_t* const counts = radixCounts.data() + d * digits;
        uint32_t sum = 0;
        for (uint32_t c = 0; c < digits; ++c) sum += std::exchange(counts[c], sum);
        const int shift = d * digitBits;
        for (const FoundPair& f : found) foundScratch[counts[(f.key >> shift) & (digits - 1)]++] = f;
        std::swap(found, foundScratch);
    }
    for (size_t i = 1; i < n; ++i) {
        for (size_t j = i; j > 0 && found[j].key == found[j - 1].key && before(found[j], found[j - 1]); --j)
            std::swap(found[j], found[j - 1]);
    }
}

// Merges this step's sorted pairs with the last step's, so the events come out in the same order. A pair
// whose collider restarted since (removed, disabled, re-keyed) is a different pair: the old one drops
// without an event and the new one begins.
void PhysicsWorld::trackPairs() {
    sortNewPairs();
    stepEvents.clear();
    stepOwnerEvents.clear();
    // The key pair of the last event an owner hears, and the kinds it has heard in it.
    uint64_t runA = 0, runB = 0;
    unsigned runKinds = 0;
    auto forOwners = [&](const ContactPair& p, ContactKind kind) {
        if (p.keyA != runA || p.keyB != runB) runA = p.keyA, runB = p.keyB, runKinds = 0;
        const unsigned bit = 1u << unsigned(kind);
        if (runKinds & bit) return;
        runKinds |= bit;
        stepOwnerEvents.push_back(static_cast<uint32_t>(stepEvents.size() - 1));
    };
    auto begin = [&](const ContactPair& p) {
        const ContactKind kind = p.trigger ? ContactKind::TriggerBegin : ContactKind::CollisionBegin;
        stepEvents.push_back({kind, p.a, p.b, p.keyA, p.keyB});
        forOwners(p, kind);
    };
    auto endIfLive = [&](size_t i) {
        const ContactPair& p = touchingPairs[i];
        if (colliderSlots[p.a.index].incarnation != touchingRecords[i].incA ||
            colliderSlots[p.b.index].incarnation != touchingRecords[i].incB) {
            return;
        }
        stepEvents.push_back(
            {p.trigger ? ContactKind::TriggerEnd : ContactKind::CollisionEnd, p.a, p.b, p.keyA, p.keyB});
        if (!p.trigger) forOwners(p, ContactKind::CollisionEnd);   // a trigger's end is bookkeeping only
    };
    // This step's pairs are read in sorted order and written out sorted, as the next touching list. One
    // three-way comparison per step of the merge.
    const size_t oldCount = touchingPairs.size(), newCount = found.size();
    pairScratch.resize(newCount);
    recordScratch.resize(newCount);
    size_t i = 0;
    // The far sides of the pairs are scattered over the proxies: fetch them a few pairs ahead.
    constexpr size_t kAhead = 8;
    for (size_t j = 0; j < newCount; ++j) {
        if (j + kAhead < newCount) __builtin_prefetch(&proxyInfo[found[j + kAhead].q]);
        const ProxyInfo& p = proxyInfo[found[j].p];
        const ProxyInfo& q = proxyInfo[found[j].q];
        const ContactPair pair{.a = {p.slot, p.generation},
                               .b = {q.slot, q.generation},
                               .keyA = p.key,
                               .keyB = q.key,
                               .trigger = p.trigger || q.trigger};
        const PairRecord record{p.incarnation, q.incarnation};
        int order = 1;
        while (i < oldCount && (order = pairCompare(touchingPairs[i], pair)) < 0) endIfLive(i++);
        if (i < oldCount && order == 0) {
            // Same colliders and keys; the same pair only if neither side restarted in between.
            if (touchingRecords[i].incA != record.incA || touchingRecords[i].incB != record.incB) begin(pair);
            ++i;
        } else {
            begin(pair);
        }
        pairScratch[j] = pair;
        recordScratch[j] = record;
    }
    while (i < oldCount) endIfLive(i++);
    std::swap(touchingPairs, pairScratch);
    std::swap(touchingRecords, recordScratch);
}

}  // namespace iw
