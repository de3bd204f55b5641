/*
 * Builds and drives three overlays of the tournament: an error window that doubles as a warning,
 * an exit window, and a timed message that slides in and out. Each Build makes the objects, leaves
 * the visible part switched off and returns the component, without setting its world. Showing an
 * overlay pushes its activation so that the scene's camera stays on, and closing the error window
 * or the message pops it again. Where no world is set, an overlay still shows but holds no camera.
 */
#include "tournament/mode/tournament_windows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "framework/content/game_bundle_data.h"
#include "games/common/ui/settings_lines.h"
#include "sdk/api/tivra3prime.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/mode/super_tournament_ui.h"

namespace TivSuperTournament {

using tivra::Ref;

namespace {

constexpr float kWindowWidth = 470;

}  // namespace

// ---- the error window ----

SuperTournamentErrorWindow* SuperTournamentErrorWindow::Build(tivra::Ui canvas) {
    tivra::Ui panel = Tivra3PrimeCommon::SettingsPanel(canvas, "ErrorWindow", kWindowWidth);
    tivra::SceneObject* root = panel.Object()->Parent();
    // The component sits on the panel's parent, so switching its owner on or off takes the whole
    // panel along.
    auto* window = root->AddComponent<SuperTournamentErrorWindow>();
    window->TitleTxt = Tivra3PrimeCommon::SettingsTitle(panel, "Something went wrong");
    window->MessageTxt = Tivra3PrimeCommon::SettingsBody(panel, "");
    window->ErrorCodeTxt = Tivra3PrimeCommon::SettingsBody(panel, "");
    window->ErrorCodeTxt->style.size = 15;
    window->ErrorCodeTxt->color = window->ErrorCodeTxt->style.color = tivra::Color(1, 1, 1, 0.55f);
    window->RetryButton = panel.PrimaryButton("Retry");
    window->RetryButtonText = Ref<tivra::Label>(window->RetryButton->Owner().GetComponentInChildren<tivra::Label>());
    window->QuitButton = panel.SecondaryButton("Quit");
    if (auto* layout = panel.Object()->GetComponent<tivra::LayoutGroup>()) {
        window->Layout = Ref<tivra::LayoutGroup>(layout);
        // The padding as built is remembered because SetBottomPadding overwrites the layout's own
        // value, and both Show methods work from the original.
        window->_paddingBottom = static_cast<int>(layout->padding.bottom);
    }
    root->SetActive(false);
    return window;
}

void SuperTournamentErrorWindow::OnCreate() {
    if (auto* label = TitleTxt.TryGet()) {
        _defaultTitle = label->Text();
    }
    Ref<SuperTournamentErrorWindow> self(this);
    if (auto* retry = RetryButton.TryGet()) {
        // Serves both as Retry and as the warning's Continue, which has no action and just closes.
        // The action is copied and the window closed before it runs, so an action that fails again
        // can reopen the window with a new OnRetry, and that window stays open.
        retry->onClick.Add(this, [self] {
            if (auto* window = self.TryGet()) {
                std::function<void()> action = window->OnRetry;
                window->CloseErrorWindow();
                if (action) {
                    action();
                }
            }
        });
    }
    if (auto* quit = QuitButton.TryGet()) {
        quit->onClick.Add(this, [self] {
            if (auto* window = self.TryGet()) {
                // Quit leaves the window open and hands listeners the error details, not the
                // message the player reads.
                window->QuitClicked.Raise(window->_errorMsg, window->_errorCode);
            }
        });
    }
}

bool SuperTournamentErrorWindow::IsOpen() const {
    return Owner().ActiveSelf();
}

// Empty when there is no SDK instance or no build entry for the game; the code label then just
// ends in an empty line.
std::string SuperTournamentErrorWindow::BuildHash() const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    TivProto::GameBuildDataEntry entry;
    if (sdk && TivProto::GameBundleData::TryGetGameBuildDataEntry(sdk->GetGameName(), entry)) {
        return entry.ShortHash;
    }
    return "";
}

void SuperTournamentErrorWindow::SetBottomPadding(float padding) {
    if (auto* layout = Layout.TryGet()) {
        // Never negative: a built padding of 20 less the 25 taken off for a missing code gives 0,
        // not -5.
        layout->padding.bottom = std::max(0.0f, padding);
    }
}

