#pragma once
// The row of the round's colours over the board, one indicator a colour in the order the board placed them, each
// struck out as its colour is cleared (at the pace of its message). The puzzle shows the panel's quiet face with
// its note in place of the row and its caption.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "games/bubbles/ui/ui_framework.h"

namespace tivra {
class Image;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

struct GridConfigSO;
class Match;

class UIColorIndicator : public tivra::Component {
public:
    tivra::Ref<tivra::Image> image;
    // The stroke across a cleared colour.
    tivra::Ref<tivra::SceneObject> strike;
    // Progress of the strike-out, 0 to 1; below 0 before it starts.
    float clearing = -1;

    int Id() const { return id; }
    // The colour's face, and its name for the pipe's readers.
    void Init(const GridConfigSO& config, int colorId);
    // Starts the strike-out at the message's speed; once only.
    void SetCleared(float animationSpeed);
    void SetAnimationSpeed(float speed) { animationSpeed = speed; }
    // "Red colour", and "Red colour, cleared" once struck out.
    static std::string Label(const GridConfigSO& config, int colorId, bool cleared);

protected:
    void OnUpdate() override;

private:
    int id = 0;
    float animationSpeed = 1;
    std::string clearedLabel;
};

class UIColorsPanel : public UIView {
public:
    tivra::Ref<tivra::SceneObject> indicatorsRoot;
    tivra::Ref<tivra::RoundedBox> background;
    tivra::BoxLook backgroundEnabled, backgroundDisabled;
    // The puzzle's note, and the row's caption shown outside the puzzle.
    tivra::Ref<tivra::SceneObject> bgDisabledPanelParent;
    tivra::Ref<tivra::SceneObject> txtRoot;
    std::vector<tivra::Ref<UIColorIndicator>> indicators;
    // The round the panel shows; none before the board is built.
    std::function<const Match*()> currentRound;

    UIColorIndicator* FindIndicator(int colorId);
    // The indicators of the round's colours, in the order the board placed them.
    void GenerateIndicators();
    void DestroyIndicators();

protected:
    void OnShow() override;
    void OnHide() override { DestroyIndicators(); }
};

}  // namespace Tivra3PrimeBubblePopper
