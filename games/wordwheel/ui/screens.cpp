/*
 * Drives the screens around a round: the start screen, the how-to-play pages, the settings and the
 * popups for leaving or retrying. The popups share PopupWindow, which slides and fades a canvas in
 * and out. The join record picks the tutorial popup for the game mode, and that popup is kept in a
 * static reference which the start screen asks before it lets a game begin. Sound settings go out
 * through callbacks in SettingsScreen, but straight to the SoundManager in SettingsControl.
 */
#include "games/wordwheel/ui/screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/wordwheel/rules/events.h"
#include "games/wordwheel/ui/sounds.h"
#include "legacy/container_interface.h"
#include "legacy/runtime.h"
#include "legacy/sound_manager.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;

namespace {

std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> Sdk() {
    return Tivra3PrimeAPI::Tivra3Prime::Instance();
}

}  // namespace

// Window animation

bool PopupWindow::IsOpen() const {
    // A window that is still fading out counts as closed, so a caller may open it again without
    // waiting for the fade.
    tivra::SceneObject* screen = canvas.TryGet();
    return screen && screen->ActiveSelf() && !closeRoutine.IsActive();
}

void PopupWindow::Open(tivra::Component* owner) {
    if (tivra::SceneObject* screen = canvas.TryGet()) {
        screen->SetActive(true);
    }
    openRoutine.Kill();
    closeRoutine.Kill();
    tivra::RectTransform* rect = popupTransform.TryGet();
    if (!rect) {
        return;
    }
    // The largest float in y marks an anchor not yet recorded. The resting place is taken on the
    // first opening only; read again later, it could be a point halfway through a slide.
    if (std::abs(initialAnchor.y - std::numeric_limits<float>::max()) < 1) {
        initialAnchor = rect->anchoredPosition;
    }
    rect->anchoredPosition = initialAnchor - animationDelta;
    // The tween holds Refs, not raw pointers, and looks them up at each step, so an element
    // destroyed during the animation is skipped.
    tivra::Ref<tivra::RectTransform> r(rect);
    tivra::Ref<tivra::CanvasGroup> group = cg;
    tivra::Vec2 anchor = initialAnchor, delta = animationDelta;
    openRoutine = tivra::TweenProgress(owner, animationDuration, [r, group, anchor, delta](float p) {
        float u = 1 - p;
        if (tivra::RectTransform* t = r.TryGet()) {
            // The distance left shrinks with the square of the time left: halfway through, a
            // quarter of the delta remains while alpha is 0.5. The curve is made here, which is
            // why the tween's own ease is linear.
            t->anchoredPosition = anchor - delta * std::min(u * u, 1.0f);
        }
        if (tivra::CanvasGroup* g = group.TryGet()) {
            g->alpha = 1 - u;
        }
    });
    openRoutine.SetEase(tivra::Ease::Linear);
    if (useUnscaledTime) {
        // Lets the window move even while scaled game time stands still.
        openRoutine.State()->unscaled = true;
    }
}

void PopupWindow::Close(tivra::Component* owner, std::function<void()> onClose) {
    // A second call during the fade is dropped together with its onClose, which will not run.
    if (closeRoutine.IsActive()) {
        return;
    }
    openRoutine.Kill();
    tivra::RectTransform* rect = popupTransform.TryGet();
    tivra::Ref<tivra::SceneObject> screen = canvas;
    // With nothing to slide, the window closes at once and onClose runs before this call returns.
    if (!rect) {
        if (tivra::SceneObject* s = screen.TryGet()) {
            s->SetActive(false);
        }
        if (onClose) {
            onClose();
        }
        return;
    }
    // Starts from where the popup is now, so closing during the opening slide does not make it
    // jump.
    tivra::Vec2 start = rect->anchoredPosition;
    tivra::Vec2 low = initialAnchor - animationDelta;
    tivra::Ref<tivra::RectTransform> r(rect);
    tivra::Ref<tivra::CanvasGroup> group = cg;
    closeRoutine = tivra::TweenProgress(owner, animationDuration, [r, group, start, low](float p) {
        float u = 1 - p;
        if (tivra::RectTransform* t = r.TryGet()) {
            // The square root makes the slide start slowly and speed up: with a quarter of the
            // time left, the popup is still halfway between start and low.
            t->anchoredPosition = low + (start - low) * std::min(std::sqrt(u), 1.0f);
        }
        if (tivra::CanvasGroup* g = group.TryGet()) {
            g->alpha = u;
        }
    });
    closeRoutine.SetEase(tivra::Ease::Linear);
    if (useUnscaledTime) {
        closeRoutine.State()->unscaled = true;
    }
    // The position is put back only at the end, in the same step that hides the canvas. onClose
    // comes last, when IsOpen already answers false.
    closeRoutine.OnComplete([r, group, start, screen, onClose] {
        if (tivra::RectTransform* t = r.TryGet()) {
            t->anchoredPosition = start;
        }
        if (tivra::CanvasGroup* g = group.TryGet()) {
            g->alpha = 0;
        }
        if (tivra::SceneObject* s = screen.TryGet()) {
            s->SetActive(false);
        }
        if (onClose) {
            onClose();
        }
    });
}

