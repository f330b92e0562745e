#include "content/kit/effects.h"

#include <string>

#include "content/kit/scene_glue.h"
#include "content/kit/widgets.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/visual.h"
#include "game/player/bomb.h"
#include "game/player/bomb_damage.h"
#include "game/presentation/camera_shake.h"

namespace iw::kit {

using glm::vec2;
using glm::vec4;

TemplateRef effect(const std::string& name, vec4 color, float size, float lifetime, float growth, int layer) {
    return makeTemplate(name, [=](Entity& root) {
        look(root, Visual::Shape::Circle, color, vec2(size), layer);
        Effect& fx = root.add<Effect>();
        fx.lifetime = lifetime;
        fx.growth = growth;
    });
}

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

}  // namespace iw::kit
