#pragma once
// The tutorial mission built in code on top of the mission fixture's "SceneZero": the scrolling
// background with the first balloon zone and the zeppelin zone on it, the balloon spawn point, two
// balloon group templates (the first with the balloon-end zone at its top, both drifting down on
// their own scrollers), the zeppelin enemy with its route flyer, the instruction panels with their
// animations and buttons, the control-choice panel, the ship's bomb and its on-screen button, and
// a real shot for the ship's gun. The ship stays at its start position (0, -3.4): the stations and
// balloons come down onto it, so every contact is a real one.

#include <functional>
#include <map>
#include <string>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_animator.h"
#include "game/enemies/big_helivcopter_movement.h"
#include "game/enemies/enemy_health.h"
#include "game/mission/baloon_end_trigger.h"
#include "game/mission/baloon_manager.h"
#include "game/mission/baloon_trigger.h"
#include "game/mission/tutorial_script.h"
#include "game/mission/zeppelin_script.h"
#include "game/player/bomb.h"
#include "game/player/bomb_damage.h"
#include "game/player/choose_control.h"
#include "game/player/laser_controller.h"
#include "game/presentation/bg_scroll.h"
#include "game/services/saved_keys.h"
#include "tests/support/mission_fixture.h"

namespace iw::test {

struct TutorialOptions {
    int controlNumber = ChooseControl::kFreeRoam;   // saved "ControlNumber" when the scene loads
    float firstStop = 2.0f;      // background y of the first balloon zone
    float zeppelinStop = 30.0f;  // background y of the zeppelin zone
    int zeppelinHealth = 3;
    int givenBaloonHealth = 1;
};

class TutorialScene {
public:
    static constexpr float kFrame = MissionFixture::kFrame;
    static constexpr glm::vec3 kSpawnPoint{0.0f, 6.0f, 0.0f};
    static constexpr glm::vec3 kZeppelinHome{-2.26f, 4.21f, 0.0f};   // first point of its route

    MissionFixture f{"SceneZero"};
    TutorialOptions o;
    std::map<std::string, int> made;   // template name -> instances made

    TutorialScript* director = nullptr;
    Entity* background = nullptr;
    BGScroll* bgScroll = nullptr;
    BaloonTrigger* baloonTrigger = nullptr;
    ZeppelinScript* zeppelinZone = nullptr;
    Entity* spawnPoint = nullptr;
    Entity* zeppelin = nullptr;
    BigHelivcopterMovement* zeppelinMovement = nullptr;
    Bomb* bomb = nullptr;
    ChooseControl* chooseControl = nullptr;

    // Panels, their animations and the buttons on them.
    Entity *upitnikIMG = nullptr, *upitnikBTN = nullptr;
    Entity *baloonTrigeredIMG = nullptr, *baloonContinueBTN = nullptr;
    Entity *baloonHitIMG = nullptr;
    Entity *baloonEndIMG = nullptr, *baloonEndBTN = nullptr;
    Entity *zeppelinIMG = nullptr, *zeppelinBTN = nullptr;
    Entity *tutorialEndIMG = nullptr, *tutorialEndBTN = nullptr, *tutorialEndText = nullptr;
    Entity *bombButton = nullptr;
    Entity *freeRoamBTN = nullptr, *leftRightBTN = nullptr;
    SpriteAnimator *hitAnim = nullptr, *endAnim = nullptr, *zeppelinAnim = nullptr, *tutorialEndAnim = nullptr;

    explicit TutorialScene(TutorialOptions options = {}) : o(options) {
        f.w.store().setInt(keys::ControlNumber, o.controlNumber);
        World::BuildScope scope(f.w);
        build();
    }

    World& w() { return f.w; }
    SilentAudio& audio() { return *f.audio; }
    void frames(int n) { f.frames(n); }
    void seconds(float s) { f.seconds(s); }
    static bool shown(const Entity* e) { return MissionFixture::shown(e); }
    static bool click(Entity* e) { return MissionFixture::click(e); }

