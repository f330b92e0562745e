/*
 * Drives the rewarded ad button through loading, showing, completion, failure and removal, with an
 * ad service whose replies the tests script. Requests go out at once, but answers arrive during a
 * later frame, so nearly every test changes a reply, makes a request and then steps frames before
 * checking. A loaded ad enables the button, a click disables it and asks for the show, and only a
 * completed show opens the reward panel. The first tests use a small ad scene; the last ones wire
 * two offers into a full mission and follow the reward into health, shots and the continue.
 */
#include "game/frontend/rewarded_ads_button_two.h"

#include <gtest/gtest.h>

#include "tests/game/frontend/ad_scene.h"
#include "tests/support/mission_fixture.h"

namespace iw::test {
namespace {

// A scene's offer loads twice at the start (on creation and when the initialiser is told the
// service is ready); after this many frames both answers are in, as they are long before a player
// reaches for the button.
constexpr int kSettle = 3;

TEST(RewardedAdsButtonTwo, CreationTakesTheAndroidUnitDisablesTheButtonHidesThePanelsAndLoads) {
    // The second false leaves the scene unloaded, so the unit id and the held reply are in place
    // before the offer is created and sends its first load.
    AdScene s(true, false);
    s.unit = "Rewarded_Custom";
    s.ads->loadReply = ScriptedAdService::Reply::Hold;
    s.w.loadScene("AdScene");

    EXPECT_EQ(s.offer->_adUnitId, "Rewarded_Custom");
    EXPECT_EQ(s.offer->_iOSAdUnitId, "Rewarded_iOS");
    // Held loads are never answered in this test, so the button must still be off after the frame
    // as well.
    EXPECT_FALSE(s.ready());
    EXPECT_FALSE(AdScene::shown(s.adsWatched));
    EXPECT_FALSE(AdScene::shown(s.noAdsIMG));
    EXPECT_EQ(s.logged("Loading Ad: Rewarded_Custom"), 1);
    // The first load waits for the initialisation; the initialiser's completion asks again.
    s.frames(1);
    EXPECT_EQ(s.ads->requestCount("load Rewarded_Custom"), 2);
    EXPECT_EQ(s.logged("Loading Ad: Rewarded_Custom"), 2);
    EXPECT_FALSE(s.ready());
}

TEST(RewardedAdsButtonTwo, DefaultUnitsAreTheBuiltInOnes) {
    RewardedAdsButtonTwo offer;
    EXPECT_EQ(offer._androidAdUnitId, "Rewarded_Android");
    EXPECT_EQ(offer._iOSAdUnitId, "Rewarded_iOS");
}

TEST(RewardedAdsButtonTwo, AReadyAdMakesShowAdTheButtonsOnlyClickAndEnablesIt) {
    AdScene s;
    EXPECT_FALSE(s.ready());
    // One frame is enough to finish the initialisation and answer the load that was waiting for
    // it.
    s.frames(1);
    EXPECT_TRUE(s.ready());
    EXPECT_EQ(s.button->clickCount(), 1) << "the scene's own action is replaced";
    // A lower bound, since the second start load is asked for only once the initialisation
    // completes and may be answered a frame later.
    EXPECT_GE(s.logged("Ad Loaded: Rewarded_Android"), 1);

    ASSERT_TRUE(clickButton(*s.offerBTN));
    EXPECT_FALSE(s.ready()) << "disabled as soon as the ad is asked for";
    // The click count was 1 with the scene's own action too, so this show request is what proves
    // that the remaining click belongs to the offer.
    EXPECT_EQ(s.ads->requestCount("show Rewarded_Android"), 1);
}

TEST(RewardedAdsButtonTwo, ACompletedAdShowsTheRewardPanelOncePerCompletion) {
    AdScene s;
    // Both start loads must be answered before the click. A late answer would enable the button
    // again and spoil the checks that it stays off.
    s.frames(kSettle);
    ASSERT_TRUE(clickButton(*s.offerBTN));
    EXPECT_FALSE(AdScene::shown(s.adsWatched)) << "the completion arrives from the frame, not inside the click";
    s.frames(1);
    EXPECT_TRUE(AdScene::shown(s.adsWatched));
    EXPECT_EQ(s.logged("Plume Ads Rewarded Ad Completed"), 1);

    ASSERT_TRUE(clickButton(*s.grantBTN));
    EXPECT_EQ(s.grants, 1);
    // Long enough for a repeated completion to open the panel again or for a new load to turn the
    // button on.
    s.frames(30);
    EXPECT_FALSE(AdScene::shown(s.adsWatched)) << "one completion, one showing of the panel";
    EXPECT_EQ(s.logged("Plume Ads Rewarded Ad Completed"), 1);
    EXPECT_FALSE(s.ready()) << "no new ad is loaded after a completion";
    EXPECT_FALSE(clickButton(*s.offerBTN));
}

TEST(RewardedAdsButtonTwo, ASkippedOrUnknownEndingGrantsNothingAndLeavesTheButtonOff) {
    for (AdsShowCompletionState ending : {AdsShowCompletionState::SKIPPED, AdsShowCompletionState::UNKNOWN}) {
        SCOPED_TRACE(stateName(ending));
        AdScene s;
        s.ads->showCompletion = ending;
        s.frames(kSettle);
        // Counted after settling, so the two start loads are part of the baseline and an equal
        // count later means that the ending asked for no new ad.
        const int loads = s.ads->requestCount("load Rewarded_Android");
        ASSERT_TRUE(clickButton(*s.offerBTN));
        s.frames(60);
        EXPECT_FALSE(AdScene::shown(s.adsWatched));
        EXPECT_EQ(s.logged("Plume Ads Rewarded Ad Completed"), 0);
        EXPECT_FALSE(s.ready());
        EXPECT_EQ(s.ads->requestCount("load Rewarded_Android"), loads);
    }
}

TEST(RewardedAdsButtonTwo, AShowFailureLogsItsCodeAndLoadsAgainUntilTheButtonReturns) {
    AdScene s;
    s.ads->showReply = ScriptedAdService::Reply::Fail;
    s.ads->showError = AdsShowError::NO_CONNECTION;
    s.ads->showMessage = "offline";
    s.frames(kSettle);
    const int loads = s.ads->requestCount("load Rewarded_Android");
    ASSERT_TRUE(clickButton(*s.offerBTN));
    // The failure arrives in this frame and the offer asks for a new load from inside the
    // notification, hence loads + 1. That load is answered in the next frame, which turns the
    // button on again.
    s.frames(1);
    EXPECT_EQ(s.logged("Error showing Ad Unit Rewarded_Android: NO_CONNECTION - offline"), 1);
    EXPECT_EQ(s.ads->requestCount("load Rewarded_Android"), loads + 1);
    EXPECT_FALSE(AdScene::shown(s.adsWatched));
    s.frames(1);
    EXPECT_TRUE(s.ready()) << "the reload succeeded";

    // Shows that the reloaded ad is a usable one and that an earlier failure does not block the
    // reward.
    s.ads->showReply = ScriptedAdService::Reply::Succeed;
    ASSERT_TRUE(clickButton(*s.offerBTN));
    s.frames(1);
    EXPECT_TRUE(AdScene::shown(s.adsWatched));
}

TEST(RewardedAdsButtonTwo, ALoadFailureLogsItsCodeAndRetriesAtOnceWithoutLimit) {
    AdScene s(true, false);
    s.ads->loadReply = ScriptedAdService::Reply::Fail;
    s.ads->loadError = AdsLoadError::TIMEOUT;
    s.ads->loadMessage = "no answer";
    // Loaded only now, so the very first load already meets the Fail reply.
    s.w.loadScene("AdScene");
    const std::string line = "Error loading Ad Unit Rewarded_Android: TIMEOUT - no answer";
    s.frames(10);
    // Both counts are taken after ten frames, when the two retry chains run steadily; the start
    // itself would make the numbers uneven.
    const int lines = s.logged(line);
    const int loads = s.ads->requestCount("load Rewarded_Android");
    EXPECT_GT(lines, 0);
    s.frames(10);
    // Two loads are under way (creation's and the initialiser's); each failure asks again at once
    // and is answered at the next frame's end.
    EXPECT_EQ(s.logged(line) - lines, 2 * 10);
    // Each failure leads to exactly one new request, so requests grow by the same 20 as the log
    // lines.
    EXPECT_EQ(s.ads->requestCount("load Rewarded_Android") - loads, 2 * 10);
    EXPECT_FALSE(s.ready());
    EXPECT_FALSE(AdScene::shown(s.adsWatched));

    s.ads->loadReply = ScriptedAdService::Reply::Succeed;   // the network is back
    // The test asks for nothing itself: the retries already under way meet the new reply and bring
    // the button back.
    s.frames(2);
    EXPECT_TRUE(s.ready());
}

// Hands out nothing by itself: the test answers the offer's listeners with any unit id it likes.
class LooseAds final : public AdService {
public:
    // Reports itself ready from the start, while initialize drops its listener, so no answer of
    // any kind comes unless a test sends it.
    bool isInitialized() const override { return true; }
    bool isSupported() const override { return true; }
    void initialize(const std::string&, bool, std::weak_ptr<AdsInitializationListener>) override {}
    void load(const std::string&, std::weak_ptr<AdsLoadListener> l) override { loadListener = l; }
    void show(const std::string&, std::weak_ptr<AdsShowListener> l) override { showListener = l; }
    // Only the latest listener of each kind is kept, and weakly. A test has to lock it first, and
    // an empty result means no request was made or the offer is gone.
    std::weak_ptr<AdsLoadListener> loadListener;
    std::weak_ptr<AdsShowListener> showListener;
};

TEST(RewardedAdsButtonTwo, NotificationsForAnotherUnitChangeNothing) {
    AdScene s(false, false);
    // Installed before the scene loads, so the offer's first load request reaches this service.
    LooseAds& ads = AdService::install(s.w, std::make_unique<LooseAds>());
    s.w.loadScene("AdScene");
    auto load = ads.loadListener.lock();
    ASSERT_TRUE(load);

    // The offer holds this id in its iOS field but loaded the Android one. The arrival is logged,
    // yet neither the button nor its click changes.
    load->onAdLoaded("Rewarded_iOS");
    EXPECT_EQ(s.logged("Ad Loaded: Rewarded_iOS"), 1);
    EXPECT_FALSE(s.ready());
    EXPECT_EQ(s.button->clickCount(), 1) << "the scene's own action is still there";

    load->onAdLoaded("Rewarded_Android");
    ASSERT_TRUE(s.ready());
    ASSERT_TRUE(clickButton(*s.offerBTN));
    auto show = ads.showListener.lock();
    ASSERT_TRUE(show);
    // The same listener gets both completions, so only the unit id decides whether the panel
    // opens.
    show->onShowComplete("Rewarded_iOS", AdsShowCompletionState::COMPLETED);
    EXPECT_FALSE(AdScene::shown(s.adsWatched));
    EXPECT_EQ(s.logged("Plume Ads Rewarded Ad Completed"), 0);
    show->onShowComplete("Rewarded_Android", AdsShowCompletionState::COMPLETED);
    EXPECT_TRUE(AdScene::shown(s.adsWatched));
}

TEST(RewardedAdsButtonTwo, TwoOffersInOneSceneHearOnlyTheirOwnAnswers) {
    AdScene s;
    Entity* otherBTN = nullptr;
    Entity* otherPanel = nullptr;
    {
        // Button, unit id and panels are all assigned inside the scope, so the second offer is
        // fully wired before a frame runs.
        World::BuildScope build(s.w);
        otherBTN = &s.w.createEntity("otherBTN");
        otherBTN->add<Button>();
        otherPanel = &s.w.createEntity("otherPanel");
        auto& other = s.w.createEntity("otherOffer").add<RewardedAdsButtonTwo>();
        other._showAdButton = *otherBTN->get<Button>();
        other._androidAdUnitId = "Rewarded_Continue";
        // One entity fills both panel fields, which is enough here because creation hides both.
        other.adsWatched = *otherPanel;
        other.noAdsIMG = *otherPanel;
    }
    s.ads->loadReply = ScriptedAdService::Reply::Hold;
    s.frames(1);
    // Releases the held loads; their answers still need the next frame to arrive.
    s.ads->completeHeldLoads();
    s.frames(1);
    EXPECT_TRUE(otherBTN->get<Button>()->interactable);
    EXPECT_TRUE(s.ready());

    ASSERT_TRUE(clickButton(*otherBTN));
    s.frames(1);
    EXPECT_TRUE(AdScene::shown(otherPanel));
    EXPECT_FALSE(AdScene::shown(s.adsWatched));
    EXPECT_TRUE(s.ready()) << "the first offer's ready ad is untouched";
}

TEST(RewardedAdsButtonTwo, RemovalTakesOffItsOwnClickAndLaterAnswersAreDropped) {
    AdScene s;
    s.frames(1);
    ASSERT_TRUE(s.ready());
    int sceneClicks = 0;
    // Added after the offer took over the button, so it now stands beside the offer's click: one
    // each, two in all.
    s.button->addClick([&] { ++sceneClicks; });
    ASSERT_EQ(s.button->clickCount(), 2);

    s.ads->loadReply = ScriptedAdService::Reply::Hold;
    // Leaves a load unanswered on purpose, so that the offer is destroyed while its request is
    // still open.
    s.offer->LoadAd();
    s.w.destroy(*s.offerEntity);
    s.frames(1);
    // Only the scene's click is left. The button still works for it, and pressing it no longer
    // asks for an ad.
    EXPECT_EQ(s.button->clickCount(), 1);
    EXPECT_TRUE(clickButton(*s.offerBTN));
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(s.ads->requestCount("show Rewarded_Android"), 0);

    s.w.log().clear();
    // True because the request itself outlived the offer; only its listener is gone, so the answer
    // reaches nobody and logs nothing.
    EXPECT_TRUE(s.ads->completeHeldLoads());
    s.frames(1);
    EXPECT_EQ(s.logged("Ad Loaded: Rewarded_Android"), 0);
    EXPECT_EQ(s.w.log().count(LogLevel::Error), 0);
}

TEST(RewardedAdsButtonTwo, AMissingButtonIsOneLoggedSceneErrorWhenTheAdArrives) {
    AdScene s;
    // Removed before the first frame, so the button is already missing when the loaded ad tries to
    // enable it. The error is logged and frames keep running.
    s.w.destroy(*s.offerBTN);
    s.frames(1);
    EXPECT_GE(s.w.log().count(LogLevel::Error), 1);
    s.frames(5);   // the run goes on
}

TEST(RewardedAdsButtonTwo, WithoutAnAdServiceTheButtonStaysOffForGood) {
    AdScene s(false);
    s.frames(120);
    EXPECT_FALSE(s.ready());
    EXPECT_FALSE(clickButton(*s.offerBTN));
    EXPECT_FALSE(AdScene::shown(s.adsWatched));
    // Creation asks for its one load, but without a completed initialisation the second request
    // never follows.
    EXPECT_EQ(s.logged("Loading Ad: Rewarded_Android"), 1);
    EXPECT_FALSE(s.initializer->adsInitialized);
}

}  // namespace
}  // namespace iw::test

