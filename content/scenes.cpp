#include "content/scenes.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/scene_glue.h"
#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/visual.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/bosses/activate_satelites.h"
#include "game/bosses/boss_one_health.h"
#include "game/bosses/boss_one_movement.h"
#include "game/bosses/boss_one_shooting.h"
#include "game/bosses/destroy_satelite.h"
#include "game/bosses/floating_health_bar.h"
#include "game/enemies/big_asteroid_health.h"
#include "game/enemies/big_helivcopter_movement.h"
#include "game/enemies/bullet_pool.h"
#include "game/enemies/circular_fire_controler.h"
#include "game/enemies/circular_fire_patern.h"
#include "game/enemies/circular_fire_patern_two.h"
#include "game/enemies/destroy_groundenemy_bullet.h"
#include "game/enemies/destroyed_by_shield.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/enemy_health.h"
#include "game/enemies/enemy_laser.h"
#include "game/enemies/enemy_laser_threeway.h"
#include "game/enemies/enemy_missile.h"
#include "game/enemies/enemy_movement.h"
#include "game/enemies/enemy_out_of_bounds.h"
#include "game/enemies/enemy_player_collision.h"
#include "game/enemies/enemy_wave_spawner.h"
#include "game/enemies/f16_movement.h"
#include "game/enemies/ground_enemy_bullet.h"
#include "game/enemies/ground_enemy_shooting.h"
#include "game/enemies/magnete_bomb_movement.h"
#include "game/enemies/round_bullet.h"
#include "game/enemies/small_h_elicopter_movement.h"
#include "game/enemies/space_fighter_movement.h"
#include "game/enemies/start_up_groundenemy.h"
#include "game/frontend/ads_initializer_two.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/limit_fps.h"
#include "game/frontend/menu_btn_manager.h"
#include "game/frontend/rewarded_ads_button_two.h"
#include "game/frontend/zone_select.h"
#include "game/mission/baloon_end_trigger.h"
#include "game/mission/baloon_manager.h"
#include "game/mission/baloon_trigger.h"
#include "game/mission/boss_bg_scroll.h"
#include "game/mission/boss_trigger.h"
#include "game/mission/load_scene.h"
#include "game/mission/power_and_enemy_scrolling.h"
#include "game/mission/pre_scene_manager.h"
#include "game/mission/scene_one_manager.h"
#include "game/mission/score_manager.h"
#include "game/mission/score_manager_two.h"
#include "game/mission/shadow_controller.h"
#include "game/mission/tutorial_script.h"
#include "game/mission/typewriter_ui_v2.h"
#include "game/mission/zeppelin_script.h"
#include "game/player/barrel_rool.h"
#include "game/player/bomb.h"
#include "game/player/bomb_damage.h"
#include "game/player/bomb_up.h"
#include "game/player/choose_control.h"
#include "game/player/health_manager.h"
#include "game/player/health_up.h"
#include "game/player/laser_controller.h"
#include "game/player/new_player_movement.h"
#include "game/player/olayer_start_position.h"
#include "game/player/player_boolet_out_of_bounds.h"
#include "game/player/player_fire_controller.h"
#include "game/player/player_missile.h"
#include "game/player/player_movement.h"
#include "game/player/power_up_spawner.h"
#include "game/player/shot_up.h"
#include "game/player/star_up.h"
#include "game/presentation/bg_scroll.h"
#include "game/presentation/camera_shake.h"
#include "game/presentation/light_dimmer.h"
#include "game/presentation/scroll_background.h"
#include "game/services/audio_manager.h"
#include "game/services/mute_audio.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;

// ---- looks

constexpr vec4 kShipColor{0.25f, 0.85f, 1.0f, 1.0f};
constexpr vec4 kPanelColor{0.04f, 0.05f, 0.12f, 0.82f};
constexpr vec4 kButtonColor{0.18f, 0.42f, 0.85f, 1.0f};
constexpr vec4 kWhite{1.0f};
const std::string kFullHeart = "heart:#f0203c";
const std::string kEmptyHeart = "heart:#3a2c3c";

Visual& look(Entity& e, Visual::Shape shape, vec4 color, vec2 size, int layer) {
    Visual& v = e.add<Visual>();
    v.shape = shape;
    v.color = color;
    v.size = size;
    v.layer = layer;
    return v;
}

Visual& sprite(Entity& e, const std::string& id, vec2 size, int layer) {
    Visual& v = look(e, Visual::Shape::Sprite, kWhite, size, layer);
    v.sprite = id;
    return v;
}

Entity& child(Entity& parent, const std::string& name, vec3 localPosition = vec3(0.0f)) {
    Entity& e = parent.world().createEntity(name, &parent);
    e.transform.setLocalPosition(localPosition);
    return e;
}

RectPlacement at(float x, float y, float w, float h) {
    RectPlacement r;
    r.anchor = {x / kReferenceCanvas.x, y / kReferenceCanvas.y};
    r.width = w;
    r.height = h;
    return r;
}

// ---- UI pieces; rectangles in reference pixels, centre and size

Image& image(Entity& e, RectPlacement r, vec4 color, const std::string& spriteId = "") {
    Image& i = e.add<Image>();
    i.rect = r;
    i.color = color;
    i.sprite = spriteId;
    return i;
}

template <class T = Text>
T& label(Entity& parent, const std::string& name, RectPlacement r, const std::string& text, float size,
         vec4 color = kWhite) {
    Entity& e = child(parent, name);
    T& t = e.add<T>();
    t.rect = r;
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

Entity& panel(Entity& parent, const std::string& name, const std::string& title, vec4 color = kPanelColor) {
    Entity& e = child(parent, name);
    image(e, at(540, 960, 1080, 1920), color);
    if (!title.empty()) label(e, name + "Title", at(540, 1320, 1000, 160), title, 84);
    return e;
}

Entity& button(Entity& parent, const std::string& name, RectPlacement r, const std::string& caption,
               std::function<void()> action, vec4 color = kButtonColor) {
    Entity& e = child(parent, name);
    image(e, r, color);
    Button& b = e.add<Button>();
    b.rect = r;
    if (action) b.setClick(std::move(action));
    Text& t = e.add<Text>();
    t.rect = r;
    t.text = caption;
    t.fontSize = 48;
    return e;
}

// ---- the sound registry of a scene

AudioManager& soundRegistry(World& world, const std::vector<std::string>& names) {
    Entity& e = world.createEntity("SceneManager");
    e.setTag("SceneManager");
    std::vector<Sounds> entries;
    for (const std::string& n : names) {
        Sounds s;
        s.name = n;
        s.clip = makeClip(n);
        const bool music = n == "Theme" || n == "ThemeTwo" || n == "MenuTheme";
        s.loop = music;
        s.volume = music ? 0.55f : 0.8f;
        entries.push_back(std::move(s));
    }
    return e.add<AudioManager>(std::move(entries));
}

// ---- templates

TemplateRef effect(const std::string& name, vec4 color, float size, float lifetime, float growth, int layer = 30) {
    return makeTemplate(name, [=](Entity& root) {
        look(root, Visual::Shape::Circle, color, vec2(size), layer);
        Effect& fx = root.add<Effect>();
        fx.lifetime = lifetime;
        fx.growth = growth;
    });
}

struct Effects {
    TemplateRef explosion = effect("explosion", {1.0f, 0.55f, 0.1f, 0.9f}, 0.8f, 0.5f, 2.2f);
    TemplateRef bigExplosion = effect("bigExplosion", {1.0f, 0.8f, 0.3f, 0.9f}, 2.0f, 0.9f, 2.5f);
    TemplateRef spark = effect("spark", {1.0f, 1.0f, 0.6f, 0.9f}, 0.25f, 0.15f, 1.8f);
    TemplateRef muzzle = effect("muzzle", {1.0f, 0.95f, 0.7f, 0.8f}, 0.2f, 0.08f, 1.5f, 8);
    TemplateRef hit = effect("hitEffect", {1.0f, 0.2f, 0.2f, 0.8f}, 1.0f, 0.35f, 1.8f);
    TemplateRef respawn = effect("respawnEffect", {0.5f, 0.9f, 1.0f, 0.6f}, 1.2f, 0.6f, 0.3f);
    TemplateRef sparkle = effect("sparkle", {1.0f, 1.0f, 1.0f, 0.8f}, 0.5f, 0.3f, 2.0f);
};

TemplateRef bombBlast(const Effects&) {
    return makeTemplate("bombBlast", [](Entity& root) {
        root.setTag("Bomb");
        Rigidbody2D& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        root.add<CircleCollider2D>(1.6f, true);
        BombDamage& d = root.add<BombDamage>();
        d.speed = 7.0f;
        d.lifetime = 1.6f;
        d.damage = 20;
        d.bossDamage = 10;
        look(root, Visual::Shape::Circle, {1.0f, 0.6f, 0.15f, 0.45f}, vec2(3.2f), 25);
    });
}

TemplateRef playerShot(const Effects& fx) {
    return makeTemplate("shot", [&fx](Entity& root) {
        root.setTag("PlayerBullet");
        root.add<Rigidbody2D>();
        root.add<CircleCollider2D>(0.12f, true);
        LaserController& laser = root.add<LaserController>();
        laser.speed = 11.0f;
        laser.damage = 1;
        laser.lifetime = 1.2f;
        laser.impactParticle = fx.spark;
        root.add<PlayerBooletOutOfBounds>();
        look(root, Visual::Shape::Box, {1.0f, 0.95f, 0.35f, 1.0f}, {0.08f, 0.36f}, 15);
    });
}

TemplateRef playerMissile(const Effects& fx) {
    return makeTemplate("missile", [&fx](Entity& root) {
        Rigidbody2D& body = root.add<Rigidbody2D>();
        root.add<CircleCollider2D>(0.15f, true);
        PlayerMissile& m = root.add<PlayerMissile>();
        m.rb = body;
        m.speed = 4.5f;
        m.damage = 3;
        m.bossDamage = 3;
        m.lifetime = 3.0f;
        m.impactParticle = fx.explosion;
        Entity& shadow = child(root, "missileShadow", {0.15f, -0.2f, 0.0f});
        look(shadow, Visual::Shape::Triangle, {0, 0, 0, 0.3f}, {0.14f, 0.3f}, 4);
        m.missileShadow = shadow;
        look(root, Visual::Shape::Triangle, {1.0f, 0.5f, 0.9f, 1.0f}, {0.16f, 0.36f}, 15);
    });
}

TemplateRef enemyBullet(const Effects& fx, const std::string& name, float speed, float size, bool outOfBounds) {
    return makeTemplate(name, [&fx, speed, size, outOfBounds](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<CircleCollider2D>(size * 0.5f, true);
        EnemyBullet& b = root.add<EnemyBullet>();
        b.speed = speed;
        b.impactParticle = fx.spark;
        b.shockParticle = fx.hit;
        root.add<DestroyedByShield>();
        if (outOfBounds) root.add<EnemyOutOfBounds>();
        look(root, Visual::Shape::Circle, {1.0f, 0.3f, 0.45f, 1.0f}, vec2(size), 20);
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {1.0f, 0.9f, 0.9f, 1.0f}, vec2(size * 0.45f), 21);
    });
}

// The enemies' projectiles, one template per kind of shot.
struct Shots {
    TemplateRef laser, heavyLaser, aimed, round, missile, magnetBlast;
};

