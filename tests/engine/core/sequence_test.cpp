/*
 * Pins down when timed sequences and delayed calls run relative to the frame. A test starts
 * coroutines on a component, steps the world by whole frames, then reads which marks were left and
 * in which frame. Within a frame the order is frame ticks, due waits, late ticks, then
 * end-of-frame waits. Sequences end with the component that started them, while delayed calls go
 * on when the entity is merely inactive.
 */
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

// Notes each step with the frame count at that moment, which is 0 until the first frame runs. Both
// the order of marks and their frame numbers are compared, so an extra mark breaks the tests that
// list them all.
struct Recorder : Component {
    std::vector<std::pair<std::string, long long>> marks;
    void mark(const std::string& what) { marks.emplace_back(what, world().frameCount()); }
    void frameTick() override { mark("tick"); }
    void lateTick() override { mark("late"); }

    Sequence waitThenMark(float seconds) {
        mark("begin");
        co_await wait(seconds);
        mark("woke");
    }
    Sequence endOfFrameThenMark() {
        co_await endOfFrame();
        mark("endOfFrame");
        co_await nextFrame();
        mark("next");
    }
    Sequence inner() {
        mark("inner");
        co_await nextFrame();
        mark("innerDone");
    }
    Sequence outer() {
        co_await inner();
        mark("outerDone");
    }
};

// Gives the frame of the first mark with that name, or -1 if it was never made; tests use -1 to
// show that a step did not happen.
long long frameOf(const Recorder& r, const std::string& what) {
    for (auto& [m, f] : r.marks)
        if (m == what) return f;
    return -1;
}

TEST(Sequences, StartingRunsAtOnceUpToTheFirstWait) {
    QuietWorld w;
    auto& r = w.createEntity("r").add<Recorder>();
    r.start(r.waitThenMark(1.0f));
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_EQ(r.marks[0].first, "begin");
}

TEST(Sequences, WaitsResumeOnTheFirstFrameWhoseClockReachesTheirEnd) {
    struct Case {
        float frameTime, seconds;
        long long wakeFrame;
    };
    // Started before frame 1 (clock 0); woken in phase 6 of the first frame with clock >= seconds.
    for (Case c : {Case{1.0f / 30, 0.1f, 3}, Case{1.0f / 30, 0.2f, 6}, Case{1.0f / 30, 0.21f, 7},
                   Case{0.02f, 1.0f, 50}, Case{1.0f / 30, 0.0f, 1}, Case{1.0f / 30, -1.0f, 1},
                   Case{0.5f, 0.4f, 2}}) {   // 0.5 s frames are capped at 1/3 s
        QuietWorld w;
        auto& r = w.createEntity("r").add<Recorder>();
        r.start(r.waitThenMark(c.seconds));
        w.frames(60, c.frameTime);
        EXPECT_EQ(frameOf(r, "woke"), c.wakeFrame) << c.frameTime << " " << c.seconds;
    }
}

TEST(Sequences, ResumeAfterFrameTicksAndBeforeLateTicks) {
    QuietWorld w;
    auto& r = w.createEntity("r").add<Recorder>();
    w.frames(1);
    r.marks.clear();
    // 0.05 s is one and a half frames, so the wait started after frame 1 is over in frame 3.
    r.start(r.waitThenMark(0.05f));
    w.frames(2);
    std::vector<std::string> order;
    for (auto& m : r.marks) order.push_back(m.first + std::to_string(m.second));
    EXPECT_EQ(order, (std::vector<std::string>{"begin1", "tick2", "late2", "tick3", "woke3", "late3"}));
}

TEST(Sequences, TimeScaleZeroFreezesTimedWaitsButNotNextFrame) {
    QuietWorld w;
    auto& r = w.createEntity("r").add<Recorder>();
    w.setTimeScale(0);
    r.start(r.waitThenMark(0.1f));
    r.start(r.endOfFrameThenMark());
    w.frames(100);
    EXPECT_EQ(frameOf(r, "woke"), -1);
    EXPECT_EQ(frameOf(r, "endOfFrame"), 1);
    EXPECT_EQ(frameOf(r, "next"), 2);
    EXPECT_EQ(w.time(), 0.0);
    w.setTimeScale(1);
    // The clock stood at 0 for 100 frames, so the whole 0.1 s is still to come: three frames,
    // waking in 103.
    w.frames(3);
    EXPECT_EQ(frameOf(r, "woke"), 103);
}

TEST(Sequences, EndOfFrameWaitResumesAfterLateTicksOfTheSameFrame) {
    QuietWorld w;
    auto& r = w.createEntity("r").add<Recorder>();
    struct Starter : Component {
        // Must be set before the first frame, since frameTick() follows it unchecked.
        Recorder* r;
        bool done = false;
        void frameTick() override {
            // Started from inside a frame tick, after the recorder has ticked, so the wait has to
            // resume in the frame already under way. The done flag keeps frame 2 from starting
            // another.
            if (!done) r->start(r->endOfFrameThenMark());
            done = true;
        }
    };
    auto& s = w.createEntity("s").add<Starter>();
    s.r = &r;
    w.frames(2);
    std::vector<std::string> order;
    for (auto& m : r.marks) order.push_back(m.first + std::to_string(m.second));
    EXPECT_EQ(order, (std::vector<std::string>{"tick1", "late1", "endOfFrame1", "tick2", "next2", "late2"}));
}

