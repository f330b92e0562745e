#pragma once
// A playback voice: one clip at a time with its volume, pitch and loop; tells the audio backend
// when it starts and stops sounding.

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace iw {

class AudioSource final : public Component {
public:
    AudioClipRef clip;         // what it plays; without one, play() only logs a warning
    float volume = 1.0f;       // 0..1, multiplied by the master volume
    float pitch = 1.0f;        // playback speed; 1 = as recorded, 0 or below holds the position
    bool loop = false;         // a looping source sounds until stopped
    bool playOnAwake = false;  // plays each time it becomes live (enabled on an active entity)
    AudioGroup group = AudioGroup::Effects;  // which of the player's volume levels applies

    // From the start of the clip; restarts a sounding source. Does nothing on a source that is
    // not live (a warning is logged), as a disabled voice cannot sound.
    void play();
    // Stops at once; the backend hears of every call, sounding or not.
    void stop();
    // Holds the position; unPause() continues from it, play() starts over.
    void pause();
    void unPause();

    // True from play() until stop(), a pause, the source stopping being live, or the clip's length
    // having passed in unscaled time (non-looping clips of known length only; a clip of unknown
    // length sounds until stopped). Playback time counts from the frame after play().
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return playing && paused; }
    // Seconds into the clip (scaled by pitch).
    float playbackTime() const { return position; }
    // The clip's name, or "" without a clip.
    const std::string& clipName() const;

private:
    void onEnable() override;
    void onDisable() override;
    void frameTick() override;
    void onRemove() override;

    void halt(StopCause cause);

    bool playing = false;
    bool paused = false;
    float position = 0.0f;
    long long playedInFrame = -1;
};

}  // namespace iw