Shots shots(const Effects& fx) {
    Shots s;
    s.laser = enemyBullet(fx, "enemyLaser", 4.5f, 0.2f, true);
    s.heavyLaser = enemyBullet(fx, "enemyHeavyLaser", 3.5f, 0.3f, true);
    // The ground turret's bullet aims itself once at the ship and flies on its body.
    s.aimed = makeTemplate("groundBullet", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<Rigidbody2D>().setBodyType(BodyType::Kinematic);
        root.add<CircleCollider2D>(0.12f, true);
        GroundEnemyBullet& flight = root.add<GroundEnemyBullet>();
        flight.force = 3.6f;
        flight.lifetime = 3.5f;
        DestroyGroundenemyBullet& hit = root.add<DestroyGroundenemyBullet>();
        hit.impactParticle = fx.spark;
        hit.shockParticle = fx.hit;
        root.add<DestroyedByShield>();
        look(root, Visual::Shape::Circle, {1.0f, 0.6f, 0.1f, 1.0f}, vec2(0.24f), 20);
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {1.0f, 0.95f, 0.7f, 1.0f}, vec2(0.1f), 21);
    });
    // Pooled: never removed, only put back, so nothing here may destroy it.
    s.round = makeTemplate("roundBullet", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<CircleCollider2D>(0.12f, true);
        RoundBullet& b = root.add<RoundBullet>();
        b.impactParticle = fx.spark;
        b.shockParticle = fx.hit;
        look(root, Visual::Shape::Circle, {0.85f, 0.35f, 1.0f, 1.0f}, vec2(0.24f), 20);
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {1.0f, 0.85f, 1.0f, 1.0f}, vec2(0.1f), 21);
    });
    s.missile = makeTemplate("enemyMissile", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        Rigidbody2D& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        root.add<CircleCollider2D>(0.14f, true);
        EnemyMissile& m = root.add<EnemyMissile>();
        m.rb = body;
        m.speed = 2.4f;
        m.rotateSpeed = 70.0f;
        m.lifetime = 2.8f;
        m.impactParticle = fx.explosion;
        m.shockParticle = fx.hit;
        Entity& shadow = child(root, "missileShadow", {0.15f, -0.2f, 0.0f});
        look(shadow, Visual::Shape::Triangle, {0, 0, 0, 0.3f}, {0.14f, 0.3f}, 4);
        m.missileShadow = shadow;
        look(root, Visual::Shape::Triangle, {1.0f, 0.3f, 0.2f, 1.0f}, {0.18f, 0.4f}, 19);
        Entity& flame = child(root, "flame", {0, -0.25f, 0});
        flame.transform.setLocalRotation(euler(0, 0, 180));
        look(flame, Visual::Shape::Triangle, {1.0f, 0.8f, 0.2f, 0.9f}, {0.12f, 0.18f}, 18);
    });
    // The magnet bomb's explosion: a short blast that costs a heart to a ship inside it.
    s.magnetBlast = makeTemplate("magnetBlast", [&fx](Entity& root) {
        root.setTag("EnemyBullet");
        root.add<CircleCollider2D>(0.8f, true);
        EnemyBullet& blast = root.add<EnemyBullet>();
        blast.speed = 0.0f;
        blast.shockParticle = fx.hit;
        look(root, Visual::Shape::Circle, {1.0f, 0.25f, 0.2f, 0.7f}, vec2(1.6f), 30);
        Effect& fade = root.add<Effect>();
        fade.lifetime = 0.45f;
        fade.growth = 1.3f;
    });
    return s;
}

// A fire point: shots fly along its up axis, so 0 degrees points down the screen.
Entity& gunPoint(Entity& parent, const std::string& name, vec3 local, float degreesOffDown = 0.0f) {
    Entity& p = child(parent, name, local);
    p.transform.setLocalRotation(euler(0, 0, 180.0f + degreesOffDown));
    return p;
}

void laserGun(Entity& root, const Effects& fx, const TemplateRef& bullet, vec3 at, float every) {
    EnemyLaser& gun = root.add<EnemyLaser>();
    gun.bulletTemplate = bullet;
    gun.firePoint = gunPoint(root, "firePoint", at);
    gun.shootSpeed = every;
    gun.shootParticle = fx.muzzle;
}

// The four pick-ups; a dropped or handed-out one drifts down the screen, a placed one rides the layout.
struct PickUps {
    TemplateRef heart, shot, bomb, star;
};

template <class T>
void pickUpBody(Entity& root, const std::string& tag, const std::string& spriteId, bool drifts) {
    root.setTag(tag);
    root.add<CircleCollider2D>(0.35f, true);
    root.add<T>();
    if (drifts) {
        root.add<BGScroll>().scrollSpeed = 1.0f;
        root.add<EnemyOutOfBounds>();
    }
    Entity& glow = child(root, "glow");
    look(glow, Visual::Shape::Circle, {1.0f, 1.0f, 1.0f, 0.25f}, vec2(0.75f), 11);
    sprite(root, spriteId, vec2(0.5f), 12);
}

PickUps pickUps(const Effects& fx, bool drifts) {
    PickUps p;
    const std::string suffix = drifts ? "Drop" : "";
    p.heart = makeTemplate("heartUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<HealthUp>(root, "HeartUp", "heart:#ff5070", drifts);
        root.get<HealthUp>()->healthUpParticle = fx.sparkle;
    });
    p.shot = makeTemplate("shotUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<ShotUp>(root, "ShotUp", "diamond:#40ff90", drifts);
        root.get<ShotUp>()->shotUpParticle = fx.sparkle;
    });
    p.bomb = makeTemplate("bombUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<BombUp>(root, "BombUp", "circle:#ff9a20", drifts);
        root.get<BombUp>()->bombUpParticle = fx.sparkle;
    });
    p.star = makeTemplate("starUp" + suffix, [&fx, drifts](Entity& root) {
        pickUpBody<StarUp>(root, "StarUp", "diamond:#ffe040", drifts);
        root.get<StarUp>()->starUpParticle = fx.sparkle;
    });
    return p;
}

// What every ordinary enemy carries: tag, trigger, hit points with drops and score, ramming,
// falling off the bottom and the shield's reaction; the hull looks the way `hull` draws it.
void enemyBody(Entity& root, int health, float radius, const Effects& fx, const PickUps& drops) {
    root.setTag("Enemy");
    root.add<CircleCollider2D>(radius, true);
    EnemyHealth& h = root.add<EnemyHealth>();
    h.health = health;
    h.impactParticle = fx.explosion;
    h.healthUp = drops.heart;
    h.shotUp = drops.shot;
    h.bombUp = drops.bomb;
    h.starUp = drops.star;
    EnemyPlayerCollision& ram = root.add<EnemyPlayerCollision>();
    ram.impactParticle = fx.explosion;
    ram.shockParticle = fx.hit;
    root.add<EnemyOutOfBounds>();
    root.add<DestroyedByShield>();
}

// A hull pointing down the screen: a model child (which movers bank) with the drawn parts below it.
Entity& hull(Entity& root, vec4 color, vec2 size) {
    Entity& model = child(root, "model");
    Entity& body = child(model, "body");
    body.transform.setLocalRotation(euler(0, 0, 180));
    look(body, Visual::Shape::Triangle, color, size, 9);
    Entity& wing = child(body, "wing", {0, -size.y * 0.1f, 0});
    look(wing, Visual::Shape::Box, color * vec4(0.7f, 0.7f, 0.7f, 1.0f), {size.x * 1.3f, size.y * 0.22f}, 8);
    return model;
}

// A helicopter's hull: a round model child with its rotor blade across it.
Entity& rotorHull(Entity& root, vec4 color, float diameter, vec2 rotorSize) {
    Entity& model = child(root, "model");
    look(model, Visual::Shape::Circle, color, vec2(diameter), 9);
    Entity& rotor = child(model, "rotor");
    look(rotor, Visual::Shape::Box, {0.85f, 0.9f, 0.85f, 0.8f}, rotorSize, 10);
    return model;
}

struct Enemies {
    TemplateRef diver, weaver, f16, spaceFighter, helicopter, bigHelicopter, ringShip, magnetBomb, smallAsteroid,
        bigAsteroid;
};

Enemies enemies(const Effects& fx, const PickUps& drops, const Shots& shots) {
    Enemies e;
    e.diver = makeTemplate("diver", [&fx, &drops](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 3, 0.35f, fx, drops);
        Entity& model = hull(root, {0.95f, 0.35f, 0.25f, 1}, {0.6f, 0.7f});
        EnemyMovement& m = root.add<EnemyMovement>();
        m.currentState = EnemyMovement::states::straight;
        m.speed = 2.2f;
        m.tiltAngle = 20.0f;
        m.rb = model;
    });
    e.weaver = makeTemplate("weaver", [&fx, &drops](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 2, 0.32f, fx, drops);
        Entity& model = hull(root, {1.0f, 0.75f, 0.2f, 1}, {0.55f, 0.6f});
        EnemyMovement& m = root.add<EnemyMovement>();
        m.currentState = EnemyMovement::states::wavy;
        m.amplitude = 1.6f;
        m.period = 1.1f;
        m.yChange = 0.05f;
        m.tiltAngle = 25.0f;
        m.rb = model;
    });
    e.f16 = makeTemplate("f16", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 4, 0.38f, fx, drops);
        hull(root, {0.6f, 0.65f, 0.75f, 1}, {0.6f, 0.85f});
        root.add<F16Movement>();
        laserGun(root, fx, shots.laser, {0, -0.45f, 0}, 1.7f);
    });
    e.spaceFighter = makeTemplate("spaceFighter", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 3, 0.36f, fx, drops);
        hull(root, {0.75f, 0.35f, 1.0f, 1}, {0.65f, 0.6f});
        root.add<SpaceFighterMovement>();
        // A fan of three.
        EnemyLaserThreeway& gun = root.add<EnemyLaserThreeway>();
        gun.bulletTemplate = gun.bulletTemplateTwo = gun.bulletTemplateThree = shots.laser;
        gun.firePoint = gunPoint(root, "firePoint", {0, -0.4f, 0});
        gun.firePointTwo = gunPoint(root, "firePointTwo", {-0.2f, -0.3f, 0}, -22.0f);
        gun.firePointThree = gunPoint(root, "firePointThree", {0.2f, -0.3f, 0}, 22.0f);
        gun.shootSpeed = 2.6f;
        gun.shootParticle = fx.muzzle;
    });
    e.helicopter = makeTemplate("helicopter", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 6, 0.4f, fx, drops);
        rotorHull(root, {0.35f, 0.6f, 0.3f, 1}, 0.6f, {1.1f, 0.08f});
        root.add<SmallHElicopterMovement>().timeToFlyAway = 12.0f;
        laserGun(root, fx, shots.laser, {0, -0.4f, 0}, 2.3f);
    });
    e.bigHelicopter = makeTemplate("bigHelicopter", [&fx, &drops, &shots](Entity& root) {
        enemyBody(root, 14, 0.6f, fx, drops);
        rotorHull(root, {0.25f, 0.45f, 0.25f, 1}, 1.0f, {1.8f, 0.1f});
        root.add<BigHelivcopterMovement>();
        // A homing missile from its belly.
        laserGun(root, fx, shots.missile, {0, -0.65f, 0}, 3.6f);
    });
    // Two rings of round bullets: the outer ring sprays slowly; once it is shot away the core
    // spins a faster spiral.
    e.ringShip = makeTemplate("ringShip", [&fx, &drops](Entity& root) {
        enemyBody(root, 20, 0.75f, fx, drops);
        Entity& shadow = child(root, "ringShadow", {0.3f, -0.35f, 0});
        look(shadow, Visual::Shape::Circle, {0, 0, 0, 0.3f}, vec2(1.5f), 5);
        Entity& ring = child(root, "outerRing");
        sprite(ring, "ring:#c070ff", vec2(1.5f), 9);
        Entity& core = child(root, "core");
        look(core, Visual::Shape::Circle, {0.55f, 0.25f, 0.75f, 1}, vec2(0.7f), 10);
        Entity& eye = child(core, "eye");
        look(eye, Visual::Shape::Circle, {1.0f, 0.85f, 1.0f, 1}, vec2(0.25f), 11);
        root.add<BigHelivcopterMovement>()._MovementSpeed = 1.2f;
        Handle<EnemyHealth> health(*root.get<EnemyHealth>());
        CircularFirePatern& one = root.add<CircularFirePatern>();
        one.enemyHealth = health;
        one.setAngle = 37.0f;
        one.fireRate = 0.55f;
        CircularFirePaternTwo& two = root.add<CircularFirePaternTwo>();
        two.setAngle = 29.0f;
        two.fireRate = 0.45f;
        two.setEnabled(false);   // joins in once the outer ring is gone
        CircularFireControler& rings = root.add<CircularFireControler>();
        rings.enemyHealth = health;
        rings.outerCircle = ring;
        rings.circularOne = one;
        rings.circularTwo = two;
        rings.shadowOne = shadow;
        rings.firstRingDestroyed = 11;
    });
    e.magnetBomb = makeTemplate("magnetBomb", [&fx, &drops, &shots](Entity& root) {
        Rigidbody2D& body = root.add<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        enemyBody(root, 2, 0.3f, fx, drops);
        look(root, Visual::Shape::Circle, {0.3f, 0.3f, 0.35f, 1}, vec2(0.55f), 9);
        Entity& idle = child(root, "redCircle");
        sprite(idle, "ring:#ff6060", vec2(0.75f), 10);
        Entity& armed = child(root, "redCircleTwo");
        sprite(armed, "ring:#ff1010", vec2(1.1f), 10);
        MagneteBombMovement& m = root.add<MagneteBombMovement>();
        m.rb = body;
        m.normalSpeed = 1.4f;
        m.speed = 1.6f;
        m.redCircle = idle;
        m.redCircleTwo = armed;
        m.impactParticle = shots.magnetBlast;
    });
    // Pieces of a big asteroid: they fly apart on their own bodies and leave by any edge.
    e.smallAsteroid = makeTemplate("smallAsteroid", [&fx, &drops](Entity& root) {
        root.add<Rigidbody2D>();
        enemyBody(root, 2, 0.28f, fx, drops);
        root.add<LeaveScreen>();
        look(root, Visual::Shape::Circle, {0.5f, 0.42f, 0.36f, 1}, vec2(0.55f), 9);
        Entity& crater = child(root, "crater", {0.08f, 0.06f, 0});
        look(crater, Visual::Shape::Circle, {0.38f, 0.32f, 0.28f, 1}, vec2(0.2f), 10);
    });
    e.bigAsteroid = makeTemplate("bigAsteroid", [&fx, &drops, small = e.smallAsteroid](Entity& root) {
        root.setTag("AsteroidBig");
        root.add<CircleCollider2D>(0.75f, true);
        BigAsteroidHealth& h = root.add<BigAsteroidHealth>();
        h.health = 10;
        h.impactParticle = fx.explosion;
        h.healthUp = drops.heart;
        h.shotUp = drops.shot;
        h.bombUp = drops.bomb;
        h.starUp = drops.star;
        h.smallerAsteroids = {small, small, small};
        h.explosionForce = 1.6f;
        h.explosionRadius = 0.6f;
        root.add<BGScroll>().scrollSpeed = 1.1f;
        root.add<EnemyOutOfBounds>();
        root.add<DestroyedByShield>();
        look(root, Visual::Shape::Circle, {0.48f, 0.4f, 0.34f, 1}, vec2(1.5f), 9);
        Entity& crater = child(root, "crater", {-0.25f, 0.2f, 0});
        look(crater, Visual::Shape::Circle, {0.36f, 0.3f, 0.26f, 1}, vec2(0.45f), 10);
        Entity& craterTwo = child(root, "craterTwo", {0.3f, -0.25f, 0});
        look(craterTwo, Visual::Shape::Circle, {0.36f, 0.3f, 0.26f, 1}, vec2(0.3f), 10);
    });
    return e;
}

// A dormant ground tank of the layout.
// A dormant ground tank of the layout; an armed one turns its turret on the ship and fires aimed bullets.
void tank(Entity& group, const std::string& name, vec3 localPosition, const Effects& fx, const PickUps& drops,
          const TemplateRef& aimedBullet = nullptr, float every = 0.0f) {
    Entity& t = child(group, name, localPosition);
    enemyBody(t, aimedBullet ? 6 : 4, 0.4f, fx, drops);
    look(t, Visual::Shape::Box, {0.45f, 0.42f, 0.3f, 1}, {0.7f, 0.7f}, 6);
    Entity& turret = child(t, "turret");
    look(turret, Visual::Shape::Circle, {0.3f, 0.28f, 0.2f, 1}, vec2(0.4f), 7);
    Entity& barrel = child(turret, "barrel", {0, -0.3f, 0});
    look(barrel, Visual::Shape::Box, {0.2f, 0.2f, 0.15f, 1}, {0.1f, 0.4f}, 7);
    if (!aimedBullet) return;
    turret.get<Visual>()->color = {0.55f, 0.2f, 0.15f, 1};
    Entity& muzzle = child(turret, "bulletPos", {0, -0.5f, 0});
    GroundEnemyShooting& gun = turret.add<GroundEnemyShooting>();
    gun.bullet = aimedBullet;
    gun.bulletPos = muzzle;
    gun.timerCount = every;
    gun.rotationModifier = -90.0f;   // the barrel points along the turret's -y
    gun.shootParticle = fx.muzzle;
}

CameraShake::Properties shake(float strength, float duration, float rotation) {
    CameraShake::Properties p;
    p.angle = 30.0f;
    p.strength = strength;
    p.speed = 6.0f;
    p.duration = duration;
    p.noisePercent = 0.4f;
    p.dampingPercent = 0.5f;
    p.rotationPercent = rotation;
    return p;
}

// ---- the scenes

// A full-screen cover that a scene change shows while the next scene loads.
Entity& cover(Entity& canvas) {
    Entity& e = child(canvas, "transitionIMG");
    image(e, at(540, 960, 1080, 1920), {0.0f, 0.0f, 0.0f, 0.92f});
    label(e, "transitionText", at(540, 960, 900, 100), "LOADING...", 56);
    e.setActive(false);
    return e;
}

Entity& camera(World& world) {
    Entity& rig = world.createEntity("Main Camera");
    rig.setTag("MainCamera");
    rig.transform.setPosition({0, 0, -10});
    rig.add<Camera>();
    return rig;
}

// The menu's sky: a night field with a few stars drifting down.
void menuSky(World& world) {
    Entity& sky = world.createEntity("menuSky");
    look(sky, Visual::Shape::Box, {0.08f, 0.12f, 0.3f, 1}, {7, 11}, -100);
    for (int i = 0; i < 12; ++i) {
        Entity& star = world.createEntity("star" + std::to_string(i));
        star.transform.setPosition({-2.6f + 0.47f * float((i * 5) % 12), -5.0f + 0.85f * float(i), 0});
        look(star, Visual::Shape::Circle, {1, 1, 1, 0.5f}, vec2(0.05f + 0.02f * float(i % 3)), -99);
        star.add<ScrollBackgroundVertical>().scrollSpeed = 0.3f + 0.1f * float(i % 3);
    }
}

// What every front-end screen starts from: its sounds, the camera, the menu sky and the canvas.
Entity& frontEndCanvas(World& world, const std::vector<std::string>& sounds) {
    soundRegistry(world, sounds);
    camera(world);
    menuSky(world);
    return world.createEntity("canvas");
}

void buildMenu(World& world) {
    Entity& canvas = frontEndCanvas(world, {"MenuTheme", "Button"});
    canvas.add<LimitFPS>();
    label(canvas, "title", at(540, 1400, 1000, 200), "IRONWING", 120, {0.4f, 0.9f, 1.0f, 1});
    label(canvas, "subtitle", at(540, 1250, 1000, 100), "Fly the zones, down the bosses", 48);

    Entity& managerEntity = world.createEntity("menuManager");
    MenuBTNManager& manager = managerEntity.add<MenuBTNManager>();
    Handle<MenuBTNManager> m(manager);
    LoadScene& toZones = managerEntity.add<LoadScene>();
    toZones.sceneName = names::zoneSelectScene;
    Handle<LoadScene> go(toZones);

    Entity& play = button(canvas, names::menuPlayButton, at(540, 860, 520, 150), "PLAY", nullptr,
                          {0.15f, 0.65f, 0.3f, 1});
    // A new run: the click, the carried score cleared, then on to zone select.
    play.get<Button>()->addClick([m] { m->ButtonSound(); });
    play.get<Button>()->addClick([m] { m->PlayButton(); });
    play.get<Button>()->addClick([go] { go->SceneToLoad(); });
    Entity& controls = button(canvas, "controlsBTN", at(540, 690, 520, 130), "CONTROLS", [m] {
        m->ButtonSound();
        m->ControllButton();
    });
    button(canvas, names::leaderboardButton, at(540, 530, 520, 130), "LEADERBOARD", [m] {
        m->ButtonSound();
        m->ShowLeaderboards();
    });
    manager.controlsBTN = *controls.get<Button>();

    Entity& chooseControlIMG = panel(canvas, "chooseControlIMG", "CONTROLS");
    Entity& freeRoam = button(chooseControlIMG, "freeRoamBTN", at(540, 1060, 620, 140), "FREE ROAM (DRAG)", [m] {
        m->ButtonSound();
        m->FreeRoam();
    });
    Entity& leftRight = button(chooseControlIMG, "leftRightBTN", at(540, 880, 620, 140), "LEFT-RIGHT (A / D)", [m] {
        m->ButtonSound();
        m->LeftRight();
    });
    Entity& freeRoamMark = child(chooseControlIMG, "freeRoamIMG");
    image(freeRoamMark, at(180, 1060, 60, 60), kWhite, "circle:#60ff80");
    Entity& leftRightMark = child(chooseControlIMG, "leftRightIMG");
    image(leftRightMark, at(180, 880, 60, 60), kWhite, "circle:#60ff80");
    button(chooseControlIMG, "okBTN", at(540, 680, 420, 130), "OK", [m] {
        m->ButtonSound();
        m->ControllIMGQuit();
    });
    manager.chooseControlIMG = chooseControlIMG;
    manager.freeRoamBTN = *freeRoam.get<Button>();
    manager.leftRightBTN = *leftRight.get<Button>();
    manager.freeRoamIMG = freeRoamMark;
    manager.leftRightIMG = leftRightMark;

    // The online table: ten rows, filled when the panel is first shown.
    Entity& board = panel(canvas, "showLeaderboardsIMG", "TOP PILOTS");
    LeaderBoard& table = board.add<LeaderBoard>();
    for (int i = 0; i < 10; ++i) {
        const float y = 1180.0f - 62.0f * float(i);
        label(board, "rank" + std::to_string(i), at(170, y, 100, 56), std::to_string(i + 1) + ".", 40,
              {0.6f, 0.8f, 1.0f, 1});
        table.names.push_back(label<RichText>(board, "name" + std::to_string(i), at(470, y, 480, 56), "---", 40));
        table.scores.push_back(label<RichText>(board, "score" + std::to_string(i), at(850, y, 260, 56), "0", 40,
                                               {1.0f, 0.9f, 0.3f, 1}));
    }
    button(board, "closeLeaderboardBTN", at(540, 420, 420, 130), "CLOSE", [m] {
        m->ButtonSound();
        m->ShowLeaderboardsQuit();
    });
    manager.showLeaderboardsIMG = board;
    toZones.transitionIMG = cover(canvas);
}

