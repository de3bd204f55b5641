// The menu: its light, the breathing logo, the hero's place and the play, rules and settings buttons.

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/drift_transform.h"
#include "games/common/appkit/gleam.h"
#include "games/common/appkit/ui_gradient.h"
#include "games/common/appkit/utils.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/aspect_fitter.h"
#include "games/slotsdice/ui/developer_panel.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;
using Tivra3PrimeAppKit::DriftTransform;
using Tivra3PrimeAppKit::UIGradient;

void SlotsScreens::BuildMenu(Ui canvas, SlotsScreens* screens) {
    Ui menu = canvas.Child("Menu");
    menu.Fill();
    screens->menu = Ref(menu.Object());
    // The menu's screen holds its one layout and the group that shows it.
    auto* ui = menu.Object()->AddComponent<YatzyMainMenuUIContainer>();
    ui->m_settingsMenuUI = &screens->m_settingsMenuUI;
    screens->m_mainMenuUI = Ref(menu.Object()->AddComponent<YatzyMainMenuUI>());
    screens->m_mainMenuUI->m_containers = {Ref(ui)};
    {
        // A violet light behind the logo and the hero, fading to a dark rim.
        Ui light = menu.Child("Light");
        light.Fill();
        // It keeps its drawn shape on any screen, covering the whole of it.
        auto fitter = light.Add<CustomAspectRatioFitter>();
        fitter->aspectRatio(540.0f / 1170.0f);
        fitter->aspectMode(CustomAspectRatioFitter::AspectMode::EnvelopeParent);
        light.Add<FitToMainCanvas>();
        screens->menuLightFitter = fitter;
        auto* gradient = light.Object()->AddComponent<UIGradient>();
        gradient->raycastTarget = false;
        gradient->m_xStepCount = 7;
        gradient->m_yStepCount = 9;
        for (int i = 0; i < gradient->m_yStepCount; ++i) {
            for (int j = 0; j < gradient->m_xStepCount; ++j) {
                const float x = float(j) / float(gradient->m_xStepCount - 1) - 0.5f;
                const float y = float(i) / float(gradient->m_yStepCount - 1) - 0.32f;
                const float glow = std::max(0.0f, 1 - std::sqrt(x * x * 2.4f + y * y * 2.2f));
                const float rim = std::min(1.0f, std::max(std::abs(x) * 2, std::abs(y + 0.32f - 0.5f) * 2));
                const float dark = 0.4f * rim * rim * rim;
                const Color lit = Color::Hex(0xb46cff);
                const float a = 0.42f * glow * glow;
                // Light over the top of the darkness; the two add up to at most one.
                const float alpha = a + dark * (1 - a);
                gradient->m_colors.push_back(
                    alpha > 0 ? Color(lit.r * a / alpha, lit.g * a / alpha, lit.b * a / alpha, alpha) : Color::Clear());
            }
        }
    }
    Ui column = menu.Child("Column");
    column.At({0.5f, 0.5f}, {0, 0}, {540, 960});
    column.Add<Tivra3PrimeCommon::FitHeight>();
    auto logo =
        Tivra3PrimeCommon::BigNumber(column.Child("LogoBox").At({0.5f, 1}, {0, -270}, {500, 120}), "Logo",
                                     "SLOTS & DICE", 64, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    ui->m_logoUI = Ref(logo->Owner().Parent());
    // The title breathes: a little larger and turned a touch, and back, resting a moment at either end.
    auto drift = logo->Owner().AddComponent<DriftTransform>();
    drift->m_driftType = DriftTransform::DriftType::ScaleAndRotation;
    drift->m_scaleMultiplier = {1.05f, 1.05f, 1};
    drift->m_rotationOffset = {0, 0, 2};
    drift->m_driftTime = 1.6f;
    drift->m_holdTime = 0.25f;
    TextLabel(column.Child("SubBox").At({0.5f, 1}, {0, -364}, {500, 40}), "Subtitle", "SPIN  ·  HOLD  ·  SCORE", 22,
              kDim, tivra::TextAlign::Center);
    // The hero artwork stands here, picked when the menu opens.
    Ui hero = column.Child("HeroRoot");
    hero.At({0.5f, 1}, {0, -56}, {540, 200});
    ui->m_heroRoot = Ref(hero.Object());
    // A highlight sweeps the button now and then, in step with every other gleam on screen.
    auto gleam = [](Ui over, Vec2 size, float travel) {
        Ui g = over.Child("Gleam");
        g.At({0.5f, 0.5f}, {0, 0}, size);
        // The ends and the shine stand at the middle; their own positions, which the gleam moves, set them apart
        // (an offset in the layout would leave all three at one transform position, and the shine still).
        Ui start = g.Child("From");
        start.At({0.5f, 0.5f}, {0, 0}, {1, 1});
        start.Object()->SetLocalPosition({-travel, 0, 0});
        Ui end = g.Child("To");
        end.At({0.5f, 0.5f}, {0, 0}, {1, 1});
        end.Object()->SetLocalPosition({travel, 0, 0});
        // A slanted streak of light, clear at both ends of its sweep, so that it reads as a gleam and never as a
        // pale box standing on the button.
        Ui shine = g.Child("Shine");
        shine.At({0.5f, 0.5f}, {0, 0}, {30, size.y});
        shine.Object()->SetLocalPosition({-travel, 0, 0});
        shine.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, -20}));
        auto box = shine.Box({.top = Color(1, 1, 1, 0.6f), .bottom = Color(1, 1, 1, 0.2f), .radius = 12});
        box->raycastTarget = false;
        tivra::Instantiate([&] {
            auto* fx = g.Object()->AddComponent<Tivra3PrimeAppKit::GleamFX>();
            fx->m_GlowFX = Ref<tivra::Graphic>(box.TryGet());
            fx->m_GlowFXStartPos = Ref(start.Object());
            fx->m_GlowFXEndPos = Ref(end.Object());
            fx->m_glowFXColour = Color(1, 1, 1, 0.6f);
            fx->m_FXAlphaCurve = tivra::AnimationCurve({{0, 0}, {0.5f, 0.9f}, {1, 0}});
            fx->m_glowFXMoveTime = 0.7f;
            fx->m_repeatFrequency = 2.6f;
            return fx;
        });
    };
    Ui play = column.Child("PlayBox");
    play.At({0.5f, 0}, {0, 330}, {300, 92});
    auto playButton = play.PrimaryButton("PLAY");
    playButton->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
    gleam(Ui(&playButton->Owner()), {260, 70}, 120);
    playButton->onClick.Add(screens, [screens] {
        if (auto* r = screens->root.TryGet()) {
            if (auto* m = dynamic_cast<MainMenuController*>(r->m_appStateMachine->GetState("MainMenu"))) {
                m->OnStartPre();
            }
        }
    });
    auto howButton = FaceButton(column, "How to play", {0.5f, 0}, {-110, 220}, {200, 64},
                                Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "How to play", 22, kCream);
    howButton->onClick.Add(screens, [screens] {
        if (auto* r = screens->root.TryGet()) {
            if (auto* m = dynamic_cast<MainMenuController*>(r->m_appStateMachine->GetState("MainMenu"))) {
                m->HowToPlayPressed();
            }
        }
    });
    auto settingsButton = FaceButton(column, "Settings", {0.5f, 0}, {110, 220}, {200, 64},
                                     Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "Settings", 22, kCream);
    settingsButton->onClick.Add(screens, [screens] {
        if (auto* r = screens->root.TryGet()) {
            if (auto* m = dynamic_cast<MainMenuController*>(r->m_appStateMachine->GetState("MainMenu"))) {
                m->SettingsPressed();
            }
        }
    });
    screens->menuButtons = {Ref(play.Object()), Ref(&howButton->Owner()), Ref(&settingsButton->Owner())};
    ui->_startBtn = playButton;
    ui->m_howToPlayButtonBtn = howButton;
    ui->m_settingsBtn = settingsButton;
    // A build with the developer tools says so on its menu.
    if (DeveloperToolsEnabled()) {
        Ui tag = menu.Child("DebugIndicator");
        tag.At({0, 1}, {12, -12}, {150, 36});
        tag.Box({.top = Color::Hex(0x0f766e), .bottom = Color::Hex(0x115e59), .radius = 10})->raycastTarget = false;
        TextLabel(tag, "Text", "DEV TOOLS", 16, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black);
    }
    menu.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeSlotsDice
