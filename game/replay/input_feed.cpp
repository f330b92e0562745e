#include "game/replay/input_feed.h"

#include <algorithm>
#include <memory>

#include "engine/ui/input_field.h"
#include "engine/ui/ui_pointer.h"
#include "game/mission/scene_one_manager.h"

namespace iw {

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
        std::size_t n = std::min(replay_caps::kTextBytes, characters.size() - at);
        // Never split a UTF-8 character.
        while (at + n < characters.size() && n > 0 && (std::uint8_t(characters[at + n]) & 0xC0) == 0x80) --n;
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
    if (pausePanel && pausePanel->activeInHierarchy()) return;
    feed(change(ReplayEventType::PauseToggle));
}

void InputFeed::stick(glm::vec2 d) {
    d = glm::clamp(d, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (live) feed(change(ReplayEventType::Stick, 0, d));
}

void InputFeed::apply(const ReplayEvent& event) { feed(event); }

void InputFeed::feed(const ReplayEvent& e) {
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
        case ReplayEventType::Stick: stickAt = p; break;
    }
}

}  // namespace iw
