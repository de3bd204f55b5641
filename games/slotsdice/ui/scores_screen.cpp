/*
 * Builds the end-of-game score card once, hidden, and then draws it from ScoresDisplay states.
 * Build lays out the object tree and keeps references to the parts that change. Show resets those
 * parts for a new result, makes the screen visible and passes the first state to Apply, which can
 * then be given each later state of the count. The member drawn remembers which checks, coins and
 * crowns the last state had lit, so each pops in only as it turns on. Apply never hides those
 * marks again, so a new result has to go through Show.
 */
#include "games/slotsdice/ui/scores_screen.h"

#include <string>

#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/transform_ping_pong.h"
#include "games/slotsdice/ui/wide_layout.h"

namespace Tivra3PrimeSlotsDice {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

namespace {

const Color kDim = Color::Hex(0xc9b8ee);

constexpr float kCardWidth = 492;
// Leaves 16 points of the card free on either side of a row, the same as above the first row and
// below the last.
constexpr float kRowWidth = 460;
// The two sheet rows are taller to hold check marks under their caption. AddLine tells them from
// the bonus rows by height alone, so this must stay above kBonusRow.
constexpr float kSheetRow = 78;
constexpr float kBonusRow = 54;
constexpr float kRowGap = 8;
constexpr float kCheck = 24;

tivra::BoxLook CardLook() {
    return Plate(Color::Hex(0x33196a), Color::Hex(0x1b0b3c), 28, 2.5f, Color::Hex(0xe9b949), 0.08f);
}

tivra::BoxLook RowLook() {
    return {.top = Color(0.06f, 0.02f, 0.16f, 0.75f),
            .bottom = Color(0.04f, 0.01f, 0.11f, 0.85f),
            .radius = 14,
            .borderWidth = 1.5f,
            .border = Color(1, 1, 1, 0.1f)};
}

// What AddLine hands back: the row, for hanging checks on, and the two parts that change later.
struct Line {
    Ui row;
    Ref<tivra::Label> value;
    Ref<tivra::SceneObject> coin;
};

// One line of the card, `top` points under the card's top edge: a coin in its socket, the caption and the value.
Line AddLine(Ui card, const std::string& caption, float top, float height) {
    Ui row = card.Child(caption);
    row.At({0.5f, 1}, {0, -top}, {kRowWidth, height});
    // Decoration is kept out of the pointer's way throughout this screen; the buttons are what
    // takes presses.
    row.Box(RowLook())->raycastTarget = false;
    // A sheet row's caption sits at the top edge to leave room for the checks; in a row of 54
    // points or less it is centred.
    const bool sheet = height > kBonusRow;
    Ui socket = row.Child("CoinSocket");
    socket.At({0, 0.5f}, {12, 0}, {42, 42});
    socket
        .Box({.top = Color(0, 0, 0, 0.35f),
              .bottom = Color(0, 0, 0, 0.2f),
              .radius = 21,
              .borderWidth = 2,
              .border = Color(1, 0.85f, 0.4f, 0.35f)})
        ->raycastTarget = false;
    Ui coin = socket.Child("Coin");
    // The negative inset lets the coin stand 3 points over its socket on each side: 42 + 6 = 48
    // across, so the radius of 24 used without art makes it a full circle.
    coin.Fill(-3);
    if (tivra::SpritePtr art = Tivra3PrimeCommon::ArtLibrary::Ui("coin")) {
        coin.Picture(art, "CoinPicture")->raycastTarget = false;
    } else {
        coin.Box({.top = kGold, .bottom = kGoldDeep, .radius = 24})->raycastTarget = false;
    }
    // Hidden until Apply pops it; the socket stays in view as the empty place.
    coin.Object()->SetActive(false);
    Ui captionBox = row.Child("CaptionBox");
    captionBox.At({0, sheet ? 1.0f : 0.5f}, {66, sheet ? -8.0f : 0.0f}, {240, 34});
    TextLabel(captionBox, "Caption", caption, 20, kCream, tivra::TextAlign::Left);
    Ui valueBox = row.Child("ValueBox");
    valueBox.At({1, 0.5f}, {-18, 0}, {160, 44});
    auto value = TextLabel(valueBox, "Value", "0", 30, Color::White(), tivra::TextAlign::Right);
    return {row, value, Ref(coin.Object())};
}

// A sheet's row of check marks under its caption; returns the ticks.
std::vector<Ref<tivra::SceneObject>> AddChecks(Ui row, const std::string& name, int count) {
    // Returns only the green lit parts, hidden. The plates under them stay visible, so a row shows
    // how many checks there are to get.
    Ui checks = row.Child(name);
    checks.At({0, 0}, {66, 10}, {300, kCheck});
    std::vector<Ref<tivra::SceneObject>> ticks;
    const tivra::SpritePtr tick = Tivra3PrimeCommon::ArtLibrary::Ui("icon_check");
    for (int i = 0; i < count; ++i) {
        Ui plate = checks.Child("Check");
        // Each check takes 30 points with its gap. The ninth starts at 240 and ends at 264, inside
        // the 300 of the row.
        plate.At({0, 0.5f}, {float(i) * (kCheck + 6), 0}, {kCheck, kCheck});
        plate
            .Box({.top = Color(1, 1, 1, 0.1f),
                  .bottom = Color(1, 1, 1, 0.04f),
                  .radius = 7,
                  .borderWidth = 1.5f,
                  .border = Color(1, 0.85f, 0.4f, 0.4f)})
            ->raycastTarget = false;
        Ui lit = plate.Child("Tick");
        lit.Fill();
        lit.Box({.top = Color::Hex(0x5ee08a), .bottom = Color::Hex(0x1f9d55), .radius = 7})->raycastTarget = false;
        Ui mark = lit.Child("Mark");
        mark.Fill(2);
        // Without the art a reached check is still seen, as a plain green square.
        if (tick) {
            mark.Picture(tick, "TickPicture")->raycastTarget = false;
        }
        lit.Object()->SetActive(false);
        ticks.emplace_back(lit.Object());
    }
    return ticks;
}

// A best score's plate: its caption, its value and, hidden, the crown of a new best.
Ref<tivra::Label> AddBest(Ui column, const std::string& name, const std::string& caption, float x,
                          Ref<tivra::SceneObject>& plateOut, Ref<tivra::SceneObject>& crownOut) {
    // The sign of x does more than place the plate: it also picks the corner and the tilt of the
    // crown. The plate and the crown go back through the two reference parameters, the value's
    // label as the result.
    Ui plate = column.Child(name);
    plate.At({0.5f, 1}, {x, -128}, {230, 86});
    plate.Box(Plate(Color::Hex(0x2b1560), Color::Hex(0x190a3a), 18, 2, Color(1, 1, 1, 0.16f)))->raycastTarget = false;
    TextLabel(plate.Child("CaptionBox").At({0.5f, 1}, {0, -10}, {210, 26}), "Caption", caption, 17, kDim,
              tivra::TextAlign::Center);
    auto value = TextLabel(plate.Child("ValueBox").At({0.5f, 0}, {0, 10}, {210, 40}), "Value", "0", 28, Color::White(),
                           tivra::TextAlign::Center);
    // On the plate's outer corner, clear of the final score between the two plates.
    const bool left = x < 0;
    // For the left plate, at x = -122, the crown hangs 14 points outside the left corner and is
    // turned by 18 degrees; the right one mirrors it.
    Ui crown = plate.Child("Crown");
    crown.At({left ? 0.0f : 1.0f, 1}, {left ? -14.0f : 14.0f, 24}, {52, 42});
    crown.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, left ? 18.0f : -18.0f}));
    if (tivra::SpritePtr art = Tivra3PrimeCommon::ArtLibrary::Ui("crown")) {
        crown.Picture(art, "CrownPicture")->raycastTarget = false;
    }
    crown.Object()->SetActive(false);
    plateOut = Ref(plate.Object());
    crownOut = Ref(crown.Object());
    return value;
}

}  // namespace

