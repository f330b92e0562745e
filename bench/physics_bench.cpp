// Physics alone on the shoot-'em-up scene: 300 slowly drifting enemies and N fast trigger bullets in a
// 6 x 12 play area, bullets and enemies wrapping at the edges; only bullet-enemy pairs matter.
// Ours runs side by side with Box2D on the same bodies, and with a sweep-and-prune pass of the same
// overlap work to show why the broadphase is a grid.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

// At the top bullet speed of 10 a step covers 0.2 units, far less than the play area's width of 6,
// so one shift per axis is enough to wrap a body.
constexpr float kDt = 0.02f;
constexpr float kHalfWidth = 3.0f, kHalfHeight = 6.0f;
constexpr int kEnemies = 300;
constexpr int kWarmupSteps = 10;
// Single bits, because they serve both as tags and as masks: 1 & 2 is 0, so a mask naming one kind
// never matches the other.
constexpr uint32_t kBulletTag = 1, kEnemyTag = 2;

struct Spawn {
    glm::vec2 position, velocity;
    float radius;
    bool bullet;
};

// The generator is seeded afresh on each call, so every contender gets identical bodies for the
// same bullet count. Enemies are drawn first, which keeps those 300 the same whatever the count.
std::vector<Spawn> makeScene(int bullets) {
    std::mt19937 rng(20240607);
    std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth), y(-kHalfHeight, kHalfHeight);
    std::uniform_real_distribution<float> heading(0.0f, 2.0f * std::numbers::pi_v<float>);
    auto velocity = [&](float lo, float hi) {
        const float a = heading(rng), s = std::uniform_real_distribution<float>(lo, hi)(rng);
        return glm::vec2(std::cos(a), std::sin(a)) * s;
    };
    std::vector<Spawn> scene;
    for (int i = 0; i < kEnemies; ++i) {
        const glm::vec2 p{x(rng), y(rng)};
        // Braces evaluate their elements left to right, so the draws come in a fixed order:
        // heading, speed, radius. Function-call parentheses would leave that order open.
        scene.push_back(
            {p, velocity(0.1f, 0.5f), std::uniform_real_distribution<float>(0.2f, 0.4f)(rng), false});
    }
    for (int i = 0; i < bullets; ++i) {
        const glm::vec2 p{x(rng), y(rng)};
        scene.push_back(
            {p, velocity(3.0f, 10.0f), std::uniform_real_distribution<float>(0.03f, 0.08f)(rng), true});
    }
    return scene;
}

// Wraps a point leaving the play area to the opposite edge; returns whether it moved.
bool wrap(float& x, float& y) {
    bool moved = false;
    // The comma joins both assignments under the one if. An x of 3.1 becomes -2.9, while a point
    // exactly on an edge stays where it is.
    if (x < -kHalfWidth) x += 2 * kHalfWidth, moved = true;
    if (x > kHalfWidth) x -= 2 * kHalfWidth, moved = true;
    if (y < -kHalfHeight) y += 2 * kHalfHeight, moved = true;
    if (y > kHalfHeight) y -= 2 * kHalfHeight, moved = true;
    return moved;
}

// ---- ours ----

struct OursScene {
    iw::PhysicsWorld world;
    int64_t begins = 0;

    OursScene(int bullets, float cellSize) {
        world.cellSize = cellSize;
        uint64_t key = 1;
        for (const Spawn& s : makeScene(bullets)) {
            // The body carries its velocity and the world's step moves it; this scene writes a
            // pose only when a body wraps.
            const iw::BodyId body = world.addBody(
                {.type = iw::BodyType::Kinematic, .position = s.position, .velocity = s.velocity});
            iw::ColliderDef c;
            c.radius = s.radius;
            c.trigger = s.bullet;
            c.body = body;
            c.userKey = key++;
            c.tags = s.bullet ? kBulletTag : kEnemyTag;
            // Each side listens for the other kind only, so no collider asks for a pair of its own
            // kind.
            c.listensTo = s.bullet ? kEnemyTag : kBulletTag;
            world.addCollider(c);
        }
    }

    void step() {
        world.step(kDt);
        // The comparison adds 1 for a trigger's begin and 0 for any other event, so a pair that
        // stays in touch is not counted again.
        for (const iw::ContactEvent& e : world.events()) begins += e.kind == iw::ContactKind::TriggerBegin;
        for (const iw::BodyId id : world.movedBodies()) {
            // A copy: wrapping alters only the local pose, and it is written back just for bodies
            // that crossed an edge.
            iw::Pose p = world.bodyPose(id);
            if (wrap(p.position.x, p.position.y)) world.setBodyPose(id, p.position, p.angle);
        }
    }
};

void runOurs(benchmark::State& state, float cellSize) {
    OursScene scene(static_cast<int>(state.range(0)), cellSize);
    for (int i = 0; i < kWarmupSteps; ++i) scene.step();
    // Pairs overlapping from the start would all begin in the first step, so the count restarts
    // here and begins/step covers the timed steps alone.
    scene.begins = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        scene.step();
        ++steps;
    }
    state.counters["begins/step"] = static_cast<double>(scene.begins) / static_cast<double>(steps);
    state.counters["touching"] = static_cast<double>(scene.world.touching().size());
}

void BM_Ours(benchmark::State& state) {
    // Reads the default from a temporary world, so this benchmark follows any change to it.
    runOurs(state, iw::PhysicsWorld{}.cellSize);
}

