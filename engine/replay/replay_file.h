#pragma once
// The replay file (.iwr): everything needed to play a scene again exactly as it was played, and
// what it should come to. Only the reading and writing live here (no world, window, audio or
// network), so the game, the replay checker and the leaderboard service all link it.
//
// On disk: "IWRP", the format version (u16), a reserved u16, the body's size once inflated (u32),
// then the body as one zlib stream. The body holds, in order: the build identity, the scene, the
// seed, the frame time, the control scheme, the clocks and every saved integer at the start; the
// input as changes, each stamped with the frame it comes before; a state hash every 300 frames;
// and the frames played, the outcome, the final score and the final state hash.
//
// A replay is untrusted input. The reader refuses, with a message that says which, anything over
// these caps:
//   file on disk            4 MiB
//   body once inflated      32 MiB
//   frames                  216000 (two hours of game at 30 frames a second)
//   input events            2000000 in all, 256 before any one frame
//   text typed in one event 64 bytes
//   scene, build, key names 128 bytes
//   saved values            256
//   pointer coordinates     100000 either way (a stick's: 1)
//   pad ids                 below 65536; pad buttons the engine's 10

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace iw {

namespace replay_caps {
inline constexpr std::size_t kFileBytes = 4u << 20;
inline constexpr std::size_t kBodyBytes = 32u << 20;
inline constexpr std::uint32_t kFrames = 216000;
inline constexpr std::size_t kEvents = 2000000;
inline constexpr std::size_t kEventsPerFrame = 256;
inline constexpr std::size_t kTextBytes = 64;
inline constexpr std::size_t kNameBytes = 128;
inline constexpr std::size_t kSavedValues = 256;
inline constexpr float kPointerReach = 100000.0f;   // a pointer's coordinates, either way
inline constexpr std::uint32_t kPadIds = 1u << 16;   // pad ids below this
inline constexpr std::uint8_t kPadButtons = 10;      // the engine's pad buttons
}  // namespace replay_caps

inline constexpr std::uint16_t kReplayFormatVersion = 1;
// A state hash is kept at every multiple of this many frames.
inline constexpr std::uint32_t kReplayHashEvery = 300;

// Input as it reaches the game, one change at a time.
enum class ReplayEventType : std::uint8_t {
    KeyDown = 1,
    KeyUp = 2,
    PointerPress = 3,     // x, y: reference-canvas point (through the UI, as a finger on the screen)
    PointerMove = 4,
    PointerRelease = 5,
    Text = 6,             // typed into the name field on screen
    Backspace = 7,
    PauseToggle = 8,      // the pause key's toggle of a running mission
    Stick = 9,            // x, y: an analog stick's deflection, -1..1 (pads come as Pad events instead)
    Pad = 10,             // a gamepad's change: key, the ReplayPadChange; pad, button; x, y: its left stick, -1..1
};

// What a Pad event did, in its key field.
enum class ReplayPadChange : std::uint8_t { Added = 0, Removed = 1, ButtonDown = 2, ButtonUp = 3, Stick = 4 };

struct ReplayEvent {
    std::uint32_t frame = 1;   // the scene's frame (from 1) it comes before; frames + 1 for the last ones
    ReplayEventType type = ReplayEventType::KeyDown;
    std::uint8_t key = 0;      // KeyDown / KeyUp: the engine's key number
    float x = 0, y = 0;
    std::string text;
    std::uint32_t pad = 0;     // Pad: the front end's id for the pad
    std::uint8_t button = 0;   // Pad: the engine's pad button number
    bool operator==(const ReplayEvent&) const = default;
};

enum class ReplayOutcome : std::uint8_t { Unfinished = 0, Victory = 1, Defeat = 2 };
const char* replayOutcomeName(ReplayOutcome outcome);

struct Replay {
    std::string build;   // the game's identity: a replay only plays on the build that made it
    std::string scene;
    std::uint64_t seed = 1;
    float frameTime = 1.0f / 30.0f;
    std::int32_t controlScheme = 0;   // the saved "ControlNumber" at the start
    // The clocks where the scene began (a zone in the middle of a run starts at a later time).
    double clockTime = 0;
    std::int64_t clockFrame = 0;
    float timeScale = 1;
    std::vector<std::pair<std::string, std::int32_t>> saved;   // every saved integer at the start

    std::vector<ReplayEvent> events;     // in order of frame, then of arrival
    std::vector<std::uint64_t> hashes;   // hashes[i]: the state hash after frame (i + 1) * kReplayHashEvery

    std::uint32_t frames = 0;
    ReplayOutcome outcome = ReplayOutcome::Unfinished;
    std::int32_t finalScore = 0;     // the saved "TrueScore" once the last input is in
    std::uint64_t finalHash = 0;     // the state hash after the last frame

    // A saved integer at the start; 0 when absent, as the store reads it.
    std::int32_t savedAt(std::string_view key) const;
};

// The file's bytes. Fields over the caps are a programming fault here: the recorder keeps to them.
std::string encodeReplay(const Replay& replay);

struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;   // why there is none: one line that names what is wrong
};
// Parses and checks a whole file; never throws on bad bytes.
ReplayRead decodeReplay(std::string_view bytes, std::size_t keyCount);
// Reads a file from disk (refusing an oversized one before reading it) and decodes it.
ReplayRead readReplayFile(const std::filesystem::path& path, std::size_t keyCount);

}  // namespace iw
