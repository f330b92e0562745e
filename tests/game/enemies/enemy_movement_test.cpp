/*
 * Checks how EnemyMovement moves an enemy in its straight, wavy and loop states and how it banks
 * the model. Each test describes a flight as a Flight, which makeEnemy turns into an enemy with a
 * rigid body and a child model. The world is then stepped before position, velocity or rotation is
 * read back.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/enemy_movement.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using states = EnemyMovement::states;

// The tests fill this by position, so reordering the fields would silently change their cases.
// Fields left out at the end keep the defaults.
struct Flight {
    states state;
    glm::vec2 start;
    float newX = 0;   // the scene's initial value
    float speed = 2, amplitude = 1.5f, period = 0.8f, shift = 0.5f, yChange = 0.05f, tiltAngle = 25;
};

struct Enemy {
    Entity* entity;
    Entity* model;
    EnemyMovement* mover;
};

Enemy makeEnemy(QuietWorld& w, const Flight& s) {
    World::BuildScope scope(w);
    Entity& e = w.createEntity("enemy");
    e.transform.setPosition({s.start, 0});
    e.add<Rigidbody2D>();
    Entity& model = w.createEntity("model", &e);
    model.transform.setRotation(euler(10, 0, 0));   // a pose the bank must overwrite, or keep
    auto& m = e.add<EnemyMovement>();
    m.currentState = s.state;
    m.speed = s.speed;
    m.amplitude = s.amplitude;
    m.period = s.period;
    m.shift = s.shift;
    m.yChange = s.yChange;
    m.newX = s.newX;
    m.tiltAngle = s.tiltAngle;
    // The field takes the model entity, not the Rigidbody2D added above, so the bank shows on the
    // child.
    m.rb = &model;
    return {&e, &model, &m};
}

TEST(EnemyMovement, StraightSetsADownwardVelocityAndKeepsTheSidewaysOne) {
    QuietWorld w;
    auto en = makeEnemy(w, {states::straight, {1, 4}});
    auto* body = en.entity->get<Rigidbody2D>();
    body->setVelocity({0.5f, 3});
    w.frames(30);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.5f);
    EXPECT_FLOAT_EQ(body->velocity().y, -2);
    EXPECT_NEAR(en.entity->transform.position().y, 4 - 2 * 29.0f / 30.0f, 0.1f);
}

TEST(EnemyMovement, WavyDescendsYChangePerTickAtAnyFrameRate) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f}) {
        SCOPED_TRACE(dt);
        QuietWorld w;
        Flight s{states::wavy, {3, 4}};
        auto en = makeEnemy(w, s);
        w.frames(40, dt);
        const glm::vec3 p = en.entity->transform.position();
        // Both step lengths must end at y = 4 - 40 * 0.05 = 2, although one run lasts twice as
        // long. The x check then uses this lowered y: 0.5 + 1.5 * sin(1.6) is about 2.0.
        EXPECT_NEAR(p.y, 4 - 40 * s.yChange, 1e-4f);
        EXPECT_NEAR(p.x, s.shift + s.amplitude * std::sin(p.y * s.period), 1e-5f);
        EXPECT_FLOAT_EQ(en.mover->newX, p.x);
        EXPECT_EQ(p.z, 0);
    }
}

TEST(EnemyMovement, LoopStaysPut) {
    QuietWorld w;
    auto en = makeEnemy(w, {states::loop, {1, 4}, 1});
    w.frames(60);
    EXPECT_EQ(en.entity->transform.position(), glm::vec3(1, 4, 0));
}

TEST(EnemyMovement, BanksTowardTheSideNewXLiesOn) {
    struct Case {
        const char* name;
        Flight setup;
        float bank;      // expected y angle of the model; NAN: the model keeps its pose
    };
    // A newX below x gives +25 and one above it gives -25. In the first row newX becomes 1.5 *
    // sin(-0.04), about -0.06, which is left of 0.
    const Case cases[] = {
        // Wavy at y = 0 with period 0.8: sin(-0.05 * 0.8) < 0, so a curve centred on x = 0 drifts left.
        {"wavy drifting left", {states::wavy, {0, 0}, 0, 2, 1.5f, 0.8f, 0}, 25},
        {"wavy drifting right", {states::wavy, {0, 0}, 0, 2, 1.5f, -0.8f, 0}, -25},
        // Outside the wavy state newX is the scene's stale value, compared with an x that barely moves.
        {"straight, stale newX to the right", {states::straight, {0, 4}, 3}, -25},
        {"loop, stale newX to the left", {states::loop, {0, 4}, -3}, 25},
        {"loop, newX equal to x", {states::loop, {2, 4}, 2}, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuietWorld w;
        auto en = makeEnemy(w, c.setup);
        w.frames(3);
        // The bank replaces the whole rotation, so the starting 10 degrees about x must be gone
        // unless the row holds NAN.
        const glm::quat expected = std::isnan(c.bank) ? euler(10, 0, 0) : euler(0, c.bank, 0);
        EXPECT_LT(angleBetween(en.model->transform.rotation(), expected), 0.01f);
    }
}

}  // namespace
}  // namespace iw::test
