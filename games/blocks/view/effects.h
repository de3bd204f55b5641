#pragma once
// Feedback after a placement: the combo and streak messages with their sounds and vibrations, and the points
// that fly from the board up to the score.

#include <string>
#include <vector>

#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "games/blocks/model/events.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

struct MessageData {
    int Count = 0;
    std::string Message;
};

class LineClearEffects : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    std::vector<MessageData> comboMessages;
    std::vector<MessageData> streakMessages;
    tivra::Ref<tivra::Label> comboLabel, streakLabel, floatingScore;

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
    tivra::TweenHandle flight;
    void OnLines(const CollectedLinesEvent& e);
    void OnScore(const UpdateScoreEvent& e);
};

}  // namespace Tivra3PrimeTilepath
