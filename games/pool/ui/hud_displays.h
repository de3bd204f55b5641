#pragma once
// The heads-up display's animated pieces: the game clock that pulses as time runs short, the quick-shot meter that
// changes colour as the bonus on offer falls past its thresholds, the streak badge that pops in, changes colour with
// every pot in a row and fades away, and the panel of the balls that dropped on the break.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "games/pool/table/neon_styles.h"

namespace tivra {
class Label;
class Image;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimePool {

// The streak badge's neon, by the number it shows.
NeonTextColour StreakNeonColour(int shown);

// A ball's icon on a disc: a solid's colour, or a stripe's white with its colour round it.
void ApplyBallIcon(tivra::RoundedBox& face, int ball);

class UITimerDisplay {
public:
    float leftTimeToAlarm = 60;
    float leftTimeLastAlarm = 10;
    tivra::Ref<tivra::Label> timerLabel;

    // The label and the pulse for the time left in seconds; `dt` advances the pulse.
    void UpdateTime(double seconds, float dt);
    // 0 calm, 2 from the first alarm on, 3 from the last one on.
    int TimerPulseIndex() const { return pulseIndex; }
    void Reset();

private:
    bool firstThresholdDone = false;
    bool secondThresholdDone = false;
    int pulseIndex = 0;
    float pulseAge = 0;
};

class UIQuickShotBonusDisplay {
public:
    int firstAnimationThreshold = 40;
    int secondAnimationThreshold = 25;
    int thirdAnimationThreshold = 10;
    float maxPoints = 50;
    tivra::Ref<tivra::Label> numberLabel;
    tivra::Ref<tivra::Image> filledImage;
    tivra::Ref<tivra::SceneObject> panel;

    void Setup(int value, float max);
    void ValueUpdated(int value);
    void Step(float dt);
    int ScoreThresholdIndex() const { return index; }

private:
    bool firstTresholdDone = false, secondTresholdDone = false, thirdTresholdDone = false;
    int index = 0;
    int shown = -1;
    float pop = 0;
};

class UIStreakBonusDisplay {
public:
    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::RoundedBox> glowImage;
    tivra::Ref<tivra::SceneObject> badge;  // carries a canvas group for its fade

    void ValueUpdated(int value);
    void Step(float dt);
    bool IsVisible() const { return isVisible; }
    const std::string& Text() const { return shownText; }

private:
    void ChangeSprite(int counter);

    int value = 0;
    int nextStreakNumber = 0;
    bool isVisible = false;
    bool changePending = false;
    float age = 0;    // since the last show or change
    float alpha = 0;  // the badge's fade
    std::string shownText;
};

// The balls pocketed on the break, shown once the table rests and cleared for good by the next shot.
class UIOpenTablePanel {
public:
    tivra::Ref<tivra::SceneObject> sunkBallsPanel;
    std::vector<tivra::Ref<tivra::SceneObject>> icons;  // as many as balls can drop
    std::vector<tivra::Ref<tivra::RoundedBox>> faces;
    std::vector<tivra::Ref<tivra::Label>> numbers;

    void Setup();
    void BallGetsToPocket(int ball);
    void BallsStoppedMoving(bool gameEnded);
    void BallStartMoving(bool breakTurn);
    void RemoveBallWithId(int id);
    void Step(float dt, double timeScale);
    void Hide();
    const std::vector<int>& Balls() const { return balls; }
    bool Shown() const { return shown; }

private:
    void Refresh();

    std::vector<int> balls;
    bool listening = false;
    bool shown = false;
    float hideIn = -1;
};

}  // namespace Tivra3PrimePool