    // Presses the start panel's button: time runs.
    void startMission() { click(f.startBTN); }

    // Steps frames until `done` holds, at most `limit` seconds; the seconds it took, or -1.
    float until(const std::function<bool()>& done, float limit) {
        const int most = int(limit / kFrame) + 1;
        for (int i = 1; i <= most; ++i) {
            frames(1);
            if (done()) return i * kFrame;
        }
        return -1.0f;
    }

    // A lone balloon taking `hits` hits, created (hooks and all) inside this call.
    Entity& addBalloon(glm::vec3 at, int hits = 1) {
        Entity* b = nullptr;
        {
            World::BuildScope scope(f.w);
            b = &makeBalloon(nullptr, hits);
            b->transform.setPosition(at);
        }
        return *b;
    }

    // Every error line logged so far, one per line ("" when none).
    std::string errors() {
        std::string out;
        for (const LogLine& line : f.w.log().lines())
            if (line.level == LogLevel::Error) out += line.text + "\n";
        return out;
    }

    int balloonsInPlay() const { return int(f.w.findAllTagged("Baloon").size()); }
    bool zeppelinGone() const { return f.w.findTagged("Enemy") == nullptr; }

private:
    TemplateRef counted(const std::string& name, std::function<void(Entity&)> more = {}) {
        return makeTemplate(name, [this, name, more](Entity& root) {
            ++made[name];
            if (more) more(root);
        });
    }

    Entity& panel(const std::string& name, Entity* parent, const char* tag = nullptr) {
        Entity& e = f.w.createEntity(name, parent);
        e.add<Image>();
        if (tag) e.setTag(tag);
        return e;
    }
    Entity& button(const std::string& name, Entity* parent, std::function<void()> action) {
        Entity& e = f.w.createEntity(name, parent);
        e.add<Button>().setClick(std::move(action));
        return e;
    }

    Entity& makeBalloon(Entity* group, int hits) {
        Entity& b = f.w.createEntity("Baloon", group);
        b.setTag("Baloon");
        b.add<CircleCollider2D>(0.4f, true);
        auto& manager = b.add<BaloonManager>();
        manager.impactParticle = counted("BaloonBurst");
        manager.givenBaloonHealth = hits;
        return b;
    }
    void balloon(Entity& group, glm::vec3 at) { makeBalloon(&group, o.givenBaloonHealth).transform.setLocalPosition(at); }

