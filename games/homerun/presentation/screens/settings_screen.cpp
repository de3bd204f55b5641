// The settings screen, which is the pause screen during a game, with the pause budget's clock.
#include "games/homerun/presentation/screens.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/homerun/presentation/main_menu.h"
#include "games/homerun/presentation/settings_audio.h"

namespace Tivra3PrimeBaseball {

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
    settings->playSound = SoundPlayer();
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

}  // namespace Tivra3PrimeBaseball
