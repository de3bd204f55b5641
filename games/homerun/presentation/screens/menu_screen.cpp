// The main menu: the hero with the title, PLAY with its glow and gleam, How to play and Settings.
#include "games/homerun/presentation/screens.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/drift_transform.h"
#include "games/common/appkit/gleam.h"
#include "games/common/appkit/image_scaler_effect.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/homerun/presentation/main_menu.h"
#include "games/homerun/presentation/main_menu_hero.h"

namespace Tivra3PrimeBaseball {

using tivra::Color;
using tivra::Ui;

void DerbyScreens::BuildPlayGleam(Ui play) {
    // A highlight sweeps across PLAY every few seconds, in step with every other gleam on screen.
    constexpr float kTravel = 150;
    Ui g = play.Child("Gleam");
    g.At({0.5f, 0.5f}, {0, 0}, {330, 74});
    // The ends and the shine stand at the middle; their own positions, which the gleam moves, set them apart.
    Ui start = g.Child("From");
    start.At({0.5f, 0.5f}, {0, 0}, {1, 1});
    start.Object()->SetLocalPosition({-kTravel, 0, 0});
    Ui end = g.Child("To");
    end.At({0.5f, 0.5f}, {0, 0}, {1, 1});
    end.Object()->SetLocalPosition({kTravel, 0, 0});
    Ui shine = g.Child("Shine");
    shine.At({0.5f, 0.5f}, {0, 0}, {46, 74});
    shine.Object()->SetLocalPosition({-kTravel, 0, 0});
    auto box = shine.Box({.top = Color(1, 1, 1, 0.5f), .bottom = Color(1, 1, 1, 0.12f), .radius = 14});
    box->raycastTarget = false;
    tivra::Instantiate([&] {
        auto* fx = g.Object()->AddComponent<Tivra3PrimeAppKit::GleamFX>();
        fx->m_GlowFX = tivra::Ref<tivra::Graphic>(box.TryGet());
        fx->m_GlowFXStartPos = tivra::Ref(start.Object());
        fx->m_GlowFXEndPos = tivra::Ref(end.Object());
        fx->m_glowFXColour = Color(1, 1, 1, 0.6f);
        fx->m_FXAlphaCurve = tivra::AnimationCurve::Linear(0, 0.9f, 1, 0.9f);
        fx->m_glowFXMoveTime = 0.7f;
        fx->m_repeatFrequency = 3;
        playGleam = tivra::Ref(fx);
        return fx;
    });
}

void DerbyScreens::BuildMenu(Ui canvas) {
    Ui panel = canvas.Child("MainMenu");
    panel.Fill();
    menu = tivra::Ref(panel.Object());
    // The hero: the artwork with the title over it, which flies off when PLAY is pressed. It stands in the room
    // above the buttons, smaller where that room is short (a 3:4 screen).
    Ui heroArea = panel.Child("HeroArea");
    heroArea.Rect().Stretch(0, 175, 0, 6);
    heroArea.Rect().anchorMin = {0, 0.3f};
    Ui heroFrame = heroArea.Child("HeroFrame");
    heroFrame.At({0.5f, 0.5f}, {0, 0}, {520, 440});
    heroFrame.Object()->AddComponent<Tivra3PrimeCommon::FitHeight>();
    Ui heroUi = heroFrame.Child("HeroRoot");
    heroRoot = tivra::Ref(heroUi.Object());
    Ui art = heroUi.Child("Art");
    auto* artImage = art.Object()->AddComponent<tivra::Image>();
    artImage->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("menu_hero");
    artImage->raycastTarget = false;
    hero = tivra::Ref(heroUi.Object()->AddComponent<MainMenuHero>());
    if (SystemManager* r = root.TryGet()) {
        hero->audio = r->m_audioManager;
    }
    Ui title = heroUi.Child("Title");
    title.At({0.5f, 0.5f}, {0, 0}, {520, 260});
    logo = tivra::Ref(title.Object());
    // The title breathes: out to 4% larger over 1.6 s, a rest, and back.
    auto* drift = title.Object()->AddComponent<Tivra3PrimeAppKit::DriftTransform>();
    drift->m_driftType = Tivra3PrimeAppKit::DriftTransform::DriftType::Scale;
    drift->m_scaleMultiplier = {1.04f, 1.04f, 1};
    drift->m_driftTime = 1.6f;
    drift->m_holdTime = 0.25f;
    auto top = Tivra3PrimeCommon::BigNumber(title, "Line1", "HOME RUN", 84, Color::Hex(0xfff1a6), Color::Hex(0xffa726),
                                            tivra::TextAlign::Center);
    top->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 110, 0, 0);
    auto bottom = Tivra3PrimeCommon::BigNumber(title, "Line2", "DERBY", 110, Color::Hex(0xffffff), Color::Hex(0xc9dcf0),
                                               tivra::TextAlign::Center);
    bottom->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 120);
    Ui controls = panel.Child("Controls");
    menuButtons = tivra::Ref(controls.Object());
    // A warm glow that grows in behind PLAY and breathes while the menu shows.
    Ui glow = controls.Child("PlayGlow");
    glow.At({0.5f, 0.3f}, {0, 120}, {440, 160});
    auto* glowImage = glow.Object()->AddComponent<tivra::Image>();
    glowImage->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("menu_glow");
    glowImage->raycastTarget = false;
    glow.Object()->AddComponent<Tivra3PrimeAppKit::ImageScalerEffect>()->m_ScaleCurve =
        tivra::AnimationCurve::EaseInOut(0, 0.92f, 1, 1.1f);
    Ui buttons = controls.Child("Buttons");
    buttons.At({0.5f, 0.3f}, {0, 0}, {360, 330});
    buttons.Column({.gap = 20});
    startButton = buttons.PrimaryButton("PLAY");
    howToPlayButton = buttons.SecondaryButton("How to play");
    settingsButton = buttons.SecondaryButton("Settings");
    for (auto* b : {&startButton, &howToPlayButton, &settingsButton}) {
        (*b)->Owner().GetComponent<tivra::RectTransform>()->SetSize({360, 90});
    }
    BuildPlayGleam(Ui(&startButton->Owner()));
    startButton->onClick.Add(this, [this] {
        if (MainMenuController* m = mainMenu.TryGet()) {
            m->StartPressed();
        }
    });
    howToPlayButton->onClick.Add(this, [this] {
        if (MainMenuController* m = mainMenu.TryGet()) {
            m->HowToPlayPressed();
        }
    });
    settingsButton->onClick.Add(this, [this] {
        if (MainMenuController* m = mainMenu.TryGet()) {
            m->SettingsPressed();
        }
    });
    panel.Object()->SetActive(false);
}

}  // namespace Tivra3PrimeBaseball
