// The rules pages: the card with its sliding page, pictures, dots, timer, arrows and close button.

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/ui_gradient.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/rules/powerup.h"
#include "games/slotsdice/ui/aspect_fitter.h"
#include "games/slotsdice/ui/how_to_play_ui.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/powerup_collect_ui.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

namespace {

// A small die of the pages' pictures.
void MiniDie(Ui parent, Vec2 at, int face, bool held, float size = 56) {
    Ui die = parent.Child("Die");
    die.At({0.5f, 0.5f}, at, {size, size});
    auto box = die.Box({.top = face == 6 ? Color::Hex(0xfde68a) : kCream,
                        .bottom = face == 6 ? kGoldDeep : Color::Hex(0xe6d6b5),
                        .radius = size / 5,
                        .borderWidth = held ? 3.0f : 0.0f,
                        .border = Color::Hex(0xea580c),
                        .shadow = true});
    box->raycastTarget = false;
    if (face >= 0 && face <= 5) {
        for (int p = 0; p < 9; ++p) {
            if (kPips[face][p] != '1') {
                continue;
            }
            Ui pip = die.Child("Pip");
            pip.At({0.5f, 0.5f}, {float(p % 3 - 1) * size * 0.27f, float(1 - p / 3) * size * 0.27f},
                   {size * 0.18f, size * 0.18f});
            pip.Box({.top = kInk, .bottom = kInk, .radius = size * 0.09f})->raycastTarget = false;
        }
    } else {
        TextLabel(die, "Word", face == 6 ? "WILD" : "", size * 0.3f, kInk, tivra::TextAlign::Center,
                  tivra::FontWeight::Black);
    }
    if (held) {
        TextLabel(die.Child("HeldBox").At({0.5f, 0}, {0, -18}, {size, 16}), "Held", "HELD", 14, Color::Hex(0xfb923c),
                  tivra::TextAlign::Center, tivra::FontWeight::Black);
    }
}

void MiniCell(Ui parent, Vec2 at, const char* caption, const char* value, bool doubled) {
    Ui cell = parent.Child("Cell");
    cell.At({0.5f, 0.5f}, at, {200, 46});
    tivra::BoxLook look = Panel(Color::Hex(0x6d28d9), Color::Hex(0x4c1d95), 12);
    if (doubled) {
        look.border = kGold;
        look.borderWidth = 3;
    }
    cell.Box(look)->raycastTarget = false;
    TextLabel(cell.Child("C").At({0, 0.5f}, {14, 0}, {110, 46}), "Caption", caption, 16, kCream,
              tivra::TextAlign::Left);
    TextLabel(cell.Child("V").At({1, 0.5f}, {-14, 0}, {80, 46}), "Value", value, 18, kGold, tivra::TextAlign::Right,
              tivra::FontWeight::Black);
}

}  // namespace

