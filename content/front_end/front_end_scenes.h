#pragma once
// The front-end scenes' builders: the menu, zone select and the mission intros.

#include <functional>
#include <string>

#include "engine/core/world.h"

namespace iw {
class OptionsMenu;
}

namespace iw::content {

void buildMenu(World& world);
// Eight zone buttons (no Seven); each zone's panel line comes from the zone table.
void buildZoneSelect(World& world);
// Which pair types an intro's briefing and launches its mission: the current typewriter
// (`typewriterUI_v2`) with the covered change (`LoadScene`), or the earlier typewriter (`typewriterUI`)
// with the immediate change (`NowSceneManager`: no sound, no cover).
enum class IntroParts { current, earlier };
// A mission intro: `briefing` typed out under `title` to the "Typewriter" sound, then on to `mission`.
void buildIntro(World& world, const std::string& title, const std::string& briefing, const std::string& mission,
                IntroParts parts = IntroParts::current);
// The boss-rush notice over a front-end screen: shown once zone Eight is open until its close
// control dismisses it for good; `click` is the screen's button sound.
void bossRushNotice(Entity& canvas, const std::function<void()>& click);
// The Options screen over the menu, hidden until its menu button shows it; `click` is the
// screen's button sound.
OptionsMenu& optionsPanel(Entity& canvas, const std::function<void()>& click);
// The stand-in intro of a zone not built yet: says so and goes back to zone select.
void buildComingSoon(World& world, const std::string& title);

}  // namespace iw::content
