#include "games/blocks/scene/interface.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/scene/play_templates.h"
#include "games/blocks/screens/landscape_layout.h"
#include "games/blocks/screens/settings_screen.h"
#include "games/blocks/view/cell_view.h"
#include "games/blocks/view/day_night.h"
#include "games/blocks/view/debug_panel.h"
#include "games/blocks/view/effects.h"
#include "games/blocks/view/game_board_view.h"
#include "games/blocks/view/gameplay_theme.h"
#include "games/blocks/view/help_pictures.h"
#include "games/blocks/view/layout_scalers.h"
#include "games/blocks/view/palette.h"
#include "games/blocks/view/pieces_view.h"
#include "games/blocks/view/sounds.h"
#include "games/blocks/view/start_hero.h"
#include "games/blocks/view/touch_report.h"
#include "games/blocks/view/tuning.h"
#include "games/blocks/view/view_helpers.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_lines.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

constexpr float kEndPanelHeight = 920;
constexpr float kEndRowStep = 70;
constexpr float kEndWideHeight = 540;

const char* const kPages[] = {
    "Drag a piece from the tray onto the board. Pieces cannot be turned.",
    "Fill a whole row or column and it clears. Clear several at once for a combo.",
    "Clear lines on moves in a row for a streak bonus. One undo is allowed.",
    "Gold tiles double a clear through them. Green tiles add time.",
};
const char* const kTurboPages[] = {
    "Turbo: the clock is short. Place fast!",
    "Every second counts: the game ends when the time is up.",
};

// The lines of both settings places, in the family's order and look: sound, music, the drag speed (each a switch
// with a slider), then vibration.
SettingsControls BuildSettingsRows(Ui panel) {
    using Tivra3PrimeCommon::VolumeLine;
    SettingsControls controls;
    controls._soundSlider = VolumeLine(panel, "Sound", controls._soundToggle);
    controls._musicSlider = VolumeLine(panel, "Music", controls._musicToggle);
    controls._dragSpeedSlider = VolumeLine(panel, "Drag speed", controls._dragSpeedToggle);
    controls._dragSpeedSlider->label = "Drag speed level";
    controls._hapticsToggle = panel.Toggle("Vibration", true);
    controls._hapticsToggleContainer = tivra::Ref<tivra::SceneObject>(&controls._hapticsToggle->Owner());
    return controls;
}

void BuildDebugPanel(Ui canvas) {
    Ui open = canvas.Child("DebugOpen");
    open.At({0.5f, 0}, {0, 44}, {110, 56});
    auto button = open.SecondaryButton("Debug");
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui panelUi = canvas.Panel("Debug");
    panelUi.At({0.5f, 1}, {0, -70}, {500, 470});
    auto* panel = panelUi.Add<DebugPanelView>().Get();
    Ui rows = panelUi.Child("Rows");
    rows.At({0.5f, 0.5f}, {0, 0}, {440, 420}).Column({.gap = 10});
    auto ai = rows.Toggle("Auto player");
    ai->onValueChanged.Add(panel, [panel](bool on) { panel->UpdateAIPlayer(on); });
    Ui stepRow = rows.Child("StepTime");
    stepRow.Height(56);
    auto step = stepRow.Slider(250, 4000, 1750);
    step->label = "Step time";
    step->wholeNumbers = true;
    step->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0.5f}, {0, 0}, {300, 48});
    auto* stepView = stepRow.Add<ListenerAITimeStepView>().Get();
    stepView->_label =
        AddLabel(stepRow, "Value", "1750 ms", 20, {1, 0.5f}, {0, 0}, {120, 40}, tivra::TextAlign::Right, false);
    panel->stepView = tivra::Ref<ListenerAITimeStepView>(stepView);
    step->onValueChanged.Add(panel, [panel](float v) { panel->UpdateAITimeStep(v); });
    rows.Caption("Next pieces (type ids, comma separated)");
    panel->_labelStepPieces = rows.TextInput("1,2,3");
    panel->_labelStepPieces->label = "Next pieces";
    panel->_labelStepPieces->onSubmit.Add(panel, [panel](const std::string& text) { panel->UpdateNextPieces(text); });
    rows.Caption("Seed of a debug launch");
    panel->_labelSeed = rows.TextInput("Seed");
    panel->_labelSeed->label = "Seed";
    panel->_labelSeed->onChanged.Add(panel, [panel](const std::string& text) { panel->UpdateSeed(text); });
    auto bonus = rows.Toggle("Bonus tiles");
    bonus->onValueChanged.Add(panel, [panel](bool on) { panel->UpdateBonusTilesFeature(on); });
    panelUi.Object()->SetActive(false);
    tivra::Ref<tivra::SceneObject> shown(panelUi.Object());
    button->onClick.Add(button.Get(), [shown] {
        if (tivra::SceneObject* o = shown.TryGet()) {
            o->SetActive(!o->ActiveSelf());
        }
    });
}

