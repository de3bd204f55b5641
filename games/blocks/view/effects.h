#pragma once
// Feedback after a placement: the theme's combo and streak pictures with their sounds and vibrations, and the
// points that fly from the placed piece up to the score.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "games/blocks/model/events.h"
#include "games/blocks/view/gameplay_theme.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

class LineClearEffects : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    static constexpr int SHOW_MS = 1500;
    static constexpr float FLY_SECONDS = 0.75f;
    static constexpr int FLY_HIDE_MS = 725;

    // The overlay and its parts for a streak, a combo and a clear through a bonus tile.
    tivra::Ref<tivra::SceneObject> overlay, streakObject, comboObject, bonusObject;
    tivra::Ref<tivra::Image> streakMessage, comboMessage;
    // Where the points fly to, and how a new floating score is made when all are in flight.
    tivra::Ref<tivra::RectTransform> hudArea;
    std::function<tivra::Label*()> makeFloatingScore;
    std::vector<tivra::Ref<tivra::Label>> floatingScores;

    void OnComponentsInitialized() override;
    // The combo entry for exactly that many lines, and the streak entry with the largest count not above it.
    static const MessageData* Combo(const std::vector<MessageData>& list, int lines);
    static const MessageData* Streak(const std::vector<MessageData>& list, int streak);
    static std::string StreakSound(int streak);
    static std::string FloatingText(int score);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    bool _isPiecePlaced = false;
    tivra::Vec2 _lastPlacedPiecePosition{0, 0};
    int overlayShows = 0;
    void OnLines(const CollectedLinesEvent& e);
    void OnScore(const UpdateScoreEvent& e);
    void OnPlaced(const UpdateLastPlacedPieceEvent& e);
    tivra::Label* FreeFloatingScore();
};

}  // namespace Tivra3PrimeTilepath
