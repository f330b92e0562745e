/*
 * Checks the scripted ad service itself: which notification each request leads to, in what order,
 * and when it is delivered. Ear is a listener that turns every notification into a line of text
 * and notes where it was called. Service wraps a world, the ad service and one Ear, marks the time
 * spent inside each request, and hands over the lines heard during one frame. Most tests therefore
 * make some requests, step a frame and compare the whole list, so a missing, extra or misplaced
 * answer fails.
 */
#include "game/frontend/scripted_ad_service.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

// Writes every notification it hears, with where it heard it: on which thread and whether inside a
// frame, and whether inside a request call of its own (which must never happen).
class Ear final : public AdsInitializationListener, public AdsLoadListener, public AdsShowListener {
public:
    // Takes the constructing thread as the main one, so an Ear has to be created on the thread
    // that steps the frames.
    explicit Ear(World& w) : w(w) {}
    World& w;
    std::vector<std::string> heard;
    bool inRequest = false;
    bool heardInsideRequest = false;
    bool heardOutsideFrame = false;
    bool heardOffMainThread = false;
    std::thread::id mainThread = std::this_thread::get_id();
    std::function<void(const std::string&)> onHeard;

    // The flags are only ever raised, so one wrong delivery stays visible at the end however many
    // correct ones follow.
    void note(const std::string& what) {
        heardInsideRequest |= inRequest;
        heardOutsideFrame |= !w.insideFrame();
        heardOffMainThread |= std::this_thread::get_id() != mainThread;
        heard.push_back(what);
        // Called after the line is recorded, so a handler may make new requests without disturbing
        // the order of what was heard.
        if (onHeard) onHeard(what);
    }
    void onInitializationComplete() override { note("init complete"); }
    void onInitializationFailed(AdsInitializationError e, const std::string& m) override {
        note(std::string("init failed ") + errorName(e) + " " + m);
    }
    void onAdLoaded(const std::string& u) override { note("loaded " + u); }
    void onAdFailedToLoad(const std::string& u, AdsLoadError e, const std::string&) override {
        note("load failed " + u + " " + errorName(e));
    }
    void onShowFailure(const std::string& u, AdsShowError e, const std::string&) override {
        note("show failed " + u + " " + errorName(e));
    }
    void onShowStart(const std::string& u) override { note("show start " + u); }
    void onShowClick(const std::string& u) override { note("show click " + u); }
    void onShowComplete(const std::string& u, AdsShowCompletionState s) override {
        note("show complete " + u + " " + stateName(s));
    }
};

struct Service {
    QuietWorld w;
    ScriptedAdService& ads = AdService::install(w, std::make_unique<ScriptedAdService>());
    // The only owning pointer to the listener. Requests hand it over as a weak pointer, so
    // resetting this one ends the Ear's life.
    std::shared_ptr<Ear> ear = std::make_shared<Ear>(w);

    // Always asks for test mode, which is why the request is later counted as "initialize g1
    // test".
    void init(const std::string& game = "g1") { request([&] { ads.initialize(game, true, ear); }); }
    void load(const std::string& unit) { request([&] { ads.load(unit, ear); }); }
    void show(const std::string& unit) { request([&] { ads.show(unit, ear); }); }
    template <class F>
    void request(F f) {
        // Raised only while the call runs, so a notification delivered from inside the request is
        // caught by Ear::note.
        ear->inRequest = true;
        f();
        ear->inRequest = false;
    }
    // Steps exactly one frame and empties the list, so each call returns only what arrived since
    // the one before.
    std::vector<std::string> heardNow() {
        w.frames(1);
        return std::exchange(ear->heard, {});
    }
};

using Heard = std::vector<std::string>;

TEST(ScriptedAdService, EveryNotificationArrivesOnTheMainThreadFromTheFrameNeverInsideTheCall) {
    Service s;
    s.load("U");   // before initialisation: waits for it
    s.init();
    s.show("V");   // nothing of this unit is loaded
    EXPECT_TRUE(s.ear->heard.empty());
    // The load was asked for first but is answered after "init complete", since it had to wait for
    // it. V was never loaded, so its show fails.
    EXPECT_EQ(s.heardNow(), (Heard{"init complete", "loaded U", "show failed V NOT_READY"}));
    s.ads.showReply = ScriptedAdService::Reply::Hold;
    s.show("U");
    // Click and completion are reported to the service before the show has even started for the
    // listener. They are still delivered in their natural order, from the next frame.
    s.ads.clickHeldShow();
    s.ads.completeHeldShow(AdsShowCompletionState::COMPLETED);
    EXPECT_EQ(s.heardNow(), (Heard{"show start U", "show click U", "show complete U COMPLETED"}));
    EXPECT_FALSE(s.ear->heardInsideRequest);
    EXPECT_FALSE(s.ear->heardOutsideFrame);
    EXPECT_FALSE(s.ear->heardOffMainThread);
    EXPECT_TRUE(s.ads.isInitialized());
}

