#pragma once
// What points look like on their way: a flyout stands where they were earned, then flies along an arc to where they
// count (the score, the clock, the round's bubble); the round's bubble on the mode button gathers a round's points,
// counts them up as it swells with them, and at the round's end pops them one by one to the score.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/presentation.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeAPI {
class Tivra3PrimeRandom;
}

namespace Tivra3PrimeHiddenObject {

class HiddenScreens;

// One points text on its way. It stands for `lifeTime` seconds of game time, then flies at `moveSpeed` sea units
// a second along a curve whose middle rises by a quarter of its length, and is destroyed as it arrives.
class ScoreFlyout : public tivra::Component {
public:
    static constexpr const char* FLY_START = "FlyStart";
    static constexpr float kPointsPerUnit = 36;  // display points in a sea unit

    tivra::Ref<tivra::Label> text;
    float lifeTime = 1, moveSpeed = 25, lifeTimeVariation = 0.2f, moveSpeedVariation = 0.2f;
    std::vector<std::function<void()>> OnDestinationReached;
    tivra::Vec2 startPosition{0}, midPosition{0}, targetPosition{0};
    float timeLeft = 0, elapsedMoveTime = 0, moveDuration = 0;

    // Sets the flight up from `position` to `destination` (points of the flyouts' layer). `timedDistance` is the
    // length its flight is timed by (the whole screen taken as safe, so that it lands alike on every phone); a
    // randomised flight draws its speed, then its stay, from `random`.
    void DisplayScore(tivra::Vec2 position, const std::string& text, tivra::Vec2 destination, float timedDistance,
                      Tivra3PrimeAPI::Tivra3PrimeRandom* random);
    // A frame of game time; true once it has arrived, its listeners have run and it is gone.
    bool Step(float delta);
    bool Flying() const { return timeLeft <= 0; }
    bool Done() const { return done; }
    // Gone at once, its listeners unheard.
    void SkipEffect();
    // Arrived at once: its listeners run and it is gone.
    void FinishInstantly();
    // The flight's colour: red for a text that starts with a minus sign, else green.
    static tivra::Color TextColor(const std::string& text);

private:
    void Arrive();
    bool done = false;
};

// Makes the flyouts under the flyouts' layer and moves them each frame, in the order they were made.
class ScoreFlyoutFactory {
public:
    HiddenScreens* hud = nullptr;
    tivra::Ref<tivra::SceneObject> canvas;  // the flyouts' layer
    const ValidAreasHandler* areasHandler = nullptr;
    std::function<Tivra3PrimeAPI::Tivra3PrimeRandom&()> randomHolder;
    // How large a flyout stands from where it was earned, and one the bubble sends on: as shares of the template.
    static constexpr float kScreenEntryScale = 0.5f, kWorldEntryScale = 0.7f;
    static constexpr float kTemplateTextSize = 48;

    // From a column point, kept inside the flyouts' bounds, to a piece of the display.
    ScoreFlyout* SpawnScoreEffect(glm::vec2 screenPosition, FlyoutTarget destination, int score,
                                  std::function<void()> onFinish);
    ScoreFlyout* SpawnScoreEffect(glm::vec2 screenPosition, FlyoutTarget destination, const std::string& text,
                                  std::function<void()> onFinish);
    // From a point of the layer to the score, its flight drawn a little apart when `randomizeFlight`; `timedFrom`
    // is where its flight is timed from.
    ScoreFlyout* SpawnScoreEffect(tivra::Vec2 worldPosition, tivra::Vec2 timedFrom, int score,
                                  std::function<void()> onFinish, bool randomizeFlight);
    // Where a column point stands in the layer once kept inside the flyouts' bounds.
    tivra::Vec2 GetValidScreenPosition(glm::vec2 screenPosition) const;
    // Where the score's label stands in the layer.
    tivra::Vec2 GetScorePosition() const;
    void Update(float delta);
    // Those still on their way.
    const std::vector<tivra::Ref<ScoreFlyout>>& Flyouts() const { return flyouts; }

private:
    ScoreFlyout* Spawn(tivra::Vec2 position, const std::string& text, tivra::Vec2 destination, float timedDistance,
                       std::function<void()> onFinish, float scale, bool randomizeFlight);
    std::vector<tivra::Ref<ScoreFlyout>> flyouts;
};

// The round's bubble on the mode button. It shows a moment after the round starts, or at its first points,
// counts up to what it holds over half a second, swelling with it, sinks while the button is held, and at the
// round's end pops: what still flies to it lands, and each of its points leaves along an arc round it for the score.
class ScoreBubble {
public:
    HiddenScreens* hud = nullptr;
    tivra::Ref<tivra::SceneObject> rect;  // the bubble
    tivra::Ref<tivra::SceneObject> bubbleImage;
    tivra::Ref<tivra::Label> scoreText;
    float spawnDistance = 120, distanceVariation = 30, minSize = 30, maxSize = 100, autoSpawnDelay = 1;
    tivra::Color positiveScoreColor = tivra::Color::Hex(0xc8ffd8), negativeScoreColor = tivra::Color::Hex(0xff8a8a);
    std::vector<int> scores;
    std::vector<tivra::Ref<ScoreFlyout>> activeFlyouts;
    int targetScore = 0, currentScore = 0;
    float timer = 1;
    LoopingSound countUpSound;
    static constexpr float kPressedScale = 0.9f;

    // The bubble's size for the points it holds, as a share of its spot: a little smaller than it when empty,
    // a third larger by 1,500 points.
    static float DefaultBubbleSize(int points);
    std::function<float(int)> bubbleSizeCurve = DefaultBubbleSize;
    // Where each of `count` popped points leaves, from the bubble's middle, and how large it stands (`minSize`
    // to `maxSize` points, by the room the arc gives each).
    std::vector<tivra::Vec2> SpawnOffsets(size_t count) const;
    float SpawnSize(size_t count) const;

    void Initialize(ScoreFlyoutFactory* factory);
    void SpawnDelayed();
    void AddScore(int score);
    void RegisterFlyout(ScoreFlyout* flyout);
    // What still flies to the bubble lands at once.
    void FinishFlyouts();
    void Pop(std::function<void()> onFinish);
    void BubblePressed();
    void BubbleReleased();
    void Update(float delta);
    float Size() const { return size; }
    bool Pressed() const { return pressed; }

private:
    void SpawnBubbles(std::function<void()> onFinish);
    void SetSize(float s);
    ScoreFlyoutFactory* flyoutFactory = nullptr;
    float showIn = -1;
    float size = 1;
    bool pressed = false;
};

}  // namespace Tivra3PrimeHiddenObject
