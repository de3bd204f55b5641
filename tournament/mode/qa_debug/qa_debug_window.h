#pragma once
// The test console, in front of the lobby under the debug tools: the server to connect to, the tournament's size
// and lobby time, server bots or simulated clients and their score and time ranges, manual round starts and ghost
// recording and playback, then START (or OFF, which also turns the console off for the run). Everything it edits
// lives in the tournament's settings, which the client reads when it connects and joins. Without the debug tools
// the console deletes itself as it starts.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "tournament/mode/st_comp.h"

namespace tivra {
class Button;
class Label;
class TextInput;
class Toggle;
}  // namespace tivra

namespace TivSuperTournament {

class QADebugValueGroup;
class STWorld;

// Shared by the console and its bot panels.
namespace QADebugLook {
inline constexpr tivra::Color kOn{0.051f, 0.459f, 0.835f, 1};
inline constexpr tivra::Color kOff{0.8641f, 0.2589f, 0.2588f, 1};
inline constexpr tivra::Color kRelative{0.33f, 0.83f, 0.49f, 1};
inline constexpr tivra::Color kAbsolute{0.051f, 0.459f, 0.835f, 1};
inline constexpr tivra::Color kInk{0.0745f, 0.0745f, 0.0745f, 1};
// A light card for the console's rows.
tivra::Ui Card(tivra::Ui parent, const std::string& name);
// A caption on the left of a row of the given height.
tivra::Ref<tivra::Label> Caption(tivra::Ui row, const std::string& text);
// A light text field.
tivra::Ref<tivra::TextInput> Field(tivra::Ui parent, const std::string& name, const std::string& placeholder);
// A row with a caption, minus, the value and plus.
QADebugValueGroup* ValueRow(tivra::Ui parent, const std::string& name, const std::string& caption);
// A row with a switch and the label that names its state.
tivra::Ref<tivra::Toggle> ToggleRow(tivra::Ui parent, const std::string& name, const std::string& caption,
                                    tivra::Ref<tivra::Label>& stateLabel);
}  // namespace QADebugLook

class QADebugWindow : public STComp {
public:
    static constexpr int kDefaultBots = 0;
    static constexpr int kDefaultClientBots = 0;

    tivra::Ref<QADebugValueGroup> _connectTargetGroup;
    tivra::Ref<tivra::Label> _customIpLabel;
    tivra::Ref<tivra::TextInput> _customIpInput, _customPortInput;
    tivra::Ref<QADebugValueGroup> _maxPlayerGroup, _lobbyWaitTime;
    tivra::Ref<tivra::Toggle> _manualRoundStartToggle;
    tivra::Ref<tivra::Label> _manualRoundStartLabel;
    tivra::Ref<tivra::Toggle> _relativeBotsToggle;
    tivra::Ref<tivra::Label> _relativeBotsLabel;
    tivra::Ref<QADebugValueGroup> _botsCount, _simulatedClientsCount, _botsJoinTime, _botsMinScore, _botsMaxScore,
        _botsMinPlayTime, _botsMaxPlayTime;
    tivra::Ref<tivra::Button> OffButton, StartButton;
    tivra::Ref<tivra::Toggle> _ghostRecordToggle;
    tivra::Ref<tivra::Label> _ghostRecordToggleLabel;
    tivra::Ref<tivra::Toggle> _ghostPlayToggle;
    tivra::Ref<tivra::Label> _ghostPlayToggleLabel;

    static QADebugWindow* Build(tivra::Ui parent);
    bool IsSetUp() const { return setUp; }
    // Names the ghost switches' objects and their labels' after the fields that hold them.
    void OnValidate() override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void SetUp();
    void SetUpServerFields(STWorld& world);
    void SetUpBotFields(STWorld& world);
    void OnConnectTarget(float value);
    // The address and the port as their fields' editing ends: on Return, and for a field left without it at START.
    void OnAddressEdited(const std::string& text);
    void OnPortEdited(const std::string& text);
    void RefreshBotGroups();
    void Start();
    void Off();
    bool setUp = false;
    int framesStarted = 0;
};

}  // namespace TivSuperTournament