TEST(Sequences, SubSequenceRunsInsideItsCaller) {
    QuietWorld w;
    auto& r = w.createEntity("r").add<Recorder>();
    r.start(r.outer());
    w.frames(2);
    EXPECT_EQ(frameOf(r, "inner"), 0);
    EXPECT_EQ(frameOf(r, "innerDone"), 1);
    // The caller goes on in the same frame its inner sequence finishes; returning costs no extra
    // frame.
    EXPECT_EQ(frameOf(r, "outerDone"), 1);
}

TEST(Sequences, StopAllEndsEveryRunningSequence) {
    QuietWorld w;
    auto& r = w.createEntity("r").add<Recorder>();
    r.start(r.waitThenMark(0.1f));
    r.start(r.outer());
    r.stopAllSequences();
    w.frames(10);
    EXPECT_EQ(frameOf(r, "woke"), -1);
    EXPECT_EQ(frameOf(r, "innerDone"), -1);
}

TEST(Sequences, NeverResumeOnARemovedEntityAndAHandleChecksAfterWaking) {
    QuietWorld w;
    Entity& target = w.createEntity("target");
    auto& r = w.createEntity("r").add<Recorder>();
    bool sawMissing = false;
    // Captures nothing on purpose: a coroutine keeps copies of its parameters but not of the
    // lambda's captures. The flag is passed by reference and must outlive the sequence.
    auto watch = [](Handle<Entity> t, bool& missing) -> Sequence {
        co_await wait(0.1f);
        missing = !t;
    };
    r.start(watch(target, sawMissing));
    r.start(r.waitThenMark(0.1f));
    w.destroy(target);
    w.destroy(r.entity());   // outside a frame: removed at once
    w.frames(10);
    EXPECT_FALSE(sawMissing) << "the sequence ended with its owner";

    // Here the owner stays and just the target goes, so the sequence does wake and finds its
    // handle empty.
    auto& r2 = w.createEntity("r2").add<Recorder>();
    Entity& t2 = w.createEntity("t2");
    r2.start(watch(t2, sawMissing));
    w.destroy(t2);
    w.frames(10);
    EXPECT_TRUE(sawMissing);
}

TEST(Sequences, AFailureEndsTheSequenceWithOneError) {
    QuietWorld w;
    auto& r = w.createEntity("r").add<Recorder>();
    auto failing = [](Recorder& self) -> Sequence {
        // Puts the failure on a resume inside a frame instead of within start().
        co_await nextFrame();
        Handle<Entity> none;
        none->setName("x");
        self.mark("unreachable");
    };
    r.start(failing(r));
    w.frames(3);
    EXPECT_EQ(frameOf(r, "unreachable"), -1);
    // Three frames ran, yet there is one error: the failed sequence is not resumed again.
    EXPECT_EQ(w.log().count(LogLevel::Error), 1);
    EXPECT_NE(w.log().lines().back().text.find("Recorder on \"r\": timed sequence abandoned"), std::string::npos);
}

struct Caller : Component {
    int calls = 0, ticks = 0;
    Caller() { defineOperation("Call", [this] { ++calls; }); }
};

TEST(DelayedCalls, RunWhileTheEntityIsInactiveAndStopOnCancel) {
    QuietWorld w;
    Entity& e = w.createEntity("e");
    auto& c = e.add<Caller>();
    c.invoke("Call", 0.1f);
    e.setActive(false);
    w.frames(3);
    EXPECT_EQ(c.calls, 1);

    c.invokeRepeating("Call", 0.0f, 0.1f);   // a zero first delay calls at once
    EXPECT_EQ(c.calls, 2);
    // The repeats fall due at 0.1 s and 0.2 s, adding two calls to the two already counted.
    w.frames(6);   // 0.2 s
    EXPECT_EQ(c.calls, 4);
    EXPECT_TRUE(c.isInvoking("Call"));
    c.cancelInvoke("Call");
    w.frames(6);
    EXPECT_EQ(c.calls, 4);
    EXPECT_FALSE(c.isInvoking("Call"));

    c.invoke("Call", 0.1f);
    w.setTimeScale(0);
    w.frames(30);
    EXPECT_EQ(c.calls, 4) << "nothing falls due at time scale 0";
    w.setTimeScale(1);
    c.invoke("Missing", 0.0f);
    EXPECT_TRUE(w.log().contains("Caller has no operation named Missing", LogLevel::Error));
    // The call asked for at time scale 0 is still pending. Ten frames run past its due time, and
    // it must not reach the removed component.
    w.destroy(e);
    w.frames(10);
    EXPECT_EQ(w.entityCount(), 0);
}

}  // namespace
}  // namespace iw::test