// The zone-select screen: eight zone buttons (no Seven), a panel per zone, play and back.
void buildZoneSelect(World& world) {
    Entity& canvas = frontEndCanvas(world, {"MenuTheme", "Button"});
    canvas.add<LimitFPS>();
    label(canvas, "title", at(540, 1700, 1000, 140), "SELECT ZONE", 96, {0.4f, 0.9f, 1.0f, 1});

    Entity& selectEntity = world.createEntity("zoneSelect");
    ZoneSelect& zones = selectEntity.add<ZoneSelect>();
    Handle<ZoneSelect> z(zones);

    struct ZoneRow {
        const char* name;
        const char* caption;
        const char* number;
        void (ZoneSelect::*select)();
        Handle<Button> ZoneSelect::*buttonField;
        Handle<Entity> ZoneSelect::*panelField;
        Handle<Entity> ZoneSelect::*numberField;
        Handle<Entity> ZoneSelect::*lockField;
        const char* briefing;
    };
    const std::array<ZoneRow, 8> rows{{
        {"Zero", "ZERO", "", &ZoneSelect::ZeroButton, &ZoneSelect::zoneZero, &ZoneSelect::zoneZeroIMG, nullptr, nullptr,
         "Training flight: learn to fly, shoot and bomb."},
        {"One", "ONE", "1", &ZoneSelect::OneButton, &ZoneSelect::zoneOne, &ZoneSelect::zoneOneIMG,
         &ZoneSelect::levelNbOne, &ZoneSelect::lockNbOne, "Farmland and coast. Tanks, gunships, a boss at sea."},
        {"Two", "TWO", "2", &ZoneSelect::TwoButton, &ZoneSelect::zoneTwo, &ZoneSelect::zoneTwoIMG,
         &ZoneSelect::levelNbTwo, &ZoneSelect::lockNbTwo, "The desert. Coming soon."},
        {"Three", "THREE", "3", &ZoneSelect::ThreeButton, &ZoneSelect::zoneThree, &ZoneSelect::zoneThreeIMG,
         &ZoneSelect::levelNbThree, &ZoneSelect::lockNbThree, "The turret fortress. Coming soon."},
        {"Four", "FOUR", "4", &ZoneSelect::FourButton, &ZoneSelect::zoneFour, &ZoneSelect::zoneFourIMG,
         &ZoneSelect::levelNbFour, &ZoneSelect::lockNbFour, "Into orbit. Coming soon."},
        {"Five", "FIVE", "5", &ZoneSelect::FiveButton, &ZoneSelect::zoneFive, &ZoneSelect::zoneFiveIMG,
         &ZoneSelect::levelNbFive, &ZoneSelect::lockNbFive, "The asteroid belt. Coming soon."},
        {"Six", "SIX", "6", &ZoneSelect::SixButton, &ZoneSelect::zoneSix, &ZoneSelect::zoneSixIMG,
         &ZoneSelect::levelNbSix, &ZoneSelect::lockNbSix, "The mothership. Coming soon."},
        {"Eight", "EIGHT", "8", &ZoneSelect::EightButton, &ZoneSelect::zoneEight, &ZoneSelect::zoneEightIMG,
         &ZoneSelect::levelNbEight, &ZoneSelect::lockNbEight, "Boss rush. Coming soon."},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ZoneRow& row = rows[i];
        const float x = i % 2 == 0 ? 300.0f : 780.0f;
        const float y = 1450.0f - 190.0f * float(i / 2);
        auto select = row.select;
        Entity& b = button(canvas, std::string("zone") + row.name + "BTN", at(x, y, 400, 150), row.caption, [z, select] {
            z->ButtonSound();
            ((*z).*select)();
        });
        zones.*row.buttonField = *b.get<Button>();
        if (row.numberField) {
            Entity& number = child(b, std::string("levelNb") + row.name);
            label(number, std::string("levelNb") + row.name + "Text", at(x - 150, y + 40, 60, 60), row.number, 40,
                  {1.0f, 0.9f, 0.3f, 1});
            zones.*row.numberField = number;
            Entity& lock = child(b, std::string("lockNb") + row.name);
            image(lock, at(x, y, 400, 150), {0.0f, 0.0f, 0.0f, 0.6f});
            label(lock, std::string("lockNb") + row.name + "Text", at(x, y - 48, 300, 44), "LOCKED", 32,
                  {1.0f, 0.5f, 0.5f, 1});
            zones.*row.lockField = lock;
        }
        Entity& zonePanel = child(canvas, std::string("zone") + row.name + "IMG");
        image(zonePanel, at(540, 560, 960, 220), {1, 1, 1, 0.08f});
        label(zonePanel, std::string("zone") + row.name + "Title", at(540, 620, 900, 80),
              std::string("ZONE ") + row.caption, 56);
        label(zonePanel, std::string("zone") + row.name + "Text", at(540, 520, 900, 70), row.briefing, 36);
        zones.*row.panelField = zonePanel;
    }
    Entity& prompt = child(canvas, "zoneSelectIMG");
    label(prompt, "zoneSelectText", at(540, 560, 900, 80), "Choose a zone", 52);
    zones.zoneSelectIMG = prompt;

    Entity& play = button(canvas, names::zonePlayButton, at(540, 330, 460, 150), "PLAY", [z] { z->PlayButton(); },
                          {0.15f, 0.65f, 0.3f, 1});
    zones.playBTN = *play.get<Button>();
    Entity& left = child(canvas, "strelicaLeft");
    label(left, "strelicaLeftText", at(240, 330, 100, 120), ">", 96, {1.0f, 0.9f, 0.3f, 1});
    Entity& right = child(canvas, "strelicaRight");
    label(right, "strelicaRightText", at(840, 330, 100, 120), "<", 96, {1.0f, 0.9f, 0.3f, 1});
    zones.strelicaLeft = left;
    zones.strelicaRight = right;

    Entity& backEntity = world.createEntity("backToMenu");
    LoadScene& back = backEntity.add<LoadScene>();
    back.sceneName = "Menu";
    Handle<LoadScene> backHandle(back);
    button(canvas, "backBTN", at(150, 120, 220, 110), "MENU", [backHandle] { backHandle->SceneToLoad(); },
           {1, 1, 1, 0.25f});
    Entity& transition = cover(canvas);
    zones.transitionIMG = transition;
    back.transitionIMG = transition;
}

// A mission intro: the briefing typed out, then on to the mission.
// `more` adds buttons of the zone's own to the briefing panel.
void buildIntro(World& world, const std::string& title, const std::string& briefing, const std::string& mission,
                const std::function<void(Entity& canvas, Entity& brief)>& more = {}) {
    Entity& canvas = frontEndCanvas(world, {"Typewriter", "Button"});
    canvas.add<LimitFPS>();
    Entity& brief = panel(canvas, "preSceneImage", title);
    Entity& textEntity = child(brief, "briefing");
    Text& text = textEntity.add<Text>();
    text.rect = at(540, 1000, 940, 420);
    text.text = briefing;
    text.fontSize = 44;
    typewriterUI_v2& typist = textEntity.add<typewriterUI_v2>();
    typist.text = text;
    typist.startOnEnable = true;
    typist.delayBeforeStart = 0.4f;
    typist.timeBtwChars = 0.03f;
    typist.leadingChar = "_";
    Entity& managerEntity = world.createEntity("preSceneManager");
    managerEntity.add<PreSceneManager>().preSceneImage = brief;
    LoadScene& next = managerEntity.add<LoadScene>();
    next.sceneName = mission;
    next.transitionIMG = cover(canvas);
    Handle<LoadScene> go(next);
    button(brief, names::briefingContinueButton, at(540, 560, 520, 150), "LAUNCH", [go] { go->SceneToLoad(); },
           {0.15f, 0.65f, 0.3f, 1});
    if (more) more(canvas, brief);
}

// Training can be skipped from its briefing: that opens zone One as finishing it would, and goes
// back to zone select.
void trainingSkip(Entity& canvas, Entity& brief) {
    World& world = canvas.world();
    Entity& backEntity = world.createEntity("backToZones");
    LoadScene& back = backEntity.add<LoadScene>();
    back.sceneName = names::zoneSelectScene;
    back.transitionIMG = cover(canvas);
    Handle<LoadScene> go(back);
    World* w = &world;
    button(brief, names::skipTutorialButton, at(540, 380, 520, 120), "SKIP TRAINING", [go, w] {
        if (w->store().getInt(keys::UnlockedNumber) < 1) w->store().setInt(keys::UnlockedNumber, 1);
        go->SceneToLoad();
    }, {1, 1, 1, 0.25f});
}

// A zone not built yet: says so and goes back to zone select.
void buildComingSoon(World& world, const std::string& title) {
    Entity& canvas = frontEndCanvas(world, {"Button"});
    Entity& note = panel(canvas, "comingSoonIMG", title);
    label(note, "comingSoonText", at(540, 1120, 940, 100), "Coming soon", 64, {1.0f, 0.9f, 0.3f, 1});
    Entity& backEntity = world.createEntity("backToZones");
    LoadScene& back = backEntity.add<LoadScene>();
    back.sceneName = names::zoneSelectScene;
    back.transitionIMG = cover(canvas);
    Handle<LoadScene> go(back);
    button(note, names::comingSoonBackButton, at(540, 860, 520, 150), "BACK", [go] { go->SceneToLoad(); });
}

// The player ship: health, both movement schemes, the roll, the gun and the bomb, with its model,
// fire points and effects. The mission sets `health.scrolling` and the HUD references.
struct Ship {
    Entity* entity = nullptr;
    HealthManager* health = nullptr;
    NewPlayerMovement* sideMovement = nullptr;
    PlayerFireController* gun = nullptr;
    Bomb* bomb = nullptr;
    Entity* shadow = nullptr;
};

Ship buildShip(World& world, const std::shared_ptr<Effects>& fx, const TemplateRef& shot, const TemplateRef& missile,
               const TemplateRef& blast, CameraShake& cameraShake) {
    Entity& ship = world.createEntity("ship");
    ship.setTag("Player");
    ship.add<CircleCollider2D>(0.3f, false);
    ship.add<SpriteAnimator>();
    HealthManager& health = ship.add<HealthManager>();
    PlayerMovement& movement = ship.add<PlayerMovement>();
    NewPlayerMovement& sideMovement = ship.add<NewPlayerMovement>();
    sideMovement.setEnabled(false);   // free roam until a scheme is chosen
    BarrelRool& roll = ship.add<BarrelRool>();
    ship.add<OlayerStartPosition>().player = ship;
    PlayerFireController& gun = ship.add<PlayerFireController>();
    Bomb& bomb = ship.add<Bomb>();

    Entity& model = child(ship, "model");
    look(model, Visual::Shape::Triangle, kShipColor, {0.7f, 0.9f}, 10);
    Entity& wings = child(model, "wings", {0, -0.18f, 0});
    look(wings, Visual::Shape::Box, kShipColor * vec4(0.6f, 0.7f, 0.8f, 1.0f), {0.95f, 0.16f}, 9);
    Entity& cockpit = child(model, "cockpit", {0, 0.05f, 0});
    look(cockpit, Visual::Shape::Circle, {0.1f, 0.2f, 0.35f, 1}, vec2(0.16f), 11);
    movement.cubeTransform = model;
    sideMovement.rb = model;
    Entity& thrust = child(ship, "thrust", {0, -0.55f, 0});
    thrust.transform.setLocalRotation(euler(0, 0, 180));
    look(thrust, Visual::Shape::Triangle, {1.0f, 0.6f, 0.1f, 0.9f}, {0.25f, 0.3f}, 8);
    roll.thurst = thrust;
    Entity& shadow = child(ship, "shadow", {0.35f, -0.4f, 0});
    look(shadow, Visual::Shape::Triangle, {0, 0, 0, 0.3f}, {0.55f, 0.7f}, 3);

    Entity& nose = child(ship, "firePoint", {0, 0.5f, 0});
    Entity& leftGun = child(ship, "firePointTwo", {-0.3f, 0.2f, 0});
    Entity& rightGun = child(ship, "firePointThree", {0.3f, 0.2f, 0});
    gun.firePoint = nose;
    gun.firePointTwo = leftGun;
    gun.firePointThree = rightGun;
    gun.regularFire = shot;
    gun.missile = missile;
    gun.impactParticle = fx->muzzle;
    gun.firstShootPowerUp = 1;
    gun.barrelRool = roll;

    Entity& respawnGlow = child(ship, "respawnParticle");
    look(respawnGlow, Visual::Shape::Circle, {0.5f, 0.9f, 1.0f, 0.3f}, vec2(1.3f), 7);
    Entity& smoke = child(ship, "smoke", {0, -0.3f, 0});
    look(smoke, Visual::Shape::Circle, {0.4f, 0.4f, 0.4f, 0.6f}, vec2(0.5f), 12);

    health.currentHealth = 3;
    health.minHealth = 0;
    health.maxHealth = 3;
    health.impactParticle = fx->bigExplosion;
    health.impactParticleTwo = fx->hit;
    health.respawnParticleTwo = fx->respawn;
    health.fullHeart = kFullHeart;
    health.emptyHeart = kEmptyHeart;
    health.respawnParticle = respawnGlow;
    health.smoke = smoke;
    health.player = ship;
    health.playerObj = ship;
    health.testProperties = shake(0.35f, 1.0f, 0.4f);
    health.testPropertiesTwo = shake(0.18f, 0.4f, 0.2f);
    health.cameraShake = cameraShake;

    bomb.firePoint = nose;
    bomb.regularBomb = blast;
    bomb.fireWait = 1.5f;
    bomb.testProperties = shake(0.25f, 0.6f, 0.3f);
    for (int i = 0; i < 3; ++i) {
        Entity& ring = child(ship, "bombParticle" + std::to_string(i));
        sprite(ring, i == 1 ? "ring:#ffd060" : "ring:#ff8a20", vec2(1.0f + 0.5f * float(i)), 13);
        (i == 0 ? bomb.bombParticleOne : i == 1 ? bomb.bombParticleTwo : bomb.bombParticleThree) = ring;
    }
    return Ship{&ship, &health, &sideMovement, &gun, &bomb, &shadow};
}

// What every mission shows around the battlefield: hearts, score, notices, the bomb button, the
// mission manager with its start, pause, defeat, submission and victory panels, the control choice
// and the ad offers. The manager's victory panel unlocks `sceneToGoNext` and loads `next`.
struct MissionLook {
    std::string title;        // start panel title
    std::string hint;         // one line under it
    int sceneToGoNext = 0;
    std::string next;
};

struct Frame {
    SceneOneManager* manager = nullptr;
    Entity* bombButton = nullptr;
};

Frame missionFrame(World& world, Entity& canvas, const Ship& s, BossOneHealth& bossHealth, const MissionLook& mission) {
    Entity& ship = *s.entity;
    HealthManager& health = *s.health;
    NewPlayerMovement& sideMovement = *s.sideMovement;
    PlayerFireController& gun = *s.gun;
    Bomb& bomb = *s.bomb;
    Entity& heartRow = child(canvas, "hearts");
    for (int i = 0; i < 5; ++i) {
        Entity& h = child(heartRow, names::heartPrefix + std::to_string(i));
        Image& img = image(h, at(70.0f + 95.0f * float(i), 1840, 84, 84), kWhite, i < 3 ? kFullHeart : kEmptyHeart);
        health.hearts.push_back(img);
    }

    Entity& scoreEntity = world.createEntity("score");
    ScoreManager& score = scoreEntity.add<ScoreManager>();
    score.ScoreText = label<RichText>(canvas, "scoreText", at(800, 1840, 420, 80), "0", 60);
    Entity& smallScore = child(canvas, "smallScore");
    score.smallScore = smallScore;
    score.smallScoreText = label<RichText>(smallScore, "smallScoreText", at(800, 1770, 300, 60), "", 44,
                                           {1.0f, 0.9f, 0.3f, 1});

    auto notice = [&](const std::string& name, const std::string& text, vec4 color) -> Entity& {
        Entity& e = child(canvas, name);
        label(e, name + "Text", at(540, 1180, 900, 100), text, 64, color);
        return e;
    };
    health.lifePlus = notice("lifePlus", "+1 HEART", {1.0f, 0.4f, 0.5f, 1});
    health.bombUpPlus = notice("bombUpPlus", "+1 BOMB", {1.0f, 0.65f, 0.2f, 1});
    health.shotUpPlus = notice("shotUpPlus", "SHOT UP", {0.4f, 1.0f, 0.6f, 1});
    health.starUpPlus = notice("starUpPlus", "+10", {1.0f, 0.9f, 0.3f, 1});
    health.lastLife = notice("lastLife", "LAST HEART!", {1.0f, 0.3f, 0.3f, 1});

    // Bomb button with its cool-down dial and stock.
    Entity& bombBTN = child(canvas, "bombBTN");
    bombBTN.setTag("BombBTN");
    image(bombBTN, at(960, 130, 170, 170), kWhite, "circle:#ff8a20");
    Button& bombButton = bombBTN.add<Button>();
    bombButton.rect = at(960, 130, 170, 170);
    Bomb* bombPtr = &bomb;
    Handle<Bomb> bombHandle(bomb);
    bombButton.setClick([bombHandle] { bombHandle->ShootBomb(); });
    (void)bombPtr;
    Entity& dial = child(bombBTN, "bombCooldown");
    Image& dialImage = image(dial, at(960, 130, 170, 170), {0, 0, 0, 0.55f}, "circle");
    dialImage.fillMethod = Image::FillMethod::Radial;
    dialImage.setFillAmount(0.0f);
    bomb.imageCooldown = dialImage;
    bomb.bombCountTxt = label<RichText>(bombBTN, "bombCount", at(960, 250, 200, 60), "x3", 48);

    Entity& managerEntity = world.createEntity("missionManager");
    SceneOneManager& manager = managerEntity.add<SceneOneManager>();
    Handle<SceneOneManager> m(manager);
    Handle<ScoreManager> scoreHandle(score);
    manager.boss = bossHealth;
    manager.player = health;
    manager.playerFire = gun;
    manager.playerObj = ship;
    manager.scoreManager = score;
    manager.sceneToGoNext = mission.sceneToGoNext;
    manager.sceneName = mission.next;

    // Left-right arrows, shown only under that scheme.
    Handle<NewPlayerMovement> side(sideMovement);
    Entity& moveLeftBtn = child(canvas, "moveLeftBtn");
    {
        Entity& e = button(moveLeftBtn, "leftArrow", at(110, 130, 170, 170), "<", [side] { side->MoveLeft(); },
                           {1, 1, 1, 0.25f});
        e.add<ReleaseOnPointerUp>().action = [side] { side->MoveLeftStop(); };
        sideMovement.arrowLeft = e;
    }
    Entity& moveRightBtn = child(canvas, "moveRightBtn");
    {
        Entity& e = button(moveRightBtn, "rightArrow", at(300, 130, 170, 170), ">", [side] { side->MoveRight(); },
                           {1, 1, 1, 0.25f});
        e.add<ReleaseOnPointerUp>().action = [side] { side->MoveRightStop(); };
        sideMovement.arrowRight = e;
    }
    moveLeftBtn.setActive(false);
    moveRightBtn.setActive(false);

    Entity& pauseBTN = button(canvas, "pauseBTN", at(1010, 1720, 100, 100), "II", [m] { m->IsPaused(); },
                              {1, 1, 1, 0.3f});
    (void)pauseBTN;

    // Panels in drawing order: the start panel over the first defeat panel, the submission panel
    // over both defeat panels.
    Entity& playerDefeatIMG = panel(canvas, "playerDefeatIMG", "SHIP DOWN");
    button(playerDefeatIMG, "quitBTN", at(540, 700, 520, 140), "QUIT", [m] { m->IsQuit(); });
    Entity& continueAd = button(playerDefeatIMG, names::continueAdButton, at(540, 900, 620, 130),
                                "WATCH AD TO CONTINUE", nullptr, {0.85f, 0.55f, 0.1f, 1});
    Entity& adsWatchedTwo = panel(canvas, "adsWatchedTwo", "CONTINUE READY");
    button(adsWatchedTwo, "continueBTN", at(540, 860, 520, 140), "CONTINUE", [m] { m->WatchAdContinue(); });
    Entity& playerDefeatIMGFinal = panel(canvas, "playerDefeatIMGFinal", "GAME OVER");
    button(playerDefeatIMGFinal, "finalQuitBTN", at(540, 700, 520, 140), "QUIT", [m] { m->IsQuit(); });

    Entity& playStartIMG = panel(canvas, "playStartIMG", mission.title);
    label(playStartIMG, "startHint", at(540, 1180, 1000, 100), mission.hint, 40);
    Entity& startAd = button(playStartIMG, names::startAdButton, at(540, 1040, 620, 110),
                             "WATCH AD: +2 HEARTS, SHOT UP", nullptr, {0.85f, 0.55f, 0.1f, 1});
    button(playStartIMG, names::startButton, at(540, 860, 520, 150), "START", [m] { m->StartLevel(); },
           {0.15f, 0.65f, 0.3f, 1});
    button(playStartIMG, "controlsBTN", at(540, 680, 520, 120), "CONTROLS", [m] { m->ControllButton(); });
    score.bestScoreText = label<RichText>(playStartIMG, "bestScoreText", at(540, 480, 900, 80), "", 44);

    Entity& adsWatched = panel(canvas, "adsWatched", "BONUS READY");
    button(adsWatched, "startWithAdsBTN", at(540, 860, 520, 140), "START +2 HEARTS", [m] { m->StartLevelWithAds(); });

    Entity& pauseIMG = panel(canvas, "pauseIMG", "PAUSED");
    button(pauseIMG, "resumeBTN", at(540, 860, 520, 150), "RESUME", [m] { m->IsUnPaused(); });
    Entity& muteAudioEntity = world.createEntity("muteAudio");
    MuteAudio& mute = muteAudioEntity.add<MuteAudio>();
    Handle<MuteAudio> muteHandle(mute);
    Entity& soundOn = button(pauseIMG, "muteBTN", at(540, 660, 520, 120), "SOUND: ON",
                             [muteHandle] { muteHandle->UnMuteButton(); });
    Entity& soundOff = button(pauseIMG, "unMuteBTN", at(540, 660, 520, 120), "SOUND: OFF",
                              [muteHandle] { muteHandle->MuteButton(); });
    mute.muteBTN = *soundOn.get<Button>();
    mute.unMuteBTN = *soundOff.get<Button>();
    mute.soundOnIMG = soundOn;
    mute.soundOffIMG = soundOff;

    Entity& submitScoreIMG = panel(canvas, "submitScoreIMG", "YOUR SCORE");
    Entity& submitIMG = child(submitScoreIMG, "submitIMG");
    image(submitIMG, at(540, 1080, 800, 260), {1, 1, 1, 0.08f});
    score.submitScoreText = label<RichText>(submitIMG, "submitScoreText", at(540, 1130, 700, 90), "0", 72);
    Entity& nameEntity = child(submitIMG, "nameField");
    InputField& nameField = nameEntity.add<InputField>();
    nameField.rect = at(540, 1020, 600, 80);
    nameField.placeholder = "NAME";
    nameField.characterLimit = 12;
    ScoreManagerTwo& form = submitIMG.add<ScoreManagerTwo>();
    form.inputScore = *score.submitScoreText;
    form.inputName = nameField;
    Handle<ScoreManagerTwo> formHandle(form);
    Entity& submitScoreBTN = button(submitScoreIMG, "submitScoreBTN", at(540, 860, 520, 130), "SUBMIT", nullptr);
    submitScoreBTN.get<Button>()->addClick([formHandle] { formHandle->SubmitScore(); });
    submitScoreBTN.get<Button>()->addClick([m] { m->IsSubmitScore(); });
    button(submitScoreIMG, "mainMenuBTN", at(540, 690, 520, 130), "MAIN MENU", [m] { m->MainMenu(); });
    World* w = &world;
    button(submitScoreIMG, "retryBTN", at(540, 520, 520, 130), "RETRY", [m, w] {
        m->RetryLevel();
        w->loadSceneAsync(w->activeSceneName());
    });

    Entity& noScoreIMG = panel(canvas, "noScoreIMG", "NO CONNECTION");
    button(noScoreIMG, "noScoreBTN", at(540, 860, 520, 130), "OK", [m] { m->NoScore(); });
    Entity& noAdIMG = panel(canvas, "noAdIMG", "NO AD AVAILABLE");
    button(noAdIMG, "noAdBTN", at(540, 860, 520, 130), "OK", [m] { m->NoAds(); });

    Entity& bossDefeatIMG = panel(canvas, "bossDefeatIMG", "ZONE CLEARED");
    button(bossDefeatIMG, names::nextMissionButton, at(540, 860, 560, 150), "NEXT MISSION", [m, scoreHandle] {
        scoreHandle->SetScore();
        m->NextMission();
    });

    Entity& chooseControlIMG = panel(canvas, "chooseControlIMG", "CONTROLS");
    Entity& chooserEntity = world.createEntity("chooseControl");
    ChooseControl& chooser = chooserEntity.add<ChooseControl>();
    Handle<ChooseControl> chooserHandle(chooser);
    Entity& freeRoam = button(chooseControlIMG, "freeRoamBTN", at(540, 1060, 620, 140), "FREE ROAM (DRAG)",
                              [chooserHandle] { chooserHandle->FreeRoam(); });
    Entity& leftRight = button(chooseControlIMG, "leftRightBTN", at(540, 880, 620, 140), "LEFT-RIGHT (A / D)",
                               [chooserHandle] { chooserHandle->LeftRight(); });
    Entity& freeRoamMark = child(chooseControlIMG, "freeRoamIMG");
    image(freeRoamMark, at(180, 1060, 60, 60), kWhite, "circle:#60ff80");
    Entity& leftRightMark = child(chooseControlIMG, "leftRightIMG");
    image(leftRightMark, at(180, 880, 60, 60), kWhite, "circle:#60ff80");
    leftRightMark.setActive(false);
    Entity& okBTN = button(chooseControlIMG, "okBTN", at(540, 680, 420, 130), "OK", [m] { m->ControllIMGQuit(); });
    chooser.freeRoamBTN = *freeRoam.get<Button>();
    chooser.leftRightBTN = *leftRight.get<Button>();
    chooser.okBTN = *okBTN.get<Button>();
    chooser.freeRoamIMG = freeRoamMark;
    chooser.leftRightIMG = leftRightMark;
    chooser.moveLeftBtn = moveLeftBtn;
    chooser.moveRightBtn = moveRightBtn;

    // The ad offers: a bonus start on the start panel, a continue on the first defeat panel. Each
    // enables its button once an ad is ready and shows its reward panel after a watched ad.
    adsWatched.setActive(false);
    adsWatchedTwo.setActive(false);
    auto offer = [&](Entity& b, Entity& rewardPanel) -> RewardedAdsButtonTwo& {
        RewardedAdsButtonTwo& o = b.add<RewardedAdsButtonTwo>();
        o._showAdButton = *b.get<Button>();
        o.adsWatched = rewardPanel;
        o.noAdsIMG = noAdIMG;
        return o;
    };
    RewardedAdsButtonTwo& startOffer = offer(startAd, adsWatched);
    offer(continueAd, adsWatchedTwo);
    Entity& adsEntity = world.createEntity("adsInitializer");
    AdsInitializerTwo& ads = adsEntity.add<AdsInitializerTwo>();
    ads._androidGameId = "ironwing-desktop";
    ads._iOSGameId = "ironwing-desktop";
    ads.rewardedAdsButtonTwo = startOffer;
    Entity& curtain = child(canvas, "adCurtain");
    image(curtain, at(540, 960, 1080, 1920), {0, 0, 0, 0.94f});
    label(curtain, "adCurtainText", at(540, 960, 900, 120), "AD PLAYING...", 64);
    canvas.add<AdCurtain>().curtain = curtain;

    // The score form's submit goes to the online table.
    LeaderBoard& onlineTable = submitIMG.add<LeaderBoard>();
    Handle<LeaderBoard> tableHandle(onlineTable);
    form.submitScoreEvent.push_back(
        [tableHandle](const std::string& name, int score) { tableHandle->SetLeaderboardEntry(name, score); });

    manager.bossDefeatIMG = bossDefeatIMG;
    manager.playerDefeatIMG = playerDefeatIMG;
    manager.playStartIMG = playStartIMG;
    manager.pauseIMG = pauseIMG;
    manager.playerDefeatIMGFinal = playerDefeatIMGFinal;
    manager.submitScoreIMG = submitScoreIMG;
    manager.submitScoreBTN = submitScoreBTN;
    manager.submitIMG = submitIMG;
    manager.noAdIMG = noAdIMG;
    manager.noScoreIMG = noScoreIMG;
    manager.adsWatched = adsWatched;
    manager.adsWatchedTwo = adsWatchedTwo;
    manager.chooseControlIMG = chooseControlIMG;
    return Frame{&manager, &bombBTN};
}

void buildSceneOne(World& world) {
    // Template data lives as long as the templates that capture it.
    auto fx = std::make_shared<Effects>();

    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "BossDead",
                          "BossFlyBy", "Menu", "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "ShieldHit",
                          "Special"});

    const PickUps placedPickUps = pickUps(*fx, false);
    auto dropped = std::make_shared<PickUps>(pickUps(*fx, true));
    auto arsenal = std::make_shared<Shots>(shots(*fx));
    auto kinds = std::make_shared<Enemies>(enemies(*fx, *dropped, *arsenal));
    // Templates built from these capture references: hold them in the templates' own closures.
    const TemplateRef blast = bombBlast(*fx);
    const TemplateRef shot = playerShot(*fx);
    const TemplateRef missile = playerMissile(*fx);
    const TemplateRef volleyBullet = enemyBullet(*fx, "bossBullet", 4.0f, 0.26f, false);
    const TemplateRef heavyBullet = enemyBullet(*fx, "bossHeavyBullet", 3.0f, 0.5f, true);
    Entity& keeper = world.createEntity("templates");
    struct Holder final : Component {
        std::shared_ptr<Effects> fx;
        std::shared_ptr<PickUps> dropped;
        std::shared_ptr<Enemies> kinds;
        std::shared_ptr<Shots> arsenal;
    };
    Holder& holder = keeper.add<Holder>();
    holder.fx = fx;
    holder.dropped = dropped;
    holder.kinds = kinds;
    holder.arsenal = arsenal;

    // The round bullets' pool, shared by every rotating emitter of the scene.
    Entity& poolEntity = world.createEntity("bulletPool");
    poolEntity.add<BulletPool>().pooledBullet = arsenal->round;

    // Camera on a rig, so the shake moves the camera around the rig's place.
    Entity& rig = world.createEntity("cameraRig");
    rig.transform.setPosition({0, 0, -10});
    Entity& cameraEntity = child(rig, "Main Camera");
    cameraEntity.setTag("MainCamera");
    Camera& camera = cameraEntity.add<Camera>();
    CameraShake& cameraShake = cameraEntity.add<CameraShake>();
    cameraShake.testProperties = shake(0.2f, 0.5f, 0.2f);

    // Ground tiles that wrap, and a faster haze above them.
    const std::array<vec4, 3> ground{{{0.12f, 0.26f, 0.16f, 1}, {0.14f, 0.3f, 0.17f, 1}, {0.11f, 0.24f, 0.18f, 1}}};
    for (int i = 0; i < 3; ++i) {
        Entity& tile = world.createEntity("groundTile" + std::to_string(i));
        tile.transform.setPosition({0, -3.0f + 9.5f * float(i), 0});
        look(tile, Visual::Shape::Box, ground[std::size_t(i)], {6.2f, 9.6f}, -100);
        tile.add<ScrollBackgroundVertical>().scrollSpeed = 1.0f;
        for (int k = 0; k < 4; ++k) {
            const float x = -2.2f + 1.45f * float((k * 7 + i * 3) % 4);
            const float y = -3.6f + 2.4f * float(k);
            Entity& field = child(tile, "field" + std::to_string(k), {x, y, 0});
            look(field, Visual::Shape::Box, ground[std::size_t((i + k) % 3)] * vec4(1.25f, 1.2f, 1.1f, 1.0f),
                 {1.3f, 1.6f}, -99);
        }
        Entity& road = child(tile, "road", {0.9f, 0, 0});
        look(road, Visual::Shape::Box, {0.3f, 0.28f, 0.22f, 1}, {0.35f, 9.6f}, -98);
    }
    for (int i = 0; i < 4; ++i) {
        Entity& haze = world.createEntity("haze" + std::to_string(i));
        haze.transform.setPosition({-1.8f + 1.2f * float(i % 4), -10.0f + 10.0f * float(i), 0});
        look(haze, Visual::Shape::Circle, {1, 1, 1, 0.05f}, vec2(2.4f), -90);
        haze.add<ScrollBackgroundFive>().scrollSpeed = 2.5f;
    }

    // The boss fight's sea and clouds, switched on by the approach.
    // One long strip that slides along its own backward axis: the entity is tipped so that axis
    // points down the screen, its tiles tipped back flat. Tiles repeat every 49 units, the length
    // after which the strip jumps back.
    Entity& bossBG = world.createEntity("bossBG");
    bossBG.transform.setRotation(euler(-90, 0, 0));
    bossBG.add<BossBGScroll>().speed = 1.5f;
    for (int k = -1; k <= 9; ++k) {
        const int shade = ((k % 5) + 5) % 5;
        Entity& tile = child(bossBG, "seaTile" + std::to_string(k + 1), {0, 0, 9.8f * float(k)});
        tile.transform.setLocalRotation(euler(90, 0, 0));
        look(tile, Visual::Shape::Box, {0.05f, 0.13f + 0.015f * float(shade), 0.3f, 1}, {6.2f, 9.9f}, -95);
        for (int w = 0; w < 3; ++w) {
            const float x = -2.0f + 1.7f * float((w + shade) % 3);
            Entity& wave = child(tile, "wave" + std::to_string(w), {x, -3.0f + 3.2f * float(w), 0});
            look(wave, Visual::Shape::Box, {0.2f, 0.35f, 0.55f, 1}, {1.6f, 0.12f}, -94);
        }
    }
    Entity& clouds = world.createEntity("clouds");
    for (int i = 0; i < 4; ++i) {
        Entity& cloud = child(clouds, "cloud" + std::to_string(i), {2.0f - 1.3f * float(i), -10.0f + 10.0f * float(i), 0});
        look(cloud, Visual::Shape::Circle, {1, 1, 1, 0.12f}, vec2(3.0f), 40);
        cloud.add<ScrollBackgroundFive>().scrollSpeed = 3.0f;
    }

    // ---- the ship
    const Ship s = buildShip(world, fx, shot, missile, blast, cameraShake);
    HealthManager& health = *s.health;
    Entity& shadow = *s.shadow;

    // ---- the layout: placed enemies, pick-ups and the boss trigger, scrolling down
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    scrolling.scrollSpeed = 1.0f;
    health.scrolling = scrolling;

    const std::array<float, 4> groupHeights{{22.0f, 40.0f, 58.0f, 74.0f}};
    for (std::size_t g = 0; g < groupHeights.size(); ++g) {
        const float y = groupHeights[g];
        Entity& group = child(layout, "tankGroup" + std::to_string(g), {0, y, 0});
        const float side = g % 2 == 0 ? -1.0f : 1.0f;
        tank(group, "tankA", {side * 1.4f, 0, 0}, *fx, *dropped, arsenal->aimed, g % 2 == 0 ? 2.2f : 1.8f);
        tank(group, "tankB", {side * 0.4f, 0.9f, 0}, *fx, *dropped);
        tank(group, "tankC", {-side * 1.2f, 1.8f, 0}, *fx, *dropped);
        // The zone lies a screen below its group, so the group wakes just above the top edge.
        Entity& zone = child(layout, "wakeZone" + std::to_string(g), {0, y - 9.0f, 0});
        zone.add<BoxCollider2D>(vec2(7.0f, 0.5f), true);
        zone.add<StartUpGroundenemy>().groundEnemyOne = group;
    }
    const std::array<std::pair<TemplateRef, vec2>, 5> placed{{{placedPickUps.shot, {-1.0f, 14.0f}},
                                                              {placedPickUps.star, {1.2f, 30.0f}},
                                                              {placedPickUps.bomb, {0.0f, 48.0f}},
                                                              {placedPickUps.shot, {1.0f, 64.0f}},
                                                              {placedPickUps.heart, {-1.2f, 80.0f}}}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Entity& p = world.spawn(*placed[i].first, {placed[i].second, 0.0f});
        p.setParent(&layout);
    }

    Entity& triggerEntity = child(layout, "bossTrigger", {0, 90.0f, 0});
    triggerEntity.setTag("BossTrigger");
    triggerEntity.add<BoxCollider2D>(vec2(7.0f, 0.6f), true);
    BossTrigger& trigger = triggerEntity.add<BossTrigger>();
    scrolling.bossTriggerObject = triggerEntity;
    trigger.regularBomb = blast;
    trigger.firePoint = world.createEntity("approachBombPoint");
    trigger.firePoint->transform.setPosition({0, -4.0f, 0});

    Entity& shadowWatch = world.createEntity("shadowController");
    shadowWatch.add<ShadowController>().playerShadow = shadow;

    // The boss mock-up sweeps down past the ship during the approach.
    Entity& mockUp = world.createEntity("bossOneMockUp");
    mockUp.transform.setPosition({0.6f, 7.0f, 0});
    look(mockUp, Visual::Shape::Circle, {0, 0, 0, 0.45f}, vec2(2.6f), 45);
    Entity& mockWings = child(mockUp, "wings");
    look(mockWings, Visual::Shape::Box, {0, 0, 0, 0.45f}, {5.0f, 0.7f}, 45);
    mockUp.add<BGScroll>().scrollSpeed = 7.0f;
    trigger.bossOneMockUp = mockUp;
    trigger.clouds = clouds;
    trigger.bossBG = bossBG;

    // ---- wave spawners
    std::vector<Handle<Entity>> spawnPoints;
    for (int i = 0; i < 5; ++i) {
        Entity& p = world.createEntity("spawnPoint" + std::to_string(i));
        p.transform.setPosition({-2.0f + 1.0f * float(i), 6.0f, 0});
        spawnPoints.push_back(p);
    }
    auto spawner = [&](const std::string& name, std::vector<EnemyWaveSpawner::Wave> waves, float pause) -> Entity& {
        Entity& e = world.createEntity(name);
        EnemyWaveSpawner& s = e.add<EnemyWaveSpawner>();
        s.waves = std::move(waves);
        s.spawnPoints = spawnPoints;
        s.timeBetweenWaves = pause;
        return e;
    };
    Entity& spawnerOne = spawner("enemySpawnerOne",
                                 {{"divers", kinds->diver, 5, 1.2f},
                                  {"asteroids", kinds->bigAsteroid, 2, 2.5f},
                                  {"weavers", kinds->weaver, 6, 1.5f}},
                                 4.0f);
    Entity& spawnerTwo = spawner("enemySpawnerTwo",
                                 {{"jets", kinds->f16, 3, 0.8f},
                                  {"magnets", kinds->magnetBomb, 2, 2.0f},
                                  {"fighters", kinds->spaceFighter, 3, 0.7f}},
                                 6.0f);
    Entity& spawnerThree = spawner("enemySpawnerThree",
                                   {{"helicopters", kinds->helicopter, 2, 0.5f},
                                    {"gunship", kinds->bigHelicopter, 1, 1.0f},
                                    {"ringShip", kinds->ringShip, 1, 1.0f}},
                                   9.0f);
    trigger.enemySpawnerOne = spawnerOne;
    trigger.enemySpawnerTwo = spawnerTwo;
    trigger.enemySpawnerThree = spawnerThree;

    Entity& powerUps = world.createEntity("powerUpSpawner");
    PowerUpSpawner& handOut = powerUps.add<PowerUpSpawner>();
    handOut.powerUpTemplates = {dropped->heart, dropped->shot, dropped->bomb, dropped->star};
    for (int i = 0; i < 3; ++i) {
        Entity& p = world.createEntity("powerUpPoint" + std::to_string(i));
        p.transform.setPosition({-1.5f + 1.5f * float(i), 5.8f, 0});
        handOut.spawnPoints.push_back(p);
    }
    handOut.spawnInterval = 18.0f;

    // ---- the first boss
    Entity& boss = world.createEntity("boss");
    boss.setTag("BossOne");
    boss.transform.setPosition({0, 3.0f, 0});
    boss.add<CircleCollider2D>(0.9f, true);
    BossOneHealth& bossHealth = boss.add<BossOneHealth>();
    bossHealth.maxHealth = 160.0f;
    bossHealth.impactParticle = fx->bigExplosion;
    bossHealth.impactParticleTwo = fx->explosion;
    bossHealth.regularBomb = blast;
    bossHealth.testProperties = shake(0.5f, 1.5f, 0.5f);
    bossHealth.cameraShake = cameraShake;
    Entity& bossBombPoint = world.createEntity("bossBombPoint");
    bossBombPoint.transform.setPosition({0, -4.0f, 0});
    bossHealth.firePoint = bossBombPoint;
    boss.add<DestroyedByShield>();
    Entity& bossBody = child(boss, "bossBody");
    look(bossBody, Visual::Shape::Circle, {0.55f, 0.2f, 0.6f, 1}, vec2(1.8f), 9);
    Entity& bossWings = child(bossBody, "bossWings", {0, 0.2f, 0});
    look(bossWings, Visual::Shape::Box, {0.4f, 0.15f, 0.45f, 1}, {3.4f, 0.45f}, 8);
    Entity& bossEye = child(bossBody, "bossEye", {0, -0.3f, 0});
    look(bossEye, Visual::Shape::Circle, {1.0f, 0.3f, 0.3f, 1}, vec2(0.45f), 10);

    BossOneMovement& bossMove = boss.add<BossOneMovement>();
    for (int i = 0; i < 10; ++i) {
        Entity& p = world.createEntity("bossPoint" + std::to_string(i));
        const float x = -1.6f + 3.2f * float((i * 7) % 10) / 9.0f;
        const float y = 1.6f + 2.2f * float((i * 3) % 10) / 9.0f;
        p.transform.setPosition({x, y, 0});
        bossMove.Points.push_back(p);
    }
    bossMove.moveSpeedMin = 1;
    bossMove.moveSpeedMax = 3;
    bossMove.pointsIndexMax = 10;

    auto muzzle = [&](Entity& parent, const std::string& name, vec3 local) -> Entity& {
        Entity& m = child(parent, name, local);
        m.transform.setLocalRotation(euler(0, 0, 180));   // bullets fly along their own up: down the screen
        return m;
    };
    BossOneShooting& bossGun = boss.add<BossOneShooting>();
    bossGun.bulletTemplate = volleyBullet;
    bossGun.bulletTemplateTwo = heavyBullet;
    bossGun.firePoint = muzzle(boss, "bossFirePoint", {-0.9f, -0.4f, 0});
    bossGun.firePointTwo = muzzle(boss, "bossFirePointTwo", {0.9f, -0.4f, 0});
    bossGun.firePointThree = muzzle(boss, "bossFirePointThree", {0, -0.9f, 0});
    bossGun.shootSpeed = 1.3f;
    bossGun.shootParticle = fx->muzzle;

    ActivateSatelites& satellites = boss.add<ActivateSatelites>();
    satellites.bossHealth = bossHealth;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Entity& sat = child(boss, i == 0 ? "sateliteOne" : "sateliteTwo", {side * 1.9f, -0.6f, 0});
        look(sat, Visual::Shape::Circle, {0.9f, 0.5f, 0.95f, 1}, vec2(0.55f), 9);
        Entity& satRing = child(sat, "ring");
        sprite(satRing, "ring:#ffb0ff", vec2(0.8f), 10);
        sat.add<DestroySatelite>().bossHealth = bossHealth;
        BossOneShooting& satGun = sat.add<BossOneShooting>();
        satGun.bulletTemplate = volleyBullet;
        satGun.bulletTemplateTwo = volleyBullet;
        satGun.firePoint = muzzle(sat, "satFirePoint", {-0.15f, -0.3f, 0});
        satGun.firePointTwo = muzzle(sat, "satFirePointTwo", {0.15f, -0.3f, 0});
        satGun.firePointThree = muzzle(sat, "satFirePointThree", {0, -0.35f, 0});
        satGun.shootSpeed = 2.2f;
        (i == 0 ? satellites.sateliteOne : satellites.sateliteTwo) = sat;
    }
    trigger.boss = boss;

    // ---- the HUD and the panels
    Entity& canvas = world.createEntity("canvas");
    Entity& bar = child(boss, "healthBar", {0, -1.25f, 0});
    Slider& barSlider = bar.add<Slider>();
    barSlider.rect = at(540, 1700, 320, 26);
    barSlider.fillColor = {0.95f, 0.2f, 0.3f, 1};
    barSlider.interactable = false;
    barSlider.setValue(1.0f);
    FloatingHealthBar& healthBar = bar.add<FloatingHealthBar>();
    healthBar.slider = barSlider;
    healthBar.camera = camera;
    healthBar.target = boss;
    healthBar.offset = {0, -1.25f, 0};   // below the boss, clear of the heart row
    bar.add<CanvasFollow>().widget = barSlider;

    missionFrame(world, canvas, s, bossHealth,
                 {"ZONE ONE", "Drag to fly - B or the orange button bombs", 2,
                  world.hasScene("SceneTwo") ? "SceneTwo" : "Menu"});

    // The approach's panels; the scene calls the transition two seconds after the first shows.
    Entity& missionCompleteIMG = panel(canvas, "missionCompleteIMG", "MISSION COMPLETE", {0, 0, 0, 0.35f});
    Handle<BossTrigger> triggerHandle(trigger);
    CallWhenShown& cue = missionCompleteIMG.add<CallWhenShown>();
    cue.delay = 2.0f;
    cue.action = [triggerHandle] { triggerHandle->callOperation("BossTranstion"); };
    Entity& bossTransition = panel(canvas, "bossTransition", "WARNING: BOSS", {0.3f, 0.0f, 0.05f, 0.6f});
    // The light drops when the boss is announced and stays low for the fight.
    Entity& sun = world.createEntity("directionalLight");
    Light& sunLight = sun.add<Light>();
    LightDimmer& dimmer = sun.add<LightDimmer>();
    dimmer.directionalLight = sunLight;
    Entity& shadeEntity = world.createEntity("lightShade");
    look(shadeEntity, Visual::Shape::Box, {0.02f, 0.02f, 0.08f, 0.0f}, {8.0f, 12.0f}, 35);
    shadeEntity.add<LightShade>().light = sunLight;
    Handle<LightDimmer> dimmerHandle(dimmer);
    CallWhenShown& dusk = bossTransition.add<CallWhenShown>();
    dusk.delay = 0.5f;
    dusk.action = [dimmerHandle] { dimmerHandle->IsDimmed(); };
    trigger.missionCompleteIMG = missionCompleteIMG;
    trigger.bossTransition = bossTransition;

}