// ---- the two offers of a mission, wired as a mission scene wires them

namespace iw::test {
namespace {

// Adds two offers to the mission fixture, each with its own button and reward panel. Both keep the
// default unit id, so the listener passed with each request is what keeps their answers apart.
struct MissionAds : MissionFixture {
    ScriptedAdService& ads = AdService::install(w, std::make_unique<ScriptedAdService>());
    RewardedAdsButtonTwo* startOffer = nullptr;
    RewardedAdsButtonTwo* continueOffer = nullptr;

    explicit MissionAds(ScriptedAdService::Reply loads = ScriptedAdService::Reply::Succeed) {
        // Set before the offers exist, so their first loads already follow this reply.
        ads.loadReply = loads;
        World::BuildScope build(w);
        Entity& offers = w.createEntity("adOffers");
        startOffer = &w.createEntity("startOffer", &offers).add<RewardedAdsButtonTwo>();
        startOffer->_showAdButton = *startAdOfferBTN->get<Button>();
        startOffer->adsWatched = *adsWatched;
        startOffer->noAdsIMG = w.createEntity("startNoAdsIMG", &offers);
        continueOffer = &w.createEntity("continueOffer", &offers).add<RewardedAdsButtonTwo>();
        continueOffer->_showAdButton = *continueAdOfferBTN->get<Button>();
        continueOffer->adsWatched = *adsWatchedTwo;
        continueOffer->noAdsIMG = w.createEntity("continueNoAdsIMG", &offers);
        auto& init = w.createEntity("adsInitializer").add<AdsInitializerTwo>();
        init._androidGameId = kGameId;
        // Only the start offer is asked to load again after initialisation. The continue offer
        // depends on the load from its own creation, which waits until the service is ready.
        init.rewardedAdsButtonTwo = *startOffer;
    }