TEST(ScriptedAdService, ARequestMadeFromANotificationIsAnsweredAtTheNextFramesEnd) {
    Service s;
    s.ads.loadReply = ScriptedAdService::Reply::Fail;
    s.init();
    s.ear->onHeard = [&](const std::string& what) {
        // Asks again from inside the notification. If that were answered in the same frame, the
        // failures would chase each other; instead each of the three frames brings exactly one.
        if (what.rfind("load failed", 0) == 0) s.ads.load("U", s.ear);
    };
    s.load("U");
    for (int frame = 0; frame < 3; ++frame) {
        const Heard heard = s.heardNow();
        const int failures = int(std::count(heard.begin(), heard.end(), "load failed U NO_FILL"));
        EXPECT_EQ(failures, 1) << "frame " << frame;
    }
    EXPECT_FALSE(s.ear->heardInsideRequest);
}

TEST(ScriptedAdService, RequestRulesBeforeDuringAndAfterInitialisation) {
    // Each case makes all its requests before any frame runs, so the expected list is the complete
    // answer of a single frame. The init reply matters only in cases that call init.
    struct Case {
        const char* what;
        ScriptedAdService::Reply initReply;
        std::function<void(Service&)> act;
        Heard expected;
    };
    const auto Succeed = ScriptedAdService::Reply::Succeed;
    const auto Fail = ScriptedAdService::Reply::Fail;
    const std::vector<Case> cases = {
        {"show before initialisation", Succeed, [](Service& s) { s.show("U"); }, {"show failed U NOT_INITIALIZED"}},
        {"empty game id", Succeed, [](Service& s) { s.init(""); },
         {"init failed INVALID_ARGUMENT the game id is empty"}},
        {"load after a failed initialisation", Fail,
         [](Service& s) {
             s.init();
             // The initialisation has been asked for but its failure is not delivered yet. The
             // result is the same as in the next case, where the load comes first.
             s.load("U");
         },
         {"init failed INTERNAL_ERROR scripted initialisation failure", "load failed U INITIALIZE_FAILED"}},
        {"a load waiting when initialisation fails", Fail,
         [](Service& s) {
             s.load("U");
             s.init();
         },
         {"init failed INTERNAL_ERROR scripted initialisation failure", "load failed U INITIALIZE_FAILED"}},
        {"empty unit", Succeed,
         [](Service& s) {
             s.init();
             // The expected line has two spaces in a row because the empty unit name sits between
             // them.
             s.load("");
         },
         {"init complete", "load failed  INVALID_ARGUMENT"}},
        {"each load readies one ad", Succeed,
         [](Service& s) {
             s.init();
             s.load("U");
             s.load("U");
             // Two loads give two ads. The first two shows use one each and complete, so the third
             // finds none left.
             s.show("U");   // completes at once: the next show may start
             s.show("U");
             s.show("U");
         },
         {"init complete", "loaded U", "loaded U", "show start U", "show complete U COMPLETED", "show start U",
          "show complete U COMPLETED", "show failed U NOT_READY"}},
        {"one show at a time", Succeed,
         [](Service& s) {
             s.init();
             s.load("U");
             s.load("V");
             // Holding keeps U's show open, so V is refused even though its ad is loaded.
             s.ads.showReply = ScriptedAdService::Reply::Hold;
             s.show("U");
             s.show("V");
         },
         {"init complete", "loaded U", "loaded V", "show start U", "show failed V ALREADY_SHOWING"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Service s;
        s.ads.initializeReply = c.initReply;
        // Runs on a new service each time, so no loaded ad or finished initialisation carries over
        // between cases.
        c.act(s);
        EXPECT_EQ(s.heardNow(), c.expected);
    }
}

TEST(ScriptedAdService, InitialisationHappensOnceAndLaterCallersHearTheOneOutcome) {
    Service s;
    s.ads.initializeReply = ScriptedAdService::Reply::Hold;
    auto second = std::make_shared<Ear>(s.w);
    s.init();
    s.ads.initialize("g1", true, second);
    // A held initialisation sends nothing, even after a full frame, and the service does not count
    // as initialised.
    EXPECT_TRUE(s.heardNow().empty());
    EXPECT_FALSE(s.ads.isInitialized());
    s.ads.completeHeldInitialize();
    EXPECT_EQ(s.heardNow(), Heard{"init complete"});
    // No frame is needed here: the one stepped just above delivered the outcome to both listeners.
    EXPECT_EQ(second->heard, Heard{"init complete"});
    // A call after the outcome is known is still answered, in the next frame, but the request
    // count stays at 1.
    s.init();
    EXPECT_EQ(s.heardNow(), Heard{"init complete"});
    EXPECT_EQ(s.ads.requestCount("initialize g1 test"), 1);
}

TEST(ScriptedAdService, AListenerGoneBeforeItsAnswerHearsNothing) {
    Service s;
    s.init();
    s.load("U");
    std::weak_ptr<Ear> gone = s.ear;
    // Destroys the listener while both its answers are still waiting for the frame.
    s.ear.reset();
    s.w.frames(1);   // would crash or touch freed memory if the answer were delivered
    // Shows that the service kept no owning pointer of its own.
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(s.ads.readyAds("U"), 1) << "the ad itself is still ready";
}

TEST(ScriptedAdService, TheServiceOutlivesSceneChanges) {
    Service s;
    s.w.registerScene("A", [](World&) {});
    s.init();
    s.load("U");
    // Both answers are still pending when the scene changes, and they arrive in the first frame
    // after it.
    s.w.loadScene("A");
    EXPECT_EQ(AdService::of(s.w), &s.ads);
    EXPECT_EQ(s.heardNow(), (Heard{"init complete", "loaded U"}));
}

TEST(ScriptedAdService, ErrorCodesAreNamedAsTheServiceSpellsThem) {
    using I = AdsInitializationError;
    using L = AdsLoadError;
    using S = AdsShowError;
    // Held as strings, so the texts are compared and not the addresses of literals.
    const std::vector<std::pair<std::string, std::string>> names = {
        {errorName(I::UNKNOWN), "UNKNOWN"},
        {errorName(I::INTERNAL_ERROR), "INTERNAL_ERROR"},
        {errorName(I::INVALID_ARGUMENT), "INVALID_ARGUMENT"},
        {errorName(I::AD_BLOCKER_DETECTED), "AD_BLOCKER_DETECTED"},
        {errorName(L::INITIALIZE_FAILED), "INITIALIZE_FAILED"},
        {errorName(L::INTERNAL_ERROR), "INTERNAL_ERROR"},
        {errorName(L::INVALID_ARGUMENT), "INVALID_ARGUMENT"},
        {errorName(L::NO_FILL), "NO_FILL"},
        {errorName(L::TIMEOUT), "TIMEOUT"},
        {errorName(L::UNKNOWN), "UNKNOWN"},
        {errorName(S::NOT_INITIALIZED), "NOT_INITIALIZED"},
        {errorName(S::NOT_READY), "NOT_READY"},
        {errorName(S::VIDEO_PLAYER_ERROR), "VIDEO_PLAYER_ERROR"},
        {errorName(S::INVALID_ARGUMENT), "INVALID_ARGUMENT"},
        {errorName(S::NO_CONNECTION), "NO_CONNECTION"},
        {errorName(S::ALREADY_SHOWING), "ALREADY_SHOWING"},
        {errorName(S::INTERNAL_ERROR), "INTERNAL_ERROR"},
        {errorName(S::UNKNOWN), "UNKNOWN"},
    };
    for (const auto& [got, expected] : names) EXPECT_EQ(got, expected);
    // The numeric values are fixed too, so changing the order of the enum fails here.
    EXPECT_EQ(int(AdsShowCompletionState::SKIPPED), 0);
    EXPECT_EQ(int(AdsShowCompletionState::COMPLETED), 1);
    EXPECT_EQ(int(AdsShowCompletionState::UNKNOWN), 2);
}

}  // namespace
}  // namespace iw::test
