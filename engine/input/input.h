#pragma once
// Keys, the primary pointer and the gamepads as the frame sampled them, fed by the front end or by
// a script.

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

// A gamepad's buttons by where they sit (A the bottom face button, B the right one).
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove,
                      PadAdded, PadRemoved, PadButtonDown, PadButtonUp, PadStick };
    Type type;
    Key key = Key::Space;
    glm::vec2 screen{0.0f};   // pixels, origin bottom left
    // Gamepad events: which pad (the front end's id for it), the button, the left stick (-1..1 on
    // each axis, y up).
    int pad = 0;
    PadButton button = PadButton::A;
    glm::vec2 stick{0.0f};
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
    void padAdded(int pad) { push(padEvent(InputEvent::Type::PadAdded, pad)); }
    void padRemoved(int pad) { push(padEvent(InputEvent::Type::PadRemoved, pad)); }
    void padPress(int pad, PadButton b) { push(padEvent(InputEvent::Type::PadButtonDown, pad, b)); }
    void padRelease(int pad, PadButton b) { push(padEvent(InputEvent::Type::PadButtonUp, pad, b)); }
    void padStick(int pad, glm::vec2 at) { push(padEvent(InputEvent::Type::PadStick, pad, PadButton::A, at)); }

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

    // Any pad drives: a button is held while some pad holds it, and a removed pad lets go of all
    // of its buttons (a pad pulled out mid-press leaves nothing stuck).
    bool padButton(PadButton b) const { return padHeld[index(b)]; }
    bool padButtonDown(PadButton b) const { return padDown[index(b)]; }
    bool padButtonUp(PadButton b) const { return padUp[index(b)]; }
    int padCount() const { return int(pads.size()); }
    // The left stick pushed furthest among the pads, past a round dead zone and rescaled to reach
    // 1 at full push (so a resting stick that drifts a little reads 0).
    glm::vec2 stick() const;
    // Where the pads steer: the d-pad while one is held (diagonals at length 1), else the stick.
    glm::vec2 padDirection() const;
    static constexpr float kStickDeadZone = 0.25f;

private:
    struct Pad {
        int id = 0;
        std::array<bool, std::size_t(PadButton::Count)> held{};
        glm::vec2 stick{0.0f};
    };
    static InputEvent padEvent(InputEvent::Type type, int pad, PadButton b = PadButton::A, glm::vec2 at = {}) {
        InputEvent e{type};
        e.pad = pad;
        e.button = b;
        e.stick = at;
        return e;
    }
    Pad& pad(int id);
    void setPadButton(Pad& p, PadButton b, bool on);
    void removePad(int id);

    static std::size_t index(Key k) { return std::size_t(k); }
    static std::size_t index(PadButton b) { return std::size_t(b); }
    static constexpr std::size_t kKeys = std::size_t(Key::Count);
    static constexpr std::size_t kPadButtons = std::size_t(PadButton::Count);

    std::vector<InputEvent> queued;
    std::array<bool, kKeys> held{}, down{}, up{};
    bool pointerIsHeld = false, pointerDownNow = false, pointerUpNow = false;
    glm::vec2 pointerAt{0.0f};
    std::vector<Pad> pads;
    std::array<bool, kPadButtons> padHeld{}, padDown{}, padUp{};
};

}  // namespace iw
