#include "platform/sprite_animations.h"

#include <cmath>

#include "engine/core/entity.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/visual.h"
#include "game/player/barrel_rool.h"

namespace iw {
namespace {

std::vector<std::string> shipRoll(bool reversed) {
    std::vector<std::string> frames;
    for (int i = 1; i <= 6; ++i) frames.push_back("ship-roll_" + std::to_string(reversed ? 7 - i : i));
    return frames;
}

// The model turned further than this about its up axis shows a bank frame (the movers bank 35
// degrees; a turn just begun or easing back stays on the level sprite).
constexpr float kBankShown = 0.2f;   // sine of about 12 degrees

}  // namespace

const std::vector<SpriteAnimation>& spriteAnimations() {
    // The roll's six frames take as long as the roll itself; a left roll turns the other way.
    static const float rollRate = 6.0f / BarrelRool::kRollSeconds;
    static const std::vector<SpriteAnimation> table{
        {"ship", "BRRight", shipRoll(false), rollRate},
        {"ship", "BRLeft", shipRoll(true), rollRate},
        {"ship", std::string(kBankLeft), {"ship-bank_left"}, 1.0f},
        {"ship", std::string(kBankRight), {"ship-bank_right"}, 1.0f},
    };
    return table;
}

SpriteAnimationPlayer::SpriteAnimationPlayer(const std::vector<SpriteAnimation>& table) : table(table) {}

const SpriteAnimation* SpriteAnimationPlayer::stateAnimation(const Visual& visual) const {
    // Turned about its up axis by +a, the model's right axis tips to -z: that is its left bank.
    const float tip = visual.entity().transform.right().z;
    if (std::abs(tip) < kBankShown) return nullptr;
    const std::string_view state = tip < 0.0f ? kBankLeft : kBankRight;
    for (const SpriteAnimation& a : table)
        if (a.sprite == visual.sprite && a.cue == state) return &a;
    return nullptr;
}

const std::string& SpriteAnimationPlayer::frameFor(const Visual& visual, double now) {
    bool listed = false;
    for (const SpriteAnimation& a : table) listed = listed || a.sprite == visual.sprite;
    if (!listed) return visual.sprite;

    SpriteAnimator* animator = nullptr;
    for (const Entity* e = &visual.entity(); e && !animator; e = e->parent()) animator = e->get<SpriteAnimator>();
    if (animator) {
        auto [it, fresh] = playing.try_emplace({animator->entity().serial(), visual.sprite});
        Playing& p = it->second;
        p.touched = true;
        const auto& fired = animator->triggers();
        if (fresh) p.seen = fired.size();   // triggers from before it was first drawn are history
        if (fired.size() < p.seen) p.seen = 0;   // cleared since
        // A trigger received while the controller was switched off plays once it is live.
        if (animator->isLive() && fired.size() > p.seen) {
            for (std::size_t i = p.seen; i < fired.size(); ++i)
                for (const SpriteAnimation& a : table)
                    if (a.sprite == visual.sprite && a.cue == fired[i].name) {
                        p.animation = &a;
                        p.start = now;
                    }
            p.seen = fired.size();
        }
        if (p.animation) {
            const double at = (now - p.start) * double(p.animation->framesPerSecond);
            if (at >= 0.0 && at < double(p.animation->frames.size())) return p.animation->frames[std::size_t(at)];
            p.animation = nullptr;
        }
    }
    if (const SpriteAnimation* state = stateAnimation(visual)) return state->frames.front();
    return visual.sprite;
}

void SpriteAnimationPlayer::endFrame() {
    for (auto it = playing.begin(); it != playing.end();) {
        if (!it->second.touched)
            it = playing.erase(it);
        else {
            it->second.touched = false;
            ++it;
        }
    }
}

}  // namespace iw
