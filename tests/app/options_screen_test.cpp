// The Options screen as a player uses it from the menu, and the game after a restart on the same
// saves file: volumes set by tapping and dragging the bars, sound off, reduced shake and a rebound
// steering key all hold in a new world, the saved mute silences the menu from its first sound, and
// the rebound key steers the ship.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "content/scenes.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pointer.h"
#include "game/frontend/options_menu.h"
#include "game/mission/scene_one_manager.h"
#include "game/presentation/camera_shake.h"
#include "game/services/key_bindings.h"
#include "game/services/saved_keys.h"

namespace iw {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// One launch of the game on the saves file: a new world each time.
struct Launch {
    World world{WorldOptions{3, false}};
    SilentAudio& audio = SilentAudio::install(world);

    explicit Launch(const std::filesystem::path& save) {
        world.setStore(keys::openSaves(save, world.log()));
        registerScenes(world);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    template <class W = Button>
    W& named(const std::string& name) {
        for (W* w : world.findObjects<W>())
            if (w->entity().name() == name) return *w;
        throw std::runtime_error("no " + name + " in " + world.activeSceneName());
    }
    void tap(const std::string& name) {
        const glm::vec2 at = named<Widget>(name).rect.centre();
        UiPointer::of(world).press(at);
        frames(1);
        UiPointer::of(world).release(at);
        frames(1);
    }
    // A bar pressed at `from` of its length and dragged to `to` before the finger lifts.
    void drag(const std::string& bar, float from, float to) {
        const RectPlacement r = named<Slider>(bar).rect;
        auto along = [&](float f) { return glm::vec2(r.centre().x - r.width * 0.5f + r.width * f, r.centre().y); };
        UiPointer& pointer = UiPointer::of(world);
        pointer.press(along(from));
        frames(1);
        pointer.move(along((from + to) * 0.5f));
        frames(1);
        pointer.move(along(to));
        pointer.release(along(to));
        frames(1);
    }
    void key(Key k) {
        world.input().pressKey(k);
        frames(1);
        world.input().releaseKey(k);
        frames(1);
    }
    std::string text(const std::string& name) { return named<TextWidget>(name).text; }
};

class OptionsScreen : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        for (const char* tail : {"", "-wal", "-shm"}) std::filesystem::remove(save.string() + tail, ec);
    }
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("ironwing-options-" + std::to_string(::getpid()) + ".db");
};