// A popup of the portrait column that, on a wide screen, grows to be read at arm's length.
void FitOnWideScreens(Ui panel) {
    auto* fit = panel.Object()->Parent()->GetComponent<Tivra3PrimeCommon::FitPanel>();
    if (!fit) {
        fit = panel.Object()->Parent()->AddComponent<Tivra3PrimeCommon::FitPanel>();
        fit->panel = tivra::Ref<tivra::SceneObject>(panel.Object());
    }
    fit->wideGrowth = 1.7f;
    // The canvas keeps a phone's height on a squarer upright screen (9:16, 3:4): the popups grow there to the
    // family's size, their sliders and buttons as large to touch as the other games'.
    fit->uprightAsFamily = true;
}

// The results in a tall window: the cup, the title and the rows with the total over the best scores and SUBMIT.
// In a wide one the rows and the total stand on the left and the cup, the title, the best scores and SUBMIT on the
// right, so that the panel, half as high, may grow twice as large on a screen whose points are small.
void LayOutResults(tivra::RectTransform& panel, bool bonusRow, bool playAgain) {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    const float height = wide ? (bonusRow ? kEndWideHeight : kEndWideHeight - kEndRowStep)
                              : (bonusRow ? kEndPanelHeight : kEndPanelHeight - kEndRowStep);
    panel.SetSize({wide ? 960.0f : 480.0f, height});
    if (tivra::SceneObject* screen = panel.Owner().Parent()) {
        if (auto* fit = screen->GetComponent<Tivra3PrimeCommon::FitPanel>()) {
            fit->wideGrowth = wide ? 2.0f : 1.7f;
            fit->uprightAsFamily = true;  // as large as the family's end cards on a 9:16 or 3:4 screen
        }
    }
    const float side = wide ? 235 : 0;
    struct Spot {
        const char* name;
        tivra::Vec2 anchor, tall, broad;
    };
    const Spot spots[] = {{"Icon", {0.5f, 1}, {0, -14}, {side, -14}},
                          {"Title", {0.5f, 1}, {0, -104}, {side, -100}},
                          {"Rows", {0.5f, 1}, {0, -186}, {-235, -24}},
                          {"BestToday", {0.5f, 0}, {-110, 150}, {side - 110, 160}},
                          {"BestEver", {0.5f, 0}, {110, 150}, {side + 110, 160}},
                          {"DailyStar", {0.5f, 0}, {-200, 150}, {side - 200, 160}},
                          {"LifetimeStar", {0.5f, 0}, {200, 150}, {side + 200, 160}},
                          {"NewHighScore", {0.5f, 0}, {0, 202}, {side, 246}},
                          {"SUBMIT", {0.5f, 0}, {0, 40}, {side, 40}}};
    for (const Spot& spot : spots) {
        if (tivra::SceneObject* o = panel.Owner().Find(spot.name)) {
            if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
                rect->Place(spot.anchor, wide ? spot.broad : spot.tall, rect->sizeDelta);
            }
        }
    }
    // With play again on offer the two buttons share the panel's foot, SUBMIT first.
    auto foot = [&](const char* name, float x, float width) {
        if (tivra::SceneObject* o = panel.Owner().Find(name)) {
            if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
                rect->Place({0.5f, 0}, {side + x, 40}, {width, 90});
            }
        }
    };
    if (playAgain) {
        foot("SUBMIT", -118, 196);
        foot("Play again", 110, 212);
    } else {
        foot("SUBMIT", 0, 300);
    }
}

}  // namespace