void SuperTournamentErrorWindow::Open() {
    // The first activation wakes the window, which takes its default title before any content is set.
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
}

void SuperTournamentErrorWindow::HoldCamera() {
    if (auto* w = world.TryGet()) {
        // Pushing an activation already held changes nothing, so an error that replaces an open
        // one still needs a single pop on closing.
        w->activations.PushCameraActivation(activation);
    }
}

// The player sees the message and the code; the details go to the log and to QuitClicked. A call
// while the window is open replaces its content.
void SuperTournamentErrorWindow::ShowErrorWindow(const std::string& message, const std::string& errorCode,
                                                 const std::string& errorDetails, std::function<void()> onRetry,
                                                 const std::string& title) {
    messageType = MessageType::Error;
    _errorCode = errorCode;
    _errorMsg = errorDetails;
    OnRetry = std::move(onRetry);
    Open();
    if (auto* label = TitleTxt.TryGet()) {
        label->SetText(title.empty() ? _defaultTitle : title);
    }
    MessageTxt->SetText(message);
    // Without a retry callback only Quit is offered.
    RetryButton->Owner().SetActive(bool(OnRetry));
    // Set each time, since an earlier warning may have left "Continue" on the button.
    RetryButtonText->SetText("Retry");
    QuitButton->Owner().SetActive(true);
    // Code "E5" with hash "ab12" reads "ERROR CODE E5" above "ab12"; without a code the first line
    // is blank. The padding below then shrinks by 25, so a built 40 becomes 15.
    ErrorCodeTxt->SetText(errorCode.empty() ? "\n" + BuildHash() : "ERROR CODE " + errorCode + "\n" + BuildHash());
    SetBottomPadding(static_cast<float>(errorCode.empty() ? _paddingBottom - 25 : _paddingBottom));
    tivra::Log::Warning("[Error Window] " + message + ", " + errorCode + ": " + errorDetails);
    HoldCamera();
}

void SuperTournamentErrorWindow::ShowWarningMessage(const std::string& message, const std::string& displayCode) {
    tivra::Log::Warning("[Warning Window] " + message + ", " + displayCode);
    messageType = MessageType::Warning;
    // Drops the callback of an earlier error, which Continue would otherwise run.
    OnRetry = nullptr;
    RetryButton->Owner().SetActive(true);
    RetryButtonText->SetText("Continue");
    QuitButton->Owner().SetActive(false);
    Open();
    if (auto* label = TitleTxt.TryGet()) {
        label->SetText(_defaultTitle);
    }
    MessageTxt->SetText(message);
    // Kept though the label doesn't show it, so that HideErrorWindowCodes can find this warning by
    // its code.
    _errorCode = displayCode;
    ErrorCodeTxt->SetText("\n" + BuildHash());
    SetBottomPadding(static_cast<float>(_paddingBottom - 25));
    HoldCamera();
}

void SuperTournamentErrorWindow::CloseErrorWindow() {
    Owner().SetActive(false);
    if (auto* w = world.TryGet()) {
        w->activations.PopCameraActivation(activation);
    }
}

void SuperTournamentErrorWindow::HideErrorWindowCodes(const std::vector<std::string>& codes) {
    // The code outlives closing, hence the check for an open window. Only the latest code counts,
    // and an empty string in the list matches an error shown without one.
    if (IsOpen() && std::find(codes.begin(), codes.end(), _errorCode) != codes.end()) {
        CloseErrorWindow();
    }
}

// ---- the safe exit ----

SuperTournamentSafeExitWindow* SuperTournamentSafeExitWindow::Build(tivra::Ui canvas) {
    tivra::Ui panel = Tivra3PrimeCommon::SettingsPanel(canvas, "SafeExitWindow", kWindowWidth);
    tivra::SceneObject* root = panel.Object()->Parent();
    auto* window = root->AddComponent<SuperTournamentSafeExitWindow>();
    window->TitleTxt = Tivra3PrimeCommon::SettingsTitle(panel, "");
    window->MessageTxt = Tivra3PrimeCommon::SettingsBody(panel, "");
    window->QuitButton = panel.PrimaryButton("");
    window->ButtonLabelTxt = Ref<tivra::Label>(window->QuitButton->Owner().GetComponentInChildren<tivra::Label>());
    root->SetActive(false);
    return window;
}

