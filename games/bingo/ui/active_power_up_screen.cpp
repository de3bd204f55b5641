/*
 * Builds the power-up banner hidden, then places, colours and shows it each time Open is called.
 * Open records the type first, because the placing, the choice of name label and the icon toggle
 * depend on it. Placing goes through screen coordinates, since the conveyor and the banner's
 * parent have separate local spaces, and hands the resulting width to Fit. While the banner is
 * open, UpdateTimer alone drives the bar, and Close hides the banner and forgets the type.
 */
#include "games/bingo/ui/active_power_up_screen.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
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
    // Kept because quick three overwrites the horizontal position; the next power-up of another
    // type gets it back from here.
    screen->baseX = banner.Rect().anchoredPosition.x;
    screen->_ColorElements.push_back(Box(banner, {.top = Color::Hex(0x1f8fff),
                                                  .bottom = Color::Hex(0x0b4fb3),
                                                  .radius = 20,
                                                  .borderWidth = 3,
                                                  .border = Color::White(),
                                                  .shadow = true,
                                                  .gloss = 0.2f}));
    // The icon in a round badge that stands out of the banner's left end.
    Ui iconParent = banner.Child("PowerUpIcon");
    iconParent.At({0, 0.5f}, {30, 0}, {64, 64});
    screen->_powerUpIconParent = Ref(iconParent.Object());
    screen->_ColorElements.push_back(Box(iconParent, {.top = Color::Hex(0x1f8fff),
                                                      .bottom = Color::Hex(0x0b4fb3),
                                                      .radius = 32,
                                                      .borderWidth = 3,
                                                      .border = Color::White(),
                                                      .shadow = true,
                                                      .gloss = 0.25f}));
    Ui icon = iconParent.Child("Icon");
    icon.At({0.5f, 0.5f}, {0, 0}, {40, 40});
    screen->_iconImage = icon.Add<tivra::Image>();
    screen->_iconImage->preserveAspect = true;
    screen->_iconImage->raycastTarget = false;
    auto title = [&](const char* name, tivra::Vec2 at, tivra::Vec2 size, tivra::TextAlign align) {
        Ref<tivra::Label> label =
            TextLabel(banner.Child(name).At({0.5f, 1}, at, size), "Label", "", 24, Color::White(), align);
        label->style.family = "League Spartan";
        label->style.autoSize = true;
        label->style.minSize = 15;
        return label;
    };
    screen->_title = title("Title", {26, -6}, {330, 36}, tivra::TextAlign::Center);
    // Quick three's cards come in over the middle of the belt: its name keeps to the right.
    screen->_rightTittle = title("RightTitle", {108, -6}, {184, 36}, tivra::TextAlign::Right);
    Ui track = banner.Child("Track");
    track.At({0.5f, 0}, {26, 9}, {330, 10});
    screen->track = Ref(track.Object());
    Box(track, {.top = Color(0, 0, 0, 0.4f), .bottom = Color(0, 0, 0, 0.3f), .radius = 5});
    Ui time = track.Child("Time");
    // The anchors span the track and sizeDelta is zero, so the fill's width is purely a share of
    // the track's. UpdateTimer then needs to move only anchorMax, and the bar follows when Fit
    // resizes the track.
    time.Rect().anchorMin = {0, 0};
    time.Rect().anchorMax = {1, 1};
    time.Rect().pivot = {0, 0.5f};
    time.Rect().sizeDelta = {0, 0};
    screen->_timerFillImage = Box(time, {.top = Color::White(), .bottom = Color::Hex(0xd6e8ff), .radius = 5});
    banner.Object()->SetActive(false);
    return screen;
}

