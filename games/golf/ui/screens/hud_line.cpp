// The heads-up line across the top (the hole, the score, the clock, the wind and its arrow), the prize meter, the
// turbo modes' result card, the clock's messages and the settings button.

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/sound_player.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/hud/payout_display.h"
#include "games/common/ui/labels.h"
#include "games/golf/ui/golf_screens.h"
#include "games/golf/ui/golf_timer.h"
#include "games/golf/ui/hole_panels.h"
#include "games/golf/ui/payout_meter.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/ui/shot_history_indicator.h"
#include "games/golf/ui/top_buttons_panel.h"
#include "games/golf/ui/world_plates.h"

namespace Tivra3PrimeGolf {

using tivra::Color;
using tivra::Ui;

// Builds everything directly under the canvas in drawing order, since a later sibling covers an
// earlier one: the prize meter's back holder, the heads-up line, the front holder, the turbo card,
// the clock's message, then the settings button. Moving a block therefore changes what covers
// what. The references kept in members are what the other screen methods use afterwards.
void GolfScreens::BuildHudLine(Ui canvas, GWorld& world, tivra::Camera& camera, WorldPlates& plates) {
    // The prize meter's place behind the heads-up line, which is drawn over it.
    Ui behindHud = canvas.Child("PayoutBehindHud");
    behindHud.Fill();
    // The heads-up line across the top.
    Ui hud = canvas.Child("Hud");
    hud.At({0.5f, 1}, {0, -78}, {510, 120});
    // The green pair is written twice, once for the box's look and once for the skin call, so a
    // change of colour has to be made in both.
    Skinned(hud.Box(Glass(0x1e5a2c, 0x123d1d)), 0x1e5a2c, 0x123d1d, 0x13707a, 0x0b4250);
    // The local `hud` hides the member of the same name from here on, so the member is reached
    // through `this->`.
    this->hud = tivra::Ref<tivra::SceneObject>(hud.Object());
    auto* topBar = hud.Object()->AddComponent<TopButtonsPanel>();
    topBar->world = tivra::Ref<GWorld>(&world);
    this->topButtons = tivra::Ref(topBar);
    // The line starts hidden, and with it all that is parented to it below: the hole, score, clock
    // and wind.
    hud.Object()->SetActive(false);
    // Added to the canvas and not to the line, so hiding the line does not switch it off.
    this->shotHistory = tivra::Ref(canvas.Object()->AddComponent<ShotHistoryIndicator>());
    Ui holeSpot = hud.Child("HoleLine");
    holeSpot.At({0, 1}, {16, -8}, {300, 70});
    this->holeLine =
        Tivra3PrimeCommon::TextLabel(holeSpot, "Label", "HOLE 1  PAR 4", 26, Color::White(), tivra::TextAlign::Center);
    Ui scoreSpot = hud.Child("ScoreLine");
    scoreSpot.At({1, 1}, {-16, -10}, {180, 56});
    this->scoreLine =
        Tivra3PrimeCommon::TextLabel(scoreSpot, "Label", "0", 34, Color::White(), tivra::TextAlign::Center);
    // Beside the score: a star while it shows points, a clock while it shows the time left.
    auto icon = [&](const char* name) {
        // The spot stays active and only the picture inside it is hidden. It starts without a
        // sprite and takes no touches.
        Ui spot = scoreSpot.Child(name);
        spot.At({0, 0.5f}, {16, 0}, {28, 28});
        tivra::Ref<tivra::Image> image = spot.Picture(nullptr);
        image->raycastTarget = false;
        image->Owner().GetComponent<tivra::RectTransform>()->Stretch();
        image->Owner().SetActive(false);
        return image;
    };
    this->pointsIcon = icon("PointsIcon");
    this->timeIcon = icon("TimeIcon");
    Ui clockSpot = hud.Child("ClockLine");
    clockSpot.At({0, 0}, {16, 8}, {300, 36});
    this->clockLine =
        Tivra3PrimeCommon::TextLabel(clockSpot, "Label", "5:00", 24, Color::White(), tivra::TextAlign::Center);
    auto* clock = clockSpot.Object()->AddComponent<Timer>();
    clock->txtTimeLeft = this->clockLine;
    // The warnings run from the longest time left to the shortest; the last five, 5 to 1, fall
    // within the countdown that starts at 5 seconds.
    clock->timeWarnings = {30, 10, 5, 4, 3, 2, 1};
    clock->countdownStartSeconds = 5;
    this->timer = tivra::Ref(clock);
    Ui windSpot = hud.Child("WindLine");
    windSpot.At({1, 0}, {-16, 4}, {180, 50});
    this->windLine =
        Tivra3PrimeCommon::TextLabel(windSpot, "Label", "Wind 0 mph", 20, Color::White(), tivra::TextAlign::Center);
    Ui windArrow = hud.Child("WindIndicatorRig");
    // The 196 is the wind text's inset of 16 plus its width of 180, so a change to either has to
    // be carried over here.
    windArrow.At({1, 0}, {-196, 12}, {34, 34});
    // The arrow and its stripes both hang from this inner object, so one rotation turns them
    // together while the outer one keeps its place in the line.
    Ui windRotator = windArrow.Child("Rotator");
    windRotator.Fill();
    auto* rig = windArrow.Object()->AddComponent<WindIndicatorRig>();
    rig->world = tivra::Ref<GWorld>(&world);
    rig->camera = tivra::Ref<tivra::Camera>(&camera);
    rig->rotator = tivra::Ref(windRotator.Object());
    rig->arrow = Tivra3PrimeCommon::TextLabel(windRotator, "Arrow", "\xe2\x96\xb2", 26, Color::White(),
                                              tivra::TextAlign::Center);
    // Centred both ways, the glyph turns about its middle instead of swinging round it.
    rig->arrow->style.valign = tivra::TextVAlign::Middle;
    for (int i = 0; i < WindIndicatorRig::kLightBands; ++i) {
        Ui band = windRotator.Child("Light" + std::to_string(i));
        band.At({0.5f, 0.5f}, {0, 0}, {20, 3});
        // Stripes of the panel's green running over the arrow: seen on every colour the wind gives it.
        band.Box(tivra::BoxLook{
                     .top = Color::Hex(0x0f2416, 0.6f), .bottom = Color::Hex(0x0f2416, 0.45f), .radius = 1.5f})
            ->raycastTarget = false;
        // The array is filled by index, so the loop's bound has to match its size. Each stripe
        // starts hidden.
        rig->lightBands[size_t(i)] = tivra::Ref(&band.Rect());
        band.Object()->SetActive(false);
    }
    this->windArrow = tivra::Ref(windArrow.Object());
    this->payout = tivra::Ref(BuildPayoutDisplay(canvas));
    payoutBehindHud = tivra::Ref<tivra::SceneObject>(behindHud.Object());
    // The meter's second holder: the end screen moves the meter here from wherever it stands, to
    // bring it over the scrims.
    Ui aboveScrim = canvas.Child("PayoutAboveScrim");
    aboveScrim.Fill();
    payoutAboveScrim = tivra::Ref<tivra::SceneObject>(aboveScrim.Object());
    this->turboEnd = tivra::Ref(TurboEndScreen::Build(canvas));
    // The turbo result's card rises with the pop-up's sound.
    auto* rise = this->turboEnd->Owner().AddComponent<Tivra3PrimeCommon::PlaySoundOnEnable>();
    rise->soundToPlay = std::string(InterfaceSound("SoundPopUpAppearing"));
    // The player is looked up when the card appears, not now, so it may be set after this runs; if
    // the screens or the player are gone, the card rises silently.
    rise->play = [self = tivra::Ref(this)](const std::string& sound) {
        if (Tivra3PrimeCommon::SoundPlayer* p = self.TryGet() ? self->sounds.TryGet() : nullptr) {
            p->Play(sound);
        }
    };
    if (Timer* t = this->timer.TryGet()) {
        t->uiMessage = tivra::Ref(UIBasicMessage::Build(canvas));
    }
    this->settingsButton =
        ButtonAt(canvas, "SettingsSpot", "II", false, {1, 1}, {-16, -206}, {64, 64}, &this->settingsSpot);
    // Has to follow the button's creation, which fills `settingsSpot`; set earlier, the list would
    // hold an empty reference.
    plates.keepClearOf = {this->hud, this->settingsSpot};
}

}  // namespace Tivra3PrimeGolf
