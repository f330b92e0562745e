#include "game/enemies/big_asteroid_health.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/math/math.h"
#include "tests/game/enemies/health_scene.h"

namespace iw::test {
namespace {

struct AsteroidScene : HealthScene {
    Entity* asteroid = nullptr;
    BigAsteroidHealth* health = nullptr;

    AsteroidScene(int pieces, int hitPoints = 3) {
        World::BuildScope build(w);
        asteroid = &w.createEntity("Asteroid");
        asteroid->setTag("AsteroidBig");
        asteroid->transform.setPosition({1, 2, 0.5f});
        asteroid->add<CircleCollider2D>(1.0f, true);
        health = &asteroid->add<BigAsteroidHealth>();
        equip(*health, hitPoints);
        for (int i = 0; i < pieces; ++i)
            health->smallerAsteroids.push_back(makeTemplate("Piece" + std::to_string(i), [](Entity& root) {
                root.setTag("AsteroidSmall");
                root.add<Rigidbody2D>();
            }));
    }
};

TEST(BigAsteroidHealth, BreaksIntoItsPiecesWhichFlyApartFromTheCentre) {
    AsteroidScene s(3);
    s.health->randomNumber = 19;
    const int points = s.health->randomScore;
    s.shot({1, 2}, 3);

    s.frames(1);   // the death: pieces appear in this frame tick, their impulse lands in the next step
    const std::vector<Entity*> pieces = s.w.findAllTagged("AsteroidSmall");
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0]->name(), "Piece0");   // one of each, in array order
    EXPECT_EQ(pieces[2]->name(), "Piece2");
    EXPECT_EQ(s.count("AsteroidBig"), 0);
    // Dies like an enemy: same sound, score, effect and drop rule.
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
    EXPECT_EQ(s.score->Score, points);
    EXPECT_EQ(s.count("BombUp"), 1);
    EXPECT_EQ(s.count("Explosion"), 1);

    std::vector<glm::vec3> start;
    for (Entity* p : pieces) {
        const glm::vec3 at = p->transform.position();
        start.push_back(at);
        EXPECT_LE(glm::length(glm::vec2(at) - glm::vec2(1, 2)), 2.0f + 1e-5f);   // within explosionRadius
        EXPECT_FLOAT_EQ(at.z, 0.5f);
    }

    s.frames(1);
    // Torque of at most 5, applied once as a force over one 0.02 s step with inertia 1.
    const float maxSpin = 5.0f * World::kFixedStep * 180.0f / std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Rigidbody2D& body = *pieces[i]->get<Rigidbody2D>();
        const glm::vec2 away = glm::normalize(glm::vec2(start[i]) - glm::vec2(1, 2));
        EXPECT_NEAR(body.velocity().x, away.x * 10.0f, 1e-3f);   // impulse 10 on mass 1
        EXPECT_NEAR(body.velocity().y, away.y * 10.0f, 1e-3f);
        EXPECT_GT(std::abs(body.angularVelocity()), 0.0f);
        EXPECT_LE(std::abs(body.angularVelocity()), maxSpin + 1e-3f);
    }
}

TEST(BigAsteroidHealth, PiecesGetRandomTurnsAboutTheViewAxis) {
    AsteroidScene s(40, 0);
    s.frames(1);
    float lowest = 360, highest = 0;
    for (Entity* p : s.w.findAllTagged("AsteroidSmall")) {
        const glm::vec3 e = p->transform.eulerAngles();
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.y, 0.0f, 1e-3f);
        lowest = std::min(lowest, e.z);
        highest = std::max(highest, e.z);
    }
    EXPECT_LT(lowest, 60.0f);
    EXPECT_GT(highest, 300.0f);
}

// A piece that draws a number as it is created (as a piece with its own random drift would). It
// keeps a copy of the generator from just before its draw.
class DrawingPiece final : public Component {
public:
    Random before;
    float drawn = 0.0f;
private:
    void onCreate() override {
        before = random();
        drawn = random().value();
    }
};

// The piece is created first, then its turn is drawn: the turn is the draw after the piece's own.
TEST(BigAsteroidHealth, EachPieceIsCreatedBeforeItsTurnAndSpinAreDrawn) {
    AsteroidScene s(0, 0);
    for (int i = 0; i < 3; ++i)
        s.health->smallerAsteroids.push_back(makeTemplate("Drawing" + std::to_string(i), [](Entity& root) {
            root.setTag("AsteroidSmall");
            root.add<Rigidbody2D>();
            root.add<DrawingPiece>();
        }));
    s.frames(1);
    const std::vector<Entity*> pieces = s.w.findAllTagged("AsteroidSmall");
    ASSERT_EQ(pieces.size(), 3u);
    for (Entity* p : pieces) {
        Random replay = p->get<DrawingPiece>()->before;
        EXPECT_EQ(replay.value(), p->get<DrawingPiece>()->drawn);
        const float turn = replay.range(0.0f, 360.0f);
        EXPECT_NEAR(angleBetween(p->transform.rotation(), rotationZ(turn)), 0.0f, 0.01f) << p->name();
    }
}

TEST(BigAsteroidHealth, ExplosionSettingsScaleTheSpreadAndTheImpulse) {
    AsteroidScene s(6, 0);
    s.health->explosionRadius = 0.5f;
    s.health->explosionForce = 4.0f;
    s.frames(2);
    for (Entity* p : s.w.findAllTagged("AsteroidSmall")) {
        // The pieces have moved one step since they appeared: less than 0.5 + 4 * 0.02 from the centre.
        EXPECT_LE(glm::length(glm::vec2(p->transform.position()) - glm::vec2(1, 2)), 0.5f + 4.0f * 0.02f * 2 + 1e-4f);
        EXPECT_NEAR(glm::length(p->get<Rigidbody2D>()->velocity()), 4.0f, 1e-3f);
    }
}

TEST(BigAsteroidHealth, WithoutPiecesDiesLikeAnOrdinaryEnemy) {
    AsteroidScene s(0, 2);
    s.health->randomNumber = 7;
    const int points = s.health->randomScore;
    s.health->TakeDamage(1);
    s.frames(1);
    EXPECT_EQ(s.count("AsteroidBig"), 1);   // one hit point left
    s.health->TakeDamage(1);
    s.frames(1);
    EXPECT_EQ(s.count("AsteroidBig"), 0);
    EXPECT_EQ(s.count("HeartUp"), 1);
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);
    EXPECT_EQ(s.score->Score, points);
}

}  // namespace
}  // namespace iw::test
