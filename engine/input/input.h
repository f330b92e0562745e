#pragma once
// Keys and the primary pointer as the frame sampled them, fed by the front end or by a script.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace iw {

// New keys go at the end (before Count): recorded input keeps the numbers it was made with.
enum class Key {
    A, B, D, S, W, Space, Escape, Return, Left, Right, Up, Down, F11,
    C, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, T, U, V, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Tab, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Count
};

// A key's name as players read it and as settings store it ("A", "Left", "Escape", "7", "Tab").
std::string keyName(Key k);
// The key of that name; none for a name no key has.
std::optional<Key> keyFromName(std::string_view name);

struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove };
    Type type;
    Key key = Key::Space;
    glm::vec2 screen{0.0f};   // pixels, origin bottom left
};

class Input {
public:
    // Queued by the front end or a script; applied when the next frame samples input.
    void push(const InputEvent& event) { queued.push_back(event); }
    void pressKey(Key k) { push({InputEvent::Type::KeyDown, k, {}}); }
    void releaseKey(Key k) { push({InputEvent::Type::KeyUp, k, {}}); }
    void pointerDown(glm::vec2 screen) { push({InputEvent::Type::PointerDown, Key::Space, screen}); }
    void pointerUp(glm::vec2 screen) { push({InputEvent::Type::PointerUp, Key::Space, screen}); }
    void pointerMove(glm::vec2 screen) { push({InputEvent::Type::PointerMove, Key::Space, screen}); }

    // Phase 2 of the frame.
    void sample();
    void clear();

    bool key(Key k) const { return held[index(k)]; }
    bool keyDown(Key k) const { return down[index(k)]; }
    bool keyUp(Key k) const { return up[index(k)]; }

    bool pointerHeld() const { return pointerIsHeld; }
    bool pointerWentDown() const { return pointerDownNow; }
    bool pointerWentUp() const { return pointerUpNow; }
    glm::vec2 pointerPosition() const { return pointerAt; }

private:
    static std::size_t index(Key k) { return std::size_t(k); }
    static constexpr std::size_t kKeys = std::size_t(Key::Count);

    std::vector<InputEvent> queued;
    std::array<bool, kKeys> held{}, down{}, up{};
    bool pointerIsHeld = false, pointerDownNow = false, pointerUpNow = false;
    glm::vec2 pointerAt{0.0f};
};

}  // namespace iw
