#pragma once
// The Buena button: it takes a press only while lines wait to be claimed and play takes claims, names the combo a
// claim would pay when a streak stands behind the lines, and gives a bounce each time what it offers grows. A press
// only asks, through the interface's hub. Above it stands a strip for a combo's points as they count, hidden until
// combo scoring starts, which sends them to the score as it ends.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
class Label;
class SceneObject;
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
    // The combo's score strip: its backing, the combo's words, and its points in plain and gold.
    tivra::Ref<tivra::SceneObject> Combo_Backing;
    tivra::Ref<tivra::Label> txt_Combo, txt_Score, txt_ScoreGold;
    bool hasDoneFirstBump = false;
    // The points' share of the most they can reach, which sizes the strip.
    float comboScale = 0;
    // Points flying from the strip's points to the score, which shows them as they land.
    std::function<void(int score, const tivra::SceneObject& from)> flyout;

    // Takes over the button, which starts not taking presses, and its label.
    static MatchLineButton* On(tivra::Button& button);

    // The button follows the rules as they stand: presses only in core play or instant calls with lines to claim.
    void SetInteractable(const BingoRules& rules);
    void OnClicked();
    // A combo is offered from two streak lines behind at least one line; otherwise the plain word.
    void UpdateComboText(int buenaLines, int comboLines);
    // The strip comes in over the button's word, and goes again giving the word back.
    void StartComboScoring();
    void EndComboScoring();
    // The strip's points reach `score` of at most `max`: its first bump is a small one unless it is already there.
    void UpdateComboScore(int score, int max);
    void TriggerFlyout(int score);
    // The last bump: 0 none, 1 the first, 2 a full one.
    int LastBump() const { return lastBump; }
    // The bounce of a grown offer, counted so that it can be seen.
    int EffectsPlayed() const { return effects; }

private:
    int effects = 0;
    int lastBump = 0;
};

}  // namespace Tivra3PrimeLoteria
