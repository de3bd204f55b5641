#pragma once
// The bonus cards on the board's notice: a colour bonus's title over its points and the icons of the colours it is
// for (the daily board's share has no colours, and no plus: it is the score itself), and the time bonus's seconds
// left with their points. Points read with grouped thousands whatever the device's language.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/bubbles/ui/queued_message_handler.h"

namespace tivra {
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

struct GridConfigSO;

class UIColorBonusMessage : public tivra::Component {
public:
    tivra::Ref<tivra::Label> messageText;
    tivra::Ref<tivra::SceneObject> iconRoot;
    tivra::Ref<tivra::Label> pointsText;
    // The round's colours, whose faces the icons show.
    std::function<const GridConfigSO*()> configSO;

    // Writes the card: its title, its points, and one icon a colour in order (the row hidden without colours).
    void Show(const ColorBonusData& data);
    static std::string PointsText(const ColorBonusData& data);
};

class UITimeBonusMessage : public tivra::Component {
public:
    tivra::Ref<tivra::Label> messageText;
    // The seconds left and their points, on one line.
    tivra::Ref<tivra::Label> secondsText;

    void Show(const TimeBonusData& data);
    static std::string SecondsText(const TimeBonusData& data);
};

}  // namespace Tivra3PrimeBubblePopper