void BlocksInterface::OnLateUpdate() {
    if (CloseConfirmationPopup* p = pause.TryGet(); p && pauseView) {
        pauseView->SetActive(p->shown);
        pauseTitle->SetText(p->title);
        pauseMessage->SetText(p->message);
        if (endEarlyButton) {
            endEarlyButton->Owner().SetActive(p->endEarlyShown);
        }
        if (pausePanel) {
            pausePanel->SetActive(p->panelShown);
        }
    }
    if (HowToPlayPopUp* h = pages.TryGet(); h && h->Owner().ActiveSelf()) {
        int page = h->currentPage;
        bool turbo = HowToPlayPopUp::IsTurbo() && int(h->shownPages.size()) != 4;
        int turboCount = turbo ? 2 : 0;
        const char* text = page < turboCount ? kTurboPages[page] : kPages[std::clamp(page - turboCount, 0, 3)];
        pageText->SetText(text);
        // One pip a page, the present one lit.
        for (size_t i = 0; i < pips.size(); ++i) {
            if (tivra::Image* pip = pips[i].TryGet()) {
                pip->Owner().SetActive(int(i) < h->PageCount());
                if (auto* rect = pip->Owner().GetComponent<tivra::RectTransform>()) {
                    rect->anchoredPosition = {(float(i) - float(h->PageCount() - 1) / 2) * 26, 0};
                }
                pip->color = int(i) == page ? tivra::Rgba8(255, 205, 60) : tivra::Color(1, 1, 1, 0.3f);
            }
        }
        nextButton->Owner().SetActive(h->nextShown);
        if (backButton) {
            backButton->Owner().SetActive(h->previousShown);
        }
        playButton->Owner().SetActive(h->playShown);
        closeButton->Owner().SetActive(h->closeButtonShown);
    }
    if (EndScreen* e = end.TryGet(); e && e->shown) {
        for (size_t i = 0; i < 6; ++i) {
            if (rowValues[i]) {
                rowValues[i]->SetText(EndScreen::FormatScoreValue(e->rows[i].shown));
                rowCaptions[i]->SetText(i == 5 ? tivra::ToUpper(e->rows[i].caption) : e->rows[i].caption);
            }
        }
        if (rowValues[4]) {
            rowValues[4]->Owner().Parent()->SetActive(e->bonusRowShown);
        }
        // A hidden bonus row takes its room out of the panel.
        if (tivra::RectTransform* panel = endPanel.TryGet()) {
            LayOutResults(*panel, e->bonusRowShown, e->playAgainShown);
        }
        if (tivra::Image* image = endIcon.TryGet(); image && e->topIcon >= 0 && e->topIcon != shownIcon) {
            shownIcon = e->topIcon;
            image->sprite = ArtLibrary::Ui("icon_length_" + std::to_string(std::clamp(e->topIcon, 0, 3)));
        }
        // A small caption over a large value, as the score rows above them read.
        auto best = [](const char* caption, int score) {
            return std::string("<size=16><color=#c8d0ffd0>") + caption + "</color></size>\n<size=32><b>" +
                   EndScreen::FormatScoreValue(score) + "</b></size>";
        };
        bestLabel->SetText(best("BEST TODAY", e->dailyHighScore));
        bestEverLabel->SetText(best("BEST EVER", e->lifetimeHighScore));
        if (dailyStar) {
            dailyStar->SetActive(e->bestShown && e->newDaily);
        }
        if (lifetimeStar) {
            lifetimeStar->SetActive(e->bestShown && e->newLifetime);
        }
        if (newHighScore) {
            newHighScore->SetActive(e->bestShown && e->newDaily);
        }
        if (playAgainLabel) {
            playAgainLabel->SetText(e->playAgainMessage.empty() ? "Play again" : "Play again " + e->playAgainMessage);
        }
        if (playAgainButton) {
            playAgainButton->Owner().SetActive(e->playAgainShown);
            playAgainButton->interactable = e->playAgainInteractable;
        }
        if (submitButton) {
            submitButton->interactable = e->submitInteractable;
        }
    }
}

