#pragma once
// The testers' panel over the lobby under the debug tools: the link's and the client's states, a cut of the link,
// a manual start of the next round, and one card a bot with its state, a score to set and a kick that takes three
// taps. Server bots hear of it through the test console's requests, which the server obeys only under its own
// debug setting.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "tournament/mode/st_comp.h"

namespace tivra {
class Button;
class Image;
class Label;
class Toggle;
}  // namespace tivra

namespace TivProtoBroker {
class PlayerData;
}

namespace TivSuperTournament {

class QADebugValueGroup;
class STWorld;

class QADebugGameOptions : public STComp {
public:
    // What a tester sets for one bot; -1 is none.
    struct BotConfigData {
        bool IsSimulatedClient = false;
        int DesiredScore = -1;
        int ScoreUpdateCount = -1;
    };

    tivra::Ref<tivra::Label> connectionStateTxt, clientStateTxt, manualRoundStartLabel, botsTabLabel, clientsTabLabel;
    tivra::Ref<tivra::Button> disconnectButton, startNextRoundButton, botsTabButton, clientsTabButton, hideButton,
        hideScrimButton;
    tivra::Ref<tivra::Toggle> manualRoundStartToggle;
    tivra::Ref<tivra::SceneObject> botsContainer, simulatedClientsContainer;
    tivra::Color connectedColor{0.18f, 0.62f, 0.32f, 1};
    tivra::Color disconnectedColor{0.8641f, 0.2589f, 0.2588f, 1};

    static QADebugGameOptions* Build(tivra::Ui parent);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowTab(bool bots);
    void AddPanels();
    std::map<std::int32_t, std::shared_ptr<BotConfigData>> configs;
};

class QADebugBotData : public STComp {
public:
    tivra::Ref<tivra::Label> _botNameText, _botPlayingStateText, _botStateText, _disconnectButtonLabel;
    // The bot's face: a blank one in the player's own wash, as its token wears it in the lobby.
    tivra::Ref<tivra::Image> _botImage;
    tivra::Ref<QADebugValueGroup> _scoreValue;
    tivra::Ref<tivra::Toggle> _scoreUpdateToggle;
    tivra::Ref<tivra::Button> _disconnectButton;
    tivra::Color _connectedColor{0.18f, 0.62f, 0.32f, 1};
    tivra::Color _disconnectedColor{0.8641f, 0.2589f, 0.2588f, 1};
    static constexpr tivra::Color kNoScore{0.6f, 0.6f, 0.6f, 1};
    static constexpr tivra::Color kScore{0.0745f, 0.0745f, 0.0745f, 1};

    static QADebugBotData* Build(tivra::Ui parent);
    void Bind(std::int32_t playerID, std::shared_ptr<TivProtoBroker::PlayerData> playerData,
              std::shared_ptr<QADebugGameOptions::BotConfigData> configData);
    // Taps left before the kick.
    int DisconnectCounter() const { return _disconnectCounter; }
    void OnDisconnectButtonClicked();
    // The bot's state in the shown round ("PLAYING", "MISSED CUT", ...).
    std::string PlayingState() const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void RefreshConnection();
    void RefreshStyle();
    void OnScoreChanged(float value);
    void OnScoreUpdateToggled(bool on);
    void SendBotConfigUpdate();
    std::int32_t _playerID = 0;
    std::shared_ptr<TivProtoBroker::PlayerData> _playerData;
    int _disconnectCounter = 3;
    std::shared_ptr<QADebugGameOptions::BotConfigData> _configData;
    int typeListener = -1;
};

}  // namespace TivSuperTournament