// A tutorial panel that the director switches on when the scene starts: it comes into view only
// when its animation is enabled. Returns the content entity that holds what it draws.
Entity& animatedPanel(Entity& canvas, const std::string& name, const char* tag, const std::string& title,
                      const std::string& text, SpriteAnimator*& animator) {
    Entity& e = child(canvas, name);
    if (tag) e.setTag(tag);
    animator = &e.add<SpriteAnimator>();
    animator->setEnabled(false);
    Entity& content = child(e, name + "Content");
    image(content, at(540, 1000, 960, 700), kPanelColor);
    label(content, name + "Title", at(540, 1240, 900, 110), title, 64, {1.0f, 0.9f, 0.3f, 1});
    label(content, name + "Text", at(540, 1090, 900, 160), text, 40);
    content.setActive(false);
    ShowWithAnimator& reveal = e.add<ShowWithAnimator>();
    reveal.animator = *animator;
    reveal.content = content;
    return content;
}

// One balloon of a group; it leaves the scene once it has drifted off the bottom.
void balloon(Entity& group, vec3 local, const TemplateRef& burst) {
    Entity& b = child(group, "baloon", local);
    b.setTag("Baloon");
    b.add<CircleCollider2D>(0.4f, true);
    b.add<BaloonManager>().impactParticle = burst;
    b.add<LeaveScreen>();
    look(b, Visual::Shape::Circle, {1.0f, 0.35f, 0.45f, 1}, {0.7f, 0.8f}, 12);
    Entity& string = child(b, "string", {0, -0.55f, 0});
    look(string, Visual::Shape::Box, {0.9f, 0.9f, 0.9f, 0.7f}, {0.03f, 0.35f}, 11);
}

