#pragma once
// The keys of the saved value store. The seven of progress and sound hold integers, and an absent
// one reads 0, which is the fresh-install state of every one of them. The player's settings of the
// Options screen follow; each stays absent until the player changes it, and absent means its default.

#include <string>
#include <string_view>

#include "engine/store/saved_store.h"

namespace iw::keys {

// Highest zone opened on the zone-select screen (zone Zero is always open); only ever raised.
inline constexpr std::string_view UnlockedNumber = "UnlockedNumber";
// Eighth zone opened when 2; set once, never cleared.
inline constexpr std::string_view BrojOsam = "BrojOsam";
// Boss-rush notice dismissed when non-zero (the game writes 2).
inline constexpr std::string_view BrojRush = "BrojRush";
// Score carried into the next mission: this mission's points during play, the full total after a win.
inline constexpr std::string_view TrueScore = "TrueScore";
// Personal best total; only grows.
inline constexpr std::string_view BestScore = "BestScore";
// Control scheme: 1 = free roam, 2 = left-right, 0 = not chosen yet.
inline constexpr std::string_view ControlNumber = "ControlNumber";
// Sound: 0 = on, 1 = muted; other values change nothing.
inline constexpr std::string_view MuteNumber = "MuteNumber";

// ---- settings of the Options screen (absent: the default)
// Volumes in percent, 0..100 (default 100): overall, music, effects.
inline constexpr std::string_view MasterVolume = "MasterVolume";
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
// The window: 1 = fullscreen, 0 = a window (default). The desktop front end applies it.
inline constexpr std::string_view Fullscreen = "Fullscreen";
// Camera shakes: 1 = reduced (CameraShake::reducedShakeScale), 0 = full strength (default).
inline constexpr std::string_view ReducedShake = "ReducedShake";
// Key bindings, strings holding a key's name (keyName): defaults "A", "D", "B", "Escape".
inline constexpr std::string_view KeySteerLeft = "KeySteerLeft";
inline constexpr std::string_view KeySteerRight = "KeySteerRight";
inline constexpr std::string_view KeyBomb = "KeyBomb";
inline constexpr std::string_view KeyPause = "KeyPause";

// Opens the game's saved values at `path` (the default place when none) with the progress keys
// kept rising in the file, so a write from a copy of the game that is behind never lowers them.
inline SavedStore openSaves(std::optional<std::filesystem::path> path, Log& log) {
    SavedStore store = SavedStore::open(std::move(path), log);
    store.keepHighest(std::string(UnlockedNumber));
    store.keepHighest(std::string(BestScore));
    return store;
}

}  // namespace iw::keys
