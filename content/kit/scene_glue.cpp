/*
 * Scene components that copy some state into what is drawn, or run a callback, at a set point of
 * the frame. Effect and LeaveScreen end by destroying their own entity, while ShowWithAnimator and
 * AdCurtain poll a condition and switch another entity on or off. CanvasFollow and LightShade work
 * in lateTick, after the frame ticks, so they pick up that frame's changes.
 */
#include "content/kit/scene_glue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/visual.h"
#include "engine/ui/widget.h"
#include "game/frontend/queued_ad_service.h"

namespace iw {

void Effect::onCreate() {
    if (Visual* v = get<Visual>()) {
        startSize = v->size;
        startAlpha = v->color.w;
    }
    destroy(entity(), lifetime);
}

void Effect::frameTick() {
    age += deltaTime();
    // The 1e-3 floor keeps a zero lifetime from dividing by zero. Halfway through, growth 1.5
    // draws 1.25 times the first size at half the first alpha.
    const float u = std::clamp(age / std::max(lifetime, 1e-3f), 0.0f, 1.0f);
    if (Visual* v = get<Visual>()) {
        v->size = startSize * (1.0f + (growth - 1.0f) * u);
        v->color.w = startAlpha * (1.0f - u);
    }
}

void CallWhenShown::onEnable() { start(later()); }

Sequence CallWhenShown::later() {
    co_await wait(delay);
    if (action) action();
}

void CallOnShowAndHide::onEnable() {
    if (shown) shown();
}

void CallOnShowAndHide::onDisable() {
    if (hidden && !entity().destroyPending()) hidden();
}

void CanvasFollow::lateTick() {
    Camera* camera = Camera::main(world());
    if (!camera || !widget) return;
    const glm::vec3 v = camera->worldToViewport(transform().position());
    widget->rect.anchor = glm::vec2(v);
}

void LeaveScreen::frameTick() {
    const glm::vec3 p = transform().position();
    if (std::abs(p.x) > halfWidth || p.y > top || p.y < bottom) destroy(entity());
}

void LightShade::lateTick() {
    Visual* v = get<Visual>();
    if (!v || !light) return;
    // Intensity 1 or more gives no shade; 0.5 with darkest 0.55 gives alpha 0.275.
    v->color.w = std::clamp((1.0f - light->intensity) * darkest, 0.0f, 1.0f);
}

void ShowWithAnimator::onCreate() { apply(); }

void ShowWithAnimator::frameTick() { apply(); }

void ShowWithAnimator::apply() {
    const bool on = animator->enabled();
    // Acts on a change only, so setActive is not repeated every frame.
    if (content->activeSelf() != on) content->setActive(on);
}

void AdCurtain::onCreate() { curtain->setActive(false); }

void AdCurtain::frameTick() {
    // Another kind of ad service, or none, makes the cast null and keeps the curtain off.
    auto* ads = dynamic_cast<QueuedAdService*>(AdService::of(world()));
    const bool showing = ads && ads->showing();
    if (curtain->activeSelf() != showing) curtain->setActive(showing);
}

}  // namespace iw
