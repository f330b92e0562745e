#pragma once
// A scene with the ad service's pieces built in code: an initialiser, one offer with its button,
// its reward panel (whose own button counts the grants, as the mission manager's grant would) and
// its no-ads notice. The scene is registered as "AdScene", so reloading it makes fresh offers while
// the scripted service lives on for the run. Frames step at the headless frame time.

#include <memory>
#include <string>

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/frontend/ads_initializer_two.h"
#include "game/frontend/rewarded_ads_button_two.h"
#include "game/frontend/scripted_ad_service.h"
#include "tests/support/probe.h"

namespace iw::test {

inline constexpr const char* kGameId = "5551234";

struct AdScene {
    QuietWorld w;
    ScriptedAdService* ads = nullptr;   // nullptr: a run without an ad service
    int grants = 0;                     // clicks on the reward panel's button, over every scene
    std::string unit = "Rewarded_Android";

    // The running scene's parts.
    AdsInitializerTwo* initializer = nullptr;
    RewardedAdsButtonTwo* offer = nullptr;
    Entity* offerEntity = nullptr;
    Entity* offerBTN = nullptr;
    Button* button = nullptr;
    Entity* adsWatched = nullptr;
    Entity* grantBTN = nullptr;
    Entity* noAdsIMG = nullptr;

    explicit AdScene(bool withService = true, bool load = true) {
        if (withService) ads = &AdService::install(w, std::make_unique<ScriptedAdService>());
        w.registerScene("AdScene", [this](World&) { build(); });
        if (load) w.loadScene("AdScene");
    }
    AdScene(const AdScene&) = delete;
    AdScene& operator=(const AdScene&) = delete;

    void frames(int n) { w.frames(n); }
    void reload() { w.loadScene("AdScene"); }

    int logged(const std::string& text) {
        int n = 0;
        for (const LogLine& line : w.log().lines()) n += line.text == text ? 1 : 0;
        return n;
    }
    static bool shown(const Entity* e) { return e && e->activeInHierarchy(); }
    bool ready() const { return button->interactable; }

    void build() {
        Entity& canvas = w.createEntity("canvas");
        offerBTN = &w.createEntity("offerBTN", &canvas);
        button = &offerBTN->add<Button>();
        // What the scene may have put on the button before the offer takes it over.
        button->addClick([] {});
        adsWatched = &w.createEntity("adsWatched", &canvas);
        adsWatched->add<Image>();
        grantBTN = &w.createEntity("grantBTN", adsWatched);
        grantBTN->add<Button>().setClick([this] {
            ++grants;
            adsWatched->setActive(false);
        });
        noAdsIMG = &w.createEntity("noAdsIMG", &canvas);
        noAdsIMG->add<Image>();

        offerEntity = &w.createEntity("adOffer");
        offer = &offerEntity->add<RewardedAdsButtonTwo>();
        offer->_showAdButton = *button;
        offer->_androidAdUnitId = unit;
        offer->adsWatched = *adsWatched;
        offer->noAdsIMG = *noAdsIMG;

        Entity& init = w.createEntity("adsInitializer");
        initializer = &init.add<AdsInitializerTwo>();
        initializer->_androidGameId = kGameId;
        initializer->_iOSGameId = "5551235";
        initializer->rewardedAdsButtonTwo = *offer;
    }
};

}  // namespace iw::test
