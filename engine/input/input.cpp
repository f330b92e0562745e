#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace iw {

namespace {

// In the enum's order.
constexpr std::array<std::string_view, std::size_t(Key::Count)> kKeyNames{
    "A", "B", "D", "S", "W", "Space", "Escape", "Return", "Left", "Right", "Up", "Down", "F11",
    "C", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "T", "U", "V", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Tab", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
};

}  // namespace

std::string keyName(Key k) {
    const std::size_t i = std::size_t(k);
    return i < kKeyNames.size() ? std::string(kKeyNames[i]) : std::string();
}

std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return std::nullopt;
}

void Input::sample() {
    down.fill(false);
    up.fill(false);
    pointerDownNow = pointerUpNow = false;
    padDown.fill(false);
    padUp.fill(false);
    for (const InputEvent& e : queued) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                if (!held[index(e.key)]) down[index(e.key)] = true;
                held[index(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (held[index(e.key)]) up[index(e.key)] = true;
                held[index(e.key)] = false;
                break;
            case InputEvent::Type::PointerDown:
                if (!pointerIsHeld) pointerDownNow = true;
                pointerIsHeld = true;
                pointerAt = e.screen;
                break;
            case InputEvent::Type::PointerUp:
                if (pointerIsHeld) pointerUpNow = true;
                pointerIsHeld = false;
                pointerAt = e.screen;
                break;
            case InputEvent::Type::PointerMove: pointerAt = e.screen; break;
            case InputEvent::Type::PadAdded: pad(e.pad); break;
            case InputEvent::Type::PadRemoved: removePad(e.pad); break;
            case InputEvent::Type::PadButtonDown:
                if (e.button != PadButton::Count) setPadButton(pad(e.pad), e.button, true);
                break;
            case InputEvent::Type::PadButtonUp:
                if (e.button != PadButton::Count) setPadButton(pad(e.pad), e.button, false);
                break;
            case InputEvent::Type::PadStick: pad(e.pad).stick = glm::clamp(e.stick, -1.0f, 1.0f); break;
        }
    }
    queued.clear();
}

void Input::clear() {
    queued.clear();
    held.fill(false);
    down.fill(false);
    up.fill(false);
    pointerIsHeld = pointerDownNow = pointerUpNow = false;
    // The pads stay plugged in; what they held is forgotten like the keys.
    for (Pad& p : pads) {
        p.held.fill(false);
        p.stick = glm::vec2(0.0f);
    }
    padHeld.fill(false);
    padDown.fill(false);
    padUp.fill(false);
}

Input::Pad& Input::pad(int id) {
    for (Pad& p : pads)
        if (p.id == id) return p;
    // A pad first heard of by its buttons counts as plugged in.
    pads.push_back(Pad{id, {}, glm::vec2(0.0f)});
    return pads.back();
}

void Input::setPadButton(Pad& p, PadButton b, bool on) {
    p.held[index(b)] = on;
    const bool any = std::any_of(pads.begin(), pads.end(), [&](const Pad& q) { return q.held[index(b)]; });
    if (any && !padHeld[index(b)]) padDown[index(b)] = true;
    if (!any && padHeld[index(b)]) padUp[index(b)] = true;
    padHeld[index(b)] = any;
}

void Input::removePad(int id) {
    const auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads.end()) return;
    for (std::size_t b = 0; b < kPadButtons; ++b) setPadButton(*it, PadButton(b), false);
    pads.erase(it);
}

glm::vec2 Input::stick() const {
    glm::vec2 best(0.0f);
    for (const Pad& p : pads) {
        const float length = glm::length(p.stick);
        if (!(length > kStickDeadZone)) continue;
        const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
        if (scaled > glm::length(best)) best = p.stick / length * scaled;
    }
    return best;
}

glm::vec2 Input::padDirection() const {
    const glm::vec2 dpad(float(padButton(PadButton::DpadRight)) - float(padButton(PadButton::DpadLeft)),
                         float(padButton(PadButton::DpadUp)) - float(padButton(PadButton::DpadDown)));
    if (dpad != glm::vec2(0.0f)) return glm::normalize(dpad);
    return stick();
}

}  // namespace iw