// How to play

std::string RotawordHowToPlayPopUp::ModeName(int mode) {
    // Mode 0 and unknown modes share the default. The names end the storage keys used below, so
    // renaming one would lose the record that its tutorial was opened.
    switch (mode) {
        case 1:
            return "QuickSolve";
        case 2:
            return "TossUp";
        case 3:
            return "Daily";
        default:
            return "Classic";
    }
}

bool RotawordHowToPlayPopUp::TutorialWasOpened() const {
    auto sdk = Sdk();
    // Without an SDK the answer is false, so the tutorial counts as not yet seen.
    return sdk && sdk->GetLocalStorage().GetInt("openedInstructions_" + ModeName(_targetGameMode), 0) == 1;
}

void RotawordHowToPlayPopUp::TutorialWasOpened(bool value) {
    if (auto sdk = Sdk()) {
        sdk->GetLocalStorage().SetInt("openedInstructions_" + ModeName(_targetGameMode), value ? 1 : 0);
    }
}

void RotawordHowToPlayPopUp::Invoke(const std::vector<std::function<void()>>& callbacks) {
    // A copy: a callback may change the list.
    std::vector<std::function<void()>> calls = callbacks;
    for (auto& call : calls) {
        if (call) {
            call();
        }
    }
}

void HowToPlayPage::SetupPage(int pageIndex, int lastIndex, RotawordHowToPlayPopUp* popup) {
    if (tivra::SceneObject* pips = _progressPipParent.TryGet()) {
        while (pips->ChildCount() > 0) {
            tivra::SceneObject* child = pips->Child(0);
            // Detaching the child is what lowers ChildCount and ends the loop, whenever Destroy
            // takes effect.
            child->SetParent(nullptr);
            tivra::Destroy(child);
        }
        for (int i = 0; i <= lastIndex && makeDot; ++i) {
            if (tivra::SceneObject* dot = makeDot(pips)) {
                if (auto* rect = dot->GetComponent<tivra::RectTransform>()) {
                    // Centres the row on its parent, 28 units apart: with lastIndex 2 the dots
                    // stand at -28, 0 and 28, with lastIndex 3 at -42, -14, 14 and 42.
                    rect->anchoredPosition = {(float(i) - float(lastIndex) / 2) * 28, 0};
                }
                if (auto* image = dot->GetComponent<tivra::Image>()) {
                    image->color = i == pageIndex ? ProgressHighlightedColor : ProgressDefaultColor;
                }
            }
        }
    }
    tivra::Ref<RotawordHowToPlayPopUp> target(popup);
    if (tivra::Button* b = _previousPageButton.TryGet()) {
        // The first page has no way back and the last offers the start button in place of next, so
        // a single page shows only the start button.
        b->Owner().SetActive(pageIndex > 0);
        b->onClick.Add(this, [target] {
            if (RotawordHowToPlayPopUp* p = target.TryGet()) {
                p->DisplayPreviousPage();
            }
        });
    }
    if (tivra::Button* b = _nextPageButton.TryGet()) {
        b->Owner().SetActive(pageIndex < lastIndex);
        b->onClick.Add(this, [target] {
            if (RotawordHowToPlayPopUp* p = target.TryGet()) {
                p->DisplayNextPage();
            }
        });
    }
    if (tivra::Button* b = _startGameButton.TryGet()) {
        b->Owner().SetActive(pageIndex == lastIndex);
        b->onClick.Add(this, [target] {
            if (RotawordHowToPlayPopUp* p = target.TryGet()) {
                p->StartGame();
            }
        });
    }
    // The mobile page is chosen only if both variants exist; a page with one variant is left as it
    // is.
    if (tivra::SceneObject* mobile = _mobilePage.TryGet()) {
        if (tivra::SceneObject* desktop = _desktopPage.TryGet()) {
            mobile->SetActive(true);
            desktop->SetActive(false);
        }
    }
}