namespace {

// Settings of the start screen: kept with Apply, rolled back with Cancel.
void BuildStartSettings(Ui canvas, StartScreen* startRaw) {
    Ui settingsUi = Tivra3PrimeCommon::SettingsPanel(canvas, "SettingsScreen");
    tivra::SceneObject* settingsScreen = settingsUi.Object()->Parent();
    FitOnWideScreens(settingsUi);
    auto* settings = settingsScreen->AddComponent<SettingsScreen>();
    Tivra3PrimeCommon::SettingsTitle(settingsUi, "SETTINGS");
    settings->controls = BuildSettingsRows(settingsUi);
    auto apply = settingsUi.PrimaryButton("Apply");
    apply->onClick.Add(apply.Get(), [settings] { settings->OnApply(); });
    auto cancel = settingsUi.SecondaryButton("Cancel");
    cancel->onClick.Add(cancel.Get(), [settings] { settings->OnCancel(); });
    settings->_buildNumber = Tivra3PrimeCommon::BuildLine(settingsUi);
    // In a wide window the two buttons and the build stand to the right of the title and the settings, as on the
    // pause and on the family's other settings screens.
    tivra::SceneObject* panel = settingsUi.Object();
    if (panel->ChildCount() == 8) {
        auto* sides = panel->AddComponent<TwoColumnsOnWideScreens>();
        for (size_t i : {0, 1, 2, 3, 4}) {
            sides->left.emplace_back(panel->Child(i));
        }
        for (size_t i : {5, 6, 7}) {
            sides->right.emplace_back(panel->Child(i));
        }
        settingsScreen->GetComponent<Tivra3PrimeCommon::FitPanel>()->wideGrowth = 2.2f;
    }
    settingsScreen->SetActive(false);
    // Neither popup of the start screen may stay open once the start has been issued.
    settings->OnShow = [settings, startRaw] {
        if (startRaw->StartIssued()) {
            settings->Hide();
        }
    };
}

HowToPlayPopUp* BuildPages(Ui canvas, BlocksInterface& root, StartScreen* startRaw) {
    Ui pagesUi = canvas.Modal("HowToPlay");
    pagesUi.Rect().SetSize({480, 720});
    tivra::SceneObject* pagesScreen = pagesUi.Object()->Parent();
    FitOnWideScreens(pagesUi);
    auto* pages = pagesScreen->AddComponent<HowToPlayPopUp>();
    // Each page is its picture, over the panel's upper half; the page's words are shared below it.
    auto page = [&](const std::string& name, int picture) {
        Ui pageUi(pagesUi.Object()->CreateChild(name));
        pageUi.At({0.5f, 1}, {0, -150}, {440, 260});
        BuildHelpPicture(pageUi, picture);
        // Hidden until the pages show it: the turbo pages are never shown in a normal game.
        pageUi.Object()->SetActive(false);
        return pageUi.Object();
    };
    for (int i = 0; i < 4; ++i) {
        pages->_pages.emplace_back(page("Page" + std::to_string(i), i));
    }
    for (int i = 0; i < 2; ++i) {
        pages->turboPages.emplace_back(page("TurboPage" + std::to_string(i), 4 + i));
    }
    // The family's title: gold and outlined, as on the settings and the pause.
    Ui pagesTitle = pagesUi.Child("Title");
    pagesTitle.At({0.5f, 1}, {0, -80}, {440, 60});
    Tivra3PrimeCommon::SettingsTitle(pagesTitle, "HOW TO PLAY")->style.size = 38;
    root.pageText =
        AddLabel(pagesUi, "Page", "", 24, {0.5f, 0.5f}, {0, -150}, {420, 180}, tivra::TextAlign::Center, false);
    HowToPlayPopUp* pagesRaw = pages;
    root.nextButton = pagesUi.SecondaryButton("Next");
    root.nextButton->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0}, {-30, 40}, {170, 64});
    root.backButton = pagesUi.SecondaryButton("Back");
    root.backButton->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0}, {30, 40}, {170, 64});
    root.backButton->onClick.Add(root.backButton.Get(), [pagesRaw] {
        PlayEffect(Sounds::kPageTurn);
        pagesRaw->ShowPreviousPage();
    });
    Ui pipRow = pagesUi.Child("Pips");
    pipRow.At({0.5f, 0}, {0, 128}, {6 * 26, 18});
    for (int i = 0; i < 6; ++i) {
        Ui pip = pipRow.Child("Pip");
        pip.At({0.5f, 0.5f}, {0, 0}, {18, 18});
        auto image = pip.Add<tivra::Image>();
        image->sprite = ArtLibrary::Ui("cell");
        image->raycastTarget = false;
        root.pips.push_back(image);
    }
    root.nextButton->onClick.Add(root.nextButton.Get(), [pagesRaw] {
        PlayEffect(Sounds::kPageTurn);
        pagesRaw->ShowNextPage();
    });
    root.playButton = pagesUi.PrimaryButton("Let's play");
    root.playButton->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0}, {-30, 36}, {230, 80});
    root.playButton->onClick.Add(root.playButton.Get(), [pagesRaw, startRaw] {
        pagesRaw->Hide();
        if (!startRaw->StartIssued() && !startRaw->SkipPath()) {
            startRaw->OnStartButton();
        }
    });
    root.closeButton = pagesUi.SecondaryButton("Close");
    root.closeButton->Owner().GetComponent<tivra::RectTransform>()->Place({1, 1}, {-16, -16}, {120, 56});
    root.closeButton->onClick.Add(root.closeButton.Get(), [pagesRaw] { pagesRaw->Hide(); });
    pagesScreen->SetActive(false);
    startRaw->_howToPlayPopUp = tivra::Ref<HowToPlayPopUp>(pages);
    return pages;
}

