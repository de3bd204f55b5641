
/*
 * Builds the bar across the top of the play screen, with the clock, score, round text, turn
 * markers and pause button, and the bonus strip that goes with it. BuildHud makes the root and its
 * parts and stores the ones the rest of the game needs in CornholeUI, while BuildRoundTurns adds
 * the round's row of turns. MakeTurnMarker isn't called here: it is handed to the turn display as
 * a callback that makes one cell at a time. The display parts get their world, labels and
 * callbacks before Listen is called on them. The root is left inactive, so nothing shows until it
 * is switched on through ui.hud.
 */
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/input/pointer_forwarder.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"
#include "games/cornhole/rules/tuning_curves.h"
#include "games/cornhole/scene/dev_panel_builder.h"
#include "games/cornhole/scene/help_pages.h"
#include "games/cornhole/scene/panel_builder.h"
#include "games/cornhole/scene/pull_builder.h"
#include "games/cornhole/scene/screens/screens.h"
#include "games/cornhole/scene/tutorial_builder.h"
#include "games/cornhole/ui/combo_scoring_panel.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/hud_widgets.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/ui/sprite_button_control.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole::Screens {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

namespace {

// A marker a turn: the player's round and blue, the opponent's square and green, filled once thrown, ringed while
// it is the turn in play.
TurnMarker* MakeTurnMarker(tivra::SceneObject* row, const EOwner* side) {
    // A null side asks for a gap instead of a turn: the cell is 9 wide rather than 18, holds no
    // art and gives back null, so a caller has to check the result before using it as a marker.
    Ui cell = Ui(row).Child(side ? "TurnMarker" : "Spacer");
    cell.Size({side ? 18.0f : 9.0f, 16});
    if (!side) {
        return nullptr;
    }
    // The side alone picks the shape, by corner radius: half the width makes a circle (10 of the
    // ring's 20, 7 of the face's 14), while 4 and 2 leave a square with softened corners.
    const bool player = *side == EOwner::Player;
    const Color tint = player ? Color::Hex(0x6db3ff) : Color::Hex(0x62d890);
    Ui ring = cell.Child("Highlight");
    ring.At({0.5f, 0.5f}, {0, 0}, {20, 20});
    ring.Box({.top = Color::Clear(),
              .bottom = Color::Clear(),
              .radius = player ? 10.0f : 4.0f,
              .borderWidth = 2,
              .border = Color::Hex(0xfff1a6)})
        ->raycastTarget = false;
    // The ring is built hidden; the marker keeps it as HighlightObject to switch it on later.
    ring.Object()->SetActive(false);
    Ui face = cell.Child("Base");
    face.At({0.5f, 0.5f}, {0, 0}, {14, 14});
    auto box = face.Box({.top = Color::White(),
                         .bottom = Color(0.85f, 0.85f, 0.85f),
                         .radius = player ? 7.0f : 2.0f,
                         .borderWidth = 2,
                         .border = Color(0, 0, 0, 0.35f)});
    box->raycastTarget = false;
    auto* marker = cell.Object()->AddComponent<TurnMarker>();
    marker->baseImage = box;
    marker->HighlightObject = Ref(ring.Object());
    marker->usedColor = tint;
    marker->unusedColor = tint.WithAlpha(0.25f);
    // Comes after the image and both colours are set, so the marker starts as not yet thrown with
    // its own tint, at a quarter of full alpha.
    marker->SetIsUsed(false);
    return marker;
}

// Lays out the caption and round count at the left and two empty rows beside them; the rows get
// their cells later, through makeMarker.
void BuildRoundTurns(Ui top, CornholeUI& ui) {
    Ui display = top.Child("RoundTurnDisplay");
    display.At({0.5f, 0}, {50, 6}, {380, 34});
    auto* turns = display.Object()->AddComponent<RoundTurnDisplay>();
    turns->world = ui.world;
    auto caption =
        TextLabel(display, "Caption", "ROUND", 15, Color::White(), tivra::TextAlign::Right, tivra::FontWeight::Bold);
    caption->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0.5f}, {0, 0}, {64, 20});
    turns->RoundTxt = Display(display, "RoundTxt", "1/2", 20, Color::White());
    turns->RoundTxt->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0.5f}, {70, 0}, {56, 28});
    for (int side = 0; side < 2; ++side) {
        Ui row = display.Child(side == 0 ? "PlayerMarkerParent" : "OpponentMarkerParent");
        // The player's row takes the top edge and the opponent's the foot, two 16-high rows in a
        // display 34 high. Cells keep their own widths with gaps of 2, so two pairs of markers
        // with a spacer between need 4 x 18 + 9 + 4 x 2 = 89 of the 230.
        row.At({0, side == 0 ? 1.0f : 0.0f}, {140, 0}, {230, 16})
            .Row({.gap = 2, .align = tivra::LayoutAlign::Start, .stretch = false, .fit = false});
        (side == 0 ? turns->PlayerMarkerParent : turns->OpponentMarkerParent) = Ref(row.Object());
    }
    // Must be set before Listen, so the display can already make cells when its first event comes.
    turns->makeMarker = MakeTurnMarker;
    turns->Listen();
}

}  // namespace

