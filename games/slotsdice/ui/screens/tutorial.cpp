// The tutorial's dialog: its shade, markers, bubble and continue button, and its own menu.

#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/utils.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/dialog_animator.h"
#include "games/slotsdice/ui/dialog_tutorial.h"
#include "games/slotsdice/ui/dialog_tutorial_settings.h"
#include "games/slotsdice/ui/effect_positioner.h"
#include "games/slotsdice/ui/front_layer.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/wide_layout.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

void SlotsScreens::BuildTutorial(const CabinetParts& parts, SlotsScreens* screens) {
    Ui game = parts.game;
    // The tutorial's dialog: a bubble over the heads-up bar, a continue button, and a shade that lets touches
    // through to the widgets the script lifts out with a gold rim.
    Ui tut = game.Child("Tutorial");
    tut.Fill();
    screens->tutorial = Ref(tut.Object());
    Ui shade = tut.Child("Darkness");
    shade.Fill();
    screens->darkness =
        shade.Box({.top = Color(0.03f, 0.01f, 0.08f, 0.45f), .bottom = Color(0.03f, 0.01f, 0.08f, 0.45f), .radius = 0});
    screens->darkness->raycastTarget = false;
    BuildTutorialMarkers(tut, screens);
    // The bubble's column stands where the cabinet's does, in either of its shapes, so that each placement keeps
    // clear of what it talks about.
    Ui bubbleColumn = tut.Child("Column");
    bubbleColumn.At({0.5f, 0.5f}, {0, 0}, {540, kColumnHeight});
    bubbleColumn.Add<Tivra3PrimeCommon::FitHeight>()->fitWidth = true;
    parts.layout->mirrors.emplace_back(&bubbleColumn.Rect());
    Ui bubble = bubbleColumn.Child("Bubble");
    bubble.At({0.5f, 1}, {0, -6}, {520, 160});
    bubble.Box({.top = kCream,
                .bottom = Color::Hex(0xf3e3c0),
                .radius = 22,
                .borderWidth = 3,
                .border = kGold,
                .shadow = true});
    screens->tutorialText =
        TextLabel(bubble.Child("TextBox"), "Text", "", 19, kInk, tivra::TextAlign::Center, tivra::FontWeight::Bold);
    // The text fills the panel above the continue button and shrinks to fit a small panel.
    screens->tutorialText->Owner().Parent()->GetComponent<tivra::RectTransform>()->Stretch(16, 58, 16, 12);
    screens->tutorialText->style.autoSize = true;
    screens->tutorialText->style.minSize = 15;
    screens->dialogAnimator = Ref(tut.Object()->AddComponent<DialogAnimator>());
    screens->dialogAnimator->panel = Ref(bubble.Object()->GetComponent<tivra::RectTransform>());
    screens->dialogAnimator->panelGroup = Ref(bubble.Object()->AddComponent<tivra::CanvasGroup>());
    screens->dialogAnimator->wide = [layout = parts.layout] {
        const WideLayout* l = layout.TryGet();
        return l && l->Wide();
    };
    // Celebrations the script lifts over the shade stand in this column, placed as the cabinet's.
    Ui lifted = tut.Child("Lifted");
    lifted.At({0.5f, 0.5f}, {0, 0}, {540, kColumnHeight});
    lifted.Add<Tivra3PrimeCommon::FitHeight>()->fitWidth = true;
    lifted.Object()->SetSiblingIndex(1);
    parts.layout->mirrors.emplace_back(&lifted.Rect());
    screens->liftedLayers = Ref(lifted.Object());
    // The widgets the script highlights stand here, over the shade and under the celebrations, markers and bubble.
    Ui highlights = lifted.Child("Highlights");
    highlights.Fill();
    screens->tutorialContinue =
        FaceButton(bubble, "Tap to continue", {1, 0}, {-12, 10}, {220, 44},
                   Panel(Color::Hex(0x7c3aed), Color::Hex(0x4c1d95), 14), "Tap to continue", 17, kCream);
    screens->tutorialContinue->Owner().SetActive(false);
    BuildTutorialMenu(tut, bubbleColumn, screens);
    // The menu's opener stands in the pause button's row: the column's top right, or the machine's in the wide
    // cabinet.
    parts.layout->parts.push_back({Ref(screens->tutorialMenuButton->Owner().GetComponent<tivra::RectTransform>()),
                                   {{1, 1}, {-8, -165}},
                                   {{0.5f, 1}, {-48, -179}}});
    auto* dialog = tut.Object()->AddComponent<DialogTutorial>();
    dialog->m_animator = screens->dialogAnimator;
    dialog->m_tutorialText = screens->tutorialText;
    dialog->m_tutorialBubble = Ref(bubble.Object());
    dialog->m_continueButton = screens->tutorialContinue;
    dialog->m_continueText = Ref(screens->tutorialContinue->Owner().FindDeep("Label"));
    dialog->m_darkness = Ref(shade.Object());
    dialog->m_highlightParent = highlights.Add<TemporaryTransformParentUI>();
    dialog->m_tutorialSettings = screens->tutorialSettings;
    screens->tutorialSettings->m_dialogTutorial = Ref(dialog);
    dialog->m_group = Ref(tut.Object()->AddComponent<tivra::CanvasGroup>());
    for (const TutorialMarker& marker : screens->markers) {
        const std::pair<const char*, Ref<EffectPositioner> DialogTutorial::*> fields[] = {
            {"Straight arrow 1", &DialogTutorial::m_straightArrow1},
            {"Straight arrow 2", &DialogTutorial::m_straightArrow2},
            {"Straight arrow 3", &DialogTutorial::m_straightArrow3},
            {"Curved arrow 1", &DialogTutorial::m_curvedArrow1},
            {"Curved arrow 2", &DialogTutorial::m_curvedArrow2},
            {"Pulse 1", &DialogTutorial::m_pulse},
            {"Pulse 2", &DialogTutorial::m_pulse2}};
        for (const auto& [name, field] : fields) {
            if (marker.name == name) {
                dialog->*field = marker.positioner;
            }
        }
    }
    highlights.Object()->SetActive(false);
    screens->dialog = Ref(dialog);
    tut.Object()->SetActive(false);
}

