#pragma once
// Which frame of a sprite the window draws: a small table from a base sprite and a cue (a trigger
// its SpriteAnimator receives, or a state read off the pose) to the frame ids it plays and how fast.
// A trigger plays its frames once from the moment it fires, in game time (a pause holds it); a
// state shows its frames for as long as it lasts. A playing trigger wins over a state.

#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

namespace iw {

class Visual;
class SpriteAnimator;

struct SpriteAnimation {
    std::string sprite;               // the base sprite id
    std::string cue;                  // a trigger name, or one of the states below
    std::vector<std::string> frames;  // frame ids, in order
    float framesPerSecond = 12.0f;
};

// States read off the pose: the sprite's model turned about its up axis (the ship's banking).
inline constexpr std::string_view kBankLeft = "bank_left";
inline constexpr std::string_view kBankRight = "bank_right";

// The game's table.
const std::vector<SpriteAnimation>& spriteAnimations();

class SpriteAnimationPlayer {
public:
    explicit SpriteAnimationPlayer(const std::vector<SpriteAnimation>& table = spriteAnimations());

    // The id to draw for the Visual's sprite at game time `now`: a frame while a cue plays, else
    // the sprite itself. Its SpriteAnimator is on its entity or the nearest ancestor with one.
    const std::string& frameFor(const Visual& visual, double now);
    // Forgets the animators not seen since the last call (removed entities); once per frame.
    void endFrame();

private:
    struct Playing {
        std::size_t seen = 0;                 // triggers of the animator already looked at
        const SpriteAnimation* animation = nullptr;
        double start = 0.0;
        bool touched = true;
    };
    const SpriteAnimation* stateAnimation(const Visual& visual) const;

    const std::vector<SpriteAnimation>& table;
    // By the animator's entity serial and the base sprite (an animator may drive several sprites).
    std::map<std::pair<unsigned long long, std::string>, Playing, std::less<>> playing;
};

}  // namespace iw