// Collects the pages before setting up any of them, because each needs the last index for its dots
// and buttons. Page 0 is then made ready behind a hidden canvas, so nothing shows until Display.
void RotawordHowToPlayPopUp::Initialize() {
    _pages.clear();
    if (tivra::SceneObject* parent = _pagesParent.TryGet()) {
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            if (auto* page = parent->Child(i)->GetComponent<HowToPlayPage>()) {
                _pages.emplace_back(page);
            }
        }
    }
    int n = int(_pages.size());
    for (int p = 0; p < n; ++p) {
        if (HowToPlayPage* page = _pages[size_t(p)].TryGet()) {
            page->SetupPage(p, n - 1, this);
            page->Owner().SetActive(false);
        }
    }
    DisplayPage(0);
    if (tivra::SceneObject* screen = window.canvas.TryGet()) {
        screen->SetActive(false);
    }
}

void RotawordHowToPlayPopUp::DisplayPage(int targetIndex) {
    // The inner max keeps the upper bound at 0 when there are no pages; std::clamp must not get an
    // upper bound below the lower one. Going next from the last page stays there.
    _currentPageIndex = std::clamp(targetIndex, 0, std::max(int(_pages.size()) - 1, 0));
    for (size_t p = 0; p < _pages.size(); ++p) {
        if (HowToPlayPage* page = _pages[p].TryGet()) {
            page->Owner().SetActive(int(p) == _currentPageIndex);
        }
    }
}

void RotawordHowToPlayPopUp::DisplayNextPage() {
    PlaySfx("sfx_button_click");
    DisplayPage(_currentPageIndex + 1);
}

void RotawordHowToPlayPopUp::DisplayPreviousPage() {
    PlaySfx("sfx_button_click");
    DisplayPage(_currentPageIndex - 1);
}

void RotawordHowToPlayPopUp::Display() {
    // Marked as seen when it is shown, not when it is finished, so a player who leaves on the
    // first page is not sent here again by the start button.
    TutorialWasOpened(true);
    DisplayPage(0);
    if (!window.IsOpen()) {
        window.Open(this);
    }
    Invoke(OnShow);
}

void RotawordHowToPlayPopUp::DisplayInGame(std::function<void()> onStart) {
    // Drops the callbacks of the start screen, which is not in use on this path. The lists must be
    // empty before Display, as Display runs OnShow.
    OnShow.clear();
    OnHide.clear();
    _isIngame = true;
    Display();
    OnStart = {std::move(onStart)};
}

void RotawordHowToPlayPopUp::Hide() {
    PlaySfx("sfx_button_click");
    ContainerInterface::SetPlayerFirstTimePlaying(false);
    Invoke(OnHide);
    // In a game the popup stands between the player and the round, so closing it must start the
    // round just as the start button does.
    if (_isIngame) {
        Invoke(OnStart);
    }
    window.Close(this, nullptr);
}

void RotawordHowToPlayPopUp::StartGame() {
    PlaySfx("sfx_start_click");
    ContainerInterface::SetPlayerFirstTimePlaying(false);
    window.Close(this, nullptr);
    Invoke(OnStart);
}

// Static, so the start screen can ask for the current popup without holding a manager.
tivra::Ref<RotawordHowToPlayPopUp> HowToPlayPopupManager::_currentHowToPlayPopup;

RotawordHowToPlayPopUp* HowToPlayPopupManager::CurrentHowToPlayPopup() {
    return _currentHowToPlayPopup.TryGet();
}

