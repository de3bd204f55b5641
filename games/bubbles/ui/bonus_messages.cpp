/*
 * Fills the two bonus cards from their data, passing over any label or row that is not there. Each
 * Show takes its numbers' text from the static formatter beside it, which needs no card. The
 * colour card rebuilds its icons at every call, so it can be shown again with other colours.
 */
#include "games/bubbles/ui/bonus_messages.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/bubbles/world/board_view.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeBubblePopper {

std::string UIColorBonusMessage::PointsText(const ColorBonusData& data) {
    // A colour bonus counts onto the score and reads so; the daily board's share is the score itself.
    return tivra::Format(data.ClearedColors.empty() ? "{0:N0}" : "+{0:N0}", data.Points);
}

void UIColorBonusMessage::Show(const ColorBonusData& data) {
    if (tivra::Label* t = messageText.TryGet()) {
        t->SetText(data.TextMessage);
    }
    if (tivra::Label* p = pointsText.TryGet()) {
        p->SetText(PointsText(data));
        p->Owner().SetActive(true);
    }
    tivra::SceneObject* icons = iconRoot.TryGet();
    if (!icons) {
        return;
    }
    // Taken from the last child down, so the places still to visit hold even if Destroy removes a
    // child at once.
    for (size_t i = icons->ChildCount(); i-- > 0;) {
        tivra::Destroy(icons->Child(i));
    }
    const GridConfigSO* config = configSO ? configSO() : nullptr;
    if (config) {
        for (int id : data.ClearedColors) {
            tivra::Ui icon = tivra::Ui(icons).Child("Color");
            icon.Width(30);
            icon.Picture(Tivra3PrimeCommon::ArtLibrary::Ui(BubbleSprite(*config, id)), "Face")->raycastTarget = false;
        }
    }
    // Without a config no icons were made, so the row stays hidden even when there are colours.
    icons->SetActive(config && !data.ClearedColors.empty());
}

std::string UITimeBonusMessage::SecondsText(const TimeBonusData& data) {
    // 12.34 seconds and 1500 points read "12.3 seconds  +1,500".
    return tivra::Format("{0:F1} seconds  +{1:N0}", double(data.SecondsRemaining), data.Points);
}

void UITimeBonusMessage::Show(const TimeBonusData& data) {
    if (tivra::Label* t = messageText.TryGet()) {
        t->SetText(data.TextMessage);
    }
    if (tivra::Label* s = secondsText.TryGet()) {
        s->SetText(SecondsText(data));
        s->Owner().SetActive(true);
    }
}

}  // namespace Tivra3PrimeBubblePopper
