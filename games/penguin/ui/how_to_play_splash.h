#pragma once
// The rules' splash that the start sequence shows over the glacier before the first touch: one panel a mode, each
// in two skins' looks, with the touch illustration that asks for the tap. The controller hides them all and shows
// only the one of the run's mode.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Tivra3PrimeGlaciby {

// One mode's splash: its words, the touch illustration, and the objects of each skin.
class GameModeHowToPlayUIController : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _touchInputGO;
    // Shown with the "PN" skin, and with any other skin.
    std::vector<tivra::Ref<tivra::SceneObject>> _pnObjects, _zwObjects;
    // The touch illustration's ripples, spreading from the fingertip while the splash shows.
    std::vector<tivra::Ref<tivra::SceneObject>> ripples;

    // Shows or hides the splash, in the look of the skin named (the join record's "SK").
    void SetActive(bool shown, const std::string& skin);
    // Shows the touch illustration.
    void Initialize();

protected:
    void OnUpdate() override;

private:
    float shownFor = 0;
};

class HowToPlaySplashUIController : public tivra::Component {
public:
    // One a mode, by the mode's number (0 to 3).
    std::vector<tivra::Ref<GameModeHowToPlayUIController>> _gameModeUIControllers;
    tivra::Ref<GameModeHowToPlayUIController> _targetGameModeUIController;
    // The skin the splashes show in.
    std::string skin = "PN";

    // Hides every mode's splash and targets the one of `gameModeIndex`; a number outside the modes targets none.
    void Initialize(int gameModeIndex);
    void SetTargetSplashScreenVisible(bool b);
};

}  // namespace Tivra3PrimeGlaciby