void HowToPlayPopupManager::Initialize(int gameMode, std::function<void()> onShow, std::function<void()> onHide,
                                       std::function<void()> onStart) {
    // Also catches the -1 that StartScreen passes for an unreadable mode. Clearing the current
    // popup makes the start screen go on without a tutorial.
    if (gameMode < 0 || gameMode >= int(templates.size())) {
        Logger::Error("Out of bounds!");
        _currentHowToPlayPopup = {};
        return;
    }
    RotawordHowToPlayPopUp* popup = templates[size_t(gameMode)](&Owner());
    _currentHowToPlayPopup = tivra::Ref<RotawordHowToPlayPopUp>(popup);
    if (!popup) {
        return;
    }
    // The pages are set up before the callbacks are added, and the canvas is hidden by then, so
    // adding them shows nothing.
    popup->Initialize();
    popup->OnShow.push_back(std::move(onShow));
    popup->OnHide.push_back(std::move(onHide));
    popup->OnStart.push_back(std::move(onStart));
}

// Start screen

void StartScreen::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    // A record without a mode means mode 0, while a mode that is present but unreadable becomes
    // -1, which the manager refuses.
    mode = 0;
    if (joinRecord.IsObject() && joinRecord.Has("GM")) {
        mode = RecordInt(joinRecord, "GM").value_or(-1);
    }
    if (HowToPlayPopupManager* manager = _howToPlayPopupManager.TryGet()) {
        // The popup keeps these callbacks, so they hold a Ref and do nothing once the screen is
        // gone.
        tivra::Ref<StartScreen> self(this);
        manager->Initialize(
            mode,
            [self] {
                if (StartScreen* s = self.TryGet()) {
                    s->OnHowToPlayShow();
                }
            },
            [self] {
                if (StartScreen* s = self.TryGet()) {
                    s->OnHowToPlayHide();
                }
            },
            [self] {
                if (StartScreen* s = self.TryGet()) {
                    s->StartGameAction();
                }
            });
    }
}

void StartScreen::OnLoadScreenHide() {
    if (SequencePlayer* sequence = _loadToStartTransitionDirector.TryGet()) {
        sequence->Play();
        sequence->Goto(0);
    }
}

void StartScreen::Display() {
    Owner().SetActive(true);
    _isStartScreenDisplayed = true;
    // The opening sounds and title music belong to the first showing; coming back to this screen
    // does not start them again.
    if (firstDisplay) {
        firstDisplay = false;
        PlaySfx("sfx_rotaword_chant");
        PlaySfx("sfx_applauding_and_cheering_short", 1.5f);
        if (SoundManager* sound = SoundManager::GetSoundManager()) {
            sound->Play(Sounds::kTitleMusic, AudioChannel::Music, 1.5f, true, 1);
        }
    }
}

void StartScreen::OnStartButton() {
    if (StartIssued()) {
        return;
    }
    PlaySfx("sfx_start_click");
    RotawordHowToPlayPopUp* popup = HowToPlayPopupManager::CurrentHowToPlayPopup();
    // The first press leads to the tutorial instead of the game. The popup's start button then
    // calls StartGameAction through the callback registered in OnJoinRecordReceived.
    if (popup && !popup->TutorialWasOpened()) {
        popup->Display();
        return;
    }
    for (auto& element : _componentsToDisableOnStart) {
        if (tivra::SceneObject* o = element.TryGet()) {
            o->SetActive(false);
        }
    }
    StartGameAction();
}

void StartScreen::StartGameAction() {
    // Checked here too, because the popup's callback arrives without passing through
    // OnStartButton.
    if (StartIssued()) {
        return;
    }
    if (SequencePlayer* sequence = _startToGameTransition.TryGet()) {
        sequence->Play();
    }
    if (_startGameAction) {
        _startGameAction();
    }
}

void StartScreen::OnHowToPlayButton() {
    if (StartIssued()) {
        return;
    }
    PlaySfx("sfx_how_to_play_click");
    if (RotawordHowToPlayPopUp* popup = HowToPlayPopupManager::CurrentHowToPlayPopup()) {
        popup->Display();
    }
}

void StartScreen::OnSettingsButton() {
    PlaySfx("sfx_button_click");
    if (_settingGameAction) {
        _settingGameAction();
    }
}

