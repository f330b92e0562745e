// Registers every scene by name: the front end, then each zone of the table below.
//
// Adding a zone:
//   1. Write content/missions/scene_<n>.cpp defining `buildScene<N>(World&, const kit::ZoneLinks&)`
//      (declared in content/missions/missions.h); new enemy kinds and bosses go into content/kit/.
//   2. In the table below, put `buildScene<N>` in the zone's builder column (and its briefing and
//      zone-select line if they are still the stand-in's).
// That is all: the zone's intro becomes a typed briefing that leads to the mission, the previous
// zone's victory loads the new zone's intro, and the new zone's victory loads the next built
// zone's intro, or zone select when none is built yet. Sources are globbed (content/CMakeLists.txt).

#include "content/scenes.h"

#include <array>
#include <string>

#include "content/front_end/front_end_scenes.h"
#include "content/missions/missions.h"
#include "content/zones.h"

namespace iw {
namespace content {
namespace {

// number, mission, intro, intro title, briefing, zone-select line, builder (null: not built yet),
// and optionally the intro's parts
constexpr std::array<Zone, 9> kZones{{
    {0, "SceneZero", "SceneZeroIntro", "TRAINING",
     "A short flight over home ground.\n"
     "Learn to steer past balloons, to bomb them,\n"
     "and to bring down a zeppelin with your gun.",
     "Training flight: learn to fly, shoot and bomb.", buildSceneZero},
    {1, "SceneOne", "SceneOneIntro", "ZONE ONE",
     "Enemy armour is massing on the farmland.\n"
     "Gunships hold the coast, and something big waits at sea.\n\n"
     "Clear the ground, reach the coast, bring it down.",
     "Farmland and coast. Tanks, gunships, a boss at sea.", buildSceneOne},
    {2, "SceneTwo", "SceneTwoIntro", "ZONE TWO",
     "The enemy holds the coast: shore tanks, harbour guns,\n"
     "patrol boats and battleships in the bay.\n\n"
     "Something big is running silent under the open sea.\n"
     "Clear the coast and make it surface.",
     "Coast, harbour and open sea. Battleships, a boss below.", buildSceneTwo},
    {3, "SceneThree", "SceneThreeIntro", "ZONE THREE",
     "Invaders fill the night sky.\n"
     "Their formations sweep and dive.\n"
     "Shield domes stop their fire.\n\n"
     "The mothership hides its core\n"
     "behind armour. Shoot past it.",
     "High cloud at night. Invaders, then the turret boss.", buildSceneThree},
    {4, "SceneFour", "SceneFourIntro", "ZONE FOUR",
     "Convoy routes cross the dunes,\n"
     "and the desert bites back:\n"
     "raiders on looping runs,\n"
     "snakes in the sand, armour.\n\n"
     "A storm rises halfway in.\n"
     "Over the canyon beyond it,\n"
     "the flying wing is back.",
     "Desert and sandstorm. Raiders, snakes, the wing returns.", buildSceneFour, IntroParts::earlier},
    {5, "SceneFive", "SceneFiveIntro", "ZONE FIVE",
     "Past the last station lies open space.\n"
     "Saucers, watching eyes and spinning mines hold the dark,\n"
     "and a machine that changes shape guards the way on.\n\n"
     "Break its armour, then break it.",
     "Deep space. Saucers, eyes, a shape-shifting machine.", buildSceneFive},
    {6, "SceneSix", "SceneSixIntro", "ZONE SIX",
     "The citadel is on red alert.\n"
     "Its walls bristle with guns, its drones blink in and out,\n"
     "and the warden waits in the core.\n\n"
     "Break through the walls. Bring the warden down.",
     "The citadel on red alert. Teleporters, the warden.", buildSceneSix},
    // The closing score scene after zone Six: no intro, no zone-select button.
    {7, "SceneSeven", nullptr, nullptr, nullptr, nullptr, buildSceneSeven},
    // The boss rush, opened on zone select by its own saved value; no zone's victory leads to it.
    {8, "SceneEight", "SceneEightIntro", "ZONE EIGHT",
     "The arena gates open for one last flight.\n"
     "Every boss you have beaten waits inside,\n"
     "one after another, with no waves between.\n\n"
     "Bring down all four.",
     "Boss rush: four bosses, one after another.", buildSceneEight},
}};

// The zone whose victory also opens zone Eight (the boss rush), through its victory button.
constexpr int kOpensZoneEight = 6;

}  // namespace

// Where a zone's victory leads: the next built zone of the campaign (One to Six, then the closing
// scene), through its intro; zone select when none is built. Zones up to Six raise the unlock
// level to the next zone's number.
kit::ZoneLinks linksAfter(const Zone& zone) {
    kit::ZoneLinks links;
    links.sceneToGoNext = zone.number <= 6 ? zone.number + 1 : 0;
    links.next = names::zoneSelectScene;
    links.opensZoneEight = zone.number == kOpensZoneEight;
    // The boss rush ends on the closing scene too, where its score can be sent.
    if (zone.number == 8) links.next = names::closingScene;
    if (zone.number >= 7) return links;
    for (const Zone& later : kZones) {
        if (later.number <= zone.number || later.number > 7 || !later.build) continue;
        links.next = later.intro ? later.intro : later.mission;
        break;
    }
    return links;
}

void buildMission(World& world, MissionBuilder build, const kit::ZoneLinks& links) {
    build(world, links);
    if (links.opensZoneEight) kit::opensZoneEightOnVictory(world);
}

std::span<const Zone> zones() { return kZones; }

const Zone* findZone(int number) {
    for (const Zone& zone : kZones)
        if (zone.number == number) return &zone;
    return nullptr;
}

}  // namespace content

void registerScenes(World& world) {
    using namespace content;
    world.registerScene("Menu", [](World& w) { buildMenu(w); });
    world.registerScene(names::zoneSelectScene, [](World& w) { buildZoneSelect(w); });
    for (const Zone& zone : kZones) {
        if (zone.intro) {
            const std::string title = zone.title ? zone.title : "";
            if (zone.build) {
                const std::string briefing = zone.briefing ? zone.briefing : "";
                const std::string mission = zone.mission;
                const IntroParts parts = zone.introParts;
                world.registerScene(zone.intro, [title, briefing, mission, parts](World& w) {
                    buildIntro(w, title, briefing, mission, parts);
                });
            } else {
                world.registerScene(zone.intro, [title](World& w) { buildComingSoon(w, title); });
            }
        }
        if (zone.build) {
            const MissionBuilder build = zone.build;
            const kit::ZoneLinks links = linksAfter(zone);
            world.registerScene(zone.mission, [build, links](World& w) { buildMission(w, build, links); });
        }
    }
}

std::vector<std::string> missionScenes() {
    std::vector<std::string> out;
    for (const content::Zone& zone : content::kZones) {
        // The closing scene is no mission: nothing is flown there.
        if (zone.build && zone.mission != names::closingScene) out.push_back(zone.mission);
    }
    return out;
}

namespace {

ZoneStop stopAt(const content::Zone& zone) {
    static const char* const kWords[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};
    return ZoneStop{zone.number, kWords[zone.number], zone.intro ? zone.intro : "", zone.mission};
}

}  // namespace

std::vector<ZoneStop> campaignZones() {
    std::vector<ZoneStop> out;
    for (const content::Zone& zone : content::kZones)
        if (zone.build && zone.number <= 6) out.push_back(stopAt(zone));
    return out;
}

ZoneStop rushZone() {
    const content::Zone* rush = content::findZone(8);
    return rush && rush->build ? stopAt(*rush) : ZoneStop{};
}

}  // namespace iw
