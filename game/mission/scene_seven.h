#pragma once
// The mission manager's reduced twin, for a scene whose only control is score submission.

#include "engine/core/component.h"

namespace iw {

class AudioManager;

class SceneSeven final : public Component {
public:
    SceneSeven();

    Handle<Entity> submitScoreBTN;   // the submit button
    Handle<Entity> submitIMG;        // the submission form
    Handle<Entity> noScoreIMG;       // notice that there is no connection to submit

    void IsSubmitScore();

private:
    void onCreate() override;

    Handle<AudioManager> audioManager;
};

}  // namespace iw