void SlotsScreens::BuildTutorialMarkers(Ui tut, SlotsScreens* screens) {
    // The markers: three straight arrows, two curved ones and two rings, hidden until the script points them.
    for (int m = 0; m < 7; ++m) {
        const bool pulse = m >= 5;
        const bool curved = m == 3 || m == 4;
        const std::string name = pulse    ? "Pulse " + std::to_string(m - 4)
                                 : curved ? "Curved arrow " + std::to_string(m - 2)
                                          : "Straight arrow " + std::to_string(m + 1);
        Ui marker = tut.Child(name);
        marker.At({0.5f, 0.5f}, {0, 0}, {60, 72});
        auto part = [](Ui at, Color color) {
            at.Box({.top = color, .bottom = color, .radius = 6})->raycastTarget = false;
        };
        if (pulse) {
            // A ring of four edges, so that the widget inside shows through.
            const Vec2 anchors[] = {{0.5f, 1}, {0.5f, 0}, {0, 0.5f}, {1, 0.5f}};
            for (int e = 0; e < 4; ++e) {
                Ui edge = marker.Child("Edge " + std::to_string(e));
                edge.At(anchors[e], {0, 0}, {10, 10});
                part(edge, kGold);
                if (e < 2) {
                    edge.Rect().anchorMin = {0, anchors[e].y};
                    edge.Rect().anchorMax = {1, anchors[e].y};
                    edge.Rect().sizeDelta = {0, 6};
                } else {
                    edge.Rect().anchorMin = {anchors[e].x, 0};
                    edge.Rect().anchorMax = {anchors[e].x, 1};
                    edge.Rect().sizeDelta = {6, 0};
                }
            }
        } else if (tivra::SpritePtr arrow =
                       Tivra3PrimeCommon::ArtLibrary::Ui(curved ? "arrow_curved" : "arrow_straight")) {
            // The dialog atlas's arrow, its tip at the marker's bottom edge.
            Ui picture = marker.Child("Arrow");
            picture.Fill();
            picture.Picture(arrow, "ArrowPicture")->raycastTarget = false;
        } else {
            // A downward arrow whose tip is the marker's bottom edge; a curved one leans in from the side.
            Ui stem = marker.Child("Stem");
            stem.At({0.5f, 0}, {0, 6}, {12, 62});
            part(stem, kGold);
            if (curved) {
                stem.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, 28}));
            }
            for (float side : {-1.0f, 1.0f}) {
                Ui barb = marker.Child(side < 0 ? "Left" : "Right");
                barb.At({0.5f, 0}, {0, 0}, {12, 34});
                part(barb, kGold);
                barb.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, side * 38}));
            }
        }
        auto positioner = marker.Add<EffectPositioner>();
        positioner->ring = pulse;
        marker.Object()->SetActive(false);
        screens->markers.push_back({name, pulse, Ref(marker.Object()), positioner, ""});
    }
}

