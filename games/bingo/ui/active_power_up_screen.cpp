#include "games/bingo/ui/active_power_up_screen.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

ActivePowerUpScreen* ActivePowerUpScreen::Build(Ui over) {
    Ui banner = over.Child("PowerUpBanner");
    banner.At({0.5f, 1}, {0, 8}, {420, 64});
    auto* screen = banner.Object()->AddComponent<ActivePowerUpScreen>();
    Box(banner, {.top = Color::Hex(0x1f8fff),
                 .bottom = Color::Hex(0x0b4fb3),
                 .radius = 20,
                 .borderWidth = 3,
                 .border = Color::White(),
                 .shadow = true,
                 .gloss = 0.2f});
    screen->_title = TextLabel(banner.Child("Title").At({0.5f, 1}, {0, -6}, {400, 36}), "Label", "", 24, Color::White(),
                               tivra::TextAlign::Center);
    screen->_title->style.family = "League Spartan";
    screen->_title->style.autoSize = true;
    screen->_title->style.minSize = 15;
    Ui track = banner.Child("Track");
    track.At({0.5f, 0}, {0, 9}, {380, 10});
    Box(track, {.top = Color(0, 0, 0, 0.4f), .bottom = Color(0, 0, 0, 0.3f), .radius = 5});
    Ui time = track.Child("Time");
    time.Rect().anchorMin = {0, 0};
    time.Rect().anchorMax = {1, 1};
    time.Rect().pivot = {0, 0.5f};
    time.Rect().sizeDelta = {0, 0};
    screen->_timerFillImage = Box(time, {.top = Color::White(), .bottom = Color::Hex(0xd6e8ff), .radius = 5});
    banner.Object()->SetActive(false);
    return screen;
}

void ActivePowerUpScreen::Open(PowerUpType type, const std::string& title) {
    SetTitle(title);
    Owner().SetActive(true);
    Owner().SetLocalScale(0.4f);
    tivra::ScaleTo(&Owner(), tivra::Vec3(1, 1, 1), 0.2f);
}

void ActivePowerUpScreen::SetTitle(const std::string& title) {
    _title->SetText(title);
}

void ActivePowerUpScreen::Close() {
    Owner().SetActive(false);
}

bool ActivePowerUpScreen::IsOpen() const {
    return Owner().ActiveSelf();
}

void ActivePowerUpScreen::UpdateTimer(float left) {
    _timerFillImage->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {std::clamp(left, 0.02f, 1.0f), 1};
}

}  // namespace Tivra3PrimeLoteria