void StartScreen::Skip() {
    Owner().SetActive(false);
    RotawordHowToPlayPopUp* popup = HowToPlayPopupManager::CurrentHowToPlayPopup();
    auto sdk = Sdk();
    float lifetime = sdk ? sdk->GetHighScoreGetter().GetLifetimeHighscore() : 0;
    // The tutorial interrupts a skipped start only for a player who has never opened it and has a
    // lifetime score of 0. A score of 1200 goes straight to the game even if the tutorial was
    // never opened.
    if (!popup || popup->TutorialWasOpened() || lifetime != 0) {
        if (SequencePlayer* sequence = _startToGameTransition.TryGet()) {
            sequence->Play();
            // Play has to come first: it lays the sequence out and sets the duration, which is 0
            // until then. The jump leaves the transition's final look without showing the way
            // there.
            sequence->Goto(sequence->Duration());
        }
        StartScreenBase::Skip();
        return;
    }
    tivra::Ref<StartScreen> self(this);
    popup->DisplayInGame([self] {
        if (StartScreen* s = self.TryGet()) {
            s->StartAfterTutorial();
        }
    });
}

void StartScreen::StartAfterTutorial() {
    // Here the transition is played from its start, where Skip jumps to its end.
    if (SequencePlayer* sequence = _startToGameTransition.TryGet()) {
        sequence->Play();
    }
    StartScreenBase::Skip();
}

void StartScreen::OnDestroyImpl() {
    if (SoundManager* sound = SoundManager::GetSoundManager()) {
        // Display started this music, and it is stopped before the screen that owns it goes away.
        sound->Stop(Sounds::kTitleMusic, AudioChannel::Music, 3.5f);
    }
    Owner().SetActive(false);
    tivra::Destroy(&Owner());
}

tivra::Routine StartScreen::RotateWheels() {
    while (true) {
        co_await tivra::WaitSeconds(0.033f);
        // Despite the names these are angles that keep building up, not speeds: ten steps turn the
        // logo by -10 and the small wheel by -20.
        _logoWedgeSpeed -= 1;
        _miniWheelSpeed -= 2;
        if (tivra::SceneObject* o = _logoWedges.TryGet()) {
            o->SetLocalRotation(tivra::AngleAxis(_logoWedgeSpeed, {0, 0, 1}));
        }
        if (tivra::SceneObject* o = _miniWheel.TryGet()) {
            o->SetLocalRotation(tivra::AngleAxis(_miniWheelSpeed, {0, 0, 1}));
        }
    }
}

// Settings

void SettingsScreen::SetToggleQuietly(tivra::Toggle* toggle, bool on) {
    // The false argument keeps the change from running the toggle's handlers, so code can set a
    // toggle without its click sound.
    if (toggle && toggle->IsOn() != on) {
        toggle->SetIsOn(on, false);
    }
}

void SettingsScreen::InitializeUI() {
    // The owner stays active while only the canvas is hidden, so the screen is ready before it is
    // shown.
    Owner().SetActive(true);
    if (tivra::SceneObject* screen = window.canvas.TryGet()) {
        screen->SetActive(false);
    }
    Wire();
}

void SettingsScreen::Wire() {
    // Handlers are added once. A second round of them would run each change twice, with its sound.
    if (wired) {
        return;
    }
    wired = true;
    if (tivra::Slider* s = controls._musicSlider.TryGet()) {
        s->onValueChanged.Add(this, [this](float v) { MusicSliderChange(v); });
    }
    if (tivra::Toggle* t = controls._musicToggle.TryGet()) {
        t->onValueChanged.Add(this, [this](bool on) { MusicFXToggleValueChanged(on); });
    }
    if (tivra::Toggle* t = _dynamicKeyboardModeToggle.TryGet()) {
        t->onValueChanged.Add(this, [this](bool on) { DynamicKeyboardToggleValueChanged(on); });
    }
    for (auto* layout : {&_qwertyKeyboardLayoutToggle, &_alphaKeyboardLayoutToggle}) {
        if (tivra::Toggle* t = layout->TryGet()) {
            // Both layout toggles share one handler, so each passes itself along to say which was
            // changed.
            t->onValueChanged.Add(this, [this, t](bool on) { KeyboardToggleValueChanged(t, on); });
        }
    }
    if (tivra::Slider* s = controls._soundSlider.TryGet()) {
        s->onValueChanged.Add(this, [this](float v) { SoundFXSliderChange(v); });
    }
    if (tivra::Toggle* t = controls._soundToggle.TryGet()) {
        t->onValueChanged.Add(this, [this](bool on) { SoundFXToggleValueChanged(on); });
    }
}

void SettingsScreen::MusicSliderChange(float value) {
    if (!quiet && _musicVolumeAction) {
        _musicVolumeAction(value);
    }
}

void SettingsScreen::SoundFXSliderChange(float value) {
    if (!quiet && _soundEffectsVolumeAction) {
        _soundEffectsVolumeAction(value);
    }
}