    // Hits the ship until its death is reported and the first defeat panel is offered.
    bool destroyShip() {
        // Stops after 20 hits even if health never reaches 0, so a ship that takes no damage fails
        // the test instead of hanging it.
        for (int guard = 0; health->currentHealth > 0 && guard < 20; ++guard) {
            hitShip();
            frames(9);
        }
        // The death is reported some frames after the last hit, so this waits up to 40 for it; the
        // extra frame lets the defeat panel appear. A false result means the wait ran out.
        for (int i = 0; i < 40 && !health->playerDead; ++i) frames(1);
        frames(1);
        return health->playerDead;
    }
};

TEST(RewardedAdsButtonTwo, TheStartOfferGrantsTheBonusStartThroughItsRewardPanel) {
    MissionAds m;
    EXPECT_FALSE(m.startAdOfferBTN->get<Button>()->interactable);
    EXPECT_FALSE(MissionFixture::click(m.startAdOfferBTN));
    m.frames(1);
    EXPECT_EQ(m.w.timeScale(), 0.0f) << "the ad loads while the mission waits frozen";
    // Kept to compare with afterwards, so the check is for one step up and not for a fixed level.
    const int shotLevel = m.gun->shootPowerUp;

    ASSERT_TRUE(MissionFixture::click(m.startAdOfferBTN));
    m.frames(1);
    ASSERT_TRUE(MissionFixture::shown(m.adsWatched));
    EXPECT_TRUE(MissionFixture::shown(m.playStartIMG)) << "the grant is the panel's button, not the ad";

    ASSERT_TRUE(MissionFixture::click(m.startWithAdsBTN));
    EXPECT_EQ(m.health->currentHealth, 5);
    EXPECT_EQ(m.gun->shootPowerUp, shotLevel + 1);
    EXPECT_EQ(m.w.timeScale(), 1.0f);
    EXPECT_FALSE(MissionFixture::shown(m.adsWatched));
    EXPECT_FALSE(MissionFixture::shown(m.playStartIMG));
    EXPECT_FALSE(MissionFixture::shown(m.adsWatchedTwo)) << "the continue offer's panel is untouched";
}

TEST(RewardedAdsButtonTwo, TheContinueOfferGrantsOneContinueAfterDefeat) {
    MissionAds m;
    m.frames(1);
    // The mission is frozen until it is started, so this comes before the ship can be destroyed.
    ASSERT_TRUE(MissionFixture::click(m.startBTN));
    ASSERT_TRUE(m.destroyShip());
    ASSERT_TRUE(MissionFixture::shown(m.playerDefeatIMG));
    ASSERT_TRUE(m.continueAdOfferBTN->get<Button>()->interactable) << "loaded at the scene's start";

    ASSERT_TRUE(MissionFixture::click(m.continueAdOfferBTN));
    m.frames(1);
    ASSERT_TRUE(MissionFixture::shown(m.adsWatchedTwo));
    ASSERT_TRUE(MissionFixture::click(m.continueBTN));
    EXPECT_EQ(m.manager->playerDefeatInt, 1);
    EXPECT_EQ(m.health->currentHealth, 3);
    EXPECT_TRUE(m.ship->activeSelf());
    EXPECT_FALSE(MissionFixture::shown(m.adsWatchedTwo));
    m.frames(2);
    EXPECT_FALSE(MissionFixture::shown(m.playerDefeatIMG));
    // The show turned the button off and a completion loads no new ad, so nothing enables it
    // again.
    EXPECT_FALSE(m.continueAdOfferBTN->get<Button>()->interactable) << "one continue per mission";
}

TEST(RewardedAdsButtonTwo, WithoutAFilledAdNeitherOfferEverGrants) {
    // Every load fails and is asked for again, so neither button is ever enabled, however long the
    // mission runs.
    MissionAds m(ScriptedAdService::Reply::Fail);
    m.frames(5);
    ASSERT_TRUE(MissionFixture::click(m.startBTN));
    ASSERT_TRUE(m.destroyShip());
    EXPECT_FALSE(m.startAdOfferBTN->get<Button>()->interactable);
    EXPECT_FALSE(m.continueAdOfferBTN->get<Button>()->interactable);
    EXPECT_FALSE(MissionFixture::click(m.continueAdOfferBTN));
    EXPECT_FALSE(MissionFixture::shown(m.adsWatchedTwo));
    // The ship has been defeated here and the value is still 0; it became 1 only when a continue
    // was taken in the test above.
    EXPECT_EQ(m.manager->playerDefeatInt, 0);
}

}  // namespace
}  // namespace iw::test
