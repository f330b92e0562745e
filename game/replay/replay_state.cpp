/*
 * Boils a running world down to one 64-bit hash and one outcome, so a recording and its playback
 * can be compared without keeping whole states. The values go into the hash in a fixed order, and
 * changing that order or the set of values makes the hashes in existing replays disagree.
 */
#include "game/replay/replay_state.h"

#include <bit>
#include <cstring>

#include "engine/render/sprite_animator.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/mission/tutorial_script.h"
#include "game/player/health_manager.h"

namespace iw {
namespace {

// FNV-1a, 64 bits: small, stable across builds and machines.
class Fnv {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
    void u64(std::uint64_t v) { bytes(&v, sizeof v); }
    // Hashes the exact bits, with no tolerance: even 0.0 and -0.0 give different results.
    void f32(float v) { u64(std::bit_cast<std::uint32_t>(v)); }
    std::uint64_t h = 0xcbf29ce484222325ull;
};

// An empty handle counts as not shown, so a panel the scene never set cannot decide the outcome.
bool shown(const Handle<Entity>& h) { return h.get() && h->activeInHierarchy(); }

}  // namespace

std::uint64_t replayStateHash(World& world) {
    Fnv f;
    // Every entity in creation order.
    world.forEachEntity([&f](const Entity& e) {
        // Not the serial: it counts on from earlier scenes, which a zone's replay never saw.
        f.u64(e.activeInHierarchy());
        const glm::vec3 p = e.transform.position();
        const glm::quat q = e.transform.rotation();
        f.f32(p.x);
        f.f32(p.y);
        f.f32(p.z);
        f.f32(q.x);
        f.f32(q.y);
        f.f32(q.z);
        f.f32(q.w);
    });
    f.u64(world.random().lastSeed());
    // The draw count catches a run that drew one number more or less, even while every entity
    // still stands in the same place.
    f.u64(world.random().draws());
    f.u64(std::bit_cast<std::uint64_t>(world.time()));
    f.f32(world.timeScale());
    const ScoreManager* score = world.findObject<ScoreManager>();
    // A missing manager hashes as -1, which keeps it distinct from a score of 0; the health below
    // follows the same rule.
    f.u64(std::uint64_t(std::int64_t(score ? score->Score : -1)));
    const Entity* ship = world.findTagged("Player");
    const HealthManager* health = ship ? ship->get<HealthManager>() : nullptr;
    f.u64(std::uint64_t(std::int64_t(health ? health->currentHealth : -1)));
    return f.h;
}

ReplayOutcome replayOutcome(World& world) {
    const SceneOneManager* manager = world.findObject<SceneOneManager>();
    if (!manager) return ReplayOutcome::Unfinished;
    // Tested first, so victory stands if a defeat panel is showing as well.
    if (shown(manager->bossDefeatIMG)) return ReplayOutcome::Victory;
    if (shown(manager->playerDefeatIMG) || shown(manager->playerDefeatIMGFinal)) return ReplayOutcome::Defeat;
    if (const auto* director = world.findObject<TutorialScript>();
        director && director->anim && director->anim->enabled() && shown(director->baloonHitIMG))
        return ReplayOutcome::Defeat;
    return ReplayOutcome::Unfinished;
}

}  // namespace iw