    void build() {
        World& w = f.w;

        // The tutorial's one sound, added to the fixture's registry with a voice of its own.
        AudioSource& voice = f.sceneManagerEntity->add<AudioSource>();
        voice.clip = makeClip("Balloon");
        f.sounds->sounds.push_back(Sounds{"Balloon", voice.clip, 1.0f, 1.0f, false, voice});

        // The fixture's boss approach is not part of the training: its trigger is moved out of reach.
        f.bossTrigger->entity().transform.setLocalPosition({0, 1000, 0});

        // The director comes first, so the zones below are created after it has set the panels up.
        Entity& directorEntity = w.createEntity("TutorialScript");
        director = &directorEntity.add<TutorialScript>();
        TutorialScript* d = director;

        background = &w.createEntity("Background");
        background->setTag("Background");
        bgScroll = &background->add<BGScroll>();
        bgScroll->scrollSpeed = 1.0f;   // the scene starts it running; time is frozen until start

        Entity& firstZone = w.createEntity("BaloonTriggerZone", background);
        firstZone.transform.setLocalPosition({0, o.firstStop, 0});
        firstZone.add<BoxCollider2D>(glm::vec2{12.0f, 0.4f}, true);
        baloonTrigger = &firstZone.add<BaloonTrigger>();
        baloonTrigger->bgScroll = *bgScroll;

        Entity& zeppelinZoneEntity = w.createEntity("ZeppelinZone", background);
        zeppelinZoneEntity.transform.setLocalPosition({0, o.zeppelinStop, 0});
        zeppelinZoneEntity.add<BoxCollider2D>(glm::vec2{12.0f, 0.4f}, true);
        zeppelinZone = &zeppelinZoneEntity.add<ZeppelinScript>();

        spawnPoint = &w.createEntity("BaloonSpawnPoint");
        spawnPoint->transform.setPosition(kSpawnPoint);

        zeppelin = &w.createEntity("Zeppelin");
        zeppelin->setTag("Enemy");
        zeppelin->transform.setPosition(kZeppelinHome);
        zeppelin->add<CircleCollider2D>(0.8f, true);
        auto& zeppelinHealth = zeppelin->add<EnemyHealth>();
        zeppelinHealth.health = o.zeppelinHealth;
        zeppelinHealth.impactParticle = counted("ZeppelinExplosion");
        zeppelinMovement = &zeppelin->add<BigHelivcopterMovement>();

        // The gun's real shot.
        f.gun->regularFire = counted("Shot", [this](Entity& shot) {
            shot.setTag("PlayerBullet");
            shot.add<Rigidbody2D>().setBodyType(BodyType::Dynamic);
            shot.add<CircleCollider2D>(0.1f, true);
            auto& laser = shot.add<LaserController>();
            laser.speed = 10.0f;
            laser.lifetime = 2.0f;
            laser.impactParticle = counted("ShotSpark");
        });

        // The ship's bomb: a blast that climbs from the nose. It sits on a child of the ship, as
        // a component added to the ship itself, which exists already, would be created at once.
        bomb = &w.createEntity("bombLauncher", f.ship).add<Bomb>();
        bomb->firePoint = f.gun->firePoint;
        bomb->regularBomb = counted("BombBlast", [](Entity& blast) {
            blast.setTag("Bomb");
            blast.add<CircleCollider2D>(0.6f, true);
            auto& damage = blast.add<BombDamage>();
            damage.speed = 8.0f;
            damage.lifetime = 2.0f;
            damage.damage = 1;
        });
        bomb->fireWait = 0.5f;
        bomb->bombParticleOne = w.createEntity("bombParticleOne", f.ship);
        bomb->bombParticleTwo = w.createEntity("bombParticleTwo", f.ship);
        bomb->bombParticleThree = w.createEntity("bombParticleThree", f.ship);

        Entity& canvas = w.createEntity("tutorialCanvas");
        bomb->imageCooldown = panel("bombCooldown", &canvas).get<Image>();
        bomb->bombCountTxt = w.createEntity("bombCount", &canvas).add<RichText>();
        bombButton = &button("bombButton", &canvas, [this] { bomb->ShootBomb(); });
        bombButton->setTag("BombBTN");

        // The control choice on the fixture's panel, hidden as a returning player's scene has it.
        f.chooseControlIMG->setActive(false);
        freeRoamBTN = &button("freeRoamBTN", f.chooseControlIMG, [this] { chooseControl->FreeRoam(); });
        leftRightBTN = &button("leftRightBTN", f.chooseControlIMG, [this] { chooseControl->LeftRight(); });
        chooseControl = &f.chooseControlIMG->add<ChooseControl>();
        chooseControl->freeRoamBTN = freeRoamBTN->get<Button>();
        chooseControl->leftRightBTN = leftRightBTN->get<Button>();
        chooseControl->okBTN = f.chooseControlQuitBTN->get<Button>();
        chooseControl->freeRoamIMG = w.createEntity("freeRoamIMG", f.chooseControlIMG);
        chooseControl->leftRightIMG = w.createEntity("leftRightIMG", f.chooseControlIMG);
        chooseControl->moveLeftBtn = w.createEntity("moveLeftBtn", &canvas);
        chooseControl->moveRightBtn = w.createEntity("moveRightBtn", &canvas);

        upitnikIMG = &panel("upitnikIMG", &canvas);
        upitnikBTN = &button("upitnikBTN", upitnikIMG, [d] { d->UgasitiUpitnikIMG(); });

        baloonTrigeredIMG = &panel("baloonTrigeredIMG", &canvas);
        baloonContinueBTN = &button("baloonContinueBTN", baloonTrigeredIMG, [this, d] {
            baloonTrigger->ContinueScroll();
            d->BaloonsTriger();
        });
        baloonTrigger->baloonTrigeredIMG = *baloonTrigeredIMG;

        // The station panels start hidden here: the director shows them when the scene starts.
        baloonHitIMG = &panel("baloonHitIMG", &canvas, "BaloonHitIMG");
        hitAnim = &baloonHitIMG->add<SpriteAnimator>();
        baloonHitIMG->setActive(false);
        baloonEndIMG = &panel("baloonEndIMG", &canvas, "BalloonEndIMG");
        endAnim = &baloonEndIMG->add<SpriteAnimator>();
        baloonEndBTN = &button("baloonEndBTN", baloonEndIMG, [d] { d->BaloonsSecondWave(); });
        baloonEndIMG->setActive(false);
        zeppelinIMG = &panel("zeppelinIMG", &canvas, "Zeppellin");
        zeppelinAnim = &zeppelinIMG->add<SpriteAnimator>();
        zeppelinBTN = &button("zeppelinBTN", zeppelinIMG, [d] { d->ActivateZeppelin(); });
        zeppelinIMG->setActive(false);

        tutorialEndIMG = &panel("tutorialEndIMG", &canvas);
        tutorialEndAnim = &tutorialEndIMG->add<SpriteAnimator>();
        tutorialEndBTN = &button("tutorialEndBTN", tutorialEndIMG, [d] { d->TrainingEnded(); });
        tutorialEndText = &w.createEntity("tutorialEndText", tutorialEndIMG);

        // The first group: balloons either side of the ship's lane and the balloon-end zone on top.
        TemplateRef groupOne = counted("BaloonHolder", [this](Entity& group) {
            group.add<BGScroll>().scrollSpeed = 1.0f;
            balloon(group, {-2.0f, 0.0f, 0.0f});
            balloon(group, {2.0f, 0.0f, 0.0f});
            Entity& endZone = f.w.createEntity("BaloonEndZone", &group);
            endZone.transform.setLocalPosition({0, 2.0f, 0});
            endZone.add<BoxCollider2D>(glm::vec2{12.0f, 0.4f}, true);
            endZone.add<BaloonEndTrigger>().baloonHolder = group;
        });
        // The second group: two balloons straight ahead, for the bomb.
        TemplateRef groupTwo = counted("BaloonHolderTwo", [this](Entity& group) {
            group.add<BGScroll>().scrollSpeed = 1.0f;
            balloon(group, {0.0f, 0.0f, 0.0f});
            balloon(group, {0.0f, 1.0f, 0.0f});
        });

        d->chooseControlIMG = *f.chooseControlIMG;
        d->bgScroll = *bgScroll;
        d->background = *background;
        d->baloonTrigeredIMG = *baloonTrigeredIMG;
        d->baloonHolder = groupOne;
        d->baloonHitIMG = *baloonHitIMG;
        d->baloonEndIMG = *baloonEndIMG;
        d->baloonHolderTwo = groupTwo;
        d->zeppelinIMG = *zeppelinIMG;
        d->baloonSpawnPoint = *spawnPoint;
        d->anim = *hitAnim;
        d->animEnd = *endAnim;
        d->animThree = *zeppelinAnim;
        d->zeppelinMovement = *zeppelinMovement;
        d->zeppelin = *zeppelin;
        d->tutorialEndIMG = *tutorialEndIMG;
        d->animFour = *tutorialEndAnim;
        d->bossDefeatIMG = *f.bossDefeatIMG;
        d->bombButton = *bombButton;
        d->tutorialEndText = *tutorialEndText;
        d->upitnikIMG = *upitnikIMG;
    }
};

}  // namespace iw::test
