// The screens' side of the camera fitter: the orientation of the moment, and the layout switchers that follow it.

#include <algorithm>

#include "games/common/layout/camera_fit.h"
#include "games/common/ui/end_screen.h"
#include "games/match3/ui/diorama_controller.h"
#include "games/match3/ui/layout_based_rect_transfer.h"
#include "games/match3/ui/match3_screens.h"

namespace Tivra3PrimeMatch3 {

int Match3Screens::ScreenOrientationSetting() const {
    const Tivra3PrimeCommon::CameraFit* fit = camResize.TryGet();
    return fit ? int(fit->screenOrientationSetting) : 0;
}

void Match3Screens::AddToRectTransfer(LayoutBasedRectTransfer* item) {
    if (item && std::none_of(rectTransferObjects.begin(), rectTransferObjects.end(),
                             [item](const tivra::Ref<LayoutBasedRectTransfer>& r) { return r.TryGet() == item; })) {
        rectTransferObjects.emplace_back(item);
    }
}

void Match3Screens::RemoveRectTransfer(LayoutBasedRectTransfer* item) {
    std::erase_if(rectTransferObjects,
                  [item](const tivra::Ref<LayoutBasedRectTransfer>& r) { return !r.TryGet() || r.TryGet() == item; });
}

int Match3Screens::RectTransferMode() const {
    return ScreenOrientationSetting() == int(Tivra3PrimeCommon::ScreenShape::Landscape) ? 2 : 0;
}

void Match3Screens::RunModeChange(Tivra3PrimeCommon::ScreenShape shape) {
    if (DioramaController* d = diorama.TryGet()) {
        d->SetMode(shape != Tivra3PrimeCommon::ScreenShape::Portrait);
    }
    // On a screen more than 1.4 times as wide as high the heads-up column, a quarter larger, stands at the left and
    // the board fills the room to its right; a squarer one keeps the tall screen's column, the sky at its sides.
    // The canvas is 1170 points high whatever the screen, and the column with its margins takes k = 699 of them in
    // width. The view is 3.0 high above and below the board's centre (its frame spans 2.67), and the camera stands
    // h k left of the board, which centres the board in the room. Below 1.49 wide the view widens to keep the board
    // clear of the column: half height h = 5.85 x mult - 2.85, camera x = -h k.
    if (Tivra3PrimeCommon::CameraFit* fit = camResize.TryGet()) {
        constexpr float kColumn = 699.0f / 1170.0f;
        constexpr float kHalfHeight = 3.0f;
        const bool beside = shape == Tivra3PrimeCommon::ScreenShape::Landscape;
        auto& o = fit->options;
        o.aspectLandscapeMode = beside ? 1.49f : o.aspectPortraitMode;
        o.gameCenterLandscapeMode = beside ? tivra::Vec3(o.size * kColumn, 0, 0) : tivra::Vec3(0, 0, 0);
        o.landscapeOffset =
            beside ? tivra::Vec3(-kHalfHeight * kColumn, 0.05f, kHalfHeight - o.size) : tivra::Vec3(0, 0, 0);
        fit->AdjustCam();
    }
    // The end screen's card stands beside its title and button on a wide screen.
    if (Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet()) {
        end->SetLandscape(shape == Tivra3PrimeCommon::ScreenShape::Landscape);
    }
    // Over a copy: a switcher that moves may be disabled and leave the list on the way.
    const std::vector<tivra::Ref<LayoutBasedRectTransfer>> items = rectTransferObjects;
    for (const auto& r : items) {
        if (LayoutBasedRectTransfer* item = r.TryGet()) {
            item->UpdateAspectMode(RectTransferMode());
        }
    }
}

}  // namespace Tivra3PrimeMatch3
