#pragma once
// Whack-a-mole on the mini-game container's field: nine holes, each with its mole, which pop up one step of the
// rules' sequence at a time (an ordinary mole looks like a small piñata, a shiny one shines, a chili is the one not
// to touch). A mole is up for its time, then sinks; it can be hit once an appearance, while up or as it sinks.
// The sequence and what a hit earns are the rules'; the screen paces the steps, picks the holes and shows them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/bingo/rules/mini_games.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoRules;
class CardPiece;

enum class EMuleTargetState { Shown = 0, Hiding = 1, Hide = 2 };

// One hole's mole.
class MoleTarget : public tivra::Component {
public:
    // The animated part that rises out of the hole, and its three looks.
    tivra::Ref<tivra::SceneObject> _animator;
    tivra::Ref<tivra::SceneObject> _pinataImage, _chiliImage, _shinyImage;
    tivra::Ref<CardPiece> piece;
    bool _squashed = false;
    std::function<void(MoleTarget&)> OnHit;
    // How long it takes to rise and to sink.
    static constexpr float kRiseSeconds = 0.12f;
    static constexpr float kSinkSeconds = 0.15f;
    // A sinking mole waits for its sinking's end at this interval, this many times at most.
    static constexpr float kHidePollSeconds = 0.01f;
    static constexpr int kHidePolls = 300;

    EMuleTargetState State() const { return _state; }
    EMuleTargetType Type() const { return _type; }
    // Seconds it stays up before it sinks, or -1 when it is not up.
    float TimeLeft() const { return showLeft; }
    // Up for `time` seconds with the look of its type, then it sinks; any appearance still running gives way.
    void Show(float time, EMuleTargetType type, std::function<void(MoleTarget&)> onHit);
    // Sinks back into its hole, unless it is already sinking or down.
    void Hide();
    // A press: the first of an appearance hits it, up or sinking.
    void OnPointerDown();
    // The sinking's end.
    void OnHideAnimComplete_AE();
    // Its routine, on the rules' time.
    void Tick(float dt);

protected:
    void OnDisable() override;

private:
    void StartHide();
    EMuleTargetState _state = EMuleTargetState::Hide;
    EMuleTargetType _type = EMuleTargetType::Default;
    float showLeft = -1;  // seconds up before it sinks, or -1 when not up
    float pollLeft = 0;
    int polls = 0;
};

// On the mole's animated part: tells the mole its sinking has ended.
class MuleTarget_AE : public tivra::Component {
public:
    tivra::Ref<MoleTarget> _target;
    void OnHideComplete();
};

class WhackamuleMinigameScreenBase : public tivra::Component {
public:
    static constexpr EMiniGameType kType = EMiniGameType::WhackAMole;
    // A step held back by the moles already up is tried again after this; the game ends this long after the
    // last step.
    static constexpr float kRetrySeconds = 0.2f;
    static constexpr float kEndSeconds = 0.8f;

    std::vector<tivra::Ref<MoleTarget>> _moles;  // the holes
    const WhacAMoleMiniGameTuning* Tuning = nullptr;
    int _defaultMoles = 0, _totalChili = 0, _totalShiny = 0;
    std::vector<EMuleTargetType> _moleSequence;
    // The sequence's next step and the wait before it.
    int nextStep = 0;
    float waitLeft = 0;
    bool sequenceRunning = false;
    // The game's sounds, and a hit's points shown where its mole stands.
    std::function<void(const char*)> playSound;
    std::function<void(int points, tivra::SceneObject& mole)> onPointsWon;
    std::function<void(int step)> reportHit;

    // The holes with their moles on the field, and this game's sequence from the rules.
    void Prepare(BingoRules& rules);
    void OnScreenOpened();
    void OnScreenClosed();
    void Tick(BingoRules& rules, float dt);
    // A free hole, drawn at most six times; the last draw all the same when none of them was free.
    MoleTarget* GetRandomMole();
    void OnMoleHit(MoleTarget& mole);
    int MolesShown() const;
    bool Running() const { return running; }

private:
    BingoRules* currentRules = nullptr;
    std::vector<int> stepOf;  // the sequence's step each hole's mole shows
    bool running = false;
    bool ended = false;
};

}  // namespace Tivra3PrimeLoteria