void SettingsScreen::MusicFXToggleValueChanged(bool on) {
    PlaySfx(on ? MUSIC_TOGGLE_ON_FX : TOGGLE_OFF_SOUND_FX);
    if (_musicToggleCallback) {
        _musicToggleCallback(on);
    }
}

void SettingsScreen::SoundFXToggleValueChanged(bool on) {
    PlaySfx(on ? SOUND_TOGGLE_ON_FX : TOGGLE_OFF_SOUND_FX);
    if (_soundEffectsToggleCallback) {
        _soundEffectsToggleCallback(on);
    }
}

void SettingsScreen::DynamicKeyboardToggleValueChanged(bool on) {
    PlaySfx(on ? TOGGLE_ON_SOUND_FX : TOGGLE_OFF_SOUND_FX);
    SetKeyboardTogglesInteractable(!on);
}

void SettingsScreen::KeyboardToggleValueChanged(tivra::Toggle* toggle, bool on) {
    // Only switching on is a choice; the toggle that goes off in return needs no answer.
    if (!on) {
        return;
    }
    PlaySfx(TOGGLE_ON_SOUND_FX);
    // The two layouts are one choice.
    tivra::Toggle* other = toggle == _qwertyKeyboardLayoutToggle.TryGet() ? _alphaKeyboardLayoutToggle.TryGet()
                                                                          : _qwertyKeyboardLayoutToggle.TryGet();
    SetToggleQuietly(other, false);
}

bool SettingsScreen::GetIsToggleSoundFXPlaying() {
    for (const char* name : {TOGGLE_ON_SOUND_FX, SOUND_TOGGLE_ON_FX, MUSIC_TOGGLE_ON_FX, TOGGLE_OFF_SOUND_FX}) {
        if (SfxPlaying(name)) {
            return true;
        }
    }
    return false;
}

void SettingsScreen::PlayEffectsSample() {
    // A dragged slider can ask for this many times a second, so a sample that is still playing is
    // not restarted, and a toggle's click is not covered by it.
    if (!SfxPlaying(SLIDER_SOUND_FX) && !GetIsToggleSoundFXPlaying()) {
        PlaySfx(SLIDER_SOUND_FX);
    }
}

void SettingsScreen::DisplayMusicState(bool on) {
    SetToggleQuietly(controls._musicToggle.TryGet(), on);
}

void SettingsScreen::DisplayEffectsState(bool on) {
    SetToggleQuietly(controls._soundToggle.TryGet(), on);
}

void SettingsScreen::DisplayMusicVolume(float volume) {
    if (tivra::Slider* s = controls._musicSlider.TryGet()) {
        s->SetValue(volume);
    }
}

void SettingsScreen::DisplayEffectsVolume(float volume) {
    if (tivra::Slider* s = controls._soundSlider.TryGet()) {
        s->SetValue(volume);
    }
}

void SettingsScreen::DisplayBuildNumber(const std::string& buildNumber) {
    if (tivra::Label* label = _buildNumber.TryGet()) {
        label->SetText("Build: " + buildNumber);
    }
}

void SettingsScreen::LoadCurrentKeyboardLayout() {
    // One stored bool sets both toggles in opposite states, with QWERTY when nothing is stored.
    bool qwerty = ContainerInterface::GetGameValueAsbool("_DefaultKeyboard", true);
    SetToggleQuietly(_qwertyKeyboardLayoutToggle.TryGet(), qwerty);
    SetToggleQuietly(_alphaKeyboardLayoutToggle.TryGet(), !qwerty);
}

void SettingsScreen::SetKeyboardTogglesInteractable(bool interactable) {
    for (auto* toggle : {&_qwertyKeyboardLayoutToggle, &_alphaKeyboardLayoutToggle}) {
        if (tivra::Toggle* t = toggle->TryGet()) {
            t->interactable = interactable;
        }
    }
    SetKeyboardTogglesColor();
}

