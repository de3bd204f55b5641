#include "games/homerun/presentation/screens.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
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
#include "games/common/ui/loading_icon.h"
#include "games/homerun/presentation/main_menu.h"
#include "games/homerun/presentation/main_menu_hero.h"
#include "games/homerun/presentation/settings_audio.h"

namespace Tivra3PrimeBaseball {

using tivra::Color;
using tivra::Ui;

namespace {

// The clock the settings screen shows while paused: the pause budget and the game time left.
class DerbySettingsClock : public Tivra3PrimeCommon::SettingsClock {
public:
    tivra::Ref<SystemManager> root;
    tivra::Ref<IngamePausedState> paused;
    bool IsPaused() const override {
        const SystemManager* r = root.TryGet();
        return r && r->playLoop && r->playLoop->GameTimer() && r->playLoop->GameTimer()->IsPaused();
    }
    float GameTimeLeft() const override {
        const SystemManager* r = root.TryGet();
        return r && r->playLoop ? r->playLoop->TimeRemaining() : 0;
    }
    float PauseTimeLeft() const override {
        const IngamePausedState* p = paused.TryGet();
        return p ? p->BudgetLeft() : 0;
    }
    int PausesLeft() const override { return 1; }
    void Pause() override {}
    void Resume() override {}
};

}  // namespace

void DerbyScreens::PlaySound(const char* name) {
    SystemManager* r = root.TryGet();
    if (Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr; audio && name) {
        audio->PlaySound(name);
    }
}

void DerbyScreens::Build(Ui canvas) {
    BuildMenu(canvas);
    BuildSettings(canvas);
    auto self = tivra::Ref<DerbyScreens>(this);
    auto playSound = [self](const char* name) {
        if (DerbyScreens* s = self.TryGet()) {
            s->PlaySound(name);
        }
    };
    // The rules pop-ups, one a mode, made when first wanted.
    Ui rules = canvas.Child("HowToPlay");
    rules.Fill();
    auto* manager = rules.Object()->AddComponent<HowToPlayPopupManager>();
    manager->canvas = tivra::Ref(rules.Object());
    manager->templates = HowToPlayPopupManager::DerbyPages();
    manager->playSound = playSound;
    manager->translate = [self](const std::string& key) {
        DerbyScreens* s = self.TryGet();
        SystemManager* r = s ? s->root.TryGet() : nullptr;
        return r ? r->Translate(key) : key;
    };
    howToPlay = tivra::Ref(manager);
    Tivra3PrimeCommon::EndScreenOptions end;
    end.rows = {"BILLBOARDS", "RUNNERS HOME", "GRAND SLAMS",   "HR + STREAKS",
                "GS STREAKS", "PENALTY",      "POWERUP BONUS", "PERFECT GAME"};
    end.size = {470, 760};
    // A best the game beats reads the game's score, under its star, with the new best's sound; a new lifetime best
    // also sets off the fireworks and a buzz of success.
    end.newBestShown = true;
    end.newDailySound = end.newLifetimeSound = "NewHighScore";
    endScreen = tivra::Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, end));
    endScreen->playSound = playSound;
    endScreen->onBestBeaten = [self](bool, bool lifetime) {
        SystemManager* r = self ? self->root.TryGet() : nullptr;
        if (lifetime && r && r->view) {
            r->view->Effect(EffectEnum::GrandSlam, std::nullopt);
            r->view->Vibrate(VibrationType::Success);
        }
    };
    endScreen->onSubmit = [self] {
        if (DerbyScreens* s = self.TryGet(); s && s->scores) {
            s->scores->ExitButtonPressed();
        }
    };
    BuildLoading(canvas);
}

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

void DerbyScreens::BuildLoading(Ui canvas) {
    Ui layer = canvas.Child("Loading");
    layer.Rect().Stretch();
    Ui ring = layer.Child("Spinner").At({0.5f, 0.5f}, {0, 0}, {96, 96});
    // The picture on the spinner's own object, which it turns and fades.
    auto* picture = ring.Object()->AddComponent<tivra::Image>();
    picture->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("spinner");
    picture->raycastTarget = false;
    m_loadingSpinner = tivra::Ref(ring.Object()->AddComponent<Tivra3PrimeAppKit::LoadingSpinner>());
    // The line stands as the family's loading line does.
    Tivra3PrimeCommon::TextLabel(layer.Child("Message").At({0.5f, 0.5f}, {0, -80}, {440, 40}), "Text",
                                 Tivra3PrimeCommon::LoadingIcon::kStartingText, 20, Color::White(),
                                 tivra::TextAlign::Center)
        ->effects.shadow = true;
    layer.Object()->SetActive(false);
    loadingLayer = tivra::Ref(layer.Object());
}

