#pragma once
// A one-shot sound that goes with an object: played when the object is enabled (with `playOnEnable`) or when
// asked. `play` plays it by the game's own sound name; unset, the scene's sound player plays the bundle's sound of
// that name.

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {

class PlaySoundOnEnable : public tivra::Component {
public:
    std::string soundToPlay;
    bool playOnEnable = true;
    std::function<void(const std::string&)> play;

    void PlayAttachedSound();

protected:
    void OnEnable() override;
};

}  // namespace Tivra3PrimeCommon