void SettingsScreen::SetKeyboardTogglesColor() {
    tivra::Toggle* qwerty = _qwertyKeyboardLayoutToggle.TryGet();
    // Reading one toggle is enough, because SetKeyboardTogglesInteractable gives both the same
    // state just before. While the dynamic mode decides the layout, the check marks are fully
    // transparent.
    bool on = qwerty && qwerty->interactable;
    for (auto* toggle : {&_qwertyKeyboardLayoutToggle, &_alphaKeyboardLayoutToggle}) {
        if (tivra::Toggle* t = toggle->TryGet()) {
            if (tivra::SceneObject* check = t->Owner().FindDeep("Check")) {
                if (auto* image = check->GetComponent<tivra::Graphic>()) {
                    image->color = on ? tivra::Color::White() : tivra::Color(0, 0, 0, 0);
                }
            }
        }
    }
}

void SettingsScreen::DisplayImpl() {
    if (tivra::Toggle* dynamic = _dynamicKeyboardModeToggle.TryGet()) {
        // The stored choices are read at each showing, so changes left without applying are gone
        // the next time. The toggle is set quietly, which skips its handler, so the layout toggles
        // are locked or freed explicitly below.
        SetToggleQuietly(dynamic, ContainerInterface::GetGameValueAsbool("_DynamicKeyboardMode", true));
        LoadCurrentKeyboardLayout();
        SetKeyboardTogglesInteractable(!dynamic->IsOn());
    }
    PlayOpenWindowAnimation();
}

void SettingsScreen::Hide() {
    window.Close(this, nullptr);
}

void SettingsScreen::PressApply() {
    PlaySfx("sfx_button_click");
    // The keyboard choices are written here and not when a toggle changes. Saving comes before the
    // callback, which can then already read the new values.
    if (tivra::Toggle* dynamic = _dynamicKeyboardModeToggle.TryGet()) {
        ContainerInterface::SetGameValueAsbool("_DynamicKeyboardMode", dynamic->IsOn());
        tivra::Toggle* qwerty = _qwertyKeyboardLayoutToggle.TryGet();
        ContainerInterface::SetGameValueAsbool("_DefaultKeyboard", qwerty && qwerty->IsOn());
    }
    if (_onApplyCallBack) {
        _onApplyCallBack();
    }
}

void SettingsScreen::PressCancel() {
    PlaySfx("sfx_button_click");
    if (_onCancelCallBack) {
        _onCancelCallBack();
    }
}

// End-early popup's sound controls

void SettingsControl::OnStart() {
    Wire();
}

void SettingsControl::Wire() {
    // Both OnStart and Display call this, in either order; the flag makes the first one do the
    // work.
    if (wired) {
        return;
    }
    wired = true;
    if (tivra::Slider* s = controls._musicSlider.TryGet()) {
        s->onValueChanged.Add(this, [this](float v) { OnSlider(AudioChannel::Music, v); });
    }
    if (tivra::Slider* s = controls._soundSlider.TryGet()) {
        s->onValueChanged.Add(this, [this](float v) { OnSlider(AudioChannel::Sfx, v); });
    }
    if (tivra::Toggle* t = controls._musicToggle.TryGet()) {
        t->onValueChanged.Add(this, [this](bool on) { OnToggle(AudioChannel::Music, on); });
    }
    if (tivra::Toggle* t = controls._soundToggle.TryGet()) {
        t->onValueChanged.Add(this, [this](bool on) { OnToggle(AudioChannel::Sfx, on); });
    }
}

void SettingsControl::UpdateSettingValues() {
    SoundManager* sound = SoundManager::GetSoundManager();
    if (!sound) {
        return;
    }
    // Setting a slider calls OnSlider, which would write the volume back, change the muting and
    // play a sample. The flag holds that off while stored values are only being shown.
    quiet = true;
    float music = sound->GetChannelStoredVolume(AudioChannel::Music);
    float effects = sound->GetChannelStoredVolume(AudioChannel::Sfx);
    if (tivra::Slider* s = controls._musicSlider.TryGet()) {
        s->SetValue(music);
    }
    if (tivra::Slider* s = controls._soundSlider.TryGet()) {
        s->SetValue(effects);
    }
    if (tivra::Toggle* t = controls._musicToggle.TryGet()) {
        // A toggle is on if its stored volume is above 0: with music at 0.4 and effects at 0, only
        // the music toggle is on.
        t->SetIsOn(music > 0, false);
    }
    if (tivra::Toggle* t = controls._soundToggle.TryGet()) {
        t->SetIsOn(effects > 0, false);
    }
    quiet = false;
}

void SettingsControl::Display() {
    Wire();
    UpdateSettingValues();
    Owner().SetActive(true);
}

