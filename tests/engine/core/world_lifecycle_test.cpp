/*
 * Drives a QuietWorld through scene loads, whole frames and short steps, and checks the exact
 * order in which components receive their hooks. Probe components append "label.hook" strings to a
 * Journal that the test shares with them, so a test clears the journal, runs frames and compares
 * what was added since. Handles stand beside raw references because a Handle turns false once its
 * entity is removed, while a reference would dangle. The later tests cover tag and type lookups,
 * scene switches asked for inside a tick or an operation, and hooks that throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;

// Keeps the entries that end in the suffix, in journal order. The size test must come first: the
// subtraction is unsigned, so a shorter entry would wrap to a huge position and compare() would
// throw. For "early.start" and "start" the comparison begins at 11 - 5 = 6.
std::vector<std::string> only(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(s);
    return out;
}

// How many physics ticks a frame holds depends on the time stepped, so tests about the other hooks
// filter these entries out before comparing whole lists.
std::vector<std::string> noPhysics(const Journal& j) {
    std::vector<std::string> out;
    for (auto& s : j)
        if (s.find(".physics") == std::string::npos) out.push_back(s);
    return out;
}

class Early : public Probe {
public:
    using Probe::Probe;
    // The negative order puts this type's create and start hooks ahead of those of a plain Probe,
    // even where it is added last.
    int creationOrder() const override { return -100; }
};

TEST(WorldLifecycle, SceneBuildCreatesEverythingBeforeTheFirstCreationHook) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    // -1 means that the creation hook has not reported yet; a count of 0 would be a real, failing
    // result.
    int seenAtFirstCreate = -1;
    w.registerScene("S", [&](World& world) {
        Entity& a = world.createEntity("a");
        auto& pa = a.add<Probe>(j, "a");
        // Setting the callback after add() returns works because a scene build holds creation
        // hooks back until the builder has finished. The tagged entity "c" is made after "a", so a
        // count of 1 seen from a's hook shows that the whole scene already existed.
        pa.whenCreated = [&](Probe& p) {
            if (seenAtFirstCreate < 0) seenAtFirstCreate = int(p.world().findAllTagged("T").size());
        };
        Entity& b = world.createEntity("b", &a);
        b.add<Probe>(j, "b1");
        b.add<Probe>(j, "b2");
        Entity& c = world.createEntity("c");
        c.setTag("T");
        c.add<Early>(j, "early");
    });
    w.loadScene("S");
    EXPECT_EQ(seenAtFirstCreate, 1);
    // The early type goes first; then entity by entity, parents first, creation followed by enable.
    EXPECT_THAT(*j, ElementsAre("early.create", "early.enable", "a.create", "a.enable", "b1.create", "b1.enable",
                                "b2.create", "b2.enable"));
    j->clear();
    w.frames(1);
    // Four components start, so they fill entries 0 to 3 of the cleared journal and index 4 is the
    // first tick. The early type leads the start hooks only: the first physics tick belongs to
    // "a", which was created first.
    EXPECT_THAT(only(*j, "start"), ElementsAre("early.start", "a.start", "b1.start", "b2.start"));
    // Start hooks come before the physics ticks of the first frame.
    EXPECT_EQ((*j)[4], "a.physics") << "ticks follow creation order";
    EXPECT_EQ(w.activeSceneName(), "S");
}

TEST(WorldLifecycle, EntitySpawnedDuringATickStartsNextFrame) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    auto templ = makeTemplate("spawned", [j](Entity& root) {
        root.add<Probe>(j, "child");
        root.world().createEntity("grandchild", &root).add<Probe>(j, "grand");
    });
    Entity& spawner = w.createEntity("spawner");
    auto& p = spawner.add<Probe>(j, "spawner");
    bool once = false;
    p.whenTicked = [&](Probe& self) {
        // Without the flag the spawner would add another pair of entities in the second step and
        // upset the list expected there.
        if (once) return;
        once = true;
        Entity& e = self.spawn(*templ, {1, 2, 0});
        EXPECT_EQ(e.transform.position(), glm::vec3(1, 2, 0));
        // The grandchild was given no offset of its own, so it sits where its parent was spawned.
        EXPECT_EQ(e.child(0)->transform.position(), glm::vec3(1, 2, 0));
    };
    w.frames(1);
    // Creation and enable run inside the spawner's tick, between "spawner.tick" and
    // "spawner.late". The newcomers get no start, tick or late entry in this frame.
    EXPECT_THAT(*j, ElementsAre("spawner.create", "spawner.enable", "spawner.start", "spawner.physics",
                                "spawner.tick", "child.create", "child.enable", "grand.create", "grand.enable",
                                "spawner.late"));
    j->clear();
    w.step(0.005f);   // too short for a physics step
    EXPECT_THAT(*j, ElementsAre("child.start", "grand.start", "spawner.tick", "child.tick", "grand.tick",
                                "spawner.late", "child.late", "grand.late"));
}

TEST(WorldLifecycle, DeactivationStopsTicksAndSequencesAndReactivationRunsPendingCreation) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    Entity& root = w.createEntity("root");
    Entity& kid = w.createEntity("kid", &root);
    auto& rp = root.add<Probe>(j, "root");
    kid.add<Probe>(j, "kid");
    int resumed = 0;
    // The counter is passed as a parameter and not captured: the lambda object is a temporary that
    // dies at the end of this statement, while the coroutine frame keeps its parameters. The
    // reference stays valid because "resumed" outlives the sequence's last resumption.
    rp.start([](int& n) -> Sequence {
        for (;;) {
            co_await nextFrame();
            ++n;
        }
    }(resumed));
    w.frames(2);
    EXPECT_EQ(resumed, 2);

    j->clear();
    // The disable hooks run inside this call, parent first, so the journal can be checked without
    // running a frame.
    root.setActive(false);
    EXPECT_THAT(*j, ElementsAre("root.disable", "kid.disable"));
    EXPECT_FALSE(kid.activeInHierarchy());
    // An entity keeps its own flag apart from the state it gets from its parents, which is why the
    // kid comes back with the root later on.
    EXPECT_TRUE(kid.activeSelf());
    j->clear();
    w.frames(3);
    EXPECT_TRUE(j->empty());
    EXPECT_EQ(resumed, 2);

    // A component added while inactive runs its creation hook only when first live.
    kid.add<Probe>(j, "late");
    EXPECT_TRUE(j->empty());
    // Only "late" has a creation hook outstanding; the other two were created earlier and are
    // merely enabled again.
    root.setActive(true);
    EXPECT_THAT(*j, ElementsAre("root.enable", "kid.enable", "late.create", "late.enable"));
    j->clear();
    w.frames(1);
    // Start runs once in a component's life, so the root and the kid do not start again after the
    // reactivation.
    EXPECT_EQ(only(*j, "start"), std::vector<std::string>{"late.start"});
    EXPECT_EQ(resumed, 2) << "the sequence ended with the deactivation";
}

TEST(WorldLifecycle, DisablingAComponentStopsHooksButNotItsSequences) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    Entity& e = w.createEntity("e");
    auto& p = e.add<Probe>(j, "p");
    int resumed = 0;
    p.start([](int& n) -> Sequence {
        for (;;) {
            co_await nextFrame();
            ++n;
        }
    }(resumed));
    w.frames(1);
    j->clear();
    p.setEnabled(false);
    w.frames(2);
    EXPECT_THAT(*j, ElementsAre("p.disable"));
    // One resumption came before the component was disabled and two while it was disabled.
    // Deactivating the entity, by contrast, ends the sequence.
    EXPECT_EQ(resumed, 3);
    p.setEnabled(true);
    w.frames(1);
    // The journal was not cleared after the disable, so that entry still leads. There is no
    // "p.start" because the first frame already ran it.
    EXPECT_THAT(noPhysics(*j), ElementsAre("p.disable", "p.enable", "p.tick", "p.late"));
}

TEST(WorldLifecycle, ComponentDisabledBeforeItWasLiveCreatesOnFirstEnable) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    Probe* p = nullptr;
    w.registerScene("S", [&](World& world) {
        p = &world.createEntity("e").add<Probe>(j, "p");
        // The builder disables the component before creation hooks run, so both create and enable
        // stay pending until the first setEnabled(true).
        p->setEnabled(false);
    });
    w.loadScene("S");
    w.frames(2);
    EXPECT_TRUE(j->empty());
    p->setEnabled(true);
    EXPECT_THAT(*j, ElementsAre("p.create", "p.enable"));
    w.frames(1);
    // Entries 0 and 1 are the create and enable from the setEnabled call, so the first thing the
    // frame adds is the start hook.
    EXPECT_EQ(j->at(2), "p.start");
}

TEST(WorldLifecycle, DestroyRemovesAtTheEndOfTheFrame) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    Entity& victim = w.createEntity("victim");
    victim.setTag("Enemy");
    victim.add<Probe>(j, "victim");
    w.createEntity("child", &victim).add<Probe>(j, "child");
    Entity& killer = w.createEntity("killer");
    auto& k = killer.add<Probe>(j, "killer");
    Handle<Entity> h(victim);
    bool foundDuringFrame = false;
    k.whenTicked = [&](Probe& self) {
        // The handle yields null once the victim is gone, so the tick in the second frame skips
        // the whole branch.
        if (Entity* v = h.get()) {
            self.destroy(*v);
            // destroy() only schedules the removal, so the victim can still be found by its tag
            // for the rest of this frame.
            foundDuringFrame = self.findTagged("Enemy") != nullptr;
        }
    };
    w.frames(1);
    EXPECT_TRUE(foundDuringFrame);
    EXPECT_FALSE(h);
    EXPECT_EQ(w.findTagged("Enemy"), nullptr);
    // Destroying an entity takes its children with it, and the parent's remove hook comes before
    // the child's.
    EXPECT_THAT(only(*j, "remove"), ElementsAre("victim.remove", "child.remove"));
    j->clear();
    w.frames(1);
    EXPECT_THAT(noPhysics(*j), ElementsAre("killer.tick", "killer.late"));
}

TEST(WorldLifecycle, DestroyAfterADelayCountsScaledTime) {
    QuietWorld w;
    Entity& e = w.createEntity("e");
    Handle<Entity> h(e);
    w.frames(1);
    w.destroy(e, 0.1f);
    w.frames(2);
    EXPECT_TRUE(h);
    // At scale 0 the delay stands still: ten frames add nothing to the two already counted, and
    // one more frame at scale 1 completes the 0.1 s.
    w.setTimeScale(0);
    w.frames(10);
    EXPECT_TRUE(h);
    w.setTimeScale(1);
    w.frames(1);   // 0.1 s after the call, to the frame
    EXPECT_FALSE(h);
}

struct Holder : Component {
    Handle<Entity> target;
    int after = 0;
    void frameTick() override {
        target->setName("x");   // throws once the target is gone
        // Reached only when the line above did not throw, so "after" counts completed ticks, not
        // attempted ones.
        ++after;
    }
};

TEST(WorldLifecycle, MissingReferenceLogsOneErrorAndTheGameGoesOn) {
    QuietWorld w;
    Entity& target = w.createEntity("target");
    auto& holder = w.createEntity("holder").add<Holder>();
    holder.target = target;
    w.frames(1);
    EXPECT_EQ(holder.after, 1);
    // Called between frames and outside any hook, this takes effect before the next frame tick, so
    // that tick already finds the reference missing.
    w.destroy(target);
    w.frames(1);
    EXPECT_EQ(holder.after, 1);
    // An ASSERT, because the next line reads back() of the log lines, which is undefined on an
    // empty list.
    ASSERT_EQ(w.log().count(LogLevel::Error), 1);
    const std::string& line = w.log().lines().back().text;
    EXPECT_NE(line.find("Holder"), std::string::npos) << line;
    EXPECT_NE(line.find("frame tick"), std::string::npos) << line;
    w.frames(1);
    EXPECT_EQ(w.log().count(LogLevel::Error), 2) << "each failing hook logs one line";
}

struct Thrower : Component {
    int ticks = 0;
    void frameTick() override {
        // Counted before the throw, so the total shows that the hook is called again in the next
        // frame although it failed in the last one.
        ++ticks;
        throw std::runtime_error("boom");
    }
};

TEST(WorldLifecycle, FailureInOneHookDoesNotStopOthers) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    auto& t = w.createEntity("a").add<Thrower>();
    w.createEntity("b").add<Probe>(j, "b");
    w.frames(2);
    EXPECT_EQ(t.ticks, 2);
    EXPECT_EQ(only(*j, "tick").size(), 2u);
    // The log line is made up of the component type, the entity name, the hook and the exception's
    // text.
    EXPECT_TRUE(w.log().contains("Thrower on \"a\": frame tick abandoned: boom", LogLevel::Error));
}

struct Base : Component {};
struct DerivedA : Base {};
struct DerivedB : Base {};

TEST(WorldLookups, TagsTypesAndChildren) {
    QuietWorld w;
    Entity& first = w.createEntity("first");
    Entity& second = w.createEntity("second");
    Entity& third = w.createEntity("third");
    for (Entity* e : {&first, &second, &third}) e->setTag("Enemy");
    first.setActive(false);
    // Inactive entities are left out of tag lookups, so the second one is the earliest match until
    // the first is active again.
    EXPECT_EQ(w.findTagged("Enemy"), &second);
    EXPECT_EQ(w.findAllTagged("Enemy").size(), 2u);
    first.setActive(true);
    EXPECT_EQ(w.findTagged("Enemy"), &first);
    second.setTag("Other");
    second.setTag("Enemy");   // earliest created still wins after a tag change
    EXPECT_EQ(w.findAllTagged("Enemy")[1], &second);
    EXPECT_EQ(w.findTagged("enemy"), nullptr) << "tags compare exactly";

    // The part on "third" is added before the one on "second", yet the lookup by base type below
    // returns the latter. The order of the entities decides, not the order in which the parts were
    // added.
    auto& b = third.add<DerivedB>();
    auto& a = second.add<DerivedA>();
    EXPECT_EQ(w.findObject<DerivedA>(), &a);
    EXPECT_EQ(w.findObject<Base>(), &a) << "the earliest created of the derived types";
    a.setEnabled(false);
    EXPECT_EQ(w.findObject<Base>(), &b) << "only live components";
    EXPECT_EQ(w.findObjects<Base>().size(), 1u);

    Entity& kid = w.createEntity("kid", &first);
    auto& inKid = kid.add<DerivedA>();
    EXPECT_EQ(first.getInChildren<DerivedA>(), &inKid);
    // get() looks at the entity's own parts only, while getInChildren() also goes down the tree
    // and skips inactive children unless it is passed true.
    EXPECT_EQ(first.get<DerivedA>(), nullptr);
    EXPECT_EQ(first.child(0), &kid);
    kid.setActive(false);
    EXPECT_EQ(first.getInChildren<DerivedA>(), nullptr);
    EXPECT_EQ(first.getInChildren<DerivedA>(true), &inKid);
}

struct Sealed final : Base {};

TEST(WorldLookups, AnEntitysPartsAreFoundByTheirOwnTypeOrABase) {
    QuietWorld w;
    Entity& e = w.createEntity("e");
    auto& a = e.add<DerivedA>();
    auto& sealed = e.add<Sealed>();
    EXPECT_EQ(e.get<Base>(), &a) << "a base type finds the first part derived from it";
    EXPECT_EQ(e.get<DerivedA>(), &a);
    EXPECT_EQ(e.get<Sealed>(), &sealed);
    EXPECT_EQ(e.get<DerivedB>(), nullptr);
    // The entity has no children, so this result also shows that the search includes the entity
    // itself, with its parts in the order they were added.
    EXPECT_THAT(e.getAllInChildren<Base>(), ElementsAre(&a, &sealed));
}

// Many removals over many frames, with new entities made meanwhile: removed ones never tick and are
// never found again, while the survivors and the newcomers keep their creation order.
TEST(WorldLifecycle, ChurnKeepsLookupsTicksAndHandlesExact) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    // Kept in creation order, because the expected tick order and the expected lookup result are
    // both read from it.
    std::vector<std::pair<Entity*, std::string>> live;
    std::vector<Handle<Entity>> removed;
    int made = 0;
    auto make = [&] {
        const std::string label = "e" + std::to_string(made++);
        Entity& e = w.createEntity(label);
        e.setTag("Crowd");
        e.add<Probe>(j, label);
        live.emplace_back(&e, label);
    };
    for (int i = 0; i < 40; ++i) make();
    w.frames(1);
    for (int frame = 0; frame < 60; ++frame) {
        // Destroy every third survivor now and then and make two more, so removals pile up and are freed.
        if (frame % 3 == 0)
            for (std::size_t i = 0; i < live.size(); i += 3) {
                // The handle has to be taken while the entity still exists; it is checked again
                // after every later frame.
                removed.emplace_back(live[i].first);
                w.destroy(*live[i].first);
                // Entries are nulled here and erased after the loop, so the indices stay put while
                // it steps by three. In the first round 14 of 40 entities go (0, 3, ... 39), which
                // leaves 26, and two new ones make 28.
                live[i].first = nullptr;
            }
        std::erase_if(live, [](auto& l) { return l.first == nullptr; });
        make();
        make();
        j->clear();
        w.frames(1);

        std::vector<std::string> ticked, expected;
        // The dot is part of the suffix, so five characters are cut off and the bare label is
        // left: "e12.tick" gives "e12".
        for (auto& s : *j)
            if (s.ends_with(".tick")) ticked.push_back(s.substr(0, s.size() - 5));
        std::vector<Entity*> crowd;
        for (auto& [e, label] : live) {
            crowd.push_back(e);
            expected.push_back(label);   // made between frames, so the newcomers' start hooks run first
        }
        // An ASSERT ends the test at the first frame that differs, since later frames would only
        // repeat the mismatch.
        ASSERT_EQ(ticked, expected) << "frame " << frame;
        ASSERT_EQ(w.findAllTagged("Crowd"), crowd) << "frame " << frame;
        ASSERT_EQ(w.findObjects<Probe>().size(), live.size());
        ASSERT_EQ(w.entityCount(), int(live.size()));
        for (auto& h : removed) ASSERT_FALSE(h);
    }
}

TEST(WorldScenes, LoadingReplacesEntitiesAndKeepsTimeScale) {
    QuietWorld w;
    auto j = std::make_shared<Journal>();
    w.registerScene("One", [&](World& world) { world.createEntity("one").add<Probe>(j, "one"); });
    w.registerScene("Two", [&](World& world) { world.createEntity("two").add<Probe>(j, "two"); });
    w.loadScene("One");
    auto& p = w.findObject<Probe>()->entity();
    // The switch waits for the end of the frame: "one" still gets its late hook, then is disabled
    // and removed, and only then is "two" created.
    w.findObject<Probe>()->whenTicked = [](Probe& self) { self.world().loadSceneAsync("Two"); };
    Handle<Entity> old(p);
    w.setTimeScale(0.5f);
    // Drops the create and enable entries of the first load, so the list below begins with the
    // start hook.
    j->clear();
    w.frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(w.activeSceneName(), "Two");
    EXPECT_FLOAT_EQ(w.timeScale(), 0.5f);
    EXPECT_THAT(noPhysics(*j), ElementsAre("one.start", "one.tick", "one.late", "one.disable", "one.remove", "two.create",
                                "two.enable"));
    // An unknown scene name is reported through the log and not by an exception.
    w.loadScene("Nowhere");
    EXPECT_TRUE(w.log().contains("no scene named \"Nowhere\"", LogLevel::Error));
}

}  // namespace
}  // namespace iw::test

namespace iw::test {
namespace {

struct Loader : Component {
    int after = 0;
    Loader() {
        defineOperation("Load", [this] {
            world().loadScene("Next");
            ++after;   // still runs on a live component: the switch waits for the operation to end
        });
    }
};

TEST(WorldScenes, LoadFromAnOperationBetweenFramesSwitchesAtTheNextFrame) {
    QuietWorld w;
    w.registerScene("Next", [](World& world) { world.createEntity("next"); });
    Loader& l = w.createEntity("loader").add<Loader>();
    Handle<Entity> old(l.entity());
    // Outside a hook or an operation loadScene() switches at once, as the tests above rely on.
    // Inside this operation it only records the request, so the old entity lives until the next
    // frame runs.
    l.callOperation("Load");
    EXPECT_EQ(l.after, 1);
    EXPECT_TRUE(old) << "nothing is pulled away inside the operation";
    w.frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(w.activeSceneName(), "Next");
}

}  // namespace
}  // namespace iw::test

namespace iw::test {
namespace {

struct SelfDestroyer : Component {
    bool finished = false;
    void onCreate() override {
        // destroy() inside a hook is put off, unlike a call made between frames outside any hook.
        destroy(entity());
        finished = entity().name() == "doomed";   // still safe to touch: removal waits for the hook
    }
};

TEST(WorldLifecycle, DestroyingItsOwnEntityInAHookBetweenFramesWaitsForTheFrameEnd) {
    QuietWorld w;
    // The entity is live, so the creation hook runs inside add(). The reference that add() returns
    // stays usable only because the removal waits for the frame's end.
    auto& s = w.createEntity("doomed").add<SelfDestroyer>();
    EXPECT_TRUE(s.finished);
    Handle<Entity> h(s.entity());
    EXPECT_TRUE(h);
    w.frames(1);
    EXPECT_FALSE(h);
}

}  // namespace
}  // namespace iw::test
