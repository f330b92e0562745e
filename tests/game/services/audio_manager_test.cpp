/*
 * Builds scenes around an AudioManager, plays and stops sounds by name, and reads the outcome from
 * the voices, the events recorded by SilentAudio and the log. RegistryScene serves the tests that
 * need one ready registry; those about creation order, lookup by tag or scene changes set up their
 * own world. AudioManager::instance is static and outlives each world, so tests that expect an
 * empty log also depend on earlier registries counting as gone.
 */
#include "game/services/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

// A scene with one registry on the entity tagged "SceneManager" and the silent backend listening.
struct RegistryScene {
    QuietWorld w;
    // Must stay below w: members are initialised in the order of declaration, and this one is
    // installed into w. It is also in place before the constructor body builds the registry.
    SilentAudio& audio = SilentAudio::install(w);
    Entity* manager = nullptr;
    AudioManager* registry = nullptr;

    explicit RegistryScene(std::vector<Sounds> entries) {
        World::BuildScope build(w);
        manager = &w.createEntity("SceneManager");
        manager->setTag("SceneManager");
        registry = &manager->add<AudioManager>(std::move(entries));
    }
    // Braces around plain names choose this constructor, because list initialisation prefers an
    // initializer_list. Tests that pass full entries write parentheses around the braces to reach
    // the vector constructor.
    RegistryScene(std::initializer_list<std::string> names) {
        World::BuildScope build(w);
        manager = &makeSceneManager(w, names);
        registry = manager->get<AudioManager>();
    }
    // The index is the entry's position in the registry's list. The source is filled in when the
    // registry is created, so this may be called only after the build scope has closed.
    AudioSource& voice(int i) { return *registry->sounds[std::size_t(i)].source; }
};

// The last field, the voice, is left empty for the registry to fill in. Name and clip are
// separate, so a test can tell apart two entries that share a name.
Sounds entry(std::string name, std::string clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false) {
    return Sounds{std::move(name), makeClip(std::move(clip)), volume, pitch, loop, {}};
}

TEST(AudioManager, CreationGivesEveryEntryItsOwnVoiceWithItsSettings) {
    RegistryScene s({entry("Theme", "theme", 0.5f, 1.25f, true), entry("EnemyHit", "hit", 0.8f, 0.9f, false)});
    EXPECT_TRUE(s.registry->isPlaying);
    EXPECT_EQ(AudioManager::instance.get(), s.registry);
    ASSERT_EQ(s.manager->getAllInChildren<AudioSource>().size(), 2u);
    const AudioSource& theme = s.voice(0);
    const AudioSource& hit = s.voice(1);
    EXPECT_NE(&theme, &hit);
    EXPECT_EQ(&theme.entity(), s.manager);
    EXPECT_EQ(theme.clipName(), "theme");
    EXPECT_FLOAT_EQ(theme.volume, 0.5f);
    EXPECT_FLOAT_EQ(theme.pitch, 1.25f);
    EXPECT_TRUE(theme.loop);
    EXPECT_EQ(hit.clipName(), "hit");
    EXPECT_FLOAT_EQ(hit.volume, 0.8f);
    EXPECT_FLOAT_EQ(hit.pitch, 0.9f);
    EXPECT_FALSE(hit.loop);
    // A new voice plays nothing until asked.
    s.w.frames(2);
    EXPECT_TRUE(s.audio.events().empty());
    EXPECT_FALSE(theme.isPlaying());
}

TEST(AudioManager, DifferentNamesSoundAtOnceAndStopOneByOne) {
    RegistryScene s{"EnemyHit", "EnemyExplode", "Theme"};
    s.registry->Play("EnemyHit");
    s.registry->Play("EnemyExplode");
    EXPECT_TRUE(s.voice(0).isPlaying());
    EXPECT_TRUE(s.voice(1).isPlaying());
    EXPECT_FALSE(s.voice(2).isPlaying());
    EXPECT_EQ(s.audio.plays("EnemyHit"), 1);
    EXPECT_EQ(s.audio.plays("EnemyExplode"), 1);

    s.registry->StopPlaying("EnemyHit");
    EXPECT_FALSE(s.voice(0).isPlaying());
    EXPECT_TRUE(s.voice(1).isPlaying());
    EXPECT_TRUE(s.w.log().lines().empty());
}

TEST(AudioManager, PlayingASoundingNameRestartsItsOneVoice) {
    // The clip lasts 2 s so that the voice is still sounding after ten frames, about 0.33 s; a
    // clip that had ended would not show a restart.
    RegistryScene s({Sounds{"PlayerMissile", makeClip("PlayerMissile", 2.0f), 1, 1, false, {}}});
    s.registry->Play("PlayerMissile");
    s.w.frames(10);
    AudioSource& voice = s.voice(0);
    ASSERT_TRUE(voice.isPlaying());
    EXPECT_GT(voice.playbackTime(), 0.2f);

    s.registry->Play("PlayerMissile");
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_FLOAT_EQ(voice.playbackTime(), 0.0f);
    EXPECT_EQ(s.audio.plays("PlayerMissile"), 2);
    // Still one source: the second Play reused the voice instead of adding another.
    EXPECT_EQ(s.manager->getAllInChildren<AudioSource>().size(), 1u);
}

