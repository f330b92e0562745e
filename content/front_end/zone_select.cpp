/*
 * Builds the zone-select screen from one table. Each row ties a zone's captions to the ZoneSelect
 * method and handle fields that belong to it, and one loop makes the button, number, lock and
 * panel for the row. ZoneSelect ends up holding handles to these parts, and clicks return to it
 * through a captured handle. Starting a zone and going back to the menu share one cover, made
 * after the rest of the screen.
 */
#include "content/front_end/front_end_scenes.h"

#include <array>
#include <string>

#include "content/kit/front_end.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "content/zones.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/frontend/limit_fps.h"
#include "game/mission/load_scene.h"
#include "game/frontend/zone_select.h"

namespace iw::content {

using namespace kit;

namespace {

// A zone's line on its panel, from the zone table; a zone not built yet says so.
std::string zoneLine(int number) {
    const Zone* zone = findZone(number);
    // A number that isn't in the zone table gives an empty line, not an error.
    if (!zone) return "";
    // The blurb may be null, and a std::string must not be built from a null pointer.
    std::string line = zone->blurb ? zone->blurb : "";
    // The leading space is added only after a blurb: "Ice fields." becomes "Ice fields. Coming
    // soon.", while a zone without a blurb reads "Coming soon."
    if (!zone->build) line += line.empty() ? "Coming soon." : " Coming soon.";
    return line;
}

}  // namespace

// The zone-select screen: eight zone buttons (no Seven), a panel per zone, play and back.
void buildZoneSelect(World& world) {
    Entity& canvas = frontEndCanvas(world, {"MenuTheme", "Button"});
    canvas.add<LimitFPS>();
    label(canvas, "title", at(540, 1700, 1000, 140), "SELECT ZONE", 96, {0.4f, 0.9f, 1.0f, 1});

    Entity& selectEntity = world.createEntity("zoneSelect");
    ZoneSelect& zones = selectEntity.add<ZoneSelect>();
    Handle<ZoneSelect> z(zones);

    // Pointers to members let one loop fill differently named fields of ZoneSelect. numberField
    // and lockField are either both set or both null.
    struct ZoneRow {
        const char* name;
        const char* caption;
        const char* number;
        void (ZoneSelect::*select)();
        Handle<Button> ZoneSelect::*buttonField;
        Handle<Entity> ZoneSelect::*panelField;
        Handle<Entity> ZoneSelect::*numberField;
        Handle<Entity> ZoneSelect::*lockField;
        int zone;
    };
    // Zero has no number and no lock, so its last two pointers are null. The order matters,
    // because a lock's text names the row before it. Index and zone number part ways at the end:
    // index 7 is zone 8, which is why the row carries its own number.
    const std::array<ZoneRow, 8> rows{{
        {"Zero", "ZERO", "", &ZoneSelect::ZeroButton, &ZoneSelect::zoneZero, &ZoneSelect::zoneZeroIMG, nullptr, nullptr,
         0},
        {"One", "ONE", "1", &ZoneSelect::OneButton, &ZoneSelect::zoneOne, &ZoneSelect::zoneOneIMG,
         &ZoneSelect::levelNbOne, &ZoneSelect::lockNbOne, 1},
        {"Two", "TWO", "2", &ZoneSelect::TwoButton, &ZoneSelect::zoneTwo, &ZoneSelect::zoneTwoIMG,
         &ZoneSelect::levelNbTwo, &ZoneSelect::lockNbTwo, 2},
        {"Three", "THREE", "3", &ZoneSelect::ThreeButton, &ZoneSelect::zoneThree, &ZoneSelect::zoneThreeIMG,
         &ZoneSelect::levelNbThree, &ZoneSelect::lockNbThree, 3},
        {"Four", "FOUR", "4", &ZoneSelect::FourButton, &ZoneSelect::zoneFour, &ZoneSelect::zoneFourIMG,
         &ZoneSelect::levelNbFour, &ZoneSelect::lockNbFour, 4},
        {"Five", "FIVE", "5", &ZoneSelect::FiveButton, &ZoneSelect::zoneFive, &ZoneSelect::zoneFiveIMG,
         &ZoneSelect::levelNbFive, &ZoneSelect::lockNbFive, 5},
        {"Six", "SIX", "6", &ZoneSelect::SixButton, &ZoneSelect::zoneSix, &ZoneSelect::zoneSixIMG,
         &ZoneSelect::levelNbSix, &ZoneSelect::lockNbSix, 6},
        {"Eight", "EIGHT", "8", &ZoneSelect::EightButton, &ZoneSelect::zoneEight, &ZoneSelect::zoneEightIMG,
         &ZoneSelect::levelNbEight, &ZoneSelect::lockNbEight, 8},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ZoneRow& row = rows[i];
        // Even rows go left and odd rows right, and i / 2 drops the remainder so that a pair
        // shares a line. Five, at index 5, lands at x = 780 and y = 1450 - 190 * 2 = 1070.
        const float x = i % 2 == 0 ? 300.0f : 780.0f;
        const float y = 1450.0f - 190.0f * float(i / 2);
        // Copied out of the row so that the click captures the member pointer itself. The table is
        // local and gone when a press comes.
        auto select = row.select;
        Entity& b = button(canvas, std::string("zone") + row.name + "BTN", at(x, y, 400, 150), row.caption, [z, select] {
            z->ButtonSound();
            ((*z).*select)();
        });
        // The dot binds tighter than .*, so this writes the ZoneSelect field that the row points
        // to.
        zones.*row.buttonField = *b.get<Button>();
        // This one test covers the lock as well, so a row with a number must also name a lock
        // field.
        if (row.numberField) {
            Entity& number = child(b, std::string("levelNb") + row.name);
            // A child of the button, yet still placed in canvas coordinates, which is why x and y
            // are added in. The number lands in the button's upper left corner.
            label(number, std::string("levelNb") + row.name + "Text", at(x - 150, y + 40, 60, 60), row.number, 40,
                  {1.0f, 0.9f, 0.3f, 1});
            zones.*row.numberField = number;
            Entity& lock = child(b, std::string("lockNb") + row.name);
            // The same rectangle as the button, so the dark tint covers all of it.
            image(lock, at(x, y, 400, 150), {0.0f, 0.0f, 0.0f, 0.6f});
            // Says what opens it: the zone before it, except the hidden one.
            const std::string why = row.zone == 8 ? "LOCKED" : std::string("WIN ZONE ") + rows[i - 1].caption;
            // rows[i - 1] is within range because row 0, Zero, has no number field and never gets
            // here. One reads "WIN ZONE ZERO".
            label(lock, std::string("lockNb") + row.name + "Text", at(x, y - 48, 360, 44), why, 32,
                  {1.0f, 0.5f, 0.5f, 1});
            zones.*row.lockField = lock;
        }
        Entity& zonePanel = child(canvas, std::string("zone") + row.name + "IMG");
        // The zone panels share this one spot, and the prompt below lies there too, so ZoneSelect
        // has to show one at a time.
        image(zonePanel, at(540, 560, 960, 220), {1, 1, 1, 0.08f});
        label(zonePanel, std::string("zone") + row.name + "Title", at(540, 620, 900, 80),
              std::string("ZONE ") + row.caption, 56);
        label(zonePanel, std::string("zone") + row.name + "Text", at(540, 520, 900, 70), zoneLine(row.zone), 36);
        zones.*row.panelField = zonePanel;
    }
    Entity& prompt = child(canvas, "zoneSelectIMG");
    label(prompt, "zoneSelectText", at(540, 560, 900, 80), "Choose a zone", 52);
    zones.zoneSelectIMG = prompt;

    Entity& play = button(canvas, names::zonePlayButton, at(540, 330, 460, 150), "PLAY", [z] { z->PlayButton(); },
                          {0.15f, 0.65f, 0.3f, 1});
    zones.playBTN = *play.get<Button>();
    Entity& left = child(canvas, "strelicaLeft");
    // The signs look swapped but point inwards: ">" on the left and "<" on the right both aim at
    // PLAY between them.
    label(left, "strelicaLeftText", at(240, 330, 100, 120), ">", 96, {1.0f, 0.9f, 0.3f, 1});
    Entity& right = child(canvas, "strelicaRight");
    label(right, "strelicaRightText", at(840, 330, 100, 120), "<", 96, {1.0f, 0.9f, 0.3f, 1});
    zones.strelicaLeft = left;
    zones.strelicaRight = right;

    Entity& backEntity = world.createEntity("backToMenu");
    LoadScene& back = backEntity.add<LoadScene>();
    back.sceneName = "Menu";
    Handle<LoadScene> backHandle(back);
    asBack(button(canvas, "backBTN", at(150, 120, 220, 110), "MENU", [backHandle] { backHandle->SceneToLoad(); },
                  {1, 1, 1, 0.25f}));
    bossRushNotice(canvas, [z] { z->ButtonSound(); });
    Entity& transition = cover(canvas);
    // One cover serves both ways out, so it is given to ZoneSelect and to the LoadScene for the
    // menu.
    zones.transitionIMG = transition;
    back.transitionIMG = transition;
}

}  // namespace iw::content
