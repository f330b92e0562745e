/*
 * Turns live input into ReplayEvents and passes them, like recorded ones, through feed(), which
 * tells the listener first and then acts on the game. The live methods do nothing while live is
 * false, and build their events with change(); apply() skips that test and hands its event
 * straight to feed(). From there keys and pads go to the world's Input, pointer events to
 * UiPointer, text to the input field and the pause toggle to the mission manager.
 */
#include "game/replay/input_feed.h"

#include <algorithm>
#include <memory>

#include "engine/ui/input_field.h"
#include "engine/ui/ui_pointer.h"
#include "game/mission/scene_one_manager.h"

namespace iw {

// Created on first use and handed to the world to own; later calls find that same object.
InputFeed& InputFeed::of(World& world) {
    if (auto* feed = world.service<InputFeed>()) return *feed;
    return world.provide(std::make_unique<InputFeed>(world));
}

namespace {

ReplayEvent change(ReplayEventType type, std::uint8_t key = 0, glm::vec2 at = glm::vec2(0.0f)) {
    // Within what a replay holds, so that what was played is what plays again.
    at = glm::clamp(at, glm::vec2(-replay_caps::kPointerReach), glm::vec2(replay_caps::kPointerReach));
    ReplayEvent e;
    e.type = type;
    e.key = key;
    e.x = at.x;
    e.y = at.y;
    return e;
}

}  // namespace

void InputFeed::keyDown(Key k) {
    if (live) feed(change(ReplayEventType::KeyDown, std::uint8_t(k)));
}

void InputFeed::keyUp(Key k) {
    if (live) feed(change(ReplayEventType::KeyUp, std::uint8_t(k)));
}

void InputFeed::press(glm::vec2 p) {
    if (live) feed(change(ReplayEventType::PointerPress, 0, p));
}

void InputFeed::move(glm::vec2 p) {
    if (live) feed(change(ReplayEventType::PointerMove, 0, p));
}

void InputFeed::release(glm::vec2 p) {
    if (live) feed(change(ReplayEventType::PointerRelease, 0, p));
}

void InputFeed::tap(glm::vec2 p) {
    press(p);
    release(p);
}

void InputFeed::type(const std::string& characters) {
    if (!live || characters.empty()) return;
    // Long pastes arrive as several changes, each within what a replay holds.
    for (std::size_t at = 0; at < characters.size();) {
        // The cut moves back while the next piece would begin with a continuation byte (10xxxxxx).
        // If a three-byte character starts one byte before the limit, n drops by 1 and the whole
        // character goes into the next event.
        std::size_t n = std::min(replay_caps::kTextBytes, characters.size() - at);
        // Never split a UTF-8 character.
        while (at + n < characters.size() && n > 0 && (std::uint8_t(characters[at + n]) & 0xC0) == 0x80) --n;
        // A piece made up only of continuation bytes brings n down to 0; it is then cut at the
        // limit anyway, because a step of 0 would loop forever.
        if (n == 0) n = std::min(replay_caps::kTextBytes, characters.size() - at);
        ReplayEvent e = change(ReplayEventType::Text);
        e.text = characters.substr(at, n);
        feed(e);
        at += n;
    }
}

void InputFeed::backspace() {
    if (live) feed(change(ReplayEventType::Backspace));
}

void InputFeed::togglePause() {
    if (live) feed(change(ReplayEventType::PauseToggle));
}

void InputFeed::pauseIfRunning() {
    if (!live) return;
    auto* manager = world.findObject<SceneOneManager>();
    if (!manager || !MissionRunning(world, *manager)) return;
    Entity* pausePanel = manager->pauseIMG.get();
    // An open pause panel means the mission is already paused, and the toggle would resume it.
    if (pausePanel && pausePanel->activeInHierarchy()) return;
    feed(change(ReplayEventType::PauseToggle));
}

void InputFeed::stick(glm::vec2 d) {
    d = glm::clamp(d, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (live) feed(change(ReplayEventType::Stick, 0, d));
}

static_assert(std::size_t(PadButton::Count) == replay_caps::kPadButtons, "a replay holds every pad button");

void InputFeed::pad(const InputEvent& in) {
    if (!live || in.pad < 0 || std::uint32_t(in.pad) >= replay_caps::kPadIds) return;
    // Tested for every kind of change, so a stick or removal event must carry an in-range button
    // too.
    if (in.button >= PadButton::Count) return;
    ReplayPadChange what;
    switch (in.type) {
        case InputEvent::Type::PadAdded: what = ReplayPadChange::Added; break;
        case InputEvent::Type::PadRemoved: what = ReplayPadChange::Removed; break;
        case InputEvent::Type::PadButtonDown: what = ReplayPadChange::ButtonDown; break;
        case InputEvent::Type::PadButtonUp: what = ReplayPadChange::ButtonUp; break;
        case InputEvent::Type::PadStick: what = ReplayPadChange::Stick; break;
        default: return;
    }
    // Values that a change does not use are zeroed, here and for the button below, so leftovers in
    // the caller's event never reach a recording.
    const glm::vec2 at = what == ReplayPadChange::Stick ? glm::clamp(in.stick, glm::vec2(-1.0f), glm::vec2(1.0f))
                                                        : glm::vec2(0.0f);
    // The kind of pad change travels in the event's key field; feed() casts it back to
    // ReplayPadChange.
    ReplayEvent e = change(ReplayEventType::Pad, std::uint8_t(what), at);
    e.pad = std::uint32_t(in.pad);
    e.button = what == ReplayPadChange::ButtonDown || what == ReplayPadChange::ButtonUp ? std::uint8_t(in.button) : 0;
    feed(e);
}

void InputFeed::apply(const ReplayEvent& event) { feed(event); }

void InputFeed::feed(const ReplayEvent& e) {
    // Called before the game acts, so the listener hears an event even when nothing takes it up,
    // such as text with no field on screen.
    if (listener) listener(e);
    Input& input = world.input();
    const glm::vec2 p(e.x, e.y);
    switch (e.type) {
        case ReplayEventType::KeyDown: input.pressKey(Key(e.key)); break;
        case ReplayEventType::KeyUp: input.releaseKey(Key(e.key)); break;
        case ReplayEventType::PointerPress: UiPointer::of(world).press(p); break;
        case ReplayEventType::PointerMove: UiPointer::of(world).move(p); break;
        case ReplayEventType::PointerRelease: UiPointer::of(world).release(p); break;
        case ReplayEventType::Text:
            if (auto* field = world.findObject<InputField>()) field->type(e.text);
            break;
        case ReplayEventType::Backspace:
            if (auto* field = world.findObject<InputField>()) field->backspace();
            break;
        // The event does not say whether to pause or resume: the panel's state at this moment
        // decides, so a replay has to feed it at the same point as the recording did.
        case ReplayEventType::PauseToggle: {
            auto* manager = world.findObject<SceneOneManager>();
            if (!manager) break;
            Entity* pausePanel = manager->pauseIMG.get();
            if (pausePanel && pausePanel->activeInHierarchy())
                manager->IsUnPaused();
            else if (MissionRunning(world, *manager))   // not behind the start panel or over an end panel
                manager->IsPaused();
            break;
        }
        // Only kept for stickDeflection(); unlike a pad's stick, it is not passed to Input.
        case ReplayEventType::Stick: stickAt = p; break;
        case ReplayEventType::Pad: {
            const int id = int(e.pad);
            const PadButton b = PadButton(e.button);
            switch (ReplayPadChange(e.key)) {
                case ReplayPadChange::Added: input.padAdded(id); break;
                case ReplayPadChange::Removed: input.padRemoved(id); break;
                case ReplayPadChange::ButtonDown: input.padPress(id, b); break;
                case ReplayPadChange::ButtonUp: input.padRelease(id, b); break;
                case ReplayPadChange::Stick: input.padStick(id, p); break;
            }
            break;
        }
    }
}

}  // namespace iw
