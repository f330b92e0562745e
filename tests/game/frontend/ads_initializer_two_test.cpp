/*
 * Follows the start-up of the ad service from the request to initialise, through its answer at the
 * end of a frame, to the loading of the offers. AdScene supplies a scripted service whose replies
 * a test can choose, and the tests judge by its request list, the log lines and whether the
 * offer's button became clickable. The service outlives a scene reload while initialiser and offer
 * are rebuilt, so request counts cover the whole run. Replies must be set before the scene loads,
 * because initialisation is requested while it is being built.
 */
#include "game/frontend/ads_initializer_two.h"

#include <gtest/gtest.h>

#include "game/frontend/ads_initializer.h"
#include "game/frontend/rewarded_ads_button.h"
#include "tests/game/frontend/ad_scene.h"

namespace iw::test {
namespace {

TEST(AdsInitializerTwo, InitialisesWithTheAndroidGameIdInTestModeThenLoadsItsOffer) {
    AdScene s;
    EXPECT_TRUE(AdsInitializerTwo{}._testMode);
    EXPECT_EQ(s.initializer->_gameId, kGameId);
    EXPECT_TRUE(s.initializer->adsInitialized);
    EXPECT_EQ(s.ads->requests().front(), std::string("initialize ") + kGameId + " test");
    EXPECT_EQ(s.logged("Plume Ads initialization complete."), 0) << "the answer comes at the frame's end";

    s.frames(1);
    EXPECT_EQ(s.logged("Plume Ads initialization complete."), 1);
    EXPECT_EQ(s.ads->requestCount("load Rewarded_Android"), 2) << "the offer's own load and the initialiser's";
    EXPECT_TRUE(s.ready());
}

TEST(AdsInitializerTwo, ALaterSceneDoesNotInitialiseAgainButItsFreshOfferStillLoads) {
    AdScene s;
    s.frames(1);
    // Using up the first offer, until its reward panel shows, is what lets the checks after the
    // reload tell a fresh offer from the old one.
    ASSERT_TRUE(clickButton(*s.offerBTN));
    s.frames(1);
    ASSERT_TRUE(AdScene::shown(s.adsWatched));

    s.reload();
    // The flag belongs to the initialiser, not the service: the new one finds the service already
    // initialised, asks for nothing and leaves its flag false.
    EXPECT_FALSE(s.initializer->adsInitialized);
    EXPECT_FALSE(s.ready()) << "a new scene has a fresh offer";
    EXPECT_FALSE(AdScene::shown(s.adsWatched));
    s.frames(1);
    EXPECT_EQ(s.ads->requestCount(std::string("initialize ") + kGameId + " test"), 1);
    EXPECT_EQ(s.logged("Plume Ads initialization complete."), 1);
    EXPECT_TRUE(s.ready()) << "the offer loads by itself on creation";
}

TEST(AdsInitializerTwo, AFailedInitialisationOnlyLogsAndNoOfferBecomesReady) {
    // Built without loading the scene, so that the failing reply is in place before the
    // initialiser asks.
    AdScene s(true, false);
    s.ads->initializeReply = ScriptedAdService::Reply::Fail;
    s.ads->initializeError = AdsInitializationError::AD_BLOCKER_DETECTED;
    s.ads->initializeMessage = "blocked";
    s.w.loadScene("AdScene");
    s.frames(30);
    EXPECT_EQ(s.logged("Plume Ads Initialization Failed: AD_BLOCKER_DETECTED - blocked"), 1);
    EXPECT_EQ(s.logged("Plume Ads initialization complete."), 0);
    EXPECT_FALSE(s.ready());
    EXPECT_FALSE(AdScene::shown(s.adsWatched));
}

TEST(AdsInitializerTwo, NoServiceOrAnUnsupportedDeviceIsNeverAskedToInitialise) {
    for (bool withService : {false, true}) {
        SCOPED_TRACE(withService ? "unsupported device" : "no ad service");
        AdScene s(withService, false);
        if (s.ads) s.ads->setSupported(false);
        s.w.loadScene("AdScene");
        s.frames(60);
        // The game id is chosen even when no request follows.
        EXPECT_EQ(s.initializer->_gameId, kGameId);
        EXPECT_FALSE(s.initializer->adsInitialized);
        if (s.ads) {
            EXPECT_EQ(s.ads->requestCount(std::string("initialize ") + kGameId + " test"), 0);
        }
        EXPECT_FALSE(s.ready());
        EXPECT_EQ(s.logged("Plume Ads initialization complete."), 0);
    }
}

TEST(AdsInitializerTwo, InitializeAdsIsReachableByName) {
    AdScene s(true, false);
    // With the answer held back, the first initialisation is still under way when the operation is
    // called by name.
    s.ads->initializeReply = ScriptedAdService::Reply::Hold;
    s.w.loadScene("AdScene");
    EXPECT_TRUE(s.initializer->callOperation("InitializeAds"));
    // The call succeeds as a lookup yet adds no request. A size of 1 also shows that the offer has
    // not asked to load yet.
    EXPECT_EQ(s.ads->requests().size(), 1u) << "an initialisation under way is not asked for twice";
}

TEST(AdsInitializer, TestAdsOffByDefaultAndOnCompletionBothOffersLoad) {
    QuietWorld w;
    auto& ads = AdService::install(w, std::make_unique<ScriptedAdService>());
    ads.loadReply = ScriptedAdService::Reply::Hold;
    AdsInitializer* init = nullptr;
    {
        World::BuildScope build(w);
        Entity& old = w.createEntity("oldOffer");
        auto& first = old.add<RewardedAdsButton>();
        first._showAdButton = w.createEntity("oldBTN").add<Button>();
        first._androidAdUnitId = "Rewarded_Old";
        first.adsWatched = w.createEntity("oldWatched");
        first.noAdsIMG = w.createEntity("oldNoAds");
        Entity& next = w.createEntity("offer");
        // Its ad unit id is left at the default, which the counts below expect to be
        // Rewarded_Android.
        auto& second = next.add<RewardedAdsButtonTwo>();
        second._showAdButton = w.createEntity("BTN").add<Button>();
        second.adsWatched = w.createEntity("watched");
        second.noAdsIMG = w.createEntity("noAds");
        // Both offers are handed over before the build scope closes, so the initialiser has them
        // when the answer comes.
        init = &w.createEntity("init").add<AdsInitializer>();
        init->_androidGameId = kGameId;
        init->rewardedAdsButton = first;
        init->rewardedAdsButtonTwo = second;
    }
    EXPECT_FALSE(AdsInitializer{}._testMode);
    EXPECT_EQ(ads.requests().front(), std::string("initialize ") + kGameId + " live");
    w.frames(1);
    // Each offer loads once on creation and once more for the initialiser, the older one first.
    EXPECT_EQ(ads.requestCount("load Rewarded_Old"), 2);
    EXPECT_EQ(ads.requestCount("load Rewarded_Android"), 2);
    EXPECT_EQ(ads.requests().back(), "load Rewarded_Android");
    // The last two requests are the initialiser's own, since each offer's load on creation came
    // earlier; that makes their order visible here.
    EXPECT_EQ(ads.requests()[ads.requests().size() - 2], "load Rewarded_Old");
}

}  // namespace
}  // namespace iw::test