TEST(AudioManager, DuplicateNamesActOnTheFirstEntryOnly) {
    // plays() counts by clip name, so different clips under one name show which entry was reached.
    RegistryScene s({entry("Theme", "first"), entry("Theme", "second")});
    s.registry->Play("Theme");
    EXPECT_TRUE(s.voice(0).isPlaying());
    EXPECT_FALSE(s.voice(1).isPlaying());
    EXPECT_EQ(s.audio.plays("first"), 1);
    EXPECT_EQ(s.audio.plays("second"), 0);

    s.voice(1).play();  // sounding behind the first: StopPlaying still reaches only the first
    s.registry->StopPlaying("Theme");
    EXPECT_FALSE(s.voice(0).isPlaying());
    EXPECT_TRUE(s.voice(1).isPlaying());
}

TEST(AudioManager, UnknownNamesLogTheirOwnLineAndTouchNoVoice) {
    struct Case {
        bool play;
        const char* name;
        LogLevel level;
        const char* line;
    };
    // The two calls report differently: Play logs an error, while StopPlaying logs a warning whose
    // text ends in an exclamation mark.
    const Case cases[] = {
        {true, "theme", LogLevel::Error, "Sound: theme not found"},            // names are case-sensitive
        {true, "Boom", LogLevel::Error, "Sound: Boom not found"},
        {true, "", LogLevel::Error, "Sound:  not found"},
        {false, "THEME", LogLevel::Warning, "Sound: THEME not found!"},
        {false, "Boom", LogLevel::Warning, "Sound: Boom not found!"},
    };
    for (const Case& c : cases) {
        RegistryScene s{"Theme"};
        s.registry->Play("Theme");
        // Drops the event of the valid Play above, so an empty list later means that the unknown
        // name caused none. The log is not cleared, so its single line also proves that the valid
        // call logged nothing.
        s.audio.clear();
        if (c.play)
            s.registry->Play(c.name);
        else
            s.registry->StopPlaying(c.name);
        ASSERT_EQ(s.w.log().lines().size(), 1u) << c.name;
        EXPECT_EQ(s.w.log().lines()[0].level, c.level) << c.name;
        EXPECT_EQ(s.w.log().lines()[0].text, c.line);
        EXPECT_TRUE(s.audio.events().empty()) << c.name;
        EXPECT_TRUE(s.voice(0).isPlaying()) << c.name;
    }
}

TEST(AudioManager, StoppingASilentRegisteredNameLogsNothing) {
    RegistryScene s{"Theme", "PlayerMissile"};
    s.registry->StopPlaying("PlayerMissile");
    // The name is stopped once before any frame and once after, and neither call may log, although
    // the voice has never played.
    s.w.frames(1);
    s.registry->StopPlaying("PlayerMissile");
    EXPECT_TRUE(s.w.log().lines().empty());
    EXPECT_FALSE(s.voice(1).isPlaying());
    EXPECT_EQ(s.audio.plays("PlayerMissile"), 0);
}

TEST(AudioManager, IsReadyForSoundsPlayedInEarlierCreatedComponentsCreationHooks) {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    auto journal = std::make_shared<Journal>();
    {
        World::BuildScope build(w);
        // Created before the registry's entity, so its creation hook would otherwise run first.
        Probe& caller = w.createEntity("caller").add<Probe>(journal, "caller");
        // The hook can be assigned after add because creation hooks wait for the build scope to
        // end.
        caller.whenCreated = [](Probe& p) { sceneAudioManager(p.world())->Play("MenuTheme"); };
        makeSceneManager(w, {"MenuTheme"});
    }
    EXPECT_EQ(audio.plays("MenuTheme"), 1);
    EXPECT_TRUE(w.log().lines().empty());
}

TEST(AudioManager, SceneAudioManagerIsFoundOnlyOnTheSceneManagerEntity) {
    QuietWorld w;
    // Has a registry but no tag, while the entity below first has the tag but no registry. The
    // lookup returns an empty handle until one entity has both.
    w.createEntity("loose").add<AudioManager>();
    EXPECT_FALSE(sceneAudioManager(w));
    Entity& bare = w.createEntity("SceneManager");
    bare.setTag("SceneManager");
    EXPECT_FALSE(sceneAudioManager(w));
    AudioManager& registry = bare.add<AudioManager>();
    EXPECT_EQ(sceneAudioManager(w).get(), &registry);
}