// The 90 units that the name and bar leave free stay constant: at 420 the inner width is 330, as
// built, and at 300 it is 210.
void ActivePowerUpScreen::Fit(float width) {
    auto* own = Owner().GetComponent<tivra::RectTransform>();
    if (!own) {
        return;
    }
    own->sizeDelta.x = width;
    // The name and the bar run from the icon's badge to the banner's right end.
    const float inner = width - (kWidth - 330);
    // The names are labels inside places of their own, which are what stand in the banner.
    for (tivra::SceneObject* part : {_title->Owner().Parent(), track.TryGet()}) {
        if (auto* rect = part ? part->GetComponent<tivra::RectTransform>() : nullptr) {
            rect->sizeDelta.x = inner;
        }
    }
    // At the full width quick three's name keeps to the right, where its cards left it room.
    tivra::SceneObject* rightPlace = _rightTittle->Owner().Parent();
    if (auto* right = rightPlace ? rightPlace->GetComponent<tivra::RectTransform>() : nullptr) {
        // The exact comparison works because callers pass kWidth itself or a value clamped to it.
        // In a narrower banner the right-hand name takes the plain name's offset of 26 and the
        // full inner width.
        right->anchoredPosition.x = width == kWidth ? 108 : 26;
        right->sizeDelta.x = width == kWidth ? 184 : inner;
    }
}

// Leaves the banner where it stands when the parent, the conveyor or a needed RectTransform is
// absent.
void ActivePowerUpScreen::MoveToConveyorPosition() {
    tivra::SceneObject* parent = Owner().Parent();
    auto* own = Owner().GetComponent<tivra::RectTransform>();
    auto* there = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    auto* belt = conveyor ? conveyor->GetComponent<tivra::RectTransform>() : nullptr;
    if (!own || !there || !belt) {
        return;
    }
    const tivra::RectF beltRect = belt->ScreenRect();
    const tivra::RectF area = there->Rect();
    if (beltRect.height <= 0 || area.height <= 0) {
        return;  // not laid out yet
    }
    const float target = there->ScreenToLocal({beltRect.x + beltRect.width / 2, beltRect.y + beltRect.height / 2}).y;
    const float anchorY = area.y + own->anchorMin.y * area.height;
    // anchoredPosition places the pivot, not the centre, so the distance between them is taken
    // off. With a pivot of 1 and a height of 64, the centre is 32 below the pivot, and the term
    // adds 32.
    own->anchoredPosition.y = target - anchorY - (0.5f - own->pivot.y) * own->sizeDelta.y;
    auto* row = instantCards ? instantCards->GetComponent<tivra::RectTransform>() : nullptr;
    if (shown != PowerUpType::INSTANT_CALLS || !row) {
        Fit(kWidth);
        own->anchoredPosition.x = baseX;
        return;
    }
    // The row has only just been shown and is not laid out yet: its right edge from its place on the conveyor.
    const tivra::RectF beltLocal = belt->Rect();
    // This width divides below. Stopping here keeps the height already set but leaves the width
    // and horizontal place as they were.
    if (beltLocal.width <= 0) {
        return;
    }
    // With a conveyor from -200 and 400 wide, a row anchored and pivoted at 0, offset 10 and 150
    // wide ends at -200 + 10 + 150 = -40.
    const float rowRight = beltLocal.x + row->anchorMin.x * beltLocal.width + row->anchoredPosition.x +
                           (1 - row->pivot.x) * row->sizeDelta.x;
    // Carries the edge over in proportion: if that conveyor starts at 100 on screen and is 800
    // wide there, -40 becomes 100 + 160 * 800 / 400 = 420.
    const float rowRightOnScreen = beltRect.x + (rowRight - beltLocal.x) * beltRect.width / beltLocal.width;
    const float middleY = beltRect.y + beltRect.height / 2;
    const float left = there->ScreenToLocal({rowRightOnScreen, middleY}).x + kQuickThreeGap;
    const float right = there->ScreenToLocal({beltRect.x + beltRect.width, middleY}).x - kQuickThreeGap;
    // Room of 300 gives 300, room of 500 gives 420, and a row reaching past the right limit gives
    // 0 instead of a negative width.
    const float width = std::clamp(right - left, 0.0f, kWidth);
    Fit(width);
    const float anchorX = area.x + own->anchorMin.x * area.width;
    // Measured from the right limit, so when the width is capped the spare room falls on the row's
    // side.
    own->anchoredPosition.x = right - width * (1 - own->pivot.x) - anchorX;
}

