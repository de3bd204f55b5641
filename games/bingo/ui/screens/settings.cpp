// The rules' two pagers and the settings and pause screen with the languages, the caller's voice and its
// volume.

#include "engine/core/clock.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/ui/start_screen.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/services/stored_settings.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/settings_screen.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildRulesPagers(Ui canvas, BingoScreens* screens) {
    Tivra3PrimeCommon::HowToPlayOptions pagerOptions;
    pagerOptions.slideIn = true;
    // A tap on the dimmed screen around the pages closes them, as the corner button does.
    pagerOptions.closeOnBackdrop = true;
    // Closing clicks as the pages turn.
    pagerOptions.closeSound = ShippedGlobalConfig().SoundGeneralButtonSound.c_str();
    screens->howToPlay = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pagerOptions));
    screens->howToPlay->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The last page's PLAY outside a game starts it, from over the settings too.
    screens->howToPlay->onPlay = [screens] {
        screens->uiDelegates.EmitHowToPlayStartClicked(screens->howToPlay.Get());
    };
    screens->howToPlay->onHidden = [screens] {
        screens->startScreen->RefreshHotToPlayAdvancedState();
        if (!screens->howToPlay->ClosingByPlay()) {
            screens->uiDelegates.EmitHowToPlayClosed();
        }
    };
    screens->howToPlayAdvance = Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, pagerOptions));
    screens->howToPlayAdvance->playSound = [screens](const char* key) { screens->PlaySound(key); };
    screens->howToPlayAdvance->onHidden = [screens] {
        if (!screens->howToPlayAdvance->ClosingByPlay()) {
            screens->uiDelegates.EmitHowToPlayClosed();
        }
    };
    screens->howToPlayAdvance->onPlay = [screens] {
        screens->uiDelegates.EmitHowToPlayStartClicked(screens->howToPlayAdvance.Get());
    };
}

void BingoScreens::BuildSettings(Ui canvas, BingoScreens* screens) {
    Tivra3PrimeCommon::SettingsScreenOptions settingsOptions;
    // A device that cannot vibrate says so where the vibration switch would stand.
    settingsOptions.hapticsWarningWhenUnavailable = true;
    // Resume holds its taps a moment after the screen opens, as the first-time popup does.
    settingsOptions.extraTimeToAbortClose = kTutorialCloseGuard;
    // The languages and the caller's voices click as the screen's other buttons do.
    const GlobalConfig& keys = ShippedGlobalConfig();
    settingsOptions.choiceSound = keys.SoundGeneralButtonSound.c_str();
    // Opening and closing, the effects bar and the switches play the game's own keys.
    settingsOptions.openSound = keys.SoundSettingsMenuOpen.c_str();
    settingsOptions.closeSound = keys.SoundSettingsMenuClose.c_str();
    settingsOptions.sliderSound = keys.SoundSoundFXSlider.c_str();
    settingsOptions.toggleOnSound = keys.SoundSettingsToggleOn.c_str();
    settingsOptions.toggleOffSound = keys.SoundSettingsToggleOff.c_str();
    // Ending the game closes the screen as Resume does, with its closing sound, then aborts.
    settingsOptions.endGameSound = nullptr;
    // The rules keep the game clock and its pause allowance; the screen reads them through the game's own clock.
    settingsOptions.clock = [screens]() -> Tivra3PrimeCommon::SettingsClock* {
        const BingoRules* rules = screens->Rules();
        if (!rules || rules->State() != EState::Playing) {
            return nullptr;
        }
        screens->settingsClock.rules = rules;
        return &screens->settingsClock;
    };
    std::vector<Tivra3PrimeCommon::SettingChoice> choices;
    choices.push_back({.caption = "Menu",
                       .values = {"English", "Español"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return w && w->localization.CurrentCode() == "es" ? 1 : 0;
                           },
                       .choose =
                           [screens](int value) {
                               screens->OnLocaleButtonPressed(value == 1 ? "es" : LocalizationService::kDefaultCode);
                           }});
    choices.push_back(
        {.caption = "Cards",
         .values = {"English", "Español"},
         .current =
             [screens] {
                 BingoWorld* w = screens->World();
                 return w ? int(w->deck.CurrentLocale()) : 0;
             },
         .choose = [screens](int value) { screens->OnGameplayLocaleButtonPressed(LocaleFromStored(value)); }});
    // The caller: a female or a male voice, or none.
    choices.push_back({.caption = "Voice",
                       .values = {"Female", "Male", "Off"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return !BingoWorld::VoiceEnabled() ? 2 : w ? int(w->deck.CurrentVOVariation()) : 0;
                           },
                       .choose =
                           [screens](int value) {
                               screens->OnVoiceStylePressed(value == 2 ? std::nullopt
                                                                       : std::optional(VoiceFromStored(value)));
                           }});
    screens->settingsVoiceChoice = choices.size() - 1;
    // Both rules' pagers open over the settings, before a game and during one.
    std::vector<Tivra3PrimeCommon::SettingButton> rulesButtons{
        {.caption = "How to play", .press = [screens] { screens->OpenHowToPlay(); }, .sound = "SoundHowToPlayButton"},
        {.caption = "More rules",
         .press = [screens] { screens->OpenAdvancedHowToPlay(); },
         .sound = "SoundHowToPlayButton"},
    };
    // The caller's switch and volume, as the sound's and the music's; at 0 the caller is off, and turning it on
    // again gives back a volume.
    std::vector<Tivra3PrimeCommon::SettingSlider> voiceSlider{
        {.caption = "Caller",
         .get = [] { return BingoWorld::VoiceVolume(); },
         .set =
             [screens](float value) {
                 BingoWorld::SetVoiceVolume(value);
                 screens->ShowVoiceChoice(screens->settingsVoiceChoice);
             },
         .on = [] { return BingoWorld::VoiceEnabled() && BingoWorld::VoiceVolume() > 0; },
         .switched =
             [screens](bool on) {
                 BingoWorld::SetVoiceEnabled(on);
                 screens->ShowVoiceChoice(screens->settingsVoiceChoice);
             }},
    };
    screens->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, settingsOptions, choices, {},
                                                                     std::move(rulesButtons), std::move(voiceSlider)));
    screens->hudView->settingsScreen = screens->settings;
    Tivra3PrimeCommon::SettingsScreen* s = screens->settings.Get();
    s->playSound = [screens](const char* key) { screens->PlaySound(key); };
    // The vibration line is offered only where the device can and may vibrate; turned on, the switch gives a sample
    // of it through the game's own haptics, which also hear the stored switch.
    s->haptics.available = [] { return Haptics::GlobalHapticsEnabled(); };
    s->haptics.get = [] {
        return Tivra3PrimeCommon::StoredSettings::GetFlag(Tivra3PrimeCommon::StoredSettings::kHaptics, 1);
    };
    s->haptics.set = [](bool on) {
        Tivra3PrimeCommon::StoredSettings::SetFlag(Tivra3PrimeCommon::StoredSettings::kHaptics, on);
        if (on) {
            Haptics::Vibrate(ShippedGlobalConfig().HapticsONToggle);
        }
    };
    s->gameRunning = [screens] {
        const BingoRules* rules = screens->Rules();
        return rules && rules->State() == EState::Playing;
    };
    s->allowedToOpen = [screens] {
        const BingoRules* rules = screens->Rules();
        return !rules || (rules->State() == EState::Playing && rules->CurrentState() != EGameState::EndGameSequence);
    };
    // Each opening applies the caller's switch again as it stands, which clicks once.
    s->onOpened = [screens] {
        screens->VoiceToggleValueChanged(BingoWorld::VoiceEnabled() && BingoWorld::VoiceVolume() > 0);
    };
    s->onEndGame = [screens] {
        if (auto* st = screens->settings.TryGet()) {
            st->Close();
        }
        if (BingoWorld* w = screens->World()) {
            w->EndEarly();
        }
    };
    s->volumesChanged = [screens] {
        if (BingoWorld* w = screens->World()) {
            w->PlayMusic(w->output.MusicPlaying());
        }
    };
}