void SuperTournamentSafeExitWindow::OnCreate() {
    Ref<SuperTournamentSafeExitWindow> self(this);
    // Without a world the click does nothing. With the interface present the whole exit is left to
    // it; otherwise the steps below run, and without a client they end after the vibration and the
    // sound.
    QuitButton->onClick.Add(this, [self] {
        auto* window = self.TryGet();
        STWorld* w = window ? window->world.TryGet() : nullptr;
        if (!w) {
            return;
        }
        if (auto* ui = w->ui.TryGet()) {
            ui->GameAbortedWindow_ConfirmBtnClicked();
            return;
        }
        // Before the interface is there, the same way out.
        Haptics::VibrateLight();
        w->PlaySound(w->globalConfig->ButtonClick.c_str());
        if (SuperTournamentClient* client = w->Client()) {
            client->Analytics().RecordEndReason(window->EndReason, "");
            client->CompleteTournamentAndReturnToContainer(false, "Tournament Aborted");
        }
    });
}

bool SuperTournamentSafeExitWindow::IsOpen() const {
    return Owner().ActiveSelf();
}

// The end reason is stored for the click, which reports it when the interface isn't there yet.
void SuperTournamentSafeExitWindow::Show(const std::string& title, const std::string& message,
                                         const std::string& buttonLabel, SuperTournamentEndReason endReason) {
    TitleTxt->SetText(title);
    MessageTxt->SetText(message);
    ButtonLabelTxt->SetText(buttonLabel);
    EndReason = endReason;
    Owner().SetActive(true);
    Owner().SetAsLastSibling();
    // Laid out at once, so the window stands at its final size in the frame it opens.
    tivra::InterfaceSystem::Layout();
    if (auto* w = world.TryGet()) {
        w->activations.PushCameraActivation(activation);
    }
}

// ---- the global message ----

SuperTournamentGlobalMessage* SuperTournamentGlobalMessage::Build(tivra::Ui canvas) {
    tivra::Ui layer = canvas.Child("GlobalMessage");
    auto* message = layer.Add<SuperTournamentGlobalMessage>().TryGet();
    tivra::Ui container = layer.Child("Container");
    container.At({0.5f, 0}, {0, 150}, {500, 120});
    tivra::BoxLook look = tivra::Theme::Current().panel;
    look.top = tivra::Color::Hex(0x2b2f8f);
    look.bottom = tivra::Color::Hex(0x1a1c5c);
    look.border = tivra::Color(1, 0.85f, 0.4f, 0.8f);
    look.borderWidth = 2;
    look.shadow = true;
    container.Box(look);
    // One group over the box and its text, so a single alpha fades both.
    message->_messageCanvasGroup = container.Add<tivra::CanvasGroup>();
    message->_useUnscaledTime = true;
    tivra::Ui text = container.Child("Text");
    text.Fill(14);
    message->_messageTxt = text.Text("", 20);
    message->_messageTxt->style.align = tivra::TextAlign::Center;
    message->_messageTxt->style.valign = tivra::TextVAlign::Middle;
    message->_messageTxt->style.weight = tivra::FontWeight::Bold;
    message->_messageContainer = Ref<tivra::SceneObject>(container.Object());
    // Only the container is switched off; the layer that carries the component stays as it is.
    container.Object()->SetActive(false);
    return message;
}

void SuperTournamentGlobalMessage::Place(tivra::Vec2 position, float alpha) {
    if (tivra::SceneObject* container = _messageContainer.TryGet()) {
        container->GetComponent<tivra::RectTransform>()->anchoredPosition = position;
    }
    if (auto* group = _messageCanvasGroup.TryGet()) {
        group->alpha = alpha;
    }
}

// Steps both slides. OnUpdate's countdown reads scaled time itself, so at time scale 0 a slide
// still moves while the countdown holds.
float SuperTournamentGlobalMessage::FrameTime() const {
    return _useUnscaledTime ? tivra::Time::UnscaledDeltaTime() : tivra::Time::DeltaTime();
}