// Children are added from back to front, so the mound's parent has to come before the column. The
// component lives on the screen object it builds, and the screen is left inactive until Show.
YatzyIngameScoresUIContainer* YatzyIngameScoresUIContainer::Build(Ui parent) {
    Ui screen = parent.Child("Scores");
    screen.Fill();
    auto* ui = screen.Object()->AddComponent<YatzyIngameScoresUIContainer>();
    // Behind everything: where the coin mound comes to rest.
    Ui mound = screen.Child("CoinMoundParent");
    mound.Fill();
    ui->m_coinMoundParent = Ref(mound.Object());
    Ui column = screen.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    // The title over the card and the final score, the bests and the buttons under it; in a wide window the card
    // stands on the right of the rest.
    auto layout = column.Add<WideLayout>();
    layout->landscapeSize = {1080, 560};
    column.Add<Tivra3PrimeCommon::FitHeight>()->fitWidth = true;
    // Two sheet rows, four bonus rows, the five gaps between the six rows, and 16 points of margin
    // at top and bottom: 156 + 216 + 40 + 32 = 444. A row added below must be counted here too, as
    // the footer's place and height follow from it.
    const float cardHeight = 2 * kSheetRow + 4 * kBonusRow + 5 * kRowGap + 32;
    Ui header = column.Child("Header");
    header.At({0.5f, 1}, {0, 0}, {540, 146});
    Ui footer = column.Child("Footer");
    // The footer takes what the column has left under the card: 960 - 150 - 444 = 366 points.
    footer.At({0.5f, 1}, {0, -150 - cardHeight}, {540, 960 - 150 - cardHeight});
    Ui titleBox = header.Child("TitleBox");
    titleBox.At({0.5f, 1}, {0, -20}, {520, 96});
    ui->title = Tivra3PrimeCommon::BigNumber(titleBox, "Title", "GAME OVER!", 64, Color::Hex(0xfff1a6), kGoldDeep,
                                             tivra::TextAlign::Center);
    ui->title->effects.outlineWidth = 5;
    ui->title->effects.outlineColor = Color::Hex(0x2a0f4d);
    ui->m_gameOverDescription = TextLabel(header.Child("DescriptionBox").At({0.5f, 1}, {0, -112}, {480, 30}),
                                          "Description", "", 22, kDim, tivra::TextAlign::Center);

    Ui card = column.Child("Card");
    card.At({0.5f, 1}, {0, -150}, {kCardWidth, cardHeight});
    // Each part has its tall place first and its wide place second. The first repeats the anchor
    // and position given to the part above, so the two must be changed together.
    layout->parts = {
        {Ref(&header.Rect()), {{0.5f, 1}, {0, 0}}, {{0, 1}, {0, -8}}},
        {Ref(&card.Rect()), {{0.5f, 1}, {0, -150}}, {{1, 0.5f}, {-24, 0}}},
        {Ref(&footer.Rect()), {{0.5f, 1}, {0, -150 - cardHeight}}, {{0, 0}, {0, 0}}},
    };
    card.Box(CardLook())->raycastTarget = false;
    float top = 16;
    Line upper = AddLine(card, "UPPER SHEET", top, kSheetRow);
    ui->m_upperSheetValue = upper.value;
    ui->m_upperSheetToggles = AddChecks(upper.row, "UpperChecks", 6);
    top += kSheetRow + kRowGap;
    Line lower = AddLine(card, "LOWER SHEET", top, kSheetRow);
    ui->m_lowerSheetValue = lower.value;
    // Two sets of lower checks are built in the same spot, nine for games that count pairs and
    // seven for those that don't; Show makes one of them active.
    ui->m_lowerSheetToggles = AddChecks(lower.row, "LowerChecks", 9);
    // Found by the name given to AddChecks just before, so the two strings have to match.
    ui->m_lowerSheetRoot = Ref(lower.row.Object()->FindDeep("LowerChecks"));
    ui->m_lowerSheetNoPairsToggles = AddChecks(lower.row, "LowerChecksNoPairs", 7);
    ui->m_lowerSheetNoPairsRoot = Ref(lower.row.Object()->FindDeep("LowerChecksNoPairs"));
    top += kSheetRow + kRowGap;
    // The order matters: Apply matches these coins to display.coins by index, the two sheets first
    // and then the bonuses in the order of the loop below.
    ui->m_completionCoins = {upper.coin, lower.coin};
    // The two arrays run in step: each caption's value label is stored in the field at the same
    // index.
    Ref<tivra::Label>* bonuses[] = {&ui->m_completionBonusValue, &ui->m_powerUpBonusValue, &ui->m_timeBonusValue,
                                    &ui->m_QuintiroBonusValue};
    const char* captions[] = {"PERFECT GAME", "POWER UP BONUS", "TIME BONUS", "QUINTIRO BONUS"};
    for (int i = 0; i < 4; ++i) {
        Line line = AddLine(card, captions[i], top, kBonusRow);
        *bonuses[i] = line.value;
        ui->m_completionCoins.push_back(line.coin);
        top += kBonusRow + kRowGap;
    }

    TextLabel(footer.Child("FinalCaptionBox").At({0.5f, 1}, {0, -10}, {400, 26}), "FinalCaption", "FINAL SCORE", 20,
              kDim, tivra::TextAlign::Center)
        ->style.characterSpacing = 3;
    Ui finalBox = footer.Child("FinalBox");
    finalBox.At({0.5f, 1}, {0, -36}, {460, 88});
    ui->m_finalScoreValue = Tivra3PrimeCommon::BigNumber(finalBox, "Final", "0", 84, Color::Hex(0xfff1a6), kGoldDeep,
                                                         tivra::TextAlign::Center);
    auto pulse = finalBox.Object()->AddComponent<TransformPingPongControls>();
    pulse->m_scale = {0.08f, 0.08f, 0};
    pulse->m_scaleRate = 1.5f;
    // Off until Apply gets a state with finalPulse set.
    pulse->SetEnabled(false);
    ui->m_finalScoreAnimation = Ref(pulse);

    // At 122 either side of the middle, plates 230 wide leave 14 points between them.
    ui->m_bestTodayValue = AddBest(footer, "BestToday", "BEST TODAY", -122, ui->m_bestToday, ui->m_DHSCrown);
    ui->m_bestAllTimeValue = AddBest(footer, "BestAllTime", "BEST EVER", 122, ui->m_bestAllTime, ui->m_ATHSCrown);

    Ui buttons = footer.Child("Buttons");
    buttons.At({0.5f, 0}, {0, 34}, {500, 90});
    Ui exitSpot = buttons.Child("ExitSpot");
    // Placed for a lone button; Show moves and narrows it when the second button is shown.
    exitSpot.At({0.5f, 0.5f}, {0, 0}, {320, 92});
    ui->m_exitButton = exitSpot.PrimaryButton("CONTINUE");
    ui->m_exitButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui againSpot = buttons.Child("PlayAgainSpot");
    againSpot.At({0.5f, 0.5f}, {125, 0}, {230, 92});
    ui->m_playAgainButton = againSpot.SecondaryButton("PLAY AGAIN");
    ui->m_playAgainButton->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 14, 0, 0);
    ui->m_playAgainMessage = TextLabel(againSpot.Child("MessageBox").At({0.5f, 1}, {0, 26}, {200, 24}), "Message", "",
                                       19, Color::Hex(0x8cf5a8), tivra::TextAlign::Center);
    againSpot.Object()->SetActive(false);
    screen.Object()->SetActive(false);
    return ui;
}

