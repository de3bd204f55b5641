#pragma once
// One power-up slot below the boards. Points fill a horseshoe gauge set into the slot's face round its icon, from
// its lower left over the top; the gauge's picture leaves a sixth of its sweep empty at either end, under the name.
// A full slot whose power-up is the player's plays its unlock (a ring of light bursts from it and the icon pops),
// then stands ready in its power-up's colour, a glint running over its face. A press squashes it and empties it while
// the power-up runs. It decides nothing: the slot bar drives it from the power-up manager's slots.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/power_ups.h"

namespace tivra {
class Button;
class Image;
class Label;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class PowerUpButton : public tivra::Component {
public:
    // The part of the gauge's sweep left out at each end: an empty slot shows 0.1667 of it, a full one 0.8333.
    static constexpr float fillBuffer = 0.1667f;

    tivra::Ref<tivra::Button> _button;
    // The face, whose colour is the slot's: grey until the power-up is ready, then the power-up's own.
    tivra::Ref<tivra::RoundedBox> _backingImage;
    // The gauge's groove, and its fill.
    tivra::Ref<tivra::Image> _backgroundImage, _fillImage;
    // The glow behind the icon while the power-up is ready, and the ring of its unlock.
    tivra::Ref<tivra::Image> _readyImage, unlockRing;
    tivra::Ref<tivra::Image> icon;
    tivra::Ref<tivra::Label> _labelText;
    tivra::Color _baseColor{0.5f, 0.5f, 0.5f, 1};
    // The slot's place in the bar, and what a press asks with it (the power-up manager's choice).
    int _powerUpIndex = 0;
    std::function<void(int)> _onClickFunction;

    // What the slot's animator would hold.
    bool Empty = true;
    bool unlocked = false;
    float FillAmount = 0;

    static PowerUpButton* Build(tivra::Ui slot);

    // Takes its place in the bar (-1 keeps the one it has) and clears the slot.
    void Initialize(int powerUpIndex);
    // A press asks for the slot's power-up by its place.
    void OnPowerUpClicked();
    void SetPowerUpCallback(std::function<void(int)> callback) { _onClickFunction = std::move(callback); }
    // No power-up: "???" and an empty gauge.
    void ClearPowerUp();
    // A power-up drawn for the slot: its icon and short name, the slot still dull and its gauge empty.
    void SetPowerUp(const std::string& picture, const std::string& name, tivra::Color baseColor);
    // The same from the power-up's tuning: its icon, gauge pictures and colour, under its short name as shown.
    void SetPowerUp(const PowerUpTuning& tuning, const std::string& name);
    // The gauge at this share (clamped for the picture; `FillAmount` keeps it as given); at 1 or more the slot takes
    // its power-up's colour, below 1 it is dull and not unlocked. With `shouldTween` the gauge moves there in 0.15 s.
    void UpdateProgress(float fillAmount, bool shouldTween);
    // Full, and the power-up is the player's: the unlock plays once, then the slot stands ready.
    void UnlockPowerUp();
    // Pressed into use: the gauge empties and the slot squashes and dulls.
    void OnPropagateActive();
    // The gauge picture's fill for a slot filled to this share.
    static float GaugeFill(float fillAmount);
    bool Ready() const { return ready; }
    bool UnlockPlaying() const { return unlockTime >= 0; }

protected:
    void OnUpdate() override;

private:
    void ApplyColors();

    tivra::Color powerUpColor{0.5f, 0.5f, 0.5f, 1};
    bool ready = false;
    bool breathing = false;
    float unlockTime = -1;
    float clock = 0;
};

}  // namespace Tivra3PrimeLoteria
