// The one settings panel, built twice: the menu's settings and the pause panel of a running game.

#include <string>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/appkit/utils.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/ui/fit_height.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

// Lays a panel out from the top down and ties its controls to handlers that write to the audio,
// vibration and prefs managers. A change goes from a listener set in WireSettings to a
// SettingsMenuController method, which reaches the managers through the shared root and then saves
// the prefs. m_isIngame decides how the two lower buttons end: the menu's panel hides itself, the
// game's passes the press to the paused state. The header, the body, the two times and the How to
// play button are made only for a game's panel.
void SlotsScreens::BuildSettings(Ui canvas, SlotsScreens* screens, SettingsMenuController& panel, bool inGame) {
    panel.m_isIngame = inGame;
    // The modal's screen holds the backdrop; the builder hands back its panel.
    Ui p = canvas.Modal(inGame ? "Pause" : "Settings");
    Ui screen(p.Object()->Parent());
    // m_root is the whole modal screen and card only the panel on it. Showing or hiding goes
    // through m_root, so that the backdrop comes and goes with the panel.
    panel.m_root = Ref(screen.Object());
    panel.card = Ref(p.Object());
    // The pause panel is 188 taller: its later start (12) and its times (112) push the rows down
    // by 124, and the last 64 make room for the How to play button, 56 high.
    p.At({0.5f, 0.5f}, {0, 0}, {480, inGame ? 768.0f : 580.0f});
    // A panel this tall takes no lit band: on its top half it reads as a box of its own, cut off across the sound
    // row.
    tivra::BoxLook look = Panel(Color::Hex(0x2a1450), Color::Hex(0x160a2e), 28);
    look.gloss = 0;
    p.Object()->GetComponent<tivra::RoundedBox>()->look = look;
    // A low window (landscape) shows the whole panel, smaller.
    p.Add<Tivra3PrimeCommon::FitHeight>()->margin = 12;
    // y is how far below the panel's top the next piece goes, and each block adds its own height
    // to it. With the rows done it stands at 370 in a game (98 + 112 + 80 + 80) and at 246 in the
    // menu (86 + 80 + 80).
    float y = 86;
    if (inGame) {
        // In play the panel's name is a small gold caption over the pause's own header, which says whether the
        // clock has stopped.
        panel.m_SettingsTitle = TextLabel(p.Child("TitleBox").At({0.5f, 1}, {0, -16}, {440, 26}), "Title", "PAUSED", 18,
                                          kGold, tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
        panel.m_Header = TextLabel(p.Child("HeaderBox").At({0.5f, 1}, {0, -40}, {440, 50}), "Header", "Game Paused", 34,
                                   kCream, tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
        y = 98;
    } else {
        panel.m_SettingsTitle =
            TextLabel(p.Child("TitleBox").At({0.5f, 1}, {0, -24}, {440, 56}), "Title", "SETTINGS", 36, kCream,
                      tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    }
    if (inGame) {
        panel.m_Body = TextLabel(p.Child("BodyBox").At({0.5f, 1}, {0, -y}, {440, 44}), "Body", "", 17, kDim,
                                 tivra::TextAlign::Center);
        // Each time on a plate of its own; the one that does not count shows a message in its place.
        auto timer = [&](TimerView& view, const char* name, float x, const char* caption, const char* message) {
            // y is captured by reference and does not move until both times are placed, so they
            // share one height, 158 down. Centres 220 apart and plates 200 wide leave a gap of 20.
            Ui spot = p.Child(name).At({0.5f, 1}, {x, -(y + 60)}, {200, 44});
            Ui plate = spot.Child("Plate");
            plate.Fill();
            view._canvasGroup = Ref(plate.Object()->AddComponent<tivra::CanvasGroup>());
            view._backgroundImage =
                plate.Box({.top = Color::Hex(0x4a2a86), .bottom = Color::Hex(0x2e1a55), .radius = 14});
            TextLabel(plate.Child("CaptionBox").At({0, 0.5f}, {14, 0}, {100, 40}), "Caption", caption, 15, kDim,
                      tivra::TextAlign::Left, tivra::FontWeight::Black);
            view._valueTMP = TextLabel(plate.Child("ValueBox").At({1, 0.5f}, {-14, 0}, {90, 40}), "Time", "", 22,
                                       kCream, tivra::TextAlign::Right, tivra::FontWeight::Black);
            // The message hangs from the spot and not from the plate, so the plate's canvas group
            // has no hold on it and it can stand in the plate's place.
            Ui note = spot.Child("Message");
            note.Fill();
            TextLabel(note, "Text", message, 15, kDim, tivra::TextAlign::Center);
            view._messageText = Ref(note.Object());
        };
        timer(panel._gameTimer, "GameTimer", -110, "GAME", "Clock stopped");
        timer(panel._pauseTimer, "PauseTimer", 110, "PAUSE", "No pause left");
        y += 112;
    }
    // As the family's sound lines: the sound's box, named and ticked while it plays, then its volume.
    auto row = [&](const char* caption, Ref<tivra::Slider>& slider, Ref<tivra::Toggle>& mute) {
        // The slider and the toggle come in as references to the panel's own fields, which this
        // fills. Both are laid 6 below y, the toggle from the left edge and the slider from the
        // right.
        Ui m = p.Child(std::string(caption) + "Mute");
        m.At({0, 1}, {30, -(y + 6)}, {200, 56});
        mute = m.Toggle(caption, true);
        mute->label = std::string(caption) + " on";
        mute->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
        Ui s = p.Child(std::string(caption) + "Slider");
        s.At({1, 1}, {-24, -(y + 6)}, {206, 56});
        slider = s.Slider(0, 1, 1);
        slider->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
        y += 80;
    };
    row("Sound FX", panel.m_SFXSlider, panel.m_MuteSFXToggle);
    row("Music", panel.m_BGMSlider, panel.m_MuteBGMToggle);
    Ui v = p.Child("VibrationBox");
    v.At({0, 1}, {30, -y}, {300, 56});
    panel.m_vibrationToggle = v.Toggle("Vibration", true);
    panel.m_vibrationToggle->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
    // The note lies at the same height as the toggle, as y has not moved between them. SetStrings
    // hides it when given an empty text for it.
    panel.m_vibrationInfo = TextLabel(p.Child("VibrationInfoBox").At({0, 1}, {30, -y}, {420, 56}), "VibrationInfo",
                                      "Vibration is not available on this device", 16, kDim, tivra::TextAlign::Left);
    y += 66;
    // The build the player runs, on one line.
    panel.m_Version = TextLabel(p.Child("VersionBox").At({0.5f, 1}, {0, -(y - 4)}, {440, 20}), "Version", "", 15, kDim,
                                tivra::TextAlign::Center);
    panel.m_Version->style.wrap = false;
    y += 36;
    if (inGame) {
        panel.m_howToPlayButton =
            FaceButton(p, "How to play", {0.5f, 1}, {0, -y}, {240, 56},
                       Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), "How to play", 20, kCream);
        panel.m_howToPlayButton->onClick.Add(screens, [screens] {
            auto* r = screens->root.TryGet();
            screens->ShowHowToPlay(true, false);
            if (r) {
                r->CountPress("HowToPlay_InGame");
            }
        });
    }
    // The two lower buttons are measured from the panel's bottom, not from y, so a row added above
    // does not push them down; the panel's height has to grow with it. The lower one takes 28 to
    // 86, just under this one at 100.
    panel.m_resumeButton = FaceButton(p, inGame ? "Continue" : "Apply", {0.5f, 0}, {0, 100}, {280, 78},
                                      {.top = Color::Hex(0xfde68a),
                                       .bottom = kGoldDeep,
                                       .radius = 20,
                                       .shadow = true,
                                       .lip = 6,
                                       .lipColor = Color::Hex(0x9a5b00)},
                                      inGame ? "Continue" : "Apply", 28, kInk);
    panel.m_exitButton =
        FaceButton(p, inGame ? "Quit" : "Close", {0.5f, 0}, {0, 28}, {220, 58},
                   Panel(Color::Hex(0x5b5bd6), Color::Hex(0x3b3aa8)), inGame ? "Quit" : "Close", 22, kCream);
    // Wiring comes after all the controls are made, since it adds listeners to the toggles,
    // sliders and buttons through the panel's fields.
    WireSettings(screens, panel);
    screen.Object()->SetActive(false);
}

namespace {
// Null when the root is gone or holds no audio manager. The callers then return at once, leaving
// the controls and the saved prefs as they are.
Tivra3PrimeAppKit::AudioManager* Audio(const tivra::Ref<SystemManager>& root) {
    SystemManager* r = root.TryGet();
    return r ? r->m_audioManager.TryGet() : nullptr;
}

void SavePrefs(const tivra::Ref<SystemManager>& root) {
    if (SystemManager* r = root.TryGet(); r && r->m_prefsManager) {
        r->m_prefsManager->SaveSettingPrefs();
    }
}
}  // namespace

// Takes the mute's sense, the reverse of the box's: WireSettings passes !on, so a box just ticked
// arrives here as false.
void SettingsMenuController::MuteSFXButtonPressed(bool mute) {
    Tivra3PrimeAppKit::AudioManager* a = Audio(root);
    if (!a) {
        return;
    }
    // Unmuted from a stored level of 0: full level, or the effects would stay silent.
    if (!mute && a->OriginalSFXVolume() == 0) {
        // The level is put back before the mixers are unmuted and before the slider reads it
        // below. SFX and VO rise together, since one box and one slider serve both.
        a->SetOriginalSFXVolume(1);
        a->SetOriginalVOVolume(1);
    }
    a->MuteSFXMixer(mute);
    a->MuteVOMixer(mute);
    // Muting drops the slider to 0 without touching the original volume, which is what lets a
    // later unmute bring the old level back.
    m_SFXSlider->SetValue(mute ? 0 : a->GetSFXVolume(), false);
    SavePrefs(root);
}

void SettingsMenuController::MuteMusicButtonPressed(bool mute) {
    Tivra3PrimeAppKit::AudioManager* a = Audio(root);
    if (!a) {
        return;
    }
    if (!mute && a->OriginalMusicVolume() == 0) {
        a->SetOriginalMusicVolume(1);
    }
    a->MuteMusicMixer(mute);
    m_BGMSlider->SetValue(mute ? 0 : a->GetMusicVolume(), false);
    SavePrefs(root);
}

void SettingsMenuController::AdjustedSFXSlider() {
    Tivra3PrimeAppKit::AudioManager* a = Audio(root);
    if (!a) {
        return;
    }
    // A level of 0 ticks the mute without muting the mixer; the panel's close stores it as muted.
    const float v = m_SFXSlider->Value();
    // The box means audible, not muted: a level of 0.4 sets it on, a level of 0 sets it off.
    m_MuteSFXToggle->SetIsOn(v != 0, false);
    a->SetSFXVolume(v);
    a->SetVOVolume(v);
    a->SetOriginalSFXVolume(v);
    a->SetOriginalVOVolume(v);
    // A drag can change the value many times in a row. The kept handle lets a new adjusting sound
    // start only once the last one is neither playing nor waiting.
    if (!m_sfxVolChangeSFX.IsPlayingOrDelayed()) {
        m_sfxVolChangeSFX = a->PlaySound("UI_SFXAdjust");
    }
    SavePrefs(root);
}

void SettingsMenuController::AdjustedBGMSlider() {
    Tivra3PrimeAppKit::AudioManager* a = Audio(root);
    if (!a) {
        return;
    }
    const float v = m_BGMSlider->Value();
    // As with the effects, the box follows the level: on for anything but 0.
    m_MuteBGMToggle->SetIsOn(v != 0, false);
    a->SetMusicVolume(v);
    a->SetOriginalMusicVolume(v);
    if (!m_musicVolChangeSFX.IsPlayingOrDelayed()) {
        m_musicVolChangeSFX = a->PlaySound("UI_MusicAdjust");
    }
    SavePrefs(root);
}

void SettingsMenuController::ToggleVibrationsPressed(bool on) {
    if (SystemManager* r = root.TryGet(); r && r->m_vibrationManager) {
        r->m_vibrationManager->SetHapticsEnabled(on);
    }
    // Runs even when there is no vibration manager; SavePrefs makes its own check of the root.
    SavePrefs(root);
}

// Takes the state from the panel's boxes and sliders, not from the audio manager, so the controls
// have to be up to date when this is called.
void SettingsMenuController::SaveSettingsPreferences() {
    Tivra3PrimeAppKit::AudioManager* audio = Audio(root);
    if (!audio) {
        return;
    }
    // A muted level is kept as 0, so the next launch starts silent too.
    const bool sfxMuted = !m_MuteSFXToggle->IsOn();
    const bool musicMuted = !m_MuteBGMToggle->IsOn();
    audio->SetSFXMute(sfxMuted);
    // With the slider at 0.4, a ticked box stores 0.4 and an unticked one stores 0.
    audio->SetOriginalSFXVolume(sfxMuted ? 0 : m_SFXSlider->Value());
    audio->SetMusicMute(musicMuted);
    audio->SetOriginalMusicVolume(musicMuted ? 0 : m_BGMSlider->Value());
    SavePrefs(root);
}

void SettingsMenuController::SetStrings(const std::optional<std::string>& headerTxt,
                                        const std::optional<std::string>& body1Text,
                                        const std::optional<std::string>& body2Text) {
    // Pairs each text with its label. The menu's panel has no header or body label, so those
    // entries are null there and are skipped.
    const std::pair<const std::optional<std::string>*, tivra::Label*> texts[] = {
        {&headerTxt, m_Header.TryGet()}, {&body1Text, m_Body.TryGet()}, {&body2Text, m_vibrationInfo.TryGet()}};
    for (const auto& [text, label] : texts) {
        // A text not given leaves its label as it was, while an empty one hides the label and any
        // other shows it.
        if (!label || !text->has_value()) {
            continue;
        }
        label->Owner().SetActive(!(*text)->empty());
        label->SetText(**text);
    }
}

void SettingsMenuController::UpdateTimers(float gameTime, float pauseTime) {
    auto text = [](float seconds) {
        // Halves go to the even second, so 12.5 shows as 12 and 13.5 as 14. The conversion to int
        // saturates, so a huge time stops at the int's limit instead of overflowing.
        return Tivra3PrimeAppKit::Utils::ColonSeparateTime(
            tivra::SaturatingToInt(tivra::RoundHalfEven(double(seconds))));
    };
    _gameTimer.SetText(text(gameTime));
    _pauseTimer.SetText(text(pauseTime));
    // The choice rests on the time before rounding: with 0.4 seconds of pause left the text is
    // made from 0, yet the pause still counts as running. Once it is spent the game's time takes
    // the highlight.
    if (pauseTime <= 0) {
        _gameTimer.SetAsDefault(_gameTimerHighlightColor);
        _pauseTimer.SetAsNotImportant();
    } else {
        _gameTimer.SetAsNotImportant();
        _pauseTimer.SetAsDefault(tivra::Color::White());
    }
}

// What the panel's controls do: the sound's mutes and sliders, the vibration, and the two buttons, each
// saving the settings.
void SlotsScreens::WireSettings(SlotsScreens* screens, SettingsMenuController& panel) {
    // The listeners below keep this plain pointer, so the panel must outlive them and stay at the
    // same address.
    SettingsMenuController* at = &panel;
    // Set here because the handlers find the audio, vibration and prefs managers through it; with
    // an empty root they change and save nothing.
    panel.root = screens->root;
    // A box taken off mutes its sound.
    panel.m_MuteSFXToggle->onValueChanged.Add(screens, [at](bool on) { at->MuteSFXButtonPressed(!on); });
    panel.m_MuteBGMToggle->onValueChanged.Add(screens, [at](bool on) { at->MuteMusicButtonPressed(!on); });
    panel.m_SFXSlider->onValueChanged.Add(screens, [at](float) { at->AdjustedSFXSlider(); });
    panel.m_BGMSlider->onValueChanged.Add(screens, [at](float) { at->AdjustedBGMSlider(); });
    panel.m_vibrationToggle->onValueChanged.Add(screens, [at](bool on) { at->ToggleVibrationsPressed(on); });
    panel.m_resumeButton->onClick.Add(screens, [screens, at] {
        at->SaveSettingsPreferences();
        // The menu's panel closes itself and returns here, before the lookup of a running game.
        if (!at->m_isIngame) {
            at->m_root->SetActive(false);
            screens->MenuSettingsClosed();
            if (auto* r = screens->root.TryGet()) {
                r->m_gameAudio.PlayBackwardSound();
            }
            return;
        }
        if (auto* r = screens->root.TryGet()) {
            if (auto* c = dynamic_cast<IngameController*>(r->GetAppState())) {
                // The panel is not hidden here in a game: going on is left to the paused state. If
                // the game is in some other state, the press has only saved the settings.
                if (auto* paused = dynamic_cast<IngamePausedState*>(c->IngameStateMachine().CurrentState())) {
                    paused->ResumePressed();
                }
            }
        }
    });
    panel.m_exitButton->onClick.Add(screens, [screens, at] {
        if (!at->m_isIngame) {
            at->SaveSettingsPreferences();
            at->m_root->SetActive(false);
            screens->MenuSettingsClosed();
            if (auto* r = screens->root.TryGet()) {
                r->m_gameAudio.PlayBackwardSound();
            }
            return;
        }
        // In a game this button saves nothing itself, the controls' handlers having saved as they
        // changed, and hands the press to the paused state if that is the current one.
        if (auto* r = screens->root.TryGet()) {
            if (auto* c = dynamic_cast<IngameController*>(r->GetAppState())) {
                if (auto* paused = dynamic_cast<IngamePausedState*>(c->IngameStateMachine().CurrentState())) {
                    paused->ExitButtonPressed();
                }
            }
        }
    });
}

}  // namespace Tivra3PrimeSlotsDice