void DerbyScreens::ShowLoading(bool shown) {
    if (tivra::SceneObject* layer = loadingLayer.TryGet()) {
        layer->SetActive(shown);
    }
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

void DerbyScreens::BuildSettings(Ui canvas) {
    Tivra3PrimeCommon::SettingsScreenOptions options;
    options.oneClock = true;
    // "Game paused. Resumes in 1:10" is a sentence: at the family's title size it runs to the panel's edges.
    options.titleSize = 27;
    // The derby's pause says how long its budget lasts, not how many pauses are left.
    options.pauseCountShownBelow = 0;
    options.effectsSwitch = false;
    options.endGame = "End Game";
    options.resume = "Keep Playing";
    options.resumeInMenu = "Continue";
    options.hapticsKey = "haptics";
    // The pause says how vibration stands, under the vibration line.
    options.noteLine = true;
    options.openSound = options.closeSound = options.buttonSound = options.endGameSound = "UI_Forward";
    options.sliderSound = "UI_Tick";
    options.sliderSoundCooldown = 0.5f;
    // The tick's cool-down counts real time (a pause stops the game's clock); the bar at nothing mutes without it.
    options.sliderSoundRealTime = true;
    options.sliderSilentAtZero = true;
    // Vibration switched on answers with the derby's selection kind, which is the SDK's none: it does not buzz.
    options.hapticsVibration = Tivra3PrimeAPI::Tivra3VibrationType(int(VibrationType::Selection));
    options.toggleOnSound = options.toggleOffSound = "UI_Tick";
    auto clock = std::make_shared<DerbySettingsClock>();
    clock->root = root;
    clock->paused = paused;
    options.clock = [clock]() -> Tivra3PrimeCommon::SettingsClock* {
        return clock->root && clock->root->playLoop ? clock.get() : nullptr;
    };
    settings = tivra::Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, options));
    // The sound and vibration lines drive the derby's own mixers and switch, saved under its own keys.
    auto audioLines = std::make_shared<DerbySettingsAudio>();
    audioLines->root = tivra::Ref<Tivra3PrimeAppKit::ManagedAppRoot>(root.TryGet());
    settings->volumes = DerbySettingsAudio::Volumes(audioLines);
    settings->haptics = DerbySettingsAudio::Haptics(audioLines);
    auto self = tivra::Ref<DerbyScreens>(this);
    settings->playSound = [self](const char* name) {
        if (DerbyScreens* s = self.TryGet()) {
            s->PlaySound(name);
        }
    };
    settings->gameRunning = [self] {
        DerbyScreens* s = self.TryGet();
        return s && s->paused && s->paused->GetStateMachine() &&
               s->paused->GetStateMachine()->CurrentState() == s->paused.TryGet();
    };
    settings->pauseLimit = [] { return 1; };
    settings->onClosed = [self] {
        DerbyScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        if (!s->closingForPause && s->paused) {
            s->paused->ResumePressed();
        }
        if (MainMenuController* m = s->mainMenu.TryGet();
            m && m->GetStateMachine() && m->GetStateMachine()->CurrentState() == m) {
            m->EnableMainMenuUI(true);
        }
    };
    settings->onEndGame = [self] {
        DerbyScreens* s = self.TryGet();
        if (s && s->paused) {
            s->closingForPause = true;
            s->settings->CloseQuietly();
            s->closingForPause = false;
            s->paused->ExitButtonPressed();
        }
    };
}

HowToPlayUI* DerbyScreens::HowToPlayFor(int gameMode) {
    HowToPlayPopupManager* manager = howToPlay.TryGet();
    if (!manager) {
        return nullptr;
    }
    manager->Initialize(gameMode);
    if (!manager->CurrentHowToPlayPopup()) {
        // A "GM" the game lacks plays the default game: its rules are the default game's too.
        manager->Initialize(int(GameModeType::Default));
    }
    return manager->CurrentHowToPlayPopup();
}

void DerbyScreens::OpenPause(const std::string& header, const std::string& body, const std::string& vibration) {
    settings->options.note = vibration;
    settings->options.pausedTitle = header;
    settings->options.pausedBody = body;
    settings->options.notPausedTitle = header;
    settings->options.notPausedBody = body;
    settings->Open();
    settings->Refresh();
}

void DerbyScreens::SetPauseTexts(const std::string& header, const std::string& body) {
    settings->options.pausedTitle = settings->options.notPausedTitle = header;
    if (!body.empty()) {
        settings->options.pausedBody = settings->options.notPausedBody = body;
    }
    settings->Refresh();
}

void DerbyScreens::ClosePause() {
    if (settings->IsOpen()) {
        closingForPause = true;
        settings->CloseQuietly();
        closingForPause = false;
    }
}

void DerbyScreens::HidePauseExitButton() {
    if (tivra::Button* end = settings ? settings->endGameButton.TryGet() : nullptr) {
        end->Owner().SetActive(false);
    }
}

void DerbyScreens::HideResultsExitButton() {
    if (endScreen) {
        endScreen->EnableButtons(false);
    }
}

void DerbyScreens::ShowResults(PlayLoop& loop, int, int, const std::string& description) {
    const ScoreReport& r = loop.Score();
    endScreen->SetTitle(description);
    const int values[] = {r.BillboardPoints(),     r.RunnersHomePoints(),     r.GrandSlamPoints(),
                          r.HomeRunStreakPoints(), r.GrandSlamStreakPoints(), r.BillboardPenalty(),
                          r.PowerUpExtraPoints(),  r.PerfectGamePoints()};
    for (size_t i = 0; i < 8; ++i) {
        endScreen->SetRow(i, values[i], "", i != 5 || loop.Mode() != GameModeType::Turbo);
    }
    endScreen->SetFinal(r.GetScore());
    endScreen->Show(true);
}

void DerbyScreens::PauseAllAudio(bool pausedNow, bool exceptPigeons) {
    SystemManager* r = root.TryGet();
    Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr;
    if (!audio) {
        return;
    }
    if (pausedNow && !exceptPigeons) {
        audio->PauseAll();
    } else if (pausedNow) {
        audio->PauseSound("PigeonFlap", true);
    } else {
        audio->UnPauseAll();
    }
}

void DerbyScreens::StopAllAudio() {
    SystemManager* r = root.TryGet();
    if (Tivra3PrimeAppKit::AudioManager* audio = r ? r->m_audioManager.TryGet() : nullptr) {
        audio->StopAll();
    }
}

}  // namespace Tivra3PrimeBaseball
