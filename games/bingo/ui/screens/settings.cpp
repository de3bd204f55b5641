// The rules' two pagers and the settings and pause screen with the languages, the caller's voice and its
// volume.

#include "engine/core/clock.h"
#include "games/bingo/ui/bingo_screens.h"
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
                               BingoWorld* w = screens->World();
                               const char* code = value == 1 ? "es" : LocalizationService::kDefaultCode;
                               if (w && w->localization.CurrentCode() != code) {
                                   w->localization.SetLocale(
                                       LocaleIdentifier(code, LocalizationService::GetDefaultLocaleNameByCode(code)));
                                   w->analytics.RecordMenuLanguageChange(w->MenuLanguageName(), false);
                                   // The caller says a word of the new language, picked with the engine's
                                   // unseeded generator.
                                   static const char* const kPreview[] = {"buena", "good", "excellent"};
                                   w->PlayVoice(kPreview[tivra::UnseededRandom::Range(0, 3)]);
                               }
                           }});
    choices.push_back({.caption = "Cards",
                       .values = {"English", "Español"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return w ? int(w->deck.CurrentLocale()) : 0;
                           },
                       .choose =
                           [screens](int value) {
                               if (BingoWorld* w = screens->World()) {
                                   screens->uiDelegates.EmitLocaleButtonPressed(LocaleFromStored(value));
                                   screens->UpdateCardsLocale();
                                   // The player hears a card called in the language now chosen.
                                   w->PlayVoicePreview();
                               }
                           }});
    // The caller: a female or a male voice, or none. A voice chosen while the caller is off turns it on, and
    // either way the player hears a card called in it.
    choices.push_back({.caption = "Voice",
                       .values = {"Female", "Male", "Off"},
                       .current =
                           [screens] {
                               BingoWorld* w = screens->World();
                               return !BingoWorld::VoiceEnabled() ? 2 : w ? int(w->deck.CurrentVOVariation()) : 0;
                           },
                       .choose =
                           [screens](int value) {
                               BingoWorld* w = screens->World();
                               if (!w) {
                                   return;
                               }
                               if (value == 2) {
                                   BingoWorld::SetVoiceEnabled(false);
                               } else {
                                   screens->uiDelegates.EmitVoiceStyleButtonPressed(VoiceFromStored(value));
                                   BingoWorld::SetVoiceEnabled(true);
                                   w->PlayVoicePreview();
                               }
                               screens->ShowVoiceVolume();
                           }});
    const size_t voiceChoice = choices.size() - 1;
    // Both rules' pagers open over the settings, before a game and during one.
    std::vector<Tivra3PrimeCommon::SettingButton> rulesButtons{
        {.caption = "How to play", .press = [screens] { screens->OpenRules(false); }},
        {.caption = "More rules", .press = [screens] { screens->OpenRules(true); }},
    };
    // The caller's switch and volume, as the sound's and the music's; at 0 the caller is off, and turning it on
    // again gives back a volume.
    std::vector<Tivra3PrimeCommon::SettingSlider> voiceSlider{
        {.caption = "Caller",
         .get = [] { return BingoWorld::VoiceVolume(); },
         .set =
             [screens, voiceChoice](float value) {
                 BingoWorld::SetVoiceVolume(value);
                 screens->ShowVoiceChoice(voiceChoice);
             },
         .on = [] { return BingoWorld::VoiceEnabled() && BingoWorld::VoiceVolume() > 0; },
         .switched =
             [screens, voiceChoice](bool on) {
                 BingoWorld::SetVoiceEnabled(on);
                 screens->ShowVoiceChoice(voiceChoice);
             }},
    };
    screens->settings = Ref(Tivra3PrimeCommon::SettingsScreen::Build(canvas, settingsOptions, choices, {},
                                                                     std::move(rulesButtons), std::move(voiceSlider)));
    Tivra3PrimeCommon::SettingsScreen* s = screens->settings.Get();
    s->playSound = [screens](const char* key) { screens->PlaySound(key); };
    s->gameRunning = [screens] {
        const BingoRules* rules = screens->Rules();
        return rules && rules->State() == EState::Playing;
    };
    s->allowedToOpen = [screens] {
        const BingoRules* rules = screens->Rules();
        return !rules || (rules->State() == EState::Playing && rules->CurrentState() != EGameState::EndGameSequence);
    };
    s->onEndGame = [screens] {
        if (auto* st = screens->settings.TryGet()) {
            st->CloseQuietly();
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

}  // namespace Tivra3PrimeLoteria
