#pragma once
// The score submission form: upper-cases the typed name, reads the total shown and raises the
// submit event, which the scene binds to the leaderboard upload.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace iw {

class ScoreManagerTwo final : public Component {
public:
    using SubmitScoreListener = std::function<void(const std::string& name, int score)>;

    // The form's widgets; set by the scene, read by nothing else.
    Handle<TextWidget> inputScore;   // the total shown on the form (same as the score's submitScoreText)
    Handle<InputField> inputName;    // the player's name

    // Raised with the upper-cased name and the score; listeners run in the order added. The scene
    // binds the leaderboard upload here.
    std::vector<SubmitScoreListener> submitScoreEvent;

    // Button operation: upper-cases the name field, parses the shown total and raises the event.
    // A total that is not a whole number raises nothing (the name stays upper-cased).
    void SubmitScore();
};

// Parses a decimal int the way the submission form expects: optional surrounding blanks, an
// optional sign, digits, within the int range. False for anything else.
bool parseScore(const std::string& text, int& out);
// Upper-cases ASCII letters and the Latin-1, Latin Extended-A and Cyrillic letters of UTF-8 text;
// everything else is kept byte for byte.
std::string upperCased(const std::string& text);

}  // namespace iw