// Results.
EndScreen* BuildResults(Ui canvas, BlocksInterface& root) {
    Ui endUi = canvas.Modal("End");
    endUi.Rect().SetSize({480, kEndPanelHeight});
    root.endPanel = tivra::Ref<tivra::RectTransform>(&endUi.Rect());
    tivra::SceneObject* endScreen = endUi.Object()->Parent();
    FitOnWideScreens(endUi);
    auto* end = endScreen->AddComponent<EndScreen>();
    // A new best is met with confetti over the panel's top, in the column's own points.
    Ui confettiUi(endScreen->CreateChild("Confetti"));
    confettiUi.At({0.5f, 0.5f}, {0, 0}, {540, 1170});
    auto* confetti = confettiUi.Object()->AddComponent<Tivra3PrimeCommon::Fireworks>();
    confetti->options.areaMin = {60, 820};
    confetti->options.areaMax = {480, 1080};
    // The new-best stinger is the fanfare; the bursts themselves are silent.
    confetti->playSound = [](const char*) {};
    tivra::Ref<Tivra3PrimeCommon::Fireworks> confettiRef(confetti);
    end->onNewBest = [confettiRef] {
        if (Tivra3PrimeCommon::Fireworks* f = confettiRef.TryGet()) {
            f->Launch(8);
        }
    };
    // The icon of the game's length: a longer game earns a finer cup.
    Ui icon = endUi.Child("Icon");
    icon.At({0.5f, 1}, {0, -14}, {84, 91});
    root.endIcon = icon.Add<tivra::Image>();
    root.endIcon->preserveAspect = true;
    root.endIcon->raycastTarget = false;
    // The title in the family's display type: gold, outlined, with a sparkle at each side.
    Ui titleSpot = endUi.Child("Title");
    titleSpot.At({0.5f, 1}, {0, -104}, {440, 70});
    root.endTitle = Tivra3PrimeCommon::BigNumber(titleSpot, "Text", "RESULTS", 58, tivra::Color::Hex(0xfff1a6),
                                                 tivra::Color::Hex(0xffa726), tivra::TextAlign::Center);
    root.endTitle->effects.outlineWidth = 4;
    root.endTitle->effects.outlineColor = tivra::Color::Hex(0x1a1446);
    for (tivra::Vec2 at : {tivra::Vec2(-150, 14), tivra::Vec2(150, -10)}) {
        Ui sparkle = titleSpot.Child("Sparkle");
        sparkle.At({0.5f, 0.5f}, at, {30, 30});
        if (tivra::SpritePtr picture = ArtLibrary::Ui("sparkle")) {
            sparkle.Picture(picture, "Image")->raycastTarget = false;
        }
    }
    Ui rows = endUi.Child("Rows");
    rows.At({0.5f, 1}, {0, -186}, {430, 490}).Column({.gap = 10});
    const char* captions[] = {"Blocks Placed", "Lines Cleared", "Combos", "Streaks", "Bonus Tiles"};
    for (size_t i = 0; i < 5; ++i) {
        root.rowValues[i] = rows.ScoreRow(captions[i], "0");
        root.rowCaptions[i] = root.rowValues[i]->Owner().Parent()->Find("Caption")->GetComponent<tivra::Label>();
    }
    // The total as the card games show their final score: a small caption over a large gold number.
    Ui total = rows.Child("Total");
    total.Height(130);
    Ui totalCaption = total.Child("Caption");
    totalCaption.At({0.5f, 1}, {0, -8}, {430, 26});
    root.rowCaptions[5] = Tivra3PrimeCommon::TextLabel(totalCaption, "Text", "TOTAL", 18, tivra::Rgba8(200, 208, 255),
                                                       tivra::TextAlign::Center, tivra::FontWeight::SemiBold);
    root.rowCaptions[5]->style.characterSpacing = 3;
    Ui totalValue = total.Child("Value");
    totalValue.At({0.5f, 0}, {0, 0}, {430, 96});
    root.rowValues[5] = Tivra3PrimeCommon::BigNumber(totalValue, "Points", "0", 84, tivra::Color::Hex(0xfff1a6),
                                                     tivra::Color::Hex(0xffa726), tivra::TextAlign::Center);
    // Today's and the all-time best, a star by each new one.
    root.bestLabel =
        AddLabel(endUi, "BestToday", "", 18, {0.5f, 0}, {-110, 150}, {200, 76}, tivra::TextAlign::Center, false);
    root.bestEverLabel =
        AddLabel(endUi, "BestEver", "", 18, {0.5f, 0}, {110, 150}, {200, 76}, tivra::TextAlign::Center, false);
    auto star = [&](const char* name, float x) {
        Ui starUi = endUi.Child(name);
        starUi.At({0.5f, 0}, {x, 150}, {36, 36});
        if (tivra::SpritePtr picture = ArtLibrary::Ui("best_star")) {
            starUi.Picture(picture, "Picture")->raycastTarget = false;
        }
        starUi.Object()->SetActive(false);
        return tivra::Ref<tivra::SceneObject>(starUi.Object());
    };
    root.dailyStar = star("DailyStar", -200);
    root.lifetimeStar = star("LifetimeStar", 200);
    auto newBest = AddLabel(endUi, "NewHighScore", "NEW HIGH SCORE!", 22, {0.5f, 0}, {0, 202}, {300, 30},
                            tivra::TextAlign::Center);
    newBest->color = tivra::Rgba8(120, 240, 160);
    newBest->Owner().SetActive(false);
    root.newHighScore = tivra::Ref<tivra::SceneObject>(&newBest->Owner());
    auto submit = endUi.PrimaryButton("SUBMIT");
    submit->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {0, 40}, {300, 90});
    EndScreen* endRaw = end;
    submit->onClick.Add(submit.Get(), [endRaw] { endRaw->PressSubmit(); });
    root.submitButton = tivra::Ref<tivra::Button>(submit.Get());
    root.playAgainButton = endUi.SecondaryButton("Play again");
    if (tivra::SceneObject* caption = root.playAgainButton->Owner().Find("Label")) {
        root.playAgainLabel = tivra::Ref<tivra::Label>(caption->GetComponent<tivra::Label>());
    }
    root.playAgainButton->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 0}, {110, 40}, {212, 90});
    root.playAgainButton->onClick.Add(root.playAgainButton.Get(), [endRaw] { endRaw->OnClickPlayAgainButton(); });
    endScreen->SetActive(false);
    return end;
}

