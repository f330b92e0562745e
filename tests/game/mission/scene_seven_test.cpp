/*
 * Runs SceneSeven's submit operation in a scene built by hand, once without a connection and once
 * with carrier data. Both runs must play the button sound and hide the form; only the first may
 * show the notice.
 */
#include <gtest/gtest.h>

#include "engine/audio/silent_audio.h"
#include "engine/render/app_settings.h"
#include "game/mission/scene_seven.h"
#include "game/services/audio_manager.h"
#include "tests/support/probe.h"

namespace iw::test {
namespace {

TEST(SceneSeven, SubmitButtonHidesTheFormAndReportsAMissingConnection) {
    struct Case {
        NetworkReachability net;
        bool notice;
    };
    const Case cases[] = {{NetworkReachability::NotReachable, true},
                          {NetworkReachability::ReachableViaCarrierDataNetwork, false}};
    for (const Case& c : cases) {
        QuietWorld w;
        SilentAudio& audio = SilentAudio::install(w);
        Entity* button = nullptr;
        Entity* form = nullptr;
        Entity* notice = nullptr;
        SceneSeven* manager = nullptr;
        {
            // The manager's fields are filled in after it is added, yet the notice is hidden once
            // this scope closes, so the assignments have to stay inside it.
            World::BuildScope scene(w);
            makeSceneManager(w, {"Button"});
            button = &w.createEntity("submitScoreBTN");
            form = &w.createEntity("submitIMG");
            notice = &w.createEntity("noScoreIMG");
            manager = &w.createEntity("manager").add<SceneSeven>();
            manager->submitScoreBTN = *button;
            manager->submitIMG = *form;
            manager->noScoreIMG = *notice;
        }
        EXPECT_FALSE(notice->activeSelf()) << "hidden at creation";
        w.frames(1);

        // Set after creation and a first frame, so the result depends on the connection at the
        // moment of submitting.
        AppSettings::of(w).internetReachability = c.net;
        manager->IsSubmitScore();
        EXPECT_EQ(audio.plays("Button"), 1);
        EXPECT_FALSE(button->activeSelf());
        EXPECT_FALSE(form->activeSelf());
        EXPECT_EQ(notice->activeSelf(), c.notice);
    }
}

}  // namespace
}  // namespace iw::test
