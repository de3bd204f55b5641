#pragma once
// The HUD's small widgets: the score with its bump, the dash's falling time score, a round's counters (the rank,
// the penguins still hopping) and the message banner over the lanes.

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/text/label.h"

namespace Tivra3PrimeGlaciby {

// The score the HUD shows: the sum of its parts ("Distance", the babies in a nest, the end of the run's points),
// bumping when it rises.
class ScoreDisplay : public tivra::Component {
public:
    static constexpr float kBump = 0.22f;

    tivra::Ref<tivra::Label> txt_Score;

    // Stores a part's points, replacing what the key held; the label shows the total.
    void SetValue(const std::string& key, int value);
    // Forgets every part and shows 0.
    void Clear();
    // The total shown.
    int DisplayValue() const { return currentDisplayValue; }
    // Shows a text of its own instead of the total (the last penguin standing counts penguins, not points).
    void OverrideText(const std::string& text);

protected:
    void OnUpdate() override;

private:
    std::map<std::string, int> _scoreDisplayValues;
    int currentDisplayValue = 0;
    float bump = 0;
};

// The dash's time score, falling from its total by "TS" points every tenth of a second from the start of the run
// until the finish or a fall.
class Timer : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _timeLabelTMP;

    void Initialize(int totalScore, int scoreLostPerSecond);
    // Runs from `startTime` of the shared clock.
    void SetRunning(float startTime);
    // Stops at `stopTime`, showing the score as it stood then.
    void StopRunning(float stopTime);
    bool IsRunning() const { return _isRunning; }
    // The points lost by `now`.
    int64_t ScoreLost(float now) const;
    // While running, the label follows the clock.
    void Show(float now);

private:
    int _totalScore = 1000;
    int _scoreLostPerSecond = 0;
    float _startTime = 0;
    bool _isRunning = false;
};

// A round's counter: a count of a total ("3/8") or a text of its own (a rank, or "?").
class UICounterDisplay : public tivra::Component {
public:
    // "3/8" for a count of a total, or a place as "1st" with its suffix half size and raised.
    enum class EPattern { XofY = 0, Xst = 1 };

    tivra::Ref<tivra::Label> label;
    EPattern Pattern = EPattern::XofY;

    // The counter's text for an amount of a total; a pattern it does not know is refused.
    static std::string Text(EPattern pattern, int currentAmount, int totalAmount);
    void SetValue(int currentAmount, int totalAmount);
    void SetValue(const std::string& text);
};

// The banner over the lanes: a quick message pops up half as large again as its own size for a moment a line; a
// long one takes the size it is given and stays a little longer. Either shrinks to its box when its lines would
// not fit, so that two lines still stand whole.
class UIBasicMessage : public tivra::Component {
public:
    static constexpr float kPop = 0.25f;

    tivra::Ref<tivra::Label> label;
    float MssgStartSize = 84;

    void DisplayMessageLong(const std::string& text, float sizeMult);
    void DisplayMessageQuick(const std::string& text);
    void ClearMessage();

protected:
    void OnUpdate() override;

private:
    void Display(const std::string& text, float size, bool quick);

    // Seconds left on screen, and of the pop (below 0 once it stands as it is).
    float left = 0;
    float age = -1;
};

// The tip under a fall's callout, with the cash-out hint inside it after a fall in the infinite mode outside a
// cash-out.
class UIDeathTipMessage : public tivra::Component {
public:
    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::SceneObject> _extractionButtonGO;

    void DisplayMessage(const std::string& tip);
    void SetExtractionButtonVisible(bool visible);
    void ClearMessage();
};

}  // namespace Tivra3PrimeGlaciby