// Pause and end early, in the family's look: the pause's title and message, the game's clock held while paused,
// the settings, then resume and end.
CloseConfirmationPopup* BuildPause(tivra::Scene& scene, Ui canvas, BlocksInterface& root) {
    Ui pauseUi = Tivra3PrimeCommon::SettingsPanel(canvas, "Pause");
    tivra::SceneObject* pauseScreen = pauseUi.Object()->Parent();
    FitOnWideScreens(pauseUi);
    auto* pauseLogic = scene.CreateObject("PauseLogic")->AddComponent<CloseConfirmationPopup>();
    root.pauseTitle = Tivra3PrimeCommon::SettingsTitle(pauseUi, "Game Paused");
    root.pauseMessage = Tivra3PrimeCommon::SettingsBody(pauseUi);
    Ui clock = pauseUi.Child("Clock");
    clock.Height(86);
    auto pauseClock = Tivra3PrimeCommon::PauseClock(clock, "TIME LEFT");
    pauseUi.Object()->AddComponent<HUDTimeViewComponent>()->_timeLabel = pauseClock;
    Ui pausePanel = pauseUi.Child("Panel");
    pausePanel.Column({.gap = Tivra3PrimeCommon::SettingsLook::kGap});
    auto* settingsPanel = pausePanel.Add<SettingsControlComponent>().Get();
    settingsPanel->controls = BuildSettingsRows(pausePanel);
    pauseLogic->_settingsControlComponent = tivra::Ref<SettingsControlComponent>(settingsPanel);
    root.pausePanel = tivra::Ref<tivra::SceneObject>(pausePanel.Object());
    auto resume = pauseUi.PrimaryButton("Resume");
    resume->onClick.Add(resume.Get(), [pauseLogic] { pauseLogic->PressResume(); });
    root.endEarlyButton = pauseUi.SecondaryButton("End Game");
    root.endEarlyButton->onClick.Add(root.endEarlyButton.Get(), [pauseLogic] { pauseLogic->PressEndEarly(); });
    // In a wide window the title, the message, the clock and the settings stand on the left and the buttons on
    // the right, in the order of the family's other pause screens.
    auto* sides = pauseUi.Object()->AddComponent<TwoColumnsOnWideScreens>();
    for (tivra::SceneObject* o :
         {&root.pauseTitle->Owner(), &root.pauseMessage->Owner(), clock.Object(), pausePanel.Object()}) {
        sides->left.emplace_back(o);
    }
    sides->right.emplace_back(&resume->Owner());
    sides->right.emplace_back(&root.endEarlyButton->Owner());
    // Half as high as the column, the two sides may grow further before the window's height holds them.
    pauseScreen->GetComponent<Tivra3PrimeCommon::FitPanel>()->wideGrowth = 2.6f;
    pauseScreen->SetActive(false);
    root.pauseView = tivra::Ref<tivra::SceneObject>(pauseScreen);
    return pauseLogic;
}

}  // namespace