void SlotsScreens::BuildRulesPictures(Ui page, std::vector<Ref<tivra::SceneObject>>& pictures) {
    auto area = [&](const char* name) {
        Ui a = page.Child(name);
        a.At({0.5f, 1}, {0, -92}, {440, 170});
        pictures.emplace_back(a.Object());
        return a;
    };
    // Five reels, two of them held for a three of a kind.
    Ui spin = area("SpinPicture");
    const int faces[] = {4, 1, 4, 6, 2};
    for (int i = 0; i < 5; ++i) {
        MiniDie(spin, {(float(i) - 2) * 70, 14}, faces[i], i == 0 || i == 2);
    }
    // Two boxes of the card: one locked, one doubled by the roulette.
    Ui card = area("CardPicture");
    MiniCell(card, {0, 40}, "SIXES", "300", false);
    MiniCell(card, {0, -20}, "SUM", "200 x2", true);
    // The upper bar filled, paying its bonus.
    Ui bonus = area("BonusPicture");
    Ui barBack = bonus.Child("Bar");
    barBack.At({0.5f, 0.5f}, {0, 30}, {380, 30});
    barBack.Box({.top = Color::Hex(0x7dd3fc), .bottom = Color::Hex(0x2563eb), .radius = 15})->raycastTarget = false;
    TextLabel(barBack, "Text", "UPPER 630 / 630", 16, kCream, tivra::TextAlign::Center);
    Tivra3PrimeCommon::BigNumber(bonus.Child("Plus").At({0.5f, 0.5f}, {0, -30}, {300, 60}), "Plus", "+500", 46,
                                 Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    // The power-up faces, each with the picture the reels and the tray show for it.
    Ui powers = area("PowerupPicture");
    const PowerupManager powerups;
    const PowerupType kinds[] = {PowerupType::Extra, PowerupType::Tip, PowerupType::Wild, PowerupType::Eraser};
    for (int i = 0; i < 4; ++i) {
        Ui face = powers.Child("Face");
        face.At({0.5f, 0.5f}, {(float(i) - 1.5f) * 96, 10}, {84, 96});
        face.Box({.top = Color::Hex(0xc4b5fd), .bottom = Color::Hex(0x7c3aed), .radius = 14, .shadow = true})
            ->raycastTarget = false;
        Ui icon = face.Child("Icon");
        icon.At({0.5f, 0.5f}, {0, 12}, {52, 52});
        icon.Picture(Tivra3PrimeCommon::ArtLibrary::Ui(PowerupIconArt(kinds[i])), "IconPicture")->raycastTarget = false;
        TextLabel(face.Child("WordBox").At({0.5f, 0}, {0, 16}, {84, 24}), "Word", powerups.PowerupWord(kinds[i]), 15,
                  kCream, tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    }
    for (auto& picture : pictures) {
        picture->SetActive(false);
    }
}

void SlotsScreens::BuildRules(Ui canvas, SlotsScreens* screens) {
    // The modal's screen holds the backdrop; the builder hands back its panel.
    Ui rp = canvas.Modal("Rules");
    Ui rules(rp.Object()->Parent());
    screens->rules = Ref(rules.Object());
    HowToPlayUI* pages = rules.Object()->AddComponent<HowToPlayUI>();
    screens->m_howToPlayUI = Ref(pages);
    pages->root = screens->root;
    pages->screens = Ref(screens);
    pages->m_root = Ref(rules.Object());
    // A soft violet light behind the card, drawn for a tall screen and kept at that shape over the whole of any
    // screen.
    Ui light = rules.Child("Light");
    light.Fill();
    light.Object()->SetAsFirstSibling();
    auto lightFitter = light.Add<CustomAspectRatioFitter>();
    lightFitter->aspectRatio(540.0f / 1170.0f);
    lightFitter->aspectMode(CustomAspectRatioFitter::AspectMode::EnvelopeParent);
    pages->m_bgAspectRatioFitter = lightFitter;
    auto* gradient = light.Object()->AddComponent<Tivra3PrimeAppKit::UIGradient>();
    gradient->raycastTarget = false;
    gradient->m_xStepCount = 7;
    gradient->m_yStepCount = 9;
    for (int i = 0; i < gradient->m_yStepCount; ++i) {
        for (int j = 0; j < gradient->m_xStepCount; ++j) {
            const float x = float(j) / float(gradient->m_xStepCount - 1) - 0.5f;
            const float y = float(i) / float(gradient->m_yStepCount - 1) - 0.5f;
            const float glow = std::max(0.0f, 1 - std::sqrt(x * x * 2.6f + y * y * 2.0f));
            const Color lit = Color::Hex(0x9b5cff);
            gradient->m_colors.push_back(Color(lit.r, lit.g, lit.b, 0.34f * glow * glow));
        }
    }
    auto* manager = screens->Owner().AddComponent<HowToPlayPopupManager>();
    manager->_currentHowToPlayPopup = Ref(pages);
    manager->_targetAspectRatioTransform = Ref(&canvas.Rect());
    for (HowToPlayUI::GameRules set :
         {HowToPlayUI::GameRules::Default, HowToPlayUI::GameRules::Turbo, HowToPlayUI::GameRules::Daily}) {
        manager->_popupPrefabs.push_back(HowToPlayUI::Pages(set));
    }
    screens->howToPlayManager = Ref(manager);
    rp.At({0.5f, 0.5f}, {0, 0}, {480, 660});
    rp.Object()->GetComponent<tivra::RoundedBox>()->look = Panel(Color::Hex(0x2a1450), Color::Hex(0x160a2e), 28);
    // A low window (landscape) shows the whole card, smaller, as the pause panel does.
    rp.Add<Tivra3PrimeCommon::FitHeight>()->margin = 12;
    // The page itself (title, picture and text) slides across as it turns and follows a finger dragging it.
    // The card's edges clip it.
    Ui pageWindow = rp.Child("PageWindow");
    pageWindow.Fill();
    pageWindow.Object()->AddComponent<tivra::Mask>();
    Ui pageContent = pageWindow.Child("Page");
    pageContent.Fill();
    pages->content = Ref(&pageContent.Rect());
    pages->contentGroup = Ref(pageContent.Object()->AddComponent<tivra::CanvasGroup>());
    pages->header = TextLabel(pageContent.Child("TitleBox").At({0.5f, 1}, {0, -26}, {340, 56}), "Title", "", 34, kGold,
                              tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    BuildRulesPictures(pageContent, pages->pictures);
    pages->body = TextLabel(pageContent.Child("TextBox").At({0.5f, 1}, {0, -262}, {420, 116}), "Text", "", 21, kCream,
                            tivra::TextAlign::Center, tivra::FontWeight::Regular);
    pages->body2 = TextLabel(pageContent.Child("MoreTextBox").At({0.5f, 1}, {0, -382}, {420, 90}), "MoreText", "", 19,
                             Color::Hex(0xd8c8f0), tivra::TextAlign::Center, tivra::FontWeight::Regular);
    // A dot a page, made as the pages are, the current one lit gold, over the page's number.
    Ui dots = rp.Child("PageIndicators");
    dots.At({0.5f, 0}, {0, 160}, {240, 20});
    pages->m_pageIndicatorParent = Ref(dots.Object());
    pages->m_pageIndicatorPrefab = [](tivra::SceneObject* parent) {
        Ui dot = Ui(parent).Child("PageIndicator");
        dot.At({0.5f, 0.5f}, {0, 0}, {16, 16});
        dot.Box({.top = Color::Hex(0x4a2a86),
                 .bottom = Color::Hex(0x2e1a55),
                 .radius = 8,
                 .borderWidth = 1.5f,
                 .border = Color::Hex(0x8b7bb8)})
            ->raycastTarget = false;
        Ui mark = dot.Child("Current");
        mark.Fill(3);
        mark.Box({.top = Color::Hex(0xfff1a6), .bottom = kGoldDeep, .radius = 5})->raycastTarget = false;
        return dot.Object();
    };
    pages->pageNumber = TextLabel(rp.Child("PageBox").At({0.5f, 0}, {0, 124}, {200, 30}), "Page", "", 18, kDim,
                                  tivra::TextAlign::Center);
    // In a game, when play goes on: the pause's time, or once spent the game's.
    pages->m_timerText = TextLabel(rp.Child("TimerBox").At({0.5f, 0}, {0, 48}, {300, 28}), "Timer", "", 18,
                                   Color::Hex(0x8cf5a8), tivra::TextAlign::Center);
    // A swipe across the page turns it; while the finger drags, the page follows it.
    const Ref<HowToPlayUI> at(pages);
    auto* swipe = rp.Object()->AddComponent<HowToPlaySwipe>();
    pages->m_swipeInputController = Ref(swipe);
    swipe->AddActionToEndDrag([at] {
        if (HowToPlayUI* p = at.TryGet()) {
            p->EvaluateSwipe();
        }
    });
    swipe->onDrag = [at](float dx) {
        if (HowToPlayUI* p = at.TryGet()) {
            p->DragPage(dx);
        }
    };
    auto prev = FaceButton(rp, "Previous", {0, 0}, {30, 112}, {80, 64},
                           Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "<", 30, kCream);
    prev->onClick.Add(screens, [at] {
        if (HowToPlayUI* p = at.TryGet()) {
            p->ShiftPage(-1);
        }
    });
    pages->m_leftButton = prev;
    auto next = FaceButton(rp, "Next", {1, 0}, {-30, 112}, {80, 64}, Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)),
                           ">", 30, kCream);
    next->onClick.Add(screens, [at] {
        if (HowToPlayUI* p = at.TryGet()) {
            p->ShiftPage(1);
        }
    });
    pages->m_rightButton = next;
    // PLAY, on the menu's last page: the pages close first (the menu's buttons come back) and the game starts.
    auto rulesPlay = FaceButton(rp, "Play", {0.5f, 0}, {0, 34}, {260, 72},
                                {.top = Color::Hex(0xfde68a),
                                 .bottom = kGoldDeep,
                                 .radius = 20,
                                 .shadow = true,
                                 .lip = 6,
                                 .lipColor = Color::Hex(0x9a5b00)},
                                "PLAY", 28, kInk);
    pages->m_playGameButton = rulesPlay;
    auto start = [screens] {
        if (auto* r = screens->root.TryGet()) {
            if (auto* m = dynamic_cast<MainMenuController*>(r->m_appStateMachine->GetState("MainMenu"))) {
                m->StartGame();
            }
        }
    };
    rulesPlay->onClick.Add(screens, [screens, start] {
        screens->HideRules();
        start();
    });
    rulesPlay->Owner().SetActive(false);
    // The close button, always there: in the menu it brings the menu back (or starts the game, when the menu
    // started by itself), in a game it goes back to the pause.
    auto close = FaceButton(rp, "Close", {1, 1}, {-16, -16}, {56, 56},
                            Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "X", 26, kCream);
    pages->m_closeButton = close;
    close->onClick.Add(screens, [screens, start] {
        screens->HideRules();
        if (screens->closeStartsGame) {
            start();
        }
    });
    rules.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeSlotsDice
