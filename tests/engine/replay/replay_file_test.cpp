// The replay file: what is written reads back the same, and every kind of bad file is refused with
// a message that names what is wrong.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <zlib.h>

#include "engine/input/input.h"
#include "engine/replay/replay_file.h"

namespace iw {
namespace {

// Decoding takes the number of keys as a limit. The unknown-key case stores kKeys itself, the
// first value past the range.
constexpr std::size_t kKeys = std::size_t(Key::Count);

// Fills in the awkward values as well: a negative saved number, text outside ASCII, a stick at -1.
// The parts have to agree, because decoding checks them against each other: 600 frames need the
// two hashes given here.
Replay sample() {
    Replay r;
    r.build = "ironwing test build";
    r.scene = "SceneOne";
    r.seed = 0x1234567890abcdefull;
    r.frameTime = 1.0f / 30.0f;
    r.controlScheme = 2;
    r.clockTime = 12.5;
    r.clockFrame = 375;
    r.timeScale = 1.0f;
    r.saved = {{"ControlNumber", 2}, {"TrueScore", -7}, {"UnlockedNumber", 3}};
    auto event = [](std::uint32_t frame, ReplayEventType type) {
        ReplayEvent e;
        e.frame = frame;
        e.type = type;
        return e;
    };
    ReplayEvent down = event(1, ReplayEventType::KeyDown);
    down.key = std::uint8_t(Key::D);
    ReplayEvent press = event(1, ReplayEventType::PointerPress);
    press.x = 540.25f;
    press.y = 640.5f;
    ReplayEvent text = event(40, ReplayEventType::Text);
    text.text = "ÅSA";
    ReplayEvent up = event(301, ReplayEventType::KeyUp);
    up.key = std::uint8_t(Key::D);
    ReplayEvent stick = event(302, ReplayEventType::Stick);
    stick.x = -1.0f;
    stick.y = 0.5f;
    // Listed by rising frame. The first two share frame 1, so a gap of zero between neighbours is
    // covered too.
    r.events = {down, press, event(2, ReplayEventType::PointerMove), text, event(41, ReplayEventType::Backspace),
                event(200, ReplayEventType::PauseToggle), up, stick, event(601, ReplayEventType::PointerRelease)};
    r.hashes = {0xdeadbeefull, 0xfeedfaceull};
    r.frames = 600;
    r.outcome = ReplayOutcome::Victory;
    r.finalScore = 530;
    r.finalHash = 0x0123456789abcdefull;
    return r;
}

// Compares field by field, so a failure shows which field differs. Floating-point fields are
// compared exactly, as a round trip may not round them. A field added to Replay needs a line here,
// or its loss would go unnoticed.
void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.build, b.build);
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.frameTime, b.frameTime);
    EXPECT_EQ(a.controlScheme, b.controlScheme);
    EXPECT_EQ(a.clockTime, b.clockTime);
    EXPECT_EQ(a.clockFrame, b.clockFrame);
    EXPECT_EQ(a.timeScale, b.timeScale);
    EXPECT_EQ(a.saved, b.saved);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.finalScore, b.finalScore);
    EXPECT_EQ(a.finalHash, b.finalHash);
}

// The file's bytes with its body replaced (recompressed, the prefix's size set to match).
std::string withBody(const std::string& file, const std::string& body) {
    // compressBound gives the worst case, so the compressed body fits the buffer whatever it
    // holds.
    uLongf packed = compressBound(uLong(body.size()));
    // The prefix takes 12 bytes: 8 copied from the source file, then the body's size in 4.
    std::string out(12 + packed, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data() + 12), &packed, reinterpret_cast<const Bytef*>(body.data()),
              uLong(body.size()), 9);
    // compress2 has changed packed from the room available to the bytes written. Without this cut,
    // unused zeros would trail the stream.
    out.resize(12 + packed);
    out.replace(0, 8, file.substr(0, 8));
    // Lowest byte first: a body of 300 bytes (0x12c) gives 0x2c, 0x01, 0, 0.
    for (int i = 0; i < 4; ++i) out[8 + i] = char((body.size() >> (8 * i)) & 0xff);
    return out;
}

// Undoes withBody: reads the size from bytes 8 to 11, then inflates the rest. Expects a file made
// by encodeReplay.
std::string bodyOf(const std::string& file) {
    // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended over the higher
    // bytes of the size.
    std::string body(std::size_t(std::uint8_t(file[8])) | std::size_t(std::uint8_t(file[9])) << 8 |
                         std::size_t(std::uint8_t(file[10])) << 16 | std::size_t(std::uint8_t(file[11])) << 24,
                     '\0');
    uLongf n = uLongf(body.size());
    uncompress(reinterpret_cast<Bytef*>(body.data()), &n, reinterpret_cast<const Bytef*>(file.data() + 12),
               uLong(file.size() - 12));
    return body;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSameAndSmall) {
    const Replay r = sample();
    const std::string bytes = encodeReplay(r);
    EXPECT_EQ(bytes.substr(0, 4), "IWRP");
    const ReplayRead read = decodeReplay(bytes, kKeys);
    ASSERT_TRUE(read.replay) << read.error;
    expectSame(*read.replay, r);
    EXPECT_EQ(read.replay->savedAt("TrueScore"), -7);
    EXPECT_EQ(read.replay->savedAt("Absent"), 0);

    // An hour of a held key and a pointer that moves every frame stays well under the cap.
    Replay hour = sample();
    hour.events.clear();
    // 3600 s at 30 frames a second.
    hour.frames = 108000;
    // The hash count has to match the frame count, or decoding refuses the replay.
    hour.hashes.assign(hour.frames / kReplayHashEvery, 42);
    for (std::uint32_t f = 1; f <= hour.frames; ++f) {
        ReplayEvent move;
        move.frame = f;
        move.type = ReplayEventType::PointerMove;
        // x changes with each frame and runs from 540 to 739, so no two neighbouring moves are
        // alike.
        move.x = 540.0f + float(f % 200);
        move.y = 640.0f;
        hour.events.push_back(move);
    }
    const std::string big = encodeReplay(hour);
    EXPECT_LT(big.size(), replay_caps::kFileBytes / 4);
    const ReplayRead back = decodeReplay(big, kKeys);
    ASSERT_TRUE(back.replay) << back.error;
    EXPECT_EQ(back.replay->events.size(), hour.events.size());
}

// Each case breaks one thing in a good file. Damage to the format is done on the bytes; wrong
// values are put into a Replay and encoded, so encodeReplay has to write them as they are and
// leave the refusal to decodeReplay.
TEST(ReplayFile, BadFilesAreRefusedWithAMessageThatSaysWhy) {
    const std::string good = encodeReplay(sample());
    std::string otherVersion = good;
    otherVersion[4] = 2;
    std::string flipped = good;
    // XOR with a value other than zero is sure to change the byte, whatever it holds.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x5a);
    std::string bigClaim = good;
    bigClaim[11] = char(0x7f);   // the body would inflate to about 2 GiB
    std::string tooLong = good;
    tooLong[8] = char(tooLong[8] - 1);   // the body is a byte longer than announced

    const std::string body = bodyOf(good);
    // A replay with one pointer press against the same with none: the bodies part at the event
    // count, which the press's frame gap and kind follow.
    Replay none = sample();
    none.events.clear();
    Replay one = none;
    one.events.push_back(sample().events[1]);
    const std::string noneBody = bodyOf(encodeReplay(none)), oneBody = bodyOf(encodeReplay(one));
    // The first difference is the event count, 0 against 1, so the loop stops there without a
    // bound.
    std::size_t count = 0;
    while (noneBody[count] == oneBody[count]) ++count;
    std::string unknownEvent = oneBody;
    // From count, offset 0 is the event count, 1 the frame gap and 2 the kind. If the layout
    // changes, the test stops here instead of patching some other byte.
    ASSERT_EQ(unknownEvent[count + 2], char(ReplayEventType::PointerPress));
    unknownEvent[count + 2] = char(99);

    Replay pastCap = sample();
    // Frame 601 is still accepted, as the last event of sample() shows; 602 is not.
    pastCap.events.back().frame = pastCap.frames + 2;
    Replay badKey = sample();
    badKey.events[0].key = std::uint8_t(kKeys);
    Replay badFrameTime = sample();
    badFrameTime.frameTime = 2.0f;
    Replay missingHash = sample();
    missingHash.hashes.pop_back();

    // says is a fragment the error has to contain, so the wording around it may change. The last
    // case compresses its shortened body anew, so zlib finds nothing wrong and the field reader
    // has to notice.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "the file is empty"},
        {"wrong magic", "GIF89a" + good.substr(6), "not an ironwing replay"},
        {"only the magic", "IWRP", "ends inside its header"},
        {"other version", otherVersion, "replay format version 2; this game reads version 1"},
        {"truncated by 100 bytes", good.substr(0, good.size() - 100 > 12 ? good.size() - 100 : 13), "truncated"},
        {"truncated by one byte", good.substr(0, good.size() - 1), "truncated"},
        {"a flipped byte", flipped, "damaged"},
        {"stray bytes after the body", good + "xyz", "stray bytes"},
        {"oversized", std::string("IWRP") + std::string(replay_caps::kFileBytes, 'x'), "a replay is at most"},
        {"a body claimed too big", bigClaim, "a replay is at most"},
        {"a body longer than announced", tooLong, "its header says"},
        {"an unknown event", withBody(good, unknownEvent), "unknown kind 99"},
        {"input after the end", encodeReplay(pastCap), "input for frame 602 of a 600-frame replay"},
        {"an unknown key", encodeReplay(badKey), "unknown key"},
        {"a frame time out of range", encodeReplay(badFrameTime), "frame time"},
        {"a hash missing", encodeReplay(missingHash), "1 state hashes for 600 frames"},
        {"a body cut inside a field", withBody(good, body.substr(0, body.size() - 3)), "ends inside the final state hash"},
    };
    for (const auto& c : cases) {
        const ReplayRead read = decodeReplay(c.bytes, kKeys);
        EXPECT_FALSE(read.replay) << c.name;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(ReplayFile, AnOversizedFileIsRefusedBeforeItIsRead) {
    namespace fs = std::filesystem;
    // The process id keeps two test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("ironwing-replay-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path big = dir / "big.iwr";
    {
        std::ofstream out(big, std::ios::binary);
        out << "IWRP";
        // Seeking past the end and writing one byte gives a file of four times the cap plus 1,
        // which takes little disk space where the file system supports holes.
        out.seekp(std::streamoff(replay_caps::kFileBytes) * 4);
        out << 'x';
    }
    const ReplayRead read = readReplayFile(big, kKeys);
    EXPECT_FALSE(read.replay);
    // The message has to give the full size, which a reader that stopped at the cap could not
    // know.
    EXPECT_NE(read.error.find(std::to_string(replay_caps::kFileBytes * 4 + 1) + " bytes; a replay is at most"),
              std::string::npos)
        << read.error;
    EXPECT_NE(readReplayFile(dir, kKeys).error.find("is a directory"), std::string::npos);
    EXPECT_NE(readReplayFile(dir / "absent.iwr", kKeys).error.find("cannot be opened"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace iw