void SettingsControl::OnSlider(int channel, float value) {
    if (quiet) {
        return;
    }
    SoundManager* sound = SoundManager::GetSoundManager();
    if (!sound) {
        return;
    }
    sound->SetChannelVolume(channel, value, true);
    // Zero mutes the channel and any value above it lifts the mute: dragging from 0.3 to 0 mutes,
    // and moving on to 0.1 brings the sound back.
    if (value <= 0) {
        sound->MuteChannel(channel);
    } else if (sound->IsChannelMuted(channel)) {
        sound->UnmuteChannel(channel);
    }
    tivra::Toggle* toggle =
        channel == AudioChannel::Music ? controls._musicToggle.TryGet() : controls._soundToggle.TryGet();
    if (toggle) {
        // Set without notice, because OnToggle would otherwise answer and replace the chosen
        // volume with 0.5.
        toggle->SetIsOn(!sound->IsChannelMuted(channel), false);
    }
    if (channel == AudioChannel::Sfx && !SfxPlaying(SettingsScreen::SLIDER_SOUND_FX) &&
        !SettingsScreen::GetIsToggleSoundFXPlaying()) {
        PlaySfx(SettingsScreen::SLIDER_SOUND_FX);
    }
}

void SettingsControl::OnToggle(int channel, bool on) {
    // Switching on goes to half volume, not back to the volume before the switch.
    float volume = on ? 0.5f : 0;
    PlaySfx(
        on ? (channel == AudioChannel::Music ? SettingsScreen::MUSIC_TOGGLE_ON_FX : SettingsScreen::SOUND_TOGGLE_ON_FX)
           : SettingsScreen::TOGGLE_OFF_SOUND_FX);
    if (SoundManager* sound = SoundManager::GetSoundManager()) {
        sound->SetChannelVolume(channel, volume, true);
    }
    tivra::Slider* slider =
        channel == AudioChannel::Music ? controls._musicSlider.TryGet() : controls._soundSlider.TryGet();
    if (slider) {
        // Moving the slider brings in OnSlider, which mutes the channel at 0 and unmutes it at
        // 0.5. Its own update of the toggle is silent, so the two handlers do not call each other
        // in a circle.
        slider->SetValue(volume);
    }
}

// End-early popup

void CloseConfirmationPopup::InitializeUI() {
    Owner().SetActive(true);
    if (tivra::SceneObject* screen = window.canvas.TryGet()) {
        screen->SetActive(false);
    }
}

void CloseConfirmationPopup::Display(bool intentional, int timeLeftMS) {
    // A close that the player did not ask for shows no popup.
    if (!intentional) {
        return;
    }
    if (tivra::Label* message = _messageText.TryGet()) {
        message->SetText(RotawordStringTable::ABORT_POPUP_DESCRIPTION);
    }
    if (SettingsControl* settings = settingsControl.TryGet()) {
        // Reads the stored volumes again before the window appears, so changes made in the
        // settings screen show here too.
        settings->Display();
    }
    window.Open(this);
}

void CloseConfirmationPopup::Hide() {
    window.Close(this, nullptr);
}

void CloseConfirmationPopup::UpdatePauseRemainingTime(int remainingPauseMS, const std::string&, const std::string&) {
    if (tivra::Label* message = _messageText.TryGet()) {
        // Takes the place of the text set in Display. The division drops the remainder, so 59999
        // ms counts as 59 seconds.
        message->SetText(GetDefaultPopupMessage(remainingPauseMS / 1000));
    }
}

void CloseConfirmationPopup::OnAbort() {
    PlaySfx("sfx_button_click");
    // Neither button here closes the window itself; Hide is a separate call.
    if (_yesAction) {
        _yesAction();
    }
}

void CloseConfirmationPopup::OnCancel() {
    PlaySfx("sfx_button_click");
    if (_noAction) {
        _noAction();
    }
}

void DataSafeRetryPopup::OnRetry() {
    PlaySfx("sfx_button_click");
    // Hidden before the action runs, so an action that fails and shows this popup again does not
    // have it closed straight afterwards.
    Hide();
    if (_retryAction) {
        _retryAction();
    }
}

void DataSafeRetryPopup::OnAbort() {
    PlaySfx("sfx_button_click");
    Hide();
    if (_abortAction) {
        _abortAction();
    }
}

}  // namespace RotawordTivra3Prime::Client