// The training flight: the ship flies a scrolling field with four stations (first balloons, the
// balloon-end stop, the second balloons with the bomb, the zeppelin) and ends on the mission's
// victory panel, which opens zone One.
void buildSceneZero(World& world) {
    auto fx = std::make_shared<Effects>();
    soundRegistry(world, {"Button", "Theme", "PlayerHit", "PlayerMissile", "PlayerMissileHit", "Menu",
                          "EnemyExplode", "EnemyHit", "LifeUp", "BombUp", "Special", "Balloon"});
    const TemplateRef blast = bombBlast(*fx);
    const TemplateRef shot = playerShot(*fx);
    const TemplateRef missile = playerMissile(*fx);
    const TemplateRef burst = effect("baloonBurst", {1.0f, 0.5f, 0.6f, 0.8f}, 0.7f, 0.3f, 2.0f);
    struct Holder final : Component {
        std::shared_ptr<Effects> fx;
    };
    world.createEntity("templates").add<Holder>().fx = fx;

    Entity& rig = world.createEntity("cameraRig");
    rig.transform.setPosition({0, 0, -10});
    Entity& cameraEntity = child(rig, "Main Camera");
    cameraEntity.setTag("MainCamera");
    cameraEntity.add<Camera>();
    CameraShake& cameraShake = cameraEntity.add<CameraShake>();
    cameraShake.testProperties = shake(0.2f, 0.5f, 0.2f);

    // The ship comes before the director, which finds its gun when the scene starts.
    const Ship s = buildShip(world, fx, shot, missile, blast, cameraShake);

    // No layout and no boss approach in training: an empty layout the ship's health keeps
    // running, with a trigger that nothing reaches, and a boss that never enters.
    Entity& layout = world.createEntity("layout");
    PowerAndEnemyScrolling& scrolling = layout.add<PowerAndEnemyScrolling>();
    s.health->scrolling = scrolling;
    Entity& triggerEntity = child(layout, "bossTrigger");
    BossTrigger& trigger = triggerEntity.add<BossTrigger>();
    scrolling.bossTriggerObject = triggerEntity;
    trigger.regularBomb = blast;
    for (Handle<Entity> BossTrigger::*field :
         {&BossTrigger::enemySpawnerOne, &BossTrigger::enemySpawnerTwo, &BossTrigger::enemySpawnerThree,
          &BossTrigger::firePoint, &BossTrigger::bossOneMockUp, &BossTrigger::missionCompleteIMG,
          &BossTrigger::bossTransition, &BossTrigger::clouds, &BossTrigger::bossBG})
        trigger.*field = child(layout, "unused");
    Entity& boss = world.createEntity("boss");
    boss.setTag("BossOne");
    BossOneHealth& bossHealth = boss.add<BossOneHealth>();
    bossHealth.maxHealth = 1.0f;
    trigger.boss = boss;
    boss.setActive(false);

    Entity& canvas = world.createEntity("canvas");
    const Frame frame = missionFrame(world, canvas, s, bossHealth,
                                     {"TRAINING", "Fly through the stations and follow the panels", 1,
                                      "SceneOneIntro"});
    SceneOneManager& manager = *frame.manager;
    Handle<SceneOneManager> m(manager);
    // The mission manager leaves the control choice to training: the director opens it for a first flight.
    manager.chooseControlIMG->setActive(false);
    World* w = &world;

    // The director, then the field it watches.
    Entity& directorEntity = world.createEntity("tutorialScript");
    TutorialScript& director = directorEntity.add<TutorialScript>();
    Handle<TutorialScript> d(director);

    Entity& background = world.createEntity("Background");
    background.setTag("Background");
    BGScroll& bgScroll = background.add<BGScroll>();
    bgScroll.scrollSpeed = 1.0f;
    const std::array<vec4, 3> ground{{{0.14f, 0.3f, 0.2f, 1}, {0.16f, 0.33f, 0.19f, 1}, {0.13f, 0.28f, 0.22f, 1}}};
    for (int i = 0; i < 9; ++i) {
        Entity& tile = child(background, "fieldTile" + std::to_string(i), {0, -4.8f + 9.6f * float(i), 0});
        look(tile, Visual::Shape::Box, ground[std::size_t(i % 3)], {6.2f, 9.7f}, -100);
        for (int k = 0; k < 3; ++k) {
            const float x = -2.0f + 2.0f * float((k + i) % 3);
            Entity& patch = child(tile, "patch" + std::to_string(k), {x, -3.0f + 3.0f * float(k), 0});
            look(patch, Visual::Shape::Box, ground[std::size_t((i + k + 1) % 3)] * vec4(1.2f, 1.2f, 1.1f, 1.0f),
                 {1.2f, 1.5f}, -99);
        }
    }
    // The stations' markers on the field: a line across where each one stops the flight.
    auto station = [&](const std::string& name, float y) -> Entity& {
        Entity& zone = child(background, name, {0, y, 0});
        zone.add<BoxCollider2D>(vec2(12.0f, 0.4f), true);
        Entity& line = child(zone, "marker");
        look(line, Visual::Shape::Box, {1.0f, 1.0f, 1.0f, 0.25f}, {6.2f, 0.08f}, -90);
        return zone;
    };
    Entity& firstZone = station("baloonTriggerZone", 4.0f);
    BaloonTrigger& baloonTrigger = firstZone.add<BaloonTrigger>();
    baloonTrigger.bgScroll = bgScroll;
    Handle<BaloonTrigger> firstStation(baloonTrigger);
    // Reached after the second group has gone past the ship.
    station("zeppelinZone", 34.0f).add<ZeppelinScript>();

    Entity& spawnPoint = world.createEntity("baloonSpawnPoint");
    spawnPoint.transform.setPosition({0, 6.5f, 0});

    // The first group is to be flown past: balloons either side of the ship's lane, and the
    // balloon-end station above them, which takes the group away.
    TemplateRef groupOne = makeTemplate("baloonHolder", [burst](Entity& group) {
        group.add<BGScroll>().scrollSpeed = 1.0f;
        for (int row = 0; row < 3; ++row)
            for (float side : {-1.0f, 1.0f})
                balloon(group, {side * (1.7f + 0.2f * float(row % 2)), 2.0f * float(row), 0}, burst);
        Entity& endZone = child(group, "baloonEndZone", {0, 6.0f, 0});
        endZone.add<BoxCollider2D>(vec2(12.0f, 0.4f), true);
        endZone.add<BaloonEndTrigger>().baloonHolder = group;
        Entity& line = child(endZone, "marker");
        look(line, Visual::Shape::Box, {1.0f, 0.9f, 0.3f, 0.3f}, {6.2f, 0.08f}, -90);
    });
    // The second group sits in the ship's lane: the bomb clears it.
    TemplateRef groupTwo = makeTemplate("baloonHolderTwo", [burst](Entity& group) {
        group.add<BGScroll>().scrollSpeed = 1.0f;
        balloon(group, {0, 0, 0}, burst);
        balloon(group, {-0.6f, 0.9f, 0}, burst);
        balloon(group, {0.6f, 0.9f, 0}, burst);
    });

    // The zeppelin waits above the screen until its station releases it onto its route.
    Entity& zeppelin = world.createEntity("zeppelin");
    zeppelin.setTag("Enemy");
    zeppelin.transform.setPosition({-2.26f, 7.2f, 0});
    zeppelin.add<CircleCollider2D>(0.65f, true);
    EnemyHealth& zeppelinHealth = zeppelin.add<EnemyHealth>();
    zeppelinHealth.health = 20;
    zeppelinHealth.impactParticle = fx->bigExplosion;
    BigHelivcopterMovement& zeppelinMovement = zeppelin.add<BigHelivcopterMovement>();
    zeppelinMovement._MovementSpeed = 1.5f;
    look(zeppelin, Visual::Shape::Circle, {0.7f, 0.7f, 0.75f, 1}, {1.8f, 0.8f}, 9);
    Entity& gondola = child(zeppelin, "gondola", {0, -0.4f, 0});
    look(gondola, Visual::Shape::Box, {0.35f, 0.3f, 0.3f, 1}, {0.5f, 0.2f}, 10);

    // ---- the training's panels, over the mission's own
    Entity& upitnikIMG = panel(canvas, "upitnikIMG", "FIRST FLIGHT?");
    label(upitnikIMG, "upitnikText", at(540, 1120, 960, 260),
          "Pick a control scheme, then press start.\nFly into each station and read its panel.", 40);
    button(upitnikIMG, "upitnikBTN", at(540, 420, 420, 120), "GOT IT", [d] { d->UgasitiUpitnikIMG(); });

    Entity& baloonTrigeredIMG = panel(canvas, "baloonTrigeredIMG", "BALLOONS AHEAD", {0, 0, 0, 0.35f});
    label(baloonTrigeredIMG, "baloonTrigeredText", at(540, 1120, 960, 160),
          "Your gun is off. Fly between the balloons:\ntouching one ends the flight.", 40);
    button(baloonTrigeredIMG, "baloonContinueBTN", at(540, 900, 420, 130), "GO", [firstStation, d] {
        firstStation->ContinueScroll();
        d->BaloonsTriger();
    });
    baloonTrigger.baloonTrigeredIMG = baloonTrigeredIMG;

    SpriteAnimator* hitAnim = nullptr;
    SpriteAnimator* endAnim = nullptr;
    SpriteAnimator* zeppelinAnim = nullptr;
    SpriteAnimator* endOfTrainingAnim = nullptr;
    Entity& hitContent = animatedPanel(canvas, "baloonHitIMG", "BaloonHitIMG", "BALLOON HIT",
                                       "The flight is over. Try again?", hitAnim);
    button(hitContent, "baloonHitRetryBTN", at(540, 900, 420, 130), "RETRY", [m, w] {
        m->RetryLevel();
        w->loadSceneAsync(w->activeSceneName());
    });
    button(hitContent, "baloonHitMenuBTN", at(540, 740, 420, 110), "MAIN MENU", [m] { m->MainMenu(); });
    Entity& endContent = animatedPanel(canvas, "baloonEndIMG", "BalloonEndIMG", "WELL FLOWN",
                                       "More balloons in your lane now.\nDrop a bomb: B or the orange button.",
                                       endAnim);
    button(endContent, "baloonEndBTN", at(540, 900, 420, 130), "GO", [d] { d->BaloonsSecondWave(); });
    Entity& zeppelinContent = animatedPanel(canvas, "zeppelinIMG", "Zeppellin", "ZEPPELIN",
                                            "Your gun is live: it fires on its own.\nLine up and shoot it down.",
                                            zeppelinAnim);
    button(zeppelinContent, "zeppelinBTN", at(540, 900, 420, 130), "ATTACK", [d] { d->ActivateZeppelin(); });
    Entity& tutorialEndContent = animatedPanel(canvas, "tutorialEndIMG", nullptr, "TRAINING COMPLETE",
                                               "", endOfTrainingAnim);
    Entity& tutorialEndText = child(tutorialEndContent, "tutorialEndText");
    label(tutorialEndText, "tutorialEndTextLine", at(540, 1090, 900, 160), "You are ready for zone One.", 44);
    button(tutorialEndContent, "tutorialEndBTN", at(540, 900, 420, 130), "CONTINUE", [d] { d->TrainingEnded(); });

    director.chooseControlIMG = manager.chooseControlIMG;
    director.bgScroll = bgScroll;
    director.background = background;
    director.baloonTrigeredIMG = baloonTrigeredIMG;
    director.baloonHolder = groupOne;
    director.baloonHitIMG = *hitContent.parent();
    director.baloonEndIMG = *endContent.parent();
    director.baloonHolderTwo = groupTwo;
    director.zeppelinIMG = *zeppelinContent.parent();
    director.baloonSpawnPoint = spawnPoint;
    director.anim = *hitAnim;
    director.animEnd = *endAnim;
    director.animThree = *zeppelinAnim;
    director.zeppelinMovement = zeppelinMovement;
    director.zeppelin = zeppelin;
    director.tutorialEndIMG = *tutorialEndContent.parent();
    director.animFour = *endOfTrainingAnim;
    director.bossDefeatIMG = manager.bossDefeatIMG;
    director.bombButton = *frame.bombButton;
    director.tutorialEndText = tutorialEndText;
    director.upitnikIMG = upitnikIMG;
}

}  // namespace