// The order is that of ScoresDisplay's values, which Apply matches by index: the two sheets, the
// four bonuses, then the final score.
std::array<tivra::Label*, ScoresDisplay::kLines> YatzyIngameScoresUIContainer::Values() const {
    return {m_upperSheetValue.TryGet(),   m_lowerSheetValue.TryGet(), m_completionBonusValue.TryGet(),
            m_powerUpBonusValue.TryGet(), m_timeBonusValue.TryGet(),  m_QuintiroBonusValue.TryGet(),
            m_finalScoreValue.TryGet()};
}

// False as well while a parent of the screen is inactive.
bool YatzyIngameScoresUIContainer::Shown() const {
    return Owner().ActiveInHierarchy();
}

// Shows an object large and lets it shrink to its normal size in 0.3 seconds; OutBack carries it
// slightly below 1 before it settles. A missing object is skipped.
void YatzyIngameScoresUIContainer::Pop(tivra::SceneObject* object, float from) {
    if (!object) {
        return;
    }
    object->SetActive(true);
    object->SetLocalScale(from);
    // An earlier pop still running would go on writing the same scale, so it is ended before the
    // new one starts.
    tivra::KillTweens(object);
    tivra::TweenFromTo<float>(object, from, 1, 0.3f, [object](float s) {
        object->SetLocalScale(s);
    }).SetEase(tivra::Ease::OutBack);
}