TEST(AudioManager, ASecondRegistryWarnsAndIsRemovedAtTheEndOfTheFrame) {
    RegistryScene s{"Theme"};
    Entity* second = nullptr;
    AudioManager* secondRegistry = nullptr;
    // The raw pointers dangle once the second entity is removed, so after the frame they may only
    // be compared with null; the handle is what reports the removal.
    Handle<Entity> secondHandle;
    bool pendingInFrame = false;
    auto journal = std::make_shared<Journal>();
    Probe& spawner = s.w.createEntity("spawner").add<Probe>(journal, "spawner");
    spawner.whenTicked = [&](Probe& p) {
        // The tick runs every frame, and without this guard each one would make another registry.
        if (second) return;
        second = &p.world().createEntity("SecondManager");
        second->setTag("SceneManager");
        secondHandle = second;
        secondRegistry = &addSoundRegistry(*second, {"Theme"});
        // Recorded inside the tick, because the entity no longer exists when step() returns.
        pendingInFrame = second->destroyPending() && !second->removed();
        secondRegistry->Play("Theme");   // still works until its removal
    };
    s.w.step(1.0f / 30.0f);   // start hooks
    s.w.step(1.0f / 30.0f);   // the spawner's first frame tick makes the second registry
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(pendingInFrame);
    EXPECT_FALSE(secondHandle);
    EXPECT_TRUE(s.w.log().contains("Two audio Managers in the scene", LogLevel::Warning));
    EXPECT_EQ(s.w.log().lines().size(), 1u);
    EXPECT_EQ(s.w.findAllTagged("SceneManager").size(), 1u);
    EXPECT_EQ(AudioManager::instance.get(), s.registry);
    EXPECT_EQ(sceneAudioManager(s.w).get(), s.registry);
}

TEST(AudioManager, ASecondRegistryInASceneLoadedBetweenFramesGoesAtTheNextFramesEnd) {
    QuietWorld w;
    w.registerScene("SceneOne", [](World& world) {
        makeSceneManager(world, {"Theme"});
        Entity& extra = world.createEntity("ExtraManager");
        extra.setTag("SceneManager");
        addSoundRegistry(extra, {"Theme"});
    });
    w.loadScene("SceneOne");
    EXPECT_EQ(w.log().count(LogLevel::Warning), 1);
    EXPECT_TRUE(w.log().contains("Two audio Managers in the scene", LogLevel::Warning));
    // Both are still present here, since the load ran outside a frame and the removal waits for a
    // frame's end.
    ASSERT_EQ(w.findAllTagged("SceneManager").size(), 2u);
    // Expects the later created entity at index 1; the name check below confirms it before the
    // handle is relied on.
    Handle<Entity> extra = w.findAllTagged("SceneManager")[1];
    EXPECT_EQ(extra->name(), "ExtraManager");
    w.frames(1);
    EXPECT_FALSE(extra);
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_EQ(AudioManager::instance->entity().name(), "SceneManager");
}

TEST(AudioManager, ARemovedRegistryCountsAsAbsent) {
    RegistryScene s{"Theme"};
    s.w.destroy(*s.manager);
    // No frame has run since destroy(), so the instance must already read as empty. That is why
    // the next registry raises no duplicate warning.
    EXPECT_FALSE(AudioManager::instance);
    Entity& next = makeSceneManager(s.w, {"Theme"});
    EXPECT_EQ(AudioManager::instance.get(), next.get<AudioManager>());
    EXPECT_TRUE(s.w.log().lines().empty());
}

TEST(AudioManager, TheNextScenesRegistryBecomesTheInstance) {
    QuietWorld w;
    SilentAudio& audio = SilentAudio::install(w);
    w.registerScene("Menu", [](World& world) { makeSceneManager(world, {"MenuTheme"}); });
    w.registerScene("SceneOne", [](World& world) { makeSceneManager(world, {"Theme"}); });
    w.loadScene("Menu");
    // This raw pointer is good only until the next scene is loaded.
    AudioManager* menu = AudioManager::instance.get();
    ASSERT_NE(menu, nullptr);
    // Leaves a voice sounding, so that the scene change has something to stop.
    menu->Play("MenuTheme");

    w.loadScene("SceneOne");
    AudioManager* mission = AudioManager::instance.get();
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->sounds[0].name, "Theme");
    EXPECT_FALSE(w.log().contains("Two audio Managers in the scene", LogLevel::Warning));
    // The menu's music ended with its scene.
    ASSERT_FALSE(audio.events().empty());
    EXPECT_EQ(audio.events().back().kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(audio.events().back().clip, "MenuTheme");

    // Loaded from inside a frame too: the switch happens at the frame's end.
    w.loadSceneAsync("Menu");
    w.frames(2);
    ASSERT_TRUE(AudioManager::instance);
    EXPECT_EQ(AudioManager::instance->sounds[0].name, "MenuTheme");
    EXPECT_EQ(w.log().count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace iw::test