void ActivePowerUpScreen::Open(PowerUpType type, const std::string& title, uint32_t baseColor,
                               const std::string& readySprite) {
    // Must come before the move, which reads it to choose between full width and quick three's
    // narrow place.
    shown = type;
    MoveToConveyorPosition();
    // ForceDefaultContainerToggle may have left the icon hidden in an earlier run.
    if (tivra::SceneObject* parent = _powerUpIconParent.TryGet()) {
        parent->SetActive(true);
    }
    UpdateTimer(1);
    SetPowerUpVisuals(type, baseColor, readySprite);
    UpdateLocalized(title);
    // Both labels hold the same text, so UpdateLocalized need not know the type; exactly one of
    // them is active.
    _title->Owner().SetActive(type != PowerUpType::INSTANT_CALLS);
    _rightTittle->Owner().SetActive(type == PowerUpType::INSTANT_CALLS);
    Owner().SetActive(true);
    Owner().SetLocalScale(0.4f);
    tivra::ScaleTo(&Owner(), tivra::Vec3(1, 1, 1), 0.2f);
}

void ActivePowerUpScreen::SetPowerUpVisuals(PowerUpType type, uint32_t baseColor, const std::string& readySprite) {
    if (tivra::Image* icon = _iconImage.TryGet()) {
        icon->sprite =
            Tivra3PrimeCommon::ArtLibrary::Ui(readySprite.empty() ? std::string(PowerUpPicture(type)) : readySprite);
    }
    SetEffectColors(ColorOf(baseColor));
}

void ActivePowerUpScreen::UpdateLocalized(const std::string& title) {
    _title->SetText(title);
    _rightTittle->SetText(title);
}

// A channel of 0.5 becomes 0.63 at the top and 0.275 at the bottom; 0.9 would reach 1.07 and is
// capped at 1. Alpha is set to 1, so that of the given colour has no effect.
void ActivePowerUpScreen::SetEffectColors(Color color) {
    // The power-up's colour, lit at the top and deepened at the bottom.
    const Color top(std::min(1.0f, color.r * 1.1f + 0.08f), std::min(1.0f, color.g * 1.1f + 0.08f),
                    std::min(1.0f, color.b * 1.1f + 0.08f), 1);
    const Color bottom(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1);
    for (const Ref<tivra::RoundedBox>& element : _ColorElements) {
        if (tivra::RoundedBox* box = element.TryGet()) {
            // Only the gradient changes; border, radius, shadow and gloss stay as Build set them.
            box->look.top = top;
            box->look.bottom = bottom;
        }
    }
}

void ActivePowerUpScreen::ForceDefaultContainerToggle(bool show) {
    if (tivra::SceneObject* parent = _powerUpIconParent.TryGet(); parent && shown == PowerUpType::INSTANT_CALLS) {
        parent->SetActive(show);
    }
}

void ActivePowerUpScreen::Close() {
    // With the type cleared, a late ForceDefaultContainerToggle does nothing.
    shown = PowerUpType::_INVAlID;
    Owner().SetActive(false);
}

bool ActivePowerUpScreen::IsOpen() const {
    return Owner().ActiveSelf();
}

void ActivePowerUpScreen::UpdateTimer(float left) {
    // The floor keeps a sliver visible when time is up: 0 still shows 0.02 of the track, 6.6 units
    // of 330, while 0.5 shows 165.
    _timerFillImage->Owner().GetComponent<tivra::RectTransform>()->anchorMax = {std::clamp(left, 0.02f, 1.0f), 1};
}

}  // namespace Tivra3PrimeLoteria