void YatzyIngameScoresUIContainer::Show(const ScoresDisplay& display, bool tutorial) {
    usePairs = display.usePairs;
    if (tivra::SceneObject* with = m_lowerSheetRoot.TryGet()) {
        with->SetActive(usePairs);
    }
    if (tivra::SceneObject* without = m_lowerSheetNoPairsRoot.TryGet()) {
        without->SetActive(!usePairs);
    }
    title->SetText(tutorial ? "PRACTICE DONE!" : "GAME OVER!");
    // Everything unlit, so that Apply lights what the count reaches.
    drawn = ScoresDisplay{};
    // One flag for each check of the list in use, so that Apply can index both alike.
    drawn.lowerChecks.assign(LowerToggles().size(), false);
    // Both lower sets are cleared, not only the one in use, so no check stays lit from an earlier
    // result.
    for (auto* list : {&m_upperSheetToggles, &m_lowerSheetToggles, &m_lowerSheetNoPairsToggles, &m_completionCoins}) {
        for (auto& object : *list) {
            if (tivra::SceneObject* o = object.TryGet()) {
                o->SetActive(false);
            }
        }
    }
    for (auto* crown : {&m_DHSCrown, &m_ATHSCrown}) {
        if (tivra::SceneObject* o = crown->TryGet()) {
            o->SetActive(false);
        }
    }
    if (TransformPingPongControls* pulse = m_finalScoreAnimation.TryGet()) {
        // Apply only ever starts the pulse, so it has to be stopped here.
        pulse->SetEnabled(false);
    }
    // A host without the paid re-entry: the exit button stands alone in the middle.
    tivra::SceneObject* againSpot = m_playAgainButton ? m_playAgainButton->Owner().Parent() : nullptr;
    // The buttons fill their spots, so it is the parent that gets moved, resized or hidden.
    tivra::SceneObject* exitSpot = m_exitButton ? m_exitButton->Owner().Parent() : nullptr;
    if (againSpot && exitSpot) {
        if (display.playAgainShown) {
            againSpot->SetActive(true);
            // Two spots of 230 centred at -125 and 125 reach from -240 to -10 and from 10 to 240,
            // leaving 20 points between them. The other branch puts back the wide centred button,
            // as the same screen is used again.
            exitSpot->GetComponent<tivra::RectTransform>()->anchoredPosition.x = -125;
            exitSpot->GetComponent<tivra::RectTransform>()->sizeDelta.x = 230;
        } else {
            againSpot->SetAsLastSibling();
            againSpot->SetActive(false);
            exitSpot->GetComponent<tivra::RectTransform>()->anchoredPosition.x = 0;
            exitSpot->GetComponent<tivra::RectTransform>()->sizeDelta.x = 320;
        }
    }
    Owner().SetActive(true);
    for (tivra::Label* value : Values()) {
        if (value) {
            value->SetText("0");
        }
    }
    // Anything already reached in this first state pops in at once, since drawn was just emptied.
    Apply(display);
}

