#pragma once
// The windows the tournament shows over everything, a round's game included: the coded error window (also a
// one-button warning), the safe exit through which a player leaves a tournament that can't go on, and a short
// message that slides in from below and out again. Each holds the tournament camera while it shows.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui.h"
#include "tournament/mode/client_states.h"
#include "tournament/mode/tournament_settings.h"

namespace tivra {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace tivra

namespace TivSuperTournament {

class STWorld;

class SuperTournamentErrorWindow : public tivra::Component {
public:
    enum class MessageType { Error = 0, Warning = 1 };

    tivra::Ref<tivra::Label> TitleTxt, MessageTxt, ErrorCodeTxt, RetryButtonText;
    tivra::Ref<tivra::Button> RetryButton, QuitButton;
    // The window's body: its foot closes up under a code line of the hash alone.
    tivra::Ref<tivra::LayoutGroup> Layout;
    tivra::Ref<STWorld> world;
    // Raised by Quit with the stored details, then the code; the window stays up.
    tivra::Event<const std::string&, const std::string&> QuitClicked;

    static SuperTournamentErrorWindow* Build(tivra::Ui canvas);

    void ShowErrorWindow(const std::string& message, const std::string& errorCode, const std::string& errorDetails,
                         std::function<void()> onRetry, const std::string& title);
    void ShowWarningMessage(const std::string& message, const std::string& displayCode);
    void CloseErrorWindow();
    void HideErrorWindowCodes(const std::vector<std::string>& codes);
    bool IsOpen() const;
    const std::string& ErrorCode() const { return _errorCode; }
    MessageType CurrentMessageType() const { return messageType; }

protected:
    void OnCreate() override;

private:
    void Open();
    void HoldCamera();
    std::string BuildHash() const;
    void SetBottomPadding(float padding);

    MessageType messageType = MessageType::Error;
    std::function<void()> OnRetry;
    std::string _errorCode, _errorMsg;
    // The title label's text as the window first wakes, shown where a caller gives no title.
    std::string _defaultTitle;
    // The body's bottom padding as built.
    int _paddingBottom = 0;
    STActivationContext activation{"SuperTournamentErrorWindow"};
};

class SuperTournamentSafeExitWindow : public tivra::Component {
public:
    tivra::Ref<tivra::Label> TitleTxt, MessageTxt, ButtonLabelTxt;
    tivra::Ref<tivra::Button> QuitButton;
    tivra::Ref<STWorld> world;
    SuperTournamentEndReason EndReason = SuperTournamentEndReason::NotEnoughPlayers;

    static SuperTournamentSafeExitWindow* Build(tivra::Ui canvas);
    void Show(const std::string& title, const std::string& message, const std::string& buttonLabel,
              SuperTournamentEndReason endReason);
    bool IsOpen() const;

protected:
    void OnCreate() override;

private:
    STActivationContext activation{"SuperTournamentSafeExitWindow"};
};

class SuperTournamentGlobalMessage : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _messageContainer;
    tivra::Ref<tivra::CanvasGroup> _messageCanvasGroup;
    tivra::Ref<tivra::Label> _messageTxt;
    tivra::Ref<STWorld> world;
    // The slides run on the unscaled frame time when set, so that a paused round's game doesn't hold them.
    bool _useUnscaledTime = false;
    float _animationDuration = 0.35f;
    tivra::Vec2 _animationDelta{0, 645};

    static SuperTournamentGlobalMessage* Build(tivra::Ui canvas);
    void Show(const std::string& message, float duration);
    void Close(bool animate, bool fromShow);
    bool IsActive() const { return _isActive; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Routine SlideIn();
    // The slide out, from wherever the message stands; the one step a variant may play its own way.
    virtual tivra::Routine PlayClose();
    void Place(tivra::Vec2 position, float alpha);
    float FrameTime() const;

    tivra::RoutineHandle _currentCoroutine;
    bool _isActive = false;
    float _timeRemaining = 0;
    // The container's resting place, taken as it first slides in (far off until then).
    tivra::Vec2 _initialAnchor{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    STActivationContext activation{"SuperTournamentGlobalMessage"};
};

}  // namespace TivSuperTournament
