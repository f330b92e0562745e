#pragma once
// A sound as data: the front end synthesises or loads the samples by name.

#include <memory>
#include <string>

namespace iw {

struct AudioClip {
    std::string name;     // what the front end plays; the sound registry uses the sound's name
    float length = 0.0f;  // seconds at pitch 1; 0 = unknown (a non-looping source then sounds until stopped)
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

inline AudioClipRef makeClip(std::string name, float length = 0.0f) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
}

}  // namespace iw
