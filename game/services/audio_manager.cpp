#include "game/services/audio_manager.h"

#include "engine/core/world.h"

namespace iw {

Handle<AudioManager> AudioManager::instance;

void AudioManager::onCreate() {
    isPlaying = true;
    // A registry of another world (tests run several) does not count: one game has one world.
    if (!instance || &instance->world() != &world()) {
        instance = this;
    } else {
        log().warning("Two audio Managers in the scene");
        destroy(entity());   // at the end of the frame; a hook never loses its own entity
    }
    // A duplicate still gets its voices: it works until its removal at the end of the frame.
    for (Sounds& s : sounds) {
        AudioSource& voice = entity().add<AudioSource>();
        voice.clip = s.clip;
        voice.volume = s.volume;
        voice.pitch = s.pitch;
        voice.loop = s.loop;
        voice.group = s.group;
        s.source = voice;
    }
}

Sounds* AudioManager::find(std::string_view name) {
    for (Sounds& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

void AudioManager::Play(std::string_view name) {
    Sounds* s = find(name);
    if (!s) {
        log().error("Sound: " + std::string(name) + " not found");
        return;
    }
    s->source->play();
}

void AudioManager::StopPlaying(std::string_view name) {
    Sounds* s = find(name);
    if (!s) {
        log().warning("Sound: " + std::string(name) + " not found!");
        return;
    }
    s->source->stop();
}

Handle<AudioManager> sceneAudioManager(World& world) {
    Entity* manager = world.findTagged("SceneManager");
    return manager ? Handle<AudioManager>(manager->get<AudioManager>()) : Handle<AudioManager>();
}

AudioManager& addSoundRegistry(Entity& entity, std::initializer_list<std::string> names) {
    std::vector<Sounds> entries;
    for (const std::string& name : names) entries.push_back(Sounds{name, makeClip(name), 1.0f, 1.0f, false, {}});
    return entity.add<AudioManager>(std::move(entries));
}

Entity& makeSceneManager(World& world, std::initializer_list<std::string> names) {
    Entity& manager = world.createEntity("SceneManager");
    manager.setTag("SceneManager");
    addSoundRegistry(manager, names);
    return manager;
}

}  // namespace iw
