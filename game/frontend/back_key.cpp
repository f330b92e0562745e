#include "game/frontend/back_key.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/frontend/back_button.h"
#include "game/mission/scene_one_manager.h"
#include "game/services/key_bindings.h"

namespace iw {

namespace {

// The topmost back button on screen: drawn (no panel's backdrop over it) and able to act.
Button* shownBackButton(World& world) {
    const std::vector<Widget*> shown = widgetsToDraw(world);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        auto* button = dynamic_cast<Button*>(*it);
        if (!button || !button->isLive() || !button->interactable) continue;
        const BackButton* mark = button->entity().get<BackButton>();
        if (mark && mark->enabled()) return button;
    }
    return nullptr;
}

}  // namespace

bool pressBack(World& world) {
    if (Button* back = shownBackButton(world)) return back->click();
    return PauseIfRunning(world);
}

void BackKey::onCreate() { pauseKey = KeyBindings::load(world().store()).pause; }

void BackKey::frameTick() {
    const Input& input = world().input();
    if (input.keyDown(kBackKey)) {
        pressBack(world());
        return;
    }
    if (pauseKey == kBackKey || !input.keyDown(pauseKey)) return;
    // The pause key only pauses and resumes: on the pause panel it is RESUME, elsewhere it pauses.
    auto* manager = world().findObject<SceneOneManager>();
    if (!manager) return;
    if (manager->pauseIMG && manager->pauseIMG->activeInHierarchy())
        pressBack(world());
    else
        PauseIfRunning(world());
}

}  // namespace iw