void BingoScreens::OnLocaleButtonPressed(const char* code) {
    BingoWorld* w = World();
    if (!w || w->localization.CurrentCode() == code) {
        return;
    }
    w->localization.SetLocale(LocaleIdentifier(code, LocalizationService::GetDefaultLocaleNameByCode(code)));
    w->analytics.RecordMenuLanguageChange(w->MenuLanguageName(), false);
    // Picked with the engine's unseeded generator, never a stream of the game's.
    const int pick = tivra::UnseededRandom::Range(0, int(std::size(_previewLocalizeAudios)));
    w->PlayVoice(_previewLocalizeAudios[pick]);
}

void BingoScreens::OnGameplayLocaleButtonPressed(ELocaleType localeType) {
    if (!World()) {
        return;
    }
    uiDelegates.EmitLocaleButtonPressed(localeType);
    UpdateCardsLocale();
    PlayGameplayVOPreview();
}

void BingoScreens::OnVoiceStylePressed(std::optional<EVOVariationType> voStyle) {
    if (!World()) {
        return;
    }
    if (voStyle) {
        uiDelegates.EmitVoiceStyleButtonPressed(*voStyle);
        BingoWorld::SetVoiceEnabled(true);
        PlayGameplayVOPreview();
    } else {
        BingoWorld::SetVoiceEnabled(false);
    }
    ShowVoiceVolume();
}

void BingoScreens::VoiceToggleValueChanged(bool on) {
    BingoWorld::SetVoiceEnabled(on);
    ShowVoiceVolume();
    ShowVoiceChoice(settingsVoiceChoice);
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet(); s && s->playSound) {
        s->playSound(on ? s->options.toggleOnSound : s->options.toggleOffSound);
    }
}

void BingoScreens::PlayGameplayVOPreview() {
    if (BingoWorld* w = World()) {
        w->PlayVoicePreview();
    }
}

}  // namespace Tivra3PrimeLoteria
