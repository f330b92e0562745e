/*
 * Runs the desktop ad service together with the game's ad initializer and one reward button, in a
 * world whose time scale is zero. The first frame initializes the service, a load then makes the
 * button interactable, and a click shows the ad. Only an ad that runs to its end activates the
 * reward entity. Tests step fixed frames of real time and read the outcome from the button, the
 * reward entity, the service and the log.
 */
#include "platform/ads/desktop_ad_service.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/app_settings.h"
#include "engine/ui/button.h"
#include "game/frontend/ads_initializer_two.h"
#include "game/frontend/rewarded_ads_button_two.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A frozen mission's start panel with one offer, on the desktop's ad service.
struct DesktopScene {
    QuietWorld w;
    DesktopAdService& ads = AdService::install(w, std::make_unique<DesktopAdService>(w));
    Entity* offerBTN = nullptr;
    Entity* adsWatched = nullptr;

    explicit DesktopScene(bool online = true) {
        if (!online) AppSettings::of(w).internetReachability = NetworkReachability::NotReachable;
        w.setTimeScale(0.0f);   // the ad plays while the mission waits frozen
        World::BuildScope build(w);
        offerBTN = &w.createEntity("offerBTN");
        offerBTN->add<Button>();
        adsWatched = &w.createEntity("adsWatched");
        auto& offer = w.createEntity("offer").add<RewardedAdsButtonTwo>();
        offer._showAdButton = *offerBTN->get<Button>();
        offer.adsWatched = *adsWatched;
        offer.noAdsIMG = w.createEntity("noAdsIMG");
        auto& init = w.createEntity("init").add<AdsInitializerTwo>();
        init._androidGameId = "5551234";
        init.rewardedAdsButtonTwo = offer;
    }
    // Rounds to whole frames, since the division may land just under a whole number and truncation
    // would lose a frame: 2.9 s is 87 frames and 0.1 s is 3.
    void seconds(float s) { w.frames(int(std::lround(s / kFrame)), kFrame); }
    bool ready() const { return offerBTN->get<Button>()->interactable; }
    bool rewarded() const { return adsWatched->activeInHierarchy(); }
};

TEST(DesktopAdService, AnAdIsAThreeSecondCountdownInRealTimeThatEndsWatched) {
    DesktopScene s;
    EXPECT_TRUE(s.ads.isSupported());
    s.w.frames(1, kFrame);
    EXPECT_TRUE(s.ads.isInitialized());
    EXPECT_TRUE(s.ads.testMode());
    // Initialized does not mean loaded: the ad still needs its load time, which is over within the
    // next half second.
    EXPECT_FALSE(s.ready());
    s.seconds(0.5f);
    ASSERT_TRUE(s.ready());

    ASSERT_TRUE(clickButton(*s.offerBTN));
    EXPECT_TRUE(s.ads.showing());
    EXPECT_EQ(s.ads.showingUnit(), "Rewarded_Android");
    EXPECT_FLOAT_EQ(s.ads.secondsLeft(), 3.0f);
    // 87 of the countdown's 90 frames pass here, so the ad is still up; the 3 frames stepped
    // further down finish it.
    s.seconds(2.9f);
    EXPECT_TRUE(s.ads.showing());
    EXPECT_NEAR(s.ads.secondsLeft(), 0.1f, 0.01f);
    EXPECT_FALSE(s.rewarded());
    s.seconds(0.1f);
    EXPECT_FALSE(s.ads.showing());
    EXPECT_EQ(s.ads.secondsLeft(), 0.0f);
    EXPECT_TRUE(s.rewarded());
    EXPECT_TRUE(s.w.log().contains("Plume Ads Rewarded Ad Completed", LogLevel::Info));
    EXPECT_EQ(s.w.time(), 0.0) << "the game stayed frozen throughout";
}

TEST(DesktopAdService, ASkippedAdGrantsNothing) {
    DesktopScene s;
    s.seconds(1.0f);
    ASSERT_TRUE(clickButton(*s.offerBTN));
    s.seconds(1.0f);
    s.ads.tap();
    s.ads.skip();
    // The ad was one second in when skipped. Five more seconds exceed what was left of its
    // countdown, so a reward still running towards its end would show up here.
    s.seconds(5.0f);
    EXPECT_FALSE(s.ads.showing());
    EXPECT_FALSE(s.rewarded());
    EXPECT_FALSE(s.ready());
}

TEST(DesktopAdService, WithoutAConnectionLoadsTimeOutAndTheButtonStaysOffUntilItReturns) {
    DesktopScene s(false);
    // Just short of the five second load timeout, so the error must not be in the log yet.
    s.seconds(4.9f);
    EXPECT_FALSE(s.w.log().contains("Error loading Ad Unit Rewarded_Android: TIMEOUT - no internet connection",
                                    LogLevel::Info));
    s.seconds(20.0f);
    EXPECT_TRUE(s.w.log().contains("Error loading Ad Unit Rewarded_Android: TIMEOUT - no internet connection",
                                   LogLevel::Info));
    EXPECT_FALSE(s.ready());
    EXPECT_FALSE(s.rewarded());

    AppSettings::of(s.w).internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // In the worst case a load has just begun, so this allows 5 s for it to time out, 0.5 s for
    // the next load and 0.1 s to spare, 168 frames in all.
    s.seconds(5.0f + 0.5f + 0.1f);   // the retry under way times out, the next one loads
    EXPECT_TRUE(s.ready());
}

}  // namespace
}  // namespace iw::test