void BuildBlocksInterface(tivra::Scene& scene, StartScreen*& start, HowToPlayPopUp*& pages, EndScreen*& end) {
    Ui canvas = Ui::Screen(scene, "Canvas");
    auto* root = canvas.Object()->AddComponent<BlocksInterface>();
    // A portrait column: a window wider than the column fits its height and shows the sky at the sides; a
    // narrower one fits its width.
    canvas.Object()->AddComponent<ResolutionScaler>()->switchAspect = 540.0f / 1170.0f;
    Ui background = canvas.Child("Background");
    background.Box(Palette::BackgroundLook(false));
    background.Add<DayNightBackground>();
    auto* skyAnimator = background.Object()->AddComponent<tivra::Animator>();
    skyAnimator->controller = DayNightBackground::Controller(Tuning::kDayNightCycleSeconds);
    // The theme's skies over the gradient, which shows alone should they be missing: the start background until
    // the intro, then the gameplay one.
    background.Add<BackgroundControllerThemePlacer>();
    // Play area: the theme's heads-up display and gameplay view, placed anew on each theme pass.
    Ui game = canvas.Child("Game");
    game.At({0.5f, 0.5f}, {0, 0}, {540, 1170});
    // Its parts hang from its centre, top and bottom: fitted to the safe area, they keep clear of a notch.
    game.Object()->AddComponent<CanvasSafeAreaBounds>();
    // On a wide screen the play area lays itself out across it rather than as a shrunken column.
    game.Object()->AddComponent<PlayAreaLayout>();
    // Made as play begins, once the clock's length is known: the view root shows it then.
    tivra::SceneObject* skyClock = game.Object()->CreateChild("SkyClock");
    skyClock->SetActive(false);
    skyClock->AddComponent<BackgroundAnimatorPauseListener>()->_animator = tivra::Ref<tivra::Animator>(skyAnimator);
    game.Child("HudView").Add<SceneObjectThemePlacer>()->ObjectFeature = GameplayThemeFeature::HUDView;
    game.Child("GameplayView").Add<SceneObjectThemePlacer>()->ObjectFeature = GameplayThemeFeature::GameplayView;

    // The start screen covers the play area until play begins.
    Ui startUi = canvas.Child("Start");
    startUi.Box(Palette::BackgroundLook(true));
    start = startUi.Object()->AddComponent<StartScreen>();
    if (tivra::SpritePtr picture = ArtLibrary::Ui("bg_night")) {
        auto sky = startUi.Picture(picture, "Sky");
        sky->preserveAspect = false;
        sky->raycastTarget = false;
        sky->Owner().AddComponent<CoverParent>()->wideSource = [] { return ArtLibrary::Ui("bg_night_wide"); };
    }
    if (tivra::SpritePtr picture = ArtLibrary::Ui("logo")) {
        Ui logo = startUi.Child("Logo");
        logo.At({0.5f, 0.5f}, {0, 262}, {480, 229});
        logo.Picture(picture, "Picture")->raycastTarget = false;
    } else {
        auto title =
            AddLabel(startUi, "Logo", "BLOCKS", 110, {0.5f, 0.5f}, {0, 230}, {520, 140}, tivra::TextAlign::Center);
        title->color = tivra::Rgba8(255, 205, 60);
        AddLabel(startUi, "Subtitle", "P U Z Z L E", 26, {0.5f, 0.5f}, {0, 140}, {520, 40}, tivra::TextAlign::Center,
                 false);
    }
    StartHero* hero = StartHero::Build(startUi, {0, -48});
    // PLAY, and under it the rules and the settings side by side, as every game of the family has them.
    Ui startButtons = startUi.Child("Buttons");
    startButtons.At({0.5f, 0.5f}, {0, -262}, {380, 200});
    auto play = startButtons.PrimaryButton("PLAY");
    play->Owner().GetComponent<tivra::RectTransform>()->Place({0.5f, 1}, {0, 0}, {300, 96});
    StartScreen* startRaw = start;
    play->onClick.Add(play.Get(), [startRaw] { startRaw->OnStartButton(); });
    auto helpButton = startButtons.SecondaryButton("How to play");
    helpButton->Owner().GetComponent<tivra::RectTransform>()->Place({0, 0}, {0, 10}, {184, 72});
    helpButton->onClick.Add(helpButton.Get(), [startRaw] { startRaw->OnHowToPlayButton(); });
    auto settingsButton = startButtons.SecondaryButton("Settings");
    settingsButton->Owner().GetComponent<tivra::RectTransform>()->Place({1, 0}, {0, 10}, {184, 72});
    settingsButton->onClick.Add(settingsButton.Get(), [startRaw] { startRaw->OnSettingsButton(); });
    // A wide screen shows the column larger, to be read at arm's length.
    // Side by side there: the logo over the hero on the left, the buttons on the right.
    auto* grow = startUi.Object()->AddComponent<GrowOnWideScreens>();
    grow->growth = 1.9f;
    grow->wideRoom = {1140, 620};
    // Upright on a squarer screen as large as the family's start screens, as far as logo and buttons keep clear
    // of the edges.
    grow->uprightRoom = {540, 800};
    const std::pair<tivra::SceneObject*, Vec2> parts[] = {{startUi.Object()->Find("Logo"), {-290, 165}},
                                                          {startUi.Object()->Find("Subtitle"), {-290, 75}},
                                                          {hero ? &hero->Owner() : nullptr, {-290, -130}},
                                                          {startButtons.Object(), {300, 0}}};
    for (const auto& [part, place] : parts) {
        if (part) {
            grow->parts.emplace_back(part);
            grow->widePlaces.push_back(place);
        }
    }
    // As play is asked for, the screen fades to the dark of the sky, and catches every touch meanwhile; the play
    // area builds in as the start screen goes.
    Ui fadeUi = startUi.Child("Fade");
    auto fade = fadeUi.Add<tivra::Image>();
    fade->color = tivra::Rgba8(8, 10, 32, 0);
    fade->raycastTarget = false;
    start->fadeUIImage = tivra::Ref<tivra::SceneObject>(fadeUi.Object());
    start->fadeUIImageAlpha = [fade](float alpha) {
        if (tivra::Image* image = fade.TryGet()) {
            image->color.a = alpha;
        }
    };
    start->fadeUIImageBlocksInput = [fade](bool block) {
        if (tivra::Image* image = fade.TryGet()) {
            image->raycastTarget = block;
        }
    };

    BuildStartSettings(canvas, startRaw);
    pages = BuildPages(canvas, *root, startRaw);
    end = BuildResults(canvas, *root);
    CloseConfirmationPopup* pauseLogic = BuildPause(scene, canvas, *root);

    // The development panel, for a build whose settings ask for it.
    if (GameModel::DebugToolsEnabled()) {
        BuildDebugPanel(canvas);
    }
    root->pause = tivra::Ref<CloseConfirmationPopup>(pauseLogic);
    root->start = tivra::Ref<StartScreen>(start);
    root->pages = tivra::Ref<HowToPlayPopUp>(pages);
    root->end = tivra::Ref<EndScreen>(end);
}

}  // namespace Tivra3PrimeTilepath
