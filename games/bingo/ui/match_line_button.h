#pragma once
// The Buena button: it takes a press only while lines wait to be claimed and play takes claims, names the combo a
// claim would pay when a streak stands behind the lines, and gives a bounce each time what it offers grows. A press
// only asks, through the interface's hub.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoRules;

class MatchLineButton : public tivra::Component {
public:
    tivra::Ref<tivra::Button> ButtonComp;
    tivra::Ref<tivra::Label> txt_Buena;
    // The button's word in the menu language.
    std::string buenaText = "¡BUENA!";
    // Lines plus combo last offered.
    int currentBuenaComboCount = 0;
    // The press's request and sound.
    std::function<void()> onClicked;

    // Takes over the button, which starts not taking presses, and its label.
    static MatchLineButton* On(tivra::Button& button);

    // The button follows the rules as they stand: presses only in core play or instant calls with lines to claim.
    void SetInteractable(const BingoRules& rules);
    void OnClicked();
    // A combo is offered from two streak lines behind at least one line; otherwise the plain word.
    void UpdateComboText(int buenaLines, int comboLines);
    // The bounce of a grown offer, counted so that it can be seen.
    int EffectsPlayed() const { return effects; }

private:
    int effects = 0;
};

}  // namespace Tivra3PrimeLoteria