TEST_F(OptionsScreen, SettingsChosenOnTheScreenHoldAfterARestart) {
    {
        Launch first(save);
        first.world.store().setInt(keys::ControlNumber, 2);   // left-right, chosen on an earlier flight
        first.world.loadScene("Menu");
        first.frames(2);
        first.tap(names::menuOptionsButton);
        first.drag("masterVolumeSlider", 0.9f, 0.5f);
        first.tap("musicVolumeSlider");   // a tap in the middle of the bar
        first.drag("effectsVolumeSlider", 0.1f, 0.8f);
        first.tap("optionsMuteBTN");
        first.tap("reducedShakeBTN");
        first.tap("keySteerLeftBTN");
        first.key(Key::J);
        first.tap("keyBombBTN");
        first.key(Key::Escape);   // changed its mind: bomb stays B
        EXPECT_EQ(first.text("masterVolumeText"), "MASTER VOLUME  50%");
        EXPECT_EQ(first.text("keySteerLeftBTN"), "STEER LEFT: J");
        EXPECT_EQ(first.text("reducedShakeBTN"), "REDUCED SHAKE: ON");
        // At once on this launch: the music is at half of a half, effects at 80% of it.
        const AudioMixer& mixer = AudioMixer::of(first.world);
        EXPECT_FLOAT_EQ(mixer.overallLevel(), 0.5f);
        EXPECT_FLOAT_EQ(mixer.groupLevel(AudioGroup::Music), 0.5f);
        EXPECT_FLOAT_EQ(mixer.groupLevel(AudioGroup::Effects), 0.8f);
        EXPECT_EQ(mixer.masterVolume(), 0.0f);
        first.tap(names::optionsBackButton);
        first.frames(2);
    }

    Launch again(save);
    again.world.loadScene("Menu");
    again.frames(1);
    const AudioMixer& mixer = AudioMixer::of(again.world);
    EXPECT_FLOAT_EQ(mixer.overallLevel(), 0.5f);
    EXPECT_FLOAT_EQ(mixer.groupLevel(AudioGroup::Music), 0.5f);
    EXPECT_FLOAT_EQ(mixer.groupLevel(AudioGroup::Effects), 0.8f);
    EXPECT_EQ(mixer.masterVolume(), 0.0f) << "still muted";
    again.tap(names::menuOptionsButton);
    EXPECT_FLOAT_EQ(again.named<Slider>("masterVolumeSlider").value(), 0.5f);
    EXPECT_EQ(again.text("optionsUnMuteBTN"), "SOUND: OFF");
    EXPECT_TRUE(again.named("optionsUnMuteBTN").entity().activeInHierarchy());
    EXPECT_EQ(again.text("keySteerLeftBTN"), "STEER LEFT: J");
    EXPECT_EQ(again.text("keyBombBTN"), "BOMB: B");

    // In a mission: the shake is reduced, the hint names the keys, and J steers while A does not.
    again.world.loadScene("SceneOne");
    again.frames(2);
    EXPECT_FLOAT_EQ(again.world.findObject<CameraShake>()->shakeScale, CameraShake::reducedShakeScale);
    EXPECT_EQ(again.text("controlsHint"), "J / D or the arrows steer - B or the orange button bombs");
    again.tap(names::startButton);
    Entity& ship = *again.world.findTagged("Player");
    const float x0 = ship.transform.position().x;
    again.world.input().pressKey(Key::A);
    again.frames(10);
    again.world.input().releaseKey(Key::A);
    again.frames(1);
    EXPECT_FLOAT_EQ(ship.transform.position().x, x0) << "A steers no more";
    again.world.input().pressKey(Key::J);
    again.frames(10);
    again.world.input().releaseKey(Key::J);
    again.frames(1);
    EXPECT_LT(ship.transform.position().x, x0 - 0.5f) << "J steers left";
}

TEST_F(OptionsScreen, ASavedMuteSilencesEveryScreenFromLaunch) {
    {
        Launch first(save);
        first.world.store().setInt(keys::MuteNumber, 1);
        first.frames(1);
    }
    // The menu's theme starts silent, and so does every front-end screen loaded first.
    for (const std::string& scene : {std::string("Menu"), names::zoneSelectScene, std::string("SceneOneIntro")}) {
        SCOPED_TRACE(scene);
        Launch launch(save);
        launch.world.loadScene(scene);
        launch.frames(2);
        EXPECT_EQ(AudioMixer::of(launch.world).masterVolume(), 0.0f);
        for (const AudioEvent& e : launch.audio.events())
            if (e.kind == AudioEvent::Kind::Play) {
                EXPECT_EQ(e.gain, 0.0f) << e.clip;
            }
        if (scene == "Menu") {
            EXPECT_EQ(launch.audio.plays("MenuTheme"), 1);
        }
    }
}

TEST_F(OptionsScreen, TheMusicLevelTurnsDownTheMusicAndNotTheButtons) {
    {
        Launch first(save);
        first.world.store().setInt(keys::MusicVolume, 20);
        first.frames(1);
    }
    Launch launch(save);
    launch.world.loadScene("Menu");
    launch.frames(2);
    launch.tap(names::leaderboardButton);
    float theme = -1, click = -1;
    for (const AudioEvent& e : launch.audio.events()) {
        if (e.kind != AudioEvent::Kind::Play) continue;
        if (e.clip == "MenuTheme") theme = e.gain / e.volume;
        if (e.clip == "Button") click = e.gain / e.volume;
    }
    EXPECT_FLOAT_EQ(theme, 0.2f);
    EXPECT_FLOAT_EQ(click, 1.0f);
}

}  // namespace
}  // namespace iw
