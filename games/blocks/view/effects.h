#pragma once
// Feedback after a placement: the theme's combo and streak pictures with their sounds and vibrations, the points
// that fly from the placed piece up to the score, what the play area does when nothing fits, and the undo button.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/blocks/model/events.h"
#include "games/blocks/view/gameplay_theme.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

// The theme's combo and streak pictures after a clear, the bonus line for a clear through a gold tile, with their
// sounds and vibrations. Shown 1500 ms after the clear that showed them.
class CollectedLinesViewController : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    static constexpr int kShowMs = 1500;

    // The overlay's parts for a streak, a combo and a clear through a bonus tile, and the two pictures.
    tivra::Ref<tivra::SceneObject> _streakObject, _comboObject, _bonusObject;
    tivra::Ref<tivra::Image> _streakMessage, _comboMessages;

    // Starts listening for clears; the gameplay view calls it, and so does the initialisation call.
    void Initialize();
    void OnComponentsInitialized() override { Initialize(); }
    // The combo entry for exactly that many lines, and the streak entry with the largest count not above it.
    static const MessageData* Combo(const std::vector<MessageData>& list, int lines);
    static const MessageData* Streak(const std::vector<MessageData>& list, int streak);
    static std::string GetStreakSoundId(int streakCount);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnLines(const CollectedLinesEvent& e);
};

// Moves its own object in a straight line, once a frame in game time, ending exactly at the end point. Points are
// screen points for an interface object (anchored at its parent's centre, it moves in its parent's plane) and world
// positions for any other; an object as a start or end point stands for where it is now.
class MoveTweenComponent : public tivra::Component {
public:
    void MoveFromPositionToPosition(tivra::Vec3 start, tivra::Vec3 end, int timeMs);
    void MoveFromPositionToObject(tivra::Vec3 start, const tivra::SceneObject& endObject, int timeMs);
    void MoveFromObjectToObject(const tivra::SceneObject& startObject, const tivra::SceneObject& endObject, int timeMs);
    void MoveToPosition(tivra::Vec3 end, int timeMs);
    void MoveToObject(const tivra::SceneObject& endObject, int timeMs);

private:
    tivra::Vec3 PositionOf(const tivra::SceneObject& object) const;
    tivra::TweenHandle flight;
};

// Where the floating points fly: the score of the HUD (screens/ implements it). The first switched-on one counts.
class ScoreArea {
public:
    virtual bool Shown() const = 0;
    virtual tivra::RectTransform* ScoreRect() const = 0;

protected:
    ~ScoreArea() = default;
};

// The points of a placement or an undo, flying from the placed piece up to the heads-up display's score. Three
// labels to start with; one more is made whenever all are in flight.
class FloatingScorePoolComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    static constexpr int kFlyMs = 750;
    static constexpr int kFlyHideMs = 725;

    // Where the points fly to: the heads-up display's score, found again after a theme pass rebuilt it.
    tivra::Ref<tivra::RectTransform> _hudArea;
    // Makes one floating score, inactive, among the pool's children.
    std::function<tivra::Label*(tivra::SceneObject& parent)> _floatingScoreControllerTemplate;
    std::vector<tivra::Ref<tivra::Label>> _floatingScoreControllerInstances;

    void OnComponentsInitialized() override;
    // "+1,250" for points won, "-1,250" for an undo's, "0" for none.
    static std::string FloatingText(int score);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    bool _isPiecePlaced = false;
    tivra::Vec2 _lastPlacedPiecePosition{0, 0};
    void OnScore(const UpdateScoreEvent& e);
    void OnPlaced(const UpdateLastPlacedPieceEvent& e);
    tivra::Label* FreeFloatingScore();
    tivra::RectTransform* HudArea();
};

// Runs its actions when no offered piece fits any more: the play area says so while the board falls.
class OutOfMoveComponentController : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    std::vector<std::function<void()>> OnOutOfMove;

    void OnComponentsInitialized() override;

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void HandleOutOfMove(const BaseGameEvent&);
};

// The undo button: it asks the model for its one undo, and is pressable only while the model has one to give and
// the game has not ended.
class UndoComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    tivra::Ref<tivra::Button> _button;

    void OnComponentsInitialized() override;
    // Does nothing while a second finger is on the screen.
    void ButtonClickHandler();

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    bool ended = false;
    void OnHistory(const UpdateHistoryEvent& e);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&);
};

}  // namespace Tivra3PrimeTilepath
