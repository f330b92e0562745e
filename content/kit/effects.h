#pragma once
// Short-lived effects (explosions, sparks, glows), the bomb's blast and camera-shake settings.

#include <string>

#include "engine/core/template.h"
#include "game/presentation/camera_shake.h"

namespace iw::kit {

// A circle that grows and fades, then removes itself.
TemplateRef effect(const std::string& name, glm::vec4 color, float size, float lifetime, float growth, int layer = 30);

// The effects a mission shares. Templates built from it capture it by reference: keep it alive
// (a shared_ptr held by the scene, see `keepAlive`) as long as the scene.
struct Effects {
    TemplateRef explosion = effect("explosion", {1.0f, 0.55f, 0.1f, 0.9f}, 0.8f, 0.5f, 2.2f);
    TemplateRef bigExplosion = effect("bigExplosion", {1.0f, 0.8f, 0.3f, 0.9f}, 2.0f, 0.9f, 2.5f);
    TemplateRef spark = effect("spark", {1.0f, 1.0f, 0.6f, 0.9f}, 0.25f, 0.15f, 1.8f);
    TemplateRef muzzle = effect("muzzle", {1.0f, 0.95f, 0.7f, 0.8f}, 0.2f, 0.08f, 1.5f, 8);
    TemplateRef hit = effect("hitEffect", {1.0f, 0.2f, 0.2f, 0.8f}, 1.0f, 0.35f, 1.8f);
    TemplateRef respawn = effect("respawnEffect", {0.5f, 0.9f, 1.0f, 0.6f}, 1.2f, 0.6f, 0.3f);
    TemplateRef sparkle = effect("sparkle", {1.0f, 1.0f, 1.0f, 0.8f}, 0.5f, 0.3f, 2.0f);
};

// The player's bomb: a widening blast that hurts enemies and bosses.
TemplateRef bombBlast(const Effects& fx);

CameraShake::Properties shake(float strength, float duration, float rotation);

}  // namespace iw::kit