// A new message replaces the current one. Stopping the routine first also cuts off a closing slide
// before it pops the camera, so the camera stays held throughout and the push below changes
// nothing.
void SuperTournamentGlobalMessage::Show(const std::string& message, float duration) {
    _currentCoroutine.Stop();
    if (_isActive) {
        Close(false, true);
    }
    _isActive = true;
    // The slide in is added on top, so a duration of 2 with a slide of 0.5 counts down from 2.5.
    _timeRemaining = _animationDuration + duration;
    _messageTxt->SetText(message);
    if (auto* w = world.TryGet()) {
        w->activations.PushCameraActivation(activation);
    }
    _currentCoroutine = Start(SlideIn());
}

tivra::Routine SuperTournamentGlobalMessage::SlideIn() {
    tivra::SceneObject* container = _messageContainer.TryGet();
    if (!container) {
        co_return;
    }
    // A y at the largest float marks the resting place as not yet read. It is read just once,
    // because a slide cut short by a new Show leaves the container away from it.
    if (std::abs(_initialAnchor.y - std::numeric_limits<float>::max()) < 1) {
        _initialAnchor = container->GetComponent<tivra::RectTransform>()->anchoredPosition;
    }
    container->SetActive(true);
    float t = _animationDuration;
    Place(_initialAnchor - _animationDelta, 0);
    while (t >= 0) {
        // u falls from 1 to 0 and its square scales the offset, so the box slows as it arrives:
        // halfway, at u = 0.5, a quarter of the offset is left and alpha is 0.5.
        const float u = t / _animationDuration;
        Place(_initialAnchor - _animationDelta * std::min(u * u, 1.0f), 1 - u);
        t -= FrameTime();
        co_await tivra::NextFrame();
    }
    // The last step usually stops a little short of u = 0, so the exact end is set here.
    Place(_initialAnchor, 1);
}

void SuperTournamentGlobalMessage::OnStart() {
    Close(false, false);
}

void SuperTournamentGlobalMessage::OnUpdate() {
    if (_timeRemaining > 0) {
        _timeRemaining -= tivra::Time::DeltaTime();
        if (_timeRemaining <= 0) {
            // Close clears _isActive, so the updates that follow leave the closing slide alone.
            Close(true, false);
        }
    } else if (_isActive) {
        // Reached by a message whose time was not above zero to begin with, as with a negative
        // enough duration; it goes without a slide.
        Close(false, false);
    }
}

void SuperTournamentGlobalMessage::Close(bool animate, bool fromShow) {
    if (!_isActive) {
        return;
    }
    // Cleared before the slide out starts, so a second Close returns early and can't restart it.
    _isActive = false;
    _currentCoroutine.Stop();
    if (animate && !fromShow) {
        // PlayClose pops the camera at its end, which keeps the message visible while it slides
        // away.
        _currentCoroutine = Start(PlayClose());
        return;
    }
    if (_messageCanvasGroup.TryGet()) {
        _messageCanvasGroup->alpha = 0;
    }
    if (auto* container = _messageContainer.TryGet()) {
        container->SetActive(false);
    }
    // When Show replaces a message the activation is kept, so the camera isn't switched off and on
    // again between the two.
    if (!fromShow) {
        if (auto* w = world.TryGet()) {
            w->activations.PopCameraActivation(activation);
        }
    }
}

tivra::Routine SuperTournamentGlobalMessage::PlayClose() {
    tivra::SceneObject* container = _messageContainer.TryGet();
    // Starts from where the container stands, so a close that cuts into the slide in doesn't make
    // it jump.
    const tivra::Vec2 start =
        container ? container->GetComponent<tivra::RectTransform>()->anchoredPosition : _initialAnchor;
    const tivra::Vec2 below = _initialAnchor - _animationDelta;
    float t = _animationDuration;
    while (t >= 0) {
        const float u = t / _animationDuration;
        // The root makes the box leave slowly and speed up: at u = 0.25, three quarters through
        // the time, it has covered half the way down.
        Place(below + (start - below) * std::min(std::sqrt(u), 1.0f), u);
        t -= FrameTime();
        co_await tivra::NextFrame();
    }
    Place(start, 0);
    // Gone rather than left transparent: an invisible box at the foot of the screen would still catch touches.
    if (auto* c = _messageContainer.TryGet()) {
        c->SetActive(false);
    }
    if (auto* w = world.TryGet()) {
        w->activations.PopCameraActivation(activation);
    }
}

}  // namespace TivSuperTournament
