/*
 * Builds two screens: the briefing before a mission, and a placeholder for a zone that can't be
 * flown. buildIntro puts the briefing text on a panel, gives it to one of two typewriters and
 * wires LAUNCH to the scene change that goes with the same choice of parts. Both screens share
 * backToZoneSelect for the way back. Buttons act through handles captured by value, because the
 * builders' locals are gone by the time a press comes.
 */
#include "content/front_end/front_end_scenes.h"

#include <functional>
#include <string>

#include "content/kit/front_end.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/limit_fps.h"
#include "game/mission/load_scene.h"
#include "game/mission/now_scene_manager.h"
#include "game/mission/pre_scene_manager.h"
#include "game/mission/typewriter_ui.h"
#include "game/mission/typewriter_ui_v2.h"

namespace iw::content {

using namespace kit;

namespace {

// BACK to zone select behind the loading cover; Esc presses it too.
void backToZoneSelect(World& world, Entity& canvas, Entity& parent, const std::string& name, RectPlacement r) {
    // The way back gets an entity and a LoadScene of its own. On the intro's manager entity a
    // LoadScene may already be aimed at the mission, and the two destinations must not overwrite
    // each other.
    Entity& backEntity = world.createEntity("backToZones");
    LoadScene& back = backEntity.add<LoadScene>();
    back.sceneName = names::zoneSelectScene;
    back.transitionIMG = cover(canvas);
    Handle<LoadScene> go(back);
    asBack(button(parent, name, r, "BACK", [go] { go->SceneToLoad(); }, {1, 1, 1, 0.25f}));
}

}  // namespace

void buildIntro(World& world, const std::string& title, const std::string& briefing, const std::string& mission,
                IntroParts parts) {
    Entity& canvas = frontEndCanvas(world, {"Typewriter", "Button"});
    canvas.add<LimitFPS>();
    Entity& brief = panel(canvas, "preSceneImage", title);
    Entity& textEntity = child(brief, "briefing");
    Text& text = textEntity.add<Text>();
    text.rect = at(540, 1000, 940, 420);
    text.text = briefing;
    text.fontSize = 44;
    // Both typewriters type at the same pace behind the same cursor.
    auto pace = [](auto& typist) -> auto& {
        typist.delayBeforeStart = 0.4f;
        typist.timeBtwChars = 0.03f;
        typist.leadingChar = "_";
        // Returned by reference so that the newer typewriter's branch goes on setting the
        // component itself, not a copy.
        return typist;
    };
    if (parts == IntroParts::earlier) {
        // Types the plain widget on its own entity, from just before its first tick.
        pace(textEntity.add<typewriterUI>());
    } else {
        // This typewriter has to be given its text widget and told to start; the earlier one is
        // set up with neither.
        typewriterUI_v2& typist = pace(textEntity.add<typewriterUI_v2>());
        typist.text = text;
        typist.startOnEnable = true;
    }
    Entity& managerEntity = world.createEntity("preSceneManager");
    managerEntity.add<PreSceneManager>().preSceneImage = brief;
    // Each branch fills this in, so the LAUNCH button below is built once for both kinds of parts.
    std::function<void()> launch;
    if (parts == IntroParts::earlier) {
        NowSceneManager& next = managerEntity.add<NowSceneManager>();
        next.sceneName = mission;
        Handle<NowSceneManager> go(next);
        launch = [go] { go->ChangeScene(); };
    } else {
        LoadScene& next = managerEntity.add<LoadScene>();
        next.sceneName = mission;
        // This cover belongs to the launch alone. backToZoneSelect makes a second one, so a
        // current intro has two covers and an earlier one has just the cover for going back.
        next.transitionIMG = cover(canvas);
        Handle<LoadScene> go(next);
        launch = [go] { go->SceneToLoad(); };
    }
    button(brief, names::briefingContinueButton, at(540, 560, 520, 150), "LAUNCH", launch,
           {0.15f, 0.65f, 0.3f, 1});
    backToZoneSelect(world, canvas, brief, names::briefingBackButton, at(540, 380, 420, 120));
}

// A zone not built yet: says so and goes back to zone select.
void buildComingSoon(World& world, const std::string& title) {
    Entity& canvas = frontEndCanvas(world, {"Button"});
    Entity& note = panel(canvas, "comingSoonIMG", title);
    label(note, "comingSoonText", at(540, 1120, 940, 100), "Coming soon", 64, {1.0f, 0.9f, 0.3f, 1});
    backToZoneSelect(world, canvas, note, names::comingSoonBackButton, at(540, 860, 520, 150));
}

}  // namespace iw::content