void registerScenes(World& world) {
    world.registerScene("Menu", [](World& w) { buildMenu(w); });
    world.registerScene(names::zoneSelectScene, [](World& w) { buildZoneSelect(w); });
    world.registerScene("SceneOneIntro", [](World& w) {
        buildIntro(w, "ZONE ONE",
                   "Enemy armour is massing on the farmland.\n"
                   "Gunships hold the coast, and something big waits at sea.\n\n"
                   "Clear the ground, reach the coast, bring it down.",
                   "SceneOne");
    });
    world.registerScene("SceneZeroIntro", [](World& w) {
        buildIntro(w, "TRAINING",
                   "A short flight over home ground.\n"
                   "Learn to steer past balloons, to bomb them,\n"
                   "and to bring down a zeppelin with your gun.",
                   "SceneZero", trainingSkip);
    });
    const std::array<std::pair<const char*, const char*>, 6> later{{{"SceneTwoIntro", "ZONE TWO"},
                                                                     {"SceneThreeIntro", "ZONE THREE"},
                                                                     {"SceneFourIntro", "ZONE FOUR"},
                                                                     {"SceneFiveIntro", "ZONE FIVE"},
                                                                     {"SceneSixIntro", "ZONE SIX"},
                                                                     {"SceneEightIntro", "ZONE EIGHT"}}};
    for (const auto& [scene, title] : later) {
        const std::string t = title;
        world.registerScene(scene, [t](World& w) { buildComingSoon(w, t); });
    }
    world.registerScene("SceneOne", [](World& w) { buildSceneOne(w); });
    world.registerScene("SceneZero", [](World& w) { buildSceneZero(w); });
}

}  // namespace iw