// Meant to be called again as the count goes on: texts and button states follow the display each
// time, while marks react only to a change from off to on.
void YatzyIngameScoresUIContainer::Apply(const ScoresDisplay& display) {
    const auto values = Values();
    for (size_t i = 0; i < values.size(); ++i) {
        // A value's text is set only when it differs, so lines that stand still aren't touched.
        if (values[i] && values[i]->Text() != display.values[i]) {
            values[i]->SetText(display.values[i]);
        }
    }
    for (size_t i = 0; i < m_upperSheetToggles.size() && i < display.upperChecks.size(); ++i) {
        // A check that was off and is now on pops once; in the next state both flags are on and
        // its running pop is left alone. A check that goes off again stays on screen, but would
        // pop anew the next time it comes on.
        if (display.upperChecks[i] && !drawn.upperChecks[i]) {
            Pop(m_upperSheetToggles[i].TryGet(), 1.7f);
        }
    }
    auto& lower = LowerToggles();
    // Keeps the flags already there and adds unlit ones if the list has grown, so the index below
    // stays in range.
    drawn.lowerChecks.resize(lower.size(), false);
    // Bounded by both lists, as the display may bring more or fewer flags than there are checks.
    for (size_t i = 0; i < lower.size() && i < display.lowerChecks.size(); ++i) {
        if (display.lowerChecks[i] && !drawn.lowerChecks[i]) {
            Pop(lower[i].TryGet(), 1.7f);
        }
    }
    for (size_t i = 0; i < m_completionCoins.size() && i < display.coins.size(); ++i) {
        if (display.coins[i] && !drawn.coins[i]) {
            Pop(m_completionCoins[i].TryGet(), 2.2f);
        }
    }
    if (display.todayCrown && !drawn.todayCrown) {
        Pop(m_DHSCrown.TryGet(), 2);
    }
    if (display.allTimeCrown && !drawn.allTimeCrown) {
        Pop(m_ATHSCrown.TryGet(), 2);
    }
    // Unlike the crowns, the plates follow the display both ways and come without a pop.
    for (auto* plate : {&m_bestToday, &m_bestAllTime}) {
        if (tivra::SceneObject* o = plate->TryGet()) {
            o->SetActive(display.bestsShown);
        }
    }
    if (tivra::Label* today = m_bestTodayValue.TryGet()) {
        today->SetText(display.bestToday);
        today->color = display.bestTodayColor;
    }
    if (tivra::Label* ever = m_bestAllTimeValue.TryGet()) {
        ever->SetText(display.bestAllTime);
        ever->color = display.bestAllTimeColor;
    }
    // A state without finalPulse doesn't stop a pulse already started.
    if (TransformPingPongControls* pulse = m_finalScoreAnimation.TryGet(); pulse && display.finalPulse) {
        pulse->SetEnabled(true);
    }
    if (tivra::Label* description = m_gameOverDescription.TryGet()) {
        description->SetText(display.description);
    }
    if (tivra::Label* message = m_playAgainMessage.TryGet()) {
        message->SetText(display.playAgainMessage);
    }
    for (auto* button : {&m_exitButton, &m_playAgainButton}) {
        if (tivra::Button* b = button->TryGet()) {
            b->interactable = display.buttonsInteractable;
        }
    }
    // Recorded last, because the comparisons above need the state of the call before.
    drawn.upperChecks = display.upperChecks;
    // Copied one by one so that the list keeps the length of the checks; flags the display doesn't
    // bring stay as they were.
    for (size_t i = 0; i < drawn.lowerChecks.size() && i < display.lowerChecks.size(); ++i) {
        drawn.lowerChecks[i] = display.lowerChecks[i];
    }
    drawn.coins = display.coins;
    drawn.todayCrown = display.todayCrown;
    drawn.allTimeCrown = display.allTimeCrown;
}

}  // namespace Tivra3PrimeSlotsDice
