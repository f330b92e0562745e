/*
 * Writes a value to a store file from a frame tick and reads it back through a second SavedStore
 * while the world still has the first one open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(WorldStore, AWriteInAFrameIsOnDiskWhenTheFrameEnds) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("iw-world-store-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "saves.db";
    {
        QuietWorld w;
        w.setStore(SavedStore::open(file, w.log()));
        auto& p = w.createEntity("writer").add<Probe>(std::make_shared<Journal>(), "p");
        p.whenTicked = [](Probe& self) { self.world().store().setInt("TrueScore", 1234); };
        w.frames(1);
        Log other;
        other.setEcho(false);
        SavedStore reader = SavedStore::open(file, other);   // a second reader sees the committed frame
        EXPECT_EQ(reader.getInt("TrueScore"), 1234);
        // A failed scene load must leave the store's values readable.
        w.loadScene("Nowhere");
        EXPECT_EQ(w.store().getInt("TrueScore"), 1234);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace iw::test
