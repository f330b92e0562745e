#pragma once
// The scene's sound registry: named entries, each with its own voice, played and stopped by name.
// Game code never holds a clip, only a sound name; the scene fills in the entries.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace iw {

// One registry entry (a plain record). All fields but `source` come from the scene.
struct Sounds {
    std::string name;             // key code plays it by; exact, case-sensitive
    AudioClipRef clip;            // the sound data
    float volume = 1.0f;          // 0..1, given to the entry's voice
    float pitch = 1.0f;           // playback speed, given to the entry's voice
    bool loop = false;            // whether the entry's voice loops
    Handle<AudioSource> source;   // the entry's voice, made when the registry is created
    AudioGroup group = AudioGroup::Effects;   // music or effects, for the player's volume levels
};

class AudioManager final : public Component {
public:
    AudioManager() = default;
    explicit AudioManager(std::vector<Sounds> entries) : sounds(std::move(entries)) {}

    bool isPlaying = false;       // set when the registry is created; nothing reads it
    std::vector<Sounds> sounds;   // the entries, in scene order; the first of equal names wins

    // The first live registry; a registry whose entity has been removed counts as absent.
    static Handle<AudioManager> instance;

    // Plays the first entry of that name from the start of its clip (restarting it if sounding).
    // An unknown name logs an error and does nothing else.
    void Play(std::string_view name);
    // Stops the first entry of that name. An unknown name logs a warning and does nothing else.
    void StopPlaying(std::string_view name);

    // Before every other component of a build, so the registry is ready before anything plays.
    int creationOrder() const override { return -1000; }

private:
    void onCreate() override;

    Sounds* find(std::string_view name);
};

// The AudioManager on the entity tagged "SceneManager", or an empty handle when there is none
// (using an empty handle is a scene error that the hook guard logs). Components call this once,
// in their creation hook, and keep the handle.
Handle<AudioManager> sceneAudioManager(World& world);

// Adds a registry to `entity` with one entry per name: a clip of the same name (length unknown,
// so it sounds until stopped), volume 1, pitch 1, no loop. For content and tests.
AudioManager& addSoundRegistry(Entity& entity, std::initializer_list<std::string> names);

// Creates an entity "SceneManager", tagged "SceneManager", carrying a registry of these names.
Entity& makeSceneManager(World& world, std::initializer_list<std::string> names);

}  // namespace iw
