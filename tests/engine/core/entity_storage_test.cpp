// Entities, components and transforms live in pools and are reused in batches; these check that a
// reused slot starts fresh, that poses still compose through parents, and that delayed removals keep
// the order they were asked in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/reuse_queue.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

using ::testing::ElementsAre;

constexpr float kEps = 1e-5f;

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

TEST(EntityStorage, PosesComposeThroughParentsAcrossReparentingAndReuse) {
    QuietWorld w;
    Entity& parent = w.createEntity("parent");
    parent.transform.setPosition({10, 0, 0});
    parent.transform.setEulerAngles({0, 0, 90});
    Entity& child = w.createEntity("child", &parent);
    child.transform.setLocalPosition({1, 0, 0});
    expectNear(child.transform.position(), {10, 1, 0});   // +x turned a quarter is +y
    EXPECT_TRUE(child.transform.hasParent());

    // Moving the parent moves the child; leaving it keeps the world pose.
    parent.transform.setPosition({0, 0, 0});
    expectNear(child.transform.position(), {0, 1, 0});
    Entity& other = w.createEntity("other");
    other.transform.setPosition({5, 5, 0});
    child.setParent(&other);
    expectNear(child.transform.position(), {0, 1, 0});
    other.transform.setPosition({6, 5, 0});
    expectNear(child.transform.position(), {1, 1, 0});
    child.setParent(nullptr);
    EXPECT_FALSE(child.transform.hasParent());
    other.transform.setPosition({0, 0, 0});
    expectNear(child.transform.position(), {1, 1, 0});

    // Removed entities give their slots back; whatever takes them starts at the origin, unparented.
    Entity& kid = w.createEntity("kid", &parent);
    kid.transform.setLocalPosition({3, 3, 3});
    w.destroy(parent);
    w.destroy(other);
    w.destroy(child);
    w.frames(1);
    for (int i = 0; i < 64; ++i) {
        Entity& fresh = w.createEntity("fresh");
        EXPECT_FALSE(fresh.transform.hasParent());
        expectNear(fresh.transform.position(), {0, 0, 0});
        EXPECT_EQ(fresh.transform.version(), 0u);
    }
}

// Transforms sit in blocks with their parents beside them: a chain spanning two blocks still
// composes, each transform finding its own parent wherever the two sit.
TEST(EntityStorage, PosesComposeAlongAChainSpanningTheTransformBlocks) {
    QuietWorld w;
    std::vector<Entity*> chain{&w.createEntity("link")};
    for (int i = 1; i < 2000; ++i) {
        chain.push_back(&w.createEntity("link", chain.back()));
        chain.back()->transform.setLocalPosition({0, 0.5f, 0});
    }
    chain.front()->transform.setPosition({2, 0, 0});
    for (int i : {1, 1637, 1638, 1999}) expectNear(chain[std::size_t(i)]->transform.position(), {2, 0.5f * float(i), 0});
    chain[1000]->setParent(nullptr);
    expectNear(chain[1999]->transform.position(), {2, 0.5f * 1999.0f, 0});
    EXPECT_FALSE(chain[1000]->transform.hasParent());
    EXPECT_TRUE(chain[1001]->transform.hasParent());
}

// Slots freed in a batch go out again in the order they were freed, so shots made one after another
// stay next to each other in memory; a walk in creation order then reads forward.
TEST(EntityStorage, EntitiesMadeTogetherSitTogetherAlsoAfterABatchIsFreed) {
    // With a part each, and bare: a batch of either kind is freed once it is half the world.
    for (const bool withPart : {true, false}) {
        SCOPED_TRACE(withPart ? "entities with a part" : "bare entities");
        QuietWorld w;
        auto journal = std::make_shared<Journal>();
        auto addresses = [](const std::vector<Entity*>& es) {
            std::vector<std::uintptr_t> out;
            for (Entity* e : es) out.push_back(reinterpret_cast<std::uintptr_t>(e));
            return out;
        };
        auto make = [&](int n) {
            std::vector<Entity*> out;
            for (int i = 0; i < n; ++i) {
                Entity& e = w.createEntity("shot");
                if (withPart) e.add<Probe>(journal, "p");
                out.push_back(&e);
            }
            return out;
        };
        const std::vector<Entity*> first = make(200);
        const auto before = addresses(first);
        // Removing them all is a batch large enough to be freed at the frame's end.
        for (Entity* e : first) w.destroy(*e);
        w.frames(1);
        // The pools serve the whole process, so slots freed by earlier worlds come first; the slots of
        // this batch must come back in the order their entities were made (and freed).
        std::vector<std::ptrdiff_t> places;
        for (int made = 0; places.empty() && made < 100000; made += 200)
            for (std::uintptr_t a : addresses(make(200)))
                if (auto it = std::find(before.begin(), before.end(), a); it != before.end()) places.push_back(it - before.begin());
        EXPECT_FALSE(places.empty()) << "freed slots are taken again before new memory";
        EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
    }
}

