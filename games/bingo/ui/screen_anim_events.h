#pragma once
// The moments of a screen's clips that reach beyond the screen itself: besides the input-block windows and the
// close, the start screen's rain of cards starting, leaving and cleared away, the title's call as the logo lands,
// the fireworks and the dog's bark. The start screen's intro raises them at its moments; a clip of an animator on
// the same object raises them by name. A missing link makes its moments do nothing.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "games/common/ui/screen_stack.h"

namespace Tivra3PrimeLoteria {

class RainOfCards;

class UIScreenAnimEvents : public Tivra3PrimeCommon::UIScreenAnimEvents {
public:
    tivra::Ref<RainOfCards> rainOfCards;
    // Plays a two-dimensional sound by its key.
    std::function<void(const std::string&)> playSound;

    void Init() override;
    // The screen's close, then the rain's cards cleared away.
    void AnimEvent_Closed() override;
    void AnimEvent_StartRainOfCards();
    void AnimEvent_DespawnRainOfCards();
    void AnimEvent_LogoSpawned();
    void AnimEvent_FireworkSound();
    void AnimEvent_DogBark();

private:
    void Play(const std::string& key) const;
};

}  // namespace Tivra3PrimeLoteria
