/*
 * Builds the main menu with its control chooser, leaderboard and options screen. A MenuBTNManager
 * and a LoadScene share one entity; buttons call them through handles, and the builder gives the
 * manager the panels, buttons and marks it works on. Some wiring has to wait: the OPTIONS button
 * gets its action once the options screen exists, and the scene change gets its cover at the very
 * end.
 */
#include "content/front_end/front_end_scenes.h"

#include "content/kit/front_end.h"
#include "content/kit/locked_hint.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "engine/ui/button.h"
#include "engine/render/app_settings.h"
#include "engine/ui/text.h"
#include "game/frontend/leader_board.h"
#include "game/frontend/limit_fps.h"
#include "game/mission/load_scene.h"
#include "game/frontend/menu_btn_manager.h"
#include "game/frontend/options_menu.h"

namespace iw::content {

using namespace kit;

void buildMenu(World& world) {
    Entity& canvas = frontEndCanvas(world, {"MenuTheme", "Button"});
    canvas.add<LimitFPS>();
    label(canvas, "title", at(540, 1400, 1000, 200), "IRONWING", 120, {0.4f, 0.9f, 1.0f, 1});
    label(canvas, "subtitle", at(540, 1250, 1000, 100), "Fly the zones, down the bosses", 48);

    Entity& managerEntity = world.createEntity("menuManager");
    MenuBTNManager& manager = managerEntity.add<MenuBTNManager>();
    Handle<MenuBTNManager> m(manager);
    // Incomplete until the last line of this builder, where transitionIMG is set. That is early
    // enough, since a press can't come before the menu is built.
    LoadScene& toZones = managerEntity.add<LoadScene>();
    toZones.sceneName = names::zoneSelectScene;
    Handle<LoadScene> go(toZones);

    // No action is passed here because the three steps are added one by one below.
    Entity& play = button(canvas, names::menuPlayButton, at(540, 960, 520, 150), "PLAY", nullptr,
                          {0.15f, 0.65f, 0.3f, 1});
    // A new run: the click, the carried score cleared, then on to zone select.
    play.get<Button>()->addClick([m] { m->ButtonSound(); });
    play.get<Button>()->addClick([m] { m->PlayButton(); });
    play.get<Button>()->addClick([go] { go->SceneToLoad(); });
    Entity& controls = button(canvas, "controlsBTN", at(540, 790, 520, 130), "CONTROLS", [m] {
        m->ButtonSound();
        m->ControllButton();
    });
    button(canvas, names::leaderboardButton, at(540, 600, 520, 130), "LEADERBOARD", [m] {
        m->ButtonSound();
        m->ShowLeaderboards();
    });
    // Built without an action, as the options screen it opens doesn't exist yet; setClick supplies
    // it further down.
    Entity& options = button(canvas, names::menuOptionsButton, at(540, 430, 520, 130), "OPTIONS", nullptr);
    // Closes the game; Esc on the menu itself does nothing, so a stray press never quits.
    World* w = &world;
    button(canvas, names::menuQuitButton, at(540, 260, 420, 110), "QUIT", [m, w] {
        m->ButtonSound();
        // Only raises a flag in the world's settings. Nothing is torn down inside the click, while
        // the button's own action is still running.
        AppSettings::of(*w).quitRequested = true;
    }, {0.6f, 0.2f, 0.2f, 1});
    manager.controlsBTN = *controls.get<Button>();
    // Until a first mission has asked, there is no scheme to change.
    Entity& controlsLocked = child(canvas, "controlsLockedHint");
    // Placed in the gap between two buttons: CONTROLS reaches down to 790 - 65 = 725, this line
    // spans 725 to 675, and LEADERBOARD starts at 600 + 65 = 665. Moving either button means
    // moving the hint.
    label(controlsLocked, "controlsLockedText", at(540, 700, 900, 50), "Chosen on your first flight", 30,
          {1.0f, 0.75f, 0.5f, 1});
    // Sits on the CONTROLS button and is given both that button and the hint entity, which hangs
    // from the canvas and not from the button.
    LockedHint& lockedHint = controls.add<LockedHint>();
    lockedHint.button = *controls.get<Button>();
    lockedHint.hint = controlsLocked;

    Entity& chooseControlIMG = panel(canvas, "chooseControlIMG", "CONTROLS");
    Entity& freeRoam = button(chooseControlIMG, "freeRoamBTN", at(540, 1060, 620, 140), "FREE ROAM (DRAG)", [m] {
        m->ButtonSound();
        m->FreeRoam();
    });
    Entity& leftRight = button(chooseControlIMG, "leftRightBTN", at(540, 880, 620, 140), "LEFT-RIGHT (A / D)", [m] {
        m->ButtonSound();
        m->LeftRight();
    });
    Entity& freeRoamMark = child(chooseControlIMG, "freeRoamIMG");
    // Each mark shares its button's y and stands just left of it: the button's edge is at 540 -
    // 310 = 230 and the mark ends at 180 + 30 = 210.
    image(freeRoamMark, at(180, 1060, 60, 60), kWhite, kMarkIcon);
    Entity& leftRightMark = child(chooseControlIMG, "leftRightIMG");
    image(leftRightMark, at(180, 880, 60, 60), kWhite, kMarkIcon);
    asBack(button(chooseControlIMG, "okBTN", at(540, 680, 420, 130), "OK", [m] {
        m->ButtonSound();
        m->ControllIMGQuit();
    }));
    manager.chooseControlIMG = chooseControlIMG;
    manager.freeRoamBTN = *freeRoam.get<Button>();
    manager.leftRightBTN = *leftRight.get<Button>();
    manager.freeRoamIMG = freeRoamMark;
    manager.leftRightIMG = leftRightMark;

    // The online table: ten rows, filled when the panel is first shown.
    Entity& board = panel(canvas, "showLeaderboardsIMG", "TOP PILOTS");
    LeaderBoard& table = board.add<LeaderBoard>();
    for (int i = 0; i < 10; ++i) {
        // Rows step down by 62 for a height of 56, from 1180 for rank 1 to 1180 - 558 = 622 for
        // rank 10. That leaves the status line at 540 clear.
        const float y = 1180.0f - 62.0f * float(i);
        label(board, "rank" + std::to_string(i), at(170, y, 100, 56), std::to_string(i + 1) + ".", 40,
              {0.6f, 0.8f, 1.0f, 1});
        // Names and scores are pushed in the same pass, so one index means the same row in both
        // lists. The dashes and the zero stand until the table is filled.
        table.names.push_back(label<RichText>(board, "name" + std::to_string(i), at(470, y, 480, 56), "---", 40));
        table.scores.push_back(label<RichText>(board, "score" + std::to_string(i), at(850, y, 260, 56), "0", 40,
                                               {1.0f, 0.9f, 0.3f, 1}));
    }
    table.statusText = label<RichText>(board, "leaderboardStatus", at(540, 540, 900, 56), "", 34,
                                       {1.0f, 0.6f, 0.5f, 1});
    asBack(button(board, "closeLeaderboardBTN", at(540, 420, 420, 130), "CLOSE", [m] {
        m->ButtonSound();
        m->ShowLeaderboardsQuit();
    }));
    manager.showLeaderboardsIMG = board;

    // Over the menu, beneath nothing: the player's settings.
    Handle<OptionsMenu> optionsMenu(optionsPanel(canvas, [m] { m->ButtonSound(); }));
    // The handle is captured by value, so the action doesn't depend on this function's locals.
    options.get<Button>()->setClick([m, optionsMenu] {
        m->ButtonSound();
        optionsMenu->ShowOptions();
    });
    toZones.transitionIMG = cover(canvas);
}

}  // namespace iw::content
