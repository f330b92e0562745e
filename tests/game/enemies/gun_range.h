#pragma once
// A small firing range for the gun tests: the sound registry (silent backend listening), marker
// templates whose instances carry a tag so a test finds what a gun made, fire points, and the
// scene's round-bullet pool whose bullets note every launch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/silent_audio.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/bullet_pool.h"
#include "game/enemies/round_bullet.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {

// One activation of a pooled bullet, as the emitter placed it.
struct Launch {
    glm::vec3 at;
    glm::quat rotation;
    long long frame;
    Handle<Entity> bullet;
};

// On every pooled bullet: notes each launch (the emitter places the bullet before activating it).
class LaunchLog final : public Component {
public:
    std::shared_ptr<std::vector<Launch>> launches;

private:
    void onEnable() override {
        // The first enable is the pool making the bullet, which it switches off at once.
        if (!made) {
            made = true;
            return;
        }
        launches->push_back({transform().position(), transform().rotation(), world().frameCount(), &entity()});
    }
    bool made = false;
};

// One instance of a marker template, as it was created (it may be gone by now).
struct Made {
    std::string tag;
    Handle<Entity> entity;
    glm::vec3 at;
    glm::quat rotation;
    long long frame;
};

// On every marker instance: notes its creation, so removed shots still count.
class MadeLog final : public Component {
public:
    std::shared_ptr<std::vector<Made>> made;

private:
    void onCreate() override {
        made->push_back({entity().tag(), &entity(), transform().position(), transform().rotation(),
                         world().frameCount()});
    }
};

struct GunRange {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    std::shared_ptr<std::vector<Made>> made = std::make_shared<std::vector<Made>>();
    TemplateRef muzzle = mark("Muzzle");
    std::shared_ptr<std::vector<Launch>> launches = std::make_shared<std::vector<Launch>>();
    BulletPool* pool = nullptr;

    GunRange() {
        World::BuildScope scope(w);
        makeSceneManager(w, {"ShieldHit", "EnemyExplode", "PlayerHit"});
    }

    // Builds more of the scene: everything made inside exists before any of its creation hooks run.
    void build(const std::function<void()>& make) {
        World::BuildScope scope(w);
        make();
    }

    // A template whose instances only carry `tag` and note their creation in `made` (shots, muzzle
    // effects whose own behaviour is not under test here).
    TemplateRef mark(const std::string& tag) {
        return makeTemplate(tag, [tag, log = made](Entity& root) {
            root.setTag(tag);
            root.add<MadeLog>().made = log;
        });
    }
    // What marker templates of `tag` made so far, in creation order ("" for every tag).
    std::vector<Made> madeOf(const std::string& tag = "") const {
        std::vector<Made> out;
        for (const Made& m : *made)
            if (tag.empty() || m.tag == tag) out.push_back(m);
        return out;
    }

    // A fire point (or any placed entity) at a world position, turned `angle` degrees about z.
    Entity& point(const std::string& name, glm::vec3 at, float angle = 0.0f, Entity* parent = nullptr) {
        Entity& e = w.createEntity(name, parent);
        e.transform.setPositionAndRotation(at, rotationZ(angle));
        return e;
    }

    // The scene's pool of round bullets, each logging its launches (call inside build()).
    BulletPool& makePool() {
        pool = &w.createEntity("Bullet pool").add<BulletPool>();
        pool->pooledBullet = makeTemplate("round bullet", [log = launches](Entity& root) {
            root.setTag("EnemyBullet");
            root.add<CircleCollider2D>(0.2f, true);
            root.add<RoundBullet>();
            root.add<LaunchLog>().launches = log;
        });
        return *pool;
    }

    std::vector<Entity*> all(const std::string& tag) const { return w.findAllTagged(tag); }
    int count(const std::string& tag) const { return int(all(tag).size()); }
    int errors() { return w.log().count(LogLevel::Error); }
    void frames(int n, float dt = 0.25f) { w.frames(n, dt); }
};

}  // namespace iw::test