// A scene freed in another order than its memory (here: its newer half went first) leaves its slots to
// the next scene front to back, so that scene's walks in creation order go forward through memory.
TEST(EntityStorage, TheNextSceneTakesTheFreedMemoryFrontToBack) {
    {
        QuietWorld w;
        std::vector<Entity*> made;
        for (int i = 0; i < 1000; ++i) made.push_back(&w.createEntity("old"));
        for (int i = 500; i < 1000; ++i) w.destroy(*made[std::size_t(i)]);
        for (int i = 0; i < 500; ++i) w.destroy(*made[std::size_t(i)]);
    }
    QuietWorld next;
    std::vector<std::uintptr_t> addresses;
    for (int i = 0; i < 1000; ++i) addresses.push_back(reinterpret_cast<std::uintptr_t>(&next.createEntity("new")));
    EXPECT_TRUE(std::is_sorted(addresses.begin(), addresses.end()));
}

// First freed, first out, also across the queue dropping what it has handed out.
TEST(EntityStorage, FreedSlotsComeBackInTheOrderFreed) {
    ReuseQueue<int> queue;
    int put = 0, taken = 0;
    for (const auto& [puts, takes] : {std::pair{3000, 1500}, {10, 1200}, {2000, 2310}, {1, 1}}) {
        for (int i = 0; i < puts; ++i) queue.put(put++);
        for (int i = 0; i < takes; ++i) {
            ASSERT_FALSE(queue.empty());
            EXPECT_EQ(queue.take(), taken++);
        }
    }
    EXPECT_TRUE(queue.empty());
}

// A small component fills one cache line; one bigger than a pool block gets memory of its own; and what
// a component keeps beside it (named operations) goes with it, so a reused slot starts without it.
struct OneLine final : Component {
    glm::vec2 velocity{0}, half{0};
};
struct Huge final : Component {
    std::uint32_t cells[40000] = {};
};

TEST(EntityStorage, PoolsServeEverySizeAndReusedSlotsStartBare) {
    QuietWorld w;
    std::vector<Entity*> made;
    for (int i = 0; i < 3; ++i) {
        Entity& e = w.createEntity("big");
        Huge& huge = e.add<Huge>();
        huge.cells[39999] = std::uint32_t(i + 1);
        OneLine& line = e.add<OneLine>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&line) % 64, 0u) << "a one-line component starts a line";
        line.defineOperation("ping", [] {});
        made.push_back(&e);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(made[std::size_t(i)]->get<Huge>()->cells[39999], std::uint32_t(i + 1));
    std::vector<const void*> lines;
    for (Entity* e : made) {
        lines.push_back(e->get<OneLine>());
        w.destroy(*e);   // between frames, and all of them: freed at once
    }
    // The slots come back (first freed, first out) without the operation their last tenant defined.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        OneLine& again = w.createEntity("again").add<OneLine>();
        EXPECT_EQ(static_cast<const void*>(&again), lines[i]);
        EXPECT_FALSE(again.callOperation("ping"));
    }
}

TEST(EntityStorage, DelayedRemovalsFallingDueTogetherGoInTheOrderAsked) {
    QuietWorld w;
    auto journal = std::make_shared<Journal>();
    Entity& a = w.createEntity("a");
    a.add<Probe>(journal, "a");
    Entity& b = w.createEntity("b");
    b.add<Probe>(journal, "b");
    Entity& c = w.createEntity("c");
    c.add<Probe>(journal, "c");
    Entity& d = w.createEntity("d");
    d.add<Probe>(journal, "d");
    w.frames(1);
    journal->clear();
    // All fall due in the same frame, asked in the order c, a, b; d is removed before its time comes.
    w.destroy(c, 0.05f);
    w.destroy(a, 0.04f);
    w.destroy(b, 0.06f);
    w.destroy(d, 0.05f);
    w.destroy(d);
    w.frames(1);
    std::erase_if(*journal, [](const std::string& s) { return s.find(".remove") == std::string::npos; });
    EXPECT_THAT(*journal, ElementsAre("d.remove"));
    journal->clear();
    w.frames(1, 0.1f);
    std::erase_if(*journal, [](const std::string& s) { return s.find(".remove") == std::string::npos; });
    EXPECT_THAT(*journal, ElementsAre("c.remove", "a.remove", "b.remove"));

    // Falling due in different frames, each goes in its own, whichever was asked for first.
    std::vector<Entity*> waiting;
    for (const char* name : {"late", "soon", "middle"}) {
        waiting.push_back(&w.createEntity(name));
        waiting.back()->add<Probe>(journal, name);
    }
    w.frames(1);
    w.destroy(*waiting[0], 0.45f);
    w.destroy(*waiting[1], 0.15f);
    w.destroy(*waiting[2], 0.25f);
    std::vector<std::string> removedByFrame;
    for (int frame = 0; frame < 6; ++frame) {
        journal->clear();
        w.frames(1, 0.1f);
        std::erase_if(*journal, [](const std::string& s) { return s.find(".remove") == std::string::npos; });
        removedByFrame.push_back(journal->empty() ? "-" : journal->front());
    }
    EXPECT_THAT(removedByFrame, ElementsAre("-", "soon.remove", "middle.remove", "-", "late.remove", "-"));
}

}  // namespace
}  // namespace iw::test