void BuildHud(Ui canvas, CornholeUI& ui) {
    Ui hud = canvas.Child("Hud");
    hud.Rect().Stretch();
    Ui top = hud.Child("Top");
    top.At({0.5f, 1}, {0, -62}, {520, 124});
    top.Box({.top = Color::Hex(0x2d5a2a).WithAlpha(0.92f),
             .bottom = Color::Hex(0x183a1a).WithAlpha(0.92f),
             .radius = 22,
             .borderWidth = 2,
             .border = Color(1, 0.9f, 0.6f, 0.45f),
             .shadow = true});
    ui.clockLabel = Display(top, "Clock", "15:00", 34, Color::White());
    ui.clockLabel->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {-20, 12}, {140, 50});
    ui.scoreLabel = Display(top, "Score", "0", 44, Color::Hex(0xfff1a6));
    ui.scoreLabel->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0.5f}, {-100, 12}, {180, 56});
    auto* score = top.Object()->AddComponent<ScoreDisplay>();
    score->world = ui.world;
    score->ScoreTxt = ui.scoreLabel;
    // Points at the score label's own object, so moving the label moves the target too.
    score->FlyoutTarget = Ref(&ui.scoreLabel->Owner());
    // Bigger changes tick faster, so every count-up takes its half second.
    score->ScoreCountupPointsToInterval = Polyline({{0, 0.09f}, {200, 0.06f}, {1000, 0.04f}});
    // Holds the UI through a Ref and looks it up on each call; if the UI is gone the answer is
    // false and the count-up isn't held.
    score->paused = [u = Ref(&ui)] {
        const CornholeUI* root = u.TryGet();
        return root && root->SettingsOpen();
    };
    score->Listen();
    ui.roundLabel = Display(top, "Round", "", 18, Color::White());
    ui.roundLabel->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {10, 10}, {380, 28});
    BuildRoundTurns(top, ui);
    // The pause: a sprite of the buttons' look that opens the settings, a press let go over it.
    Ui pause = top.Child("SettingsButton");
    pause.At({0, 0.5f}, {48, 0}, {64, 64});
    pause.Box(tivra::Theme::Current().secondary.look);
    auto bars = Display(pause, "Bars", "II", 30, Color::White());
    // The text lets presses through to the button's box beneath it.
    bars->raycastTarget = false;
    bars->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    auto* sprite = pause.Object()->AddComponent<SpriteButtonControl>();
    sprite->caption = "II";
    // The callback keeps a plain reference to ui, unlike the score's Ref above, so ui must outlive
    // any click that can reach it.
    sprite->OnClick.Add(&ui, [&ui] { ui.SettingsPressed(); });
    ui.pauseSprite = Ref(sprite);
    ui.settingsButton = Ref(pause.Object());
    // The turn's bonus: drawn for every turn and shown, never paid.
    Ui bonus = hud.Child("BonusThrowPanel");
    // A child of the root rather than of the top bar, so it is placed from the screen's top edge
    // and still hides with the rest.
    bonus.At({0.5f, 1}, {0, -180}, {300, 34});
    bonus.Box({.top = Color::Hex(0xf6d37a).WithAlpha(0.92f),
               .bottom = Color::Hex(0xd89a36).WithAlpha(0.92f),
               .radius = 18,
               .borderWidth = 2,
               .border = Color::Hex(0x7a4a1a)});
    ui.bonusLabel = TextLabel(bonus, "Bonus", "", 18, Color::Hex(0x3a2008), tivra::TextAlign::Center);
    ui.bonusLabel->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // Switched off last, once everything is built beneath it; ui.hud is the handle for showing it.
    hud.Object()->SetActive(false);
    ui.hud = Ref(hud.Object());
}

}  // namespace Tivra3PrimeCornhole::Screens