// The grid cell edge sweep the default was chosen from (argument: cell edge in hundredths).
void BM_OursCellSize(benchmark::State& state) {
    // Benchmark arguments are integers, hence the hundredths: 35 gives a cell edge of 0.35.
    runOurs(state, static_cast<float>(state.range(1)) / 100.0f);
}

// ---- Box2D ----

struct BeginCounter : b2ContactListener {
    int64_t begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

struct Box2DScene {
    b2World world{b2Vec2(0.0f, 0.0f)};
    BeginCounter counter;
    std::vector<b2Body*> bodies;

    explicit Box2DScene(int bullets) {
        world.SetContactListener(&counter);
        for (const Spawn& s : makeScene(bullets)) {
            // Box2D never reports contacts between two kinematic bodies, so the bullets are dynamic sensors.
            b2BodyDef bd;
            bd.type = s.bullet ? b2_dynamicBody : b2_kinematicBody;
            bd.position.Set(s.position.x, s.position.y);
            bd.linearVelocity.Set(s.velocity.x, s.velocity.y);
            // Keeps every body awake, so none drops out of the step's work.
            bd.allowSleep = false;
            bd.gravityScale = 0.0f;
            b2Body* body = world.CreateBody(&bd);
            b2CircleShape circle;
            circle.m_radius = s.radius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            // A sensor reports its overlaps without a collision response, so bullets fly straight
            // through enemies.
            fd.isSensor = s.bullet;
            // Box2D needs each fixture's mask to accept the other's category. Two bullets give 1 &
            // 2 = 0 and are rejected; a bullet and an enemy match both ways.
            fd.filter.categoryBits = s.bullet ? kBulletTag : kEnemyTag;
            fd.filter.maskBits = s.bullet ? kEnemyTag : kBulletTag;
            body->CreateFixture(&fd);
            bodies.push_back(body);
        }
    }

    void step() {
        world.Step(kDt, 8, 3);
        for (b2Body* b : bodies) {
            b2Vec2 p = b->GetPosition();
            // Moving the body leaves its velocity alone, so it carries on in the same direction
            // from the opposite edge.
            if (wrap(p.x, p.y)) b->SetTransform(p, b->GetAngle());
        }
    }
};

void BM_Box2D(benchmark::State& state) {
    Box2DScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmupSteps; ++i) scene.step();
    scene.counter.begins = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        scene.step();
        ++steps;
    }
    state.counters["begins/step"] = static_cast<double>(scene.counter.begins) / static_cast<double>(steps);
    state.counters["touching"] = static_cast<double>(scene.world.GetContactCount());
}

// ---- sweep and prune, for the broadphase choice ----

// The same per-step overlap work as ours without the begin/end tracking: move, bound, keep the proxies
// sorted along y by insertion sort (cheap while the order barely changes), sweep, filter, exact test.
void BM_SweepAndPrune(benchmark::State& state) {
    struct Item {
        glm::vec2 position, velocity;
        float radius;
        bool bullet;
    };
    std::vector<Item> items;
    for (const Spawn& s : makeScene(static_cast<int>(state.range(0)))) {
        items.push_back({s.position, s.velocity, s.radius, s.bullet});
    }
    struct Proxy {
        float lo, hi;
        uint32_t item;
    };
    // Lives across steps, so each sort starts from the previous step's order. Proxies refer to
    // items by index, which stays valid because items itself is never reordered.
    std::vector<Proxy> order(items.size());
    for (uint32_t i = 0; i < items.size(); ++i) order[i].item = i;
    int64_t overlaps = 0;
    auto step = [&] {
        for (Item& it : items) {
            it.position += it.velocity * kDt;
            wrap(it.position.x, it.position.y);
        }
        for (Proxy& p : order) {
            const Item& it = items[p.item];
            p.lo = it.position.y - it.radius;
            p.hi = it.position.y + it.radius;
        }
        // The first pass sorts a random order and is slow, but it falls in the warm-up. Later a
        // proxy usually shifts little, except one that wraps in y, which crosses almost the whole
        // array.
        for (size_t i = 1; i < order.size(); ++i) {
            const Proxy p = order[i];
            size_t j = i;
            for (; j > 0 && order[j - 1].lo > p.lo; --j) order[j] = order[j - 1];
            order[j] = p;
        }
        for (size_t i = 0; i < order.size(); ++i) {
            const Item& a = items[order[i].item];
            // With the proxies sorted by lo, the first one starting above this one's hi ends the
            // search, as all later ones start no lower. For a hi of 1.3, a lo of 1.27 is tested
            // and 1.35 stops the loop. Starting at i + 1 visits each pair once.
            for (size_t j = i + 1; j < order.size() && order[j].lo <= order[i].hi; ++j) {
                const Item& b = items[order[j].item];
                if (a.bullet == b.bullet) continue;
                const glm::vec2 d = a.position - b.position;
                const float r = a.radius + b.radius;
                // Squared lengths avoid a square root, and circles that just touch count. With r =
                // 0.4, an offset of (0.3, 0.2) gives 0.13 against 0.16, an overlap; (0.3, 0.3)
                // gives 0.18 and does not.
                if (std::abs(d.x) <= r && d.x * d.x + d.y * d.y <= r * r) ++overlaps;
            }
        }
    };
    for (int i = 0; i < kWarmupSteps; ++i) step();
    for (auto _ : state) step();
    // Uses the tally, so the compiler can't drop the sweep as dead work.
    benchmark::DoNotOptimize(overlaps);
}

}  // namespace

BENCHMARK(BM_Ours)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Box2D)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SweepAndPrune)->Arg(1000)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursCellSize)->ArgsProduct({{6000}, {25, 35, 50, 70, 100, 150}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