void SlotsScreens::BuildTutorialMenu(Ui tut, Ui bubbleColumn, SlotsScreens* screens) {
    // The tutorial's menu, in the pause button's row: continue, leave the game, or play a normal game instead.
    // Narrower than the pause button and further out, so that the arrows over the reels' gaps stay clear of it.
    screens->tutorialMenuButton = FaceButton(bubbleColumn, "Menu", {1, 1}, {-8, -165}, {80, 56},
                                             Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "Menu", 22, kCream);
    Ui tm = tut.Modal("TutorialMenu");
    Ui tmScreen(tm.Object()->Parent());
    screens->tutorialMenu = Ref(tmScreen.Object());
    tm.At({0.5f, 0.5f}, {0, 0}, {420, 420});
    tm.Object()->GetComponent<tivra::RoundedBox>()->look = Panel(Color::Hex(0x2a1450), Color::Hex(0x160a2e), 28);
    TextLabel(tm.Child("TitleBox").At({0.5f, 1}, {0, -24}, {380, 56}), "Title", "TUTORIAL", 34, kCream,
              tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    auto keepOn = FaceButton(
        tm, "Continue tutorial", {0.5f, 1}, {0, -100}, {300, 70},
        {.top = Color::Hex(0xfde68a), .bottom = kGoldDeep, .radius = 20, .lip = 6, .lipColor = Color::Hex(0x9a5b00)},
        "Continue tutorial", 22, kInk);
    auto newGame = FaceButton(tm, "New game", {0.5f, 1}, {0, -190}, {260, 62},
                              Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "New game", 22, kCream);
    auto leave = FaceButton(tm, "Main menu", {0.5f, 1}, {0, -270}, {260, 62},
                            Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "Main menu", 22, kCream);
    // The build it runs, at the foot of the menu.
    screens->tutorialVersion = TextLabel(tm.Child("VersionBox").At({0.5f, 0}, {0, 26}, {380, 20}), "Version", "", 15,
                                         kDim, tivra::TextAlign::Center);
    // The corner's cross closes the menu as Continue does.
    auto closeCross = FaceButton(tm, "Close menu", {1, 1}, {-34, -34}, {48, 48},
                                 Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8), 24), "X", 22, kCream);
    auto* menu = tut.Object()->AddComponent<DialogTutorialSettings>();
    menu->root = screens->root;
    menu->m_settingsUI = Ref(tmScreen.Object());
    menu->m_closeButton = screens->tutorialMenuButton;
    menu->m_secondaryCloseButton = closeCross;
    menu->m_continueButton = keepOn;
    menu->m_mainMenuButton = leave;
    menu->m_newGameButton = newGame;
    menu->m_Version = screens->tutorialVersion;
    screens->tutorialSettings = Ref(menu);
    tmScreen.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeSlotsDice
