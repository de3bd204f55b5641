/*
 * Builds and runs a debug panel for a tournament: connection state, a link cut, manual round
 * start, and one card for each bot and simulated client. The static Build functions only lay out
 * the widgets and store references to them; OnStart wires the panel's buttons and Bind wires a
 * card's. On update the panel reads the client found through world and adds cards for newly joined
 * players. A card and its panel share one BotConfigData, which a card's edits change first;
 * SendBotConfigUpdate then sends it to the server for a bot or writes it into the player's record
 * for a simulated client.
 */
#include "tournament/mode/qa_debug/qa_debug_bot_data.h"

#include <cmath>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "games/common/ui/labels.h"
#include "tournament/mode/qa_debug/qa_debug_value_group.h"
#include "tournament/mode/qa_debug/qa_debug_window.h"
#include "tournament/mode/simulated_clients.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/message_type.h"
#include "tournament/protocol/super_tournament_data.h"

namespace TivSuperTournament {

using TivProtoBroker::EPBMessageType;
using TivProtoBroker::PlayerData;
using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using RoundState = TivProtoBroker::TournamentRoundData::EPlayerRoundState;

namespace {

// The position and size go to a holder named after the piece, and the label sits inside it as
// "Text". The returned reference is to the label, not to the holder.
Ref<tivra::Label> Small(Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 offset, tivra::Vec2 size,
                        const std::string& text, Color color, tivra::TextAlign align = tivra::TextAlign::Left) {
    Ui holder = parent.Child(name);
    holder.At(anchor, offset, size);
    return Tivra3PrimeCommon::TextLabel(holder, "Text", text, 16, color, align);
}

// The button is stretched over its holder, so the size passed here is the size that can be tapped.
Ref<tivra::Button> SmallButton(Ui parent, const std::string& name, tivra::Vec2 anchor, tivra::Vec2 offset,
                               tivra::Vec2 size, const std::string& caption) {
    Ui holder = parent.Child(name);
    holder.At(anchor, offset, size);
    auto button = holder.SecondaryButton(caption);
    button->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return button;
}

}  // namespace

// ---- the panel ----

QADebugGameOptions* QADebugGameOptions::Build(Ui parent) {
    // The component is added to this root, so the Owner() that OnStart hides is the whole panel,
    // scrim included.
    Ui root = parent.Child("QaDebugInGameRoot");
    root.Fill();
    Ui scrim = root.Child("Scrim");
    scrim.Fill();
    tivra::BoxLook dim;
    dim.top = dim.bottom = Color(0.02f, 0.03f, 0.1f, 0.6f);
    dim.radius = 0;
    scrim.Box(dim);
    Ui card = QADebugLook::Card(root, "Options");
    card.Rect().Stretch(16, 60, 16, 60);
    auto* options = root.Add<QADebugGameOptions>().TryGet();
    options->hideScrimButton = SmallButton(scrim, "HideScrim", {0.5f, 0}, {0, 30}, {160, 56}, "CLOSE");
    Ui title = card.Child("Title");
    title.At({0.5f, 1}, {0, -30}, {400, 40});
    Tivra3PrimeCommon::TextLabel(title, "Text", "BOTS", 24, QADebugLook::kInk, tivra::TextAlign::Center,
                                 tivra::FontWeight::Black, "League Spartan");
    options->hideButton = SmallButton(card, "Hide", {1, 1}, {-16, -12}, {56, 56}, "X");
    // Each piece is placed by its own corner on the card's edge: the states on the left, the cut on the right.
    options->connectionStateTxt = Small(card, "Connection", {0, 1}, {20, -66}, {260, 24}, "", QADebugLook::kInk);
    options->clientStateTxt = Small(card, "ClientState", {0, 1}, {20, -90}, {260, 24}, "", QADebugLook::kInk);
    options->disconnectButton = SmallButton(card, "Disconnect", {1, 1}, {-16, -76}, {150, 52}, "CUT LINK");
    Ui manual = card.Child("ManualRoundStart");
    manual.At({0.5f, 1}, {0, -136}, {480, 58});
    manual.Column();
    options->manualRoundStartToggle =
        QADebugLook::ToggleRow(manual, "Toggle", "Manual round start", options->manualRoundStartLabel);
    // Offsets count down from the card's top edge. This button is 56 high at -192 and ends at
    // -248, where the tab buttons begin; those end at -304, just above their state labels at -306.
    options->startNextRoundButton = SmallButton(card, "StartNextRound", {0.5f, 1}, {0, -192}, {280, 56}, "START ROUND");
    // The two tabs are 170 wide and centred 90 to either side of the middle, which leaves a gap of
    // 10 between them.
    options->botsTabButton = SmallButton(card, "BotsTab", {0.5f, 1}, {-90, -248}, {170, 56}, "SERVER BOTS");
    options->clientsTabButton = SmallButton(card, "ClientsTab", {0.5f, 1}, {90, -248}, {170, 56}, "CLIENTS");
    options->botsTabLabel =
        Small(card, "BotsTabState", {0.5f, 1}, {-90, -306}, {170, 22}, "", QADebugLook::kInk, tivra::TextAlign::Center);
    options->clientsTabLabel = Small(card, "ClientsTabState", {0.5f, 1}, {90, -306}, {170, 22}, "", QADebugLook::kInk,
                                     tivra::TextAlign::Center);
    // Both lists are built alike. Each container reference names the scroll view's content object,
    // which is where AddPanels puts the cards.
    for (bool bots : {true, false}) {
        Ui area = card.Child(bots ? "BotsArea" : "ClientsArea");
        area.Rect().Stretch(8, 12, 8, 332);
        Ui list = area.ScrollView("Scroll", {.gap = 6, .padding = 4});
        (bots ? options->botsContainer : options->simulatedClientsContainer) = Ref(list.Object());
    }
    // The panel is built hidden, and the caller has to activate its root to show it.
    root.Object()->SetActive(false);
    return options;
}

// world is copied into the handlers here, so it has to be set before this runs; a value assigned
// later would not reach the handlers already added. They hold references and look the object up at
// each click, so a click after the world is gone does nothing.
void QADebugGameOptions::OnStart() {
    Ref<tivra::SceneObject> root(&Owner());
    auto hide = [root] {
        if (auto* r = root.TryGet()) {
            r->SetActive(false);
        }
    };
    for (auto* button : {hideButton.TryGet(), hideScrimButton.TryGet()}) {
        if (button) {
            button->onClick.Add(this, hide);
        }
    }
    if (auto* button = disconnectButton.TryGet()) {
        tivra::Ref<STWorld> held = world;
        button->onClick.Add(this, [held] {
            if (STWorld* w = held.TryGet()) {
                w->delegates.EmitInjectDisconnect();
            }
        });
    }
    if (auto* toggle = manualRoundStartToggle.TryGet()) {
        // The switch starts from the world's current setting, or off when there is no world.
        const bool on = world.TryGet() && world->settings.OverrideManualRoundStart;
        toggle->SetIsOn(on, false);
        tivra::Ref<STWorld> held = world;
        tivra::Ref<tivra::Label> label = manualRoundStartLabel;
        auto show = [label](bool v) {
            if (auto* l = label.TryGet()) {
                l->SetText(v ? "ON" : "OFF");
                l->color = v ? QADebugLook::kOn : QADebugLook::kOff;
            }
        };
        // Called by hand for the starting state, because the listener that repaints the label is
        // added only afterwards.
        show(on);
        toggle->onValueChanged.Add(this, [held, show](bool v) {
            show(v);
            if (STWorld* w = held.TryGet()) {
                w->settings.OverrideManualRoundStart = v;
            }
        });
    }
    if (auto* button = startNextRoundButton.TryGet()) {
        tivra::Ref<STWorld> held = world;
        button->onClick.Add(this, [held] {
            // The client is looked up at the click rather than kept, so the message goes out
            // through the one the world holds at that moment, and nothing is sent if it has none.
            STWorld* w = held.TryGet();
            SuperTournamentClient* client = w ? w->Client() : nullptr;
            if (!client) {
                return;
            }
            TivProtoBroker::MSG_ClientSudoManualRoundStart start;
            // The message carries the manual setting as it stands now together with the permission
            // to start, so one tap reports the switch and releases the round.
            start.WaitForSignalToStartRound = w->settings.OverrideManualRoundStart;
            start.CanStartNextRound = true;
            client->Send(EPBMessageType::ClientSudoRequestManualRoundStart, &start, false);
        });
    }
    if (auto* button = botsTabButton.TryGet()) {
        button->onClick.Add(this, [this] { ShowTab(true); });
    }
    if (auto* button = clientsTabButton.TryGet()) {
        button->onClick.Add(this, [this] { ShowTab(false); });
    }
    // Run last to bring both lists and both labels into a matching state, with the bots shown
    // first.
    ShowTab(true);
}

// Exactly one list is active after a call, provided both exist. The parent of each container is
// switched rather than the container itself, so the cards keep their own active state.
void QADebugGameOptions::ShowTab(bool bots) {
    if (auto* c = botsContainer.TryGet()) {
        c->Parent()->SetActive(bots);
    }
    if (auto* c = simulatedClientsContainer.TryGet()) {
        c->Parent()->SetActive(!bots);
    }
    if (auto* label = botsTabLabel.TryGet()) {
        label->SetText(bots ? "shown" : "");
    }
    if (auto* label = clientsTabLabel.TryGet()) {
        label->SetText(bots ? "" : "shown");
    }
}

// Without a client the labels keep their last text and no cards are added. Otherwise the states
// are read anew on each update, so no connection event is needed to keep them current.
void QADebugGameOptions::OnUpdate() {
    STWorld* w = world.TryGet();
    SuperTournamentClient* client = w ? w->Client() : nullptr;
    if (!client) {
        return;
    }
    const bool connected = client->ConnectionState() == EConnectionState::Connected;
    if (auto* label = connectionStateTxt.TryGet()) {
        label->SetText(EnumName(client->ConnectionState()));
        label->color = connected ? connectedColor : disconnectedColor;
    }
    if (auto* label = clientStateTxt.TryGet()) {
        label->SetText(EnumName(client->ClientState()));
    }
    if (auto* button = disconnectButton.TryGet()) {
        // The link can be cut only while it is up.
        button->interactable = connected;
    }
    AddPanels();
}

// Safe to repeat on each update because configs remembers which players already have a card. Cards
// are only added here: a bot that later becomes Disconnected keeps its card, which then shows that
// state.
void QADebugGameOptions::AddPanels() {
    SuperTournamentClient* client = world.TryGet() ? world->Client() : nullptr;
    tivra::SceneObject* bots = botsContainer.TryGet();
    if (!client || !bots) {
        return;
    }
    // A card for every bot and every simulated client of this device that has joined, in the order the record
    // holds them; the simulated ones on their own tab.
    const SimulatedClients* simulated = world->simulatedClients.TryGet();
    tivra::SceneObject* clients = simulatedClientsContainer.TryGet();
    for (const auto& [id, player] : client->Data().Players) {
        if (!player || configs.contains(id)) {
            continue;
        }
        // Checked apart from the type, since a simulated client gets a card whatever its record's
        // type says. Real players match neither test and are passed over.
        const bool isSimulated = simulated && simulated->IsSimulated(id);
        if (player->Type != PlayerData::EType::Bot && !isSimulated) {
            continue;
        }
        // Skipped before the id is entered in configs, so the player is tried again on the next
        // update instead of being marked as done without a card.
        if (isSimulated && !clients) {
            continue;
        }
        auto config = std::make_shared<BotConfigData>();
        config->IsSimulatedClient = isSimulated;
        configs.emplace(id, config);
        QADebugBotData* panel = QADebugBotData::Build(Ui(isSimulated ? clients : bots));
        // Assigned before Bind, since the handlers that Bind adds reach the client through world.
        panel->world = world;
        panel->Bind(id, player, config);
    }
}

// ---- one bot ----

QADebugBotData* QADebugBotData::Build(Ui parent) {
    Ui card = parent.Child("BotPanel");
    tivra::BoxLook look;
    look.top = Color::White();
    look.bottom = Color::Hex(0xe6e9f6);
    look.radius = 12;
    look.borderWidth = 1;
    look.border = Color::Hex(0xb4bbe2);
    card.Box(look);
    card.Column({.gap = 2, .padding = 6});
    auto* bot = card.Add<QADebugBotData>().TryGet();
    // The bot's name and states along the top.
    Ui top = card.Child("Top");
    top.Height(34);
    Ui face = top.Child("Face");
    face.At({0, 0.5f}, {8, 0}, {28, 28});
    bot->_botImage = face.Picture(nullptr);
    bot->_botImage->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    bot->_botNameText = Small(top, "Name", {0, 0.5f}, {42, 0}, {140, 28}, "", QADebugLook::kInk);
    bot->_botStateText =
        Small(top, "State", {0.5f, 0.5f}, {20, 0}, {130, 28}, "", QADebugLook::kInk, tivra::TextAlign::Center);
    bot->_botPlayingStateText =
        Small(top, "PlayingState", {1, 0.5f}, {-12, 0}, {130, 28}, "", QADebugLook::kInk, tivra::TextAlign::Right);
    // The score to set, and the switch that asks for a single score update.
    Ui score = card.Child("Score");
    score.Height(58);
    auto* group = score.Add<QADebugValueGroup>().TryGet();
    // Left to right: the caption, minus, the value and plus; the single-update switch and its caption on the right.
    group->_label = Small(score, "Caption", {0, 0.5f}, {12, 0}, {72, 28}, "Score", QADebugLook::kInk);
    group->_reduceButton = SmallButton(score, "Minus", {0, 0.5f}, {88, 0}, {56, 56}, "-");
    group->_input = QADebugLook::Field(score, "Value", "");
    // Field returns the input itself, so its holder is reached through the parent in order to
    // place it in the row.
    Ui(group->_input->Owner().Parent()).At({0, 0.5f}, {152, 0}, {100, 52});
    group->_addButton = SmallButton(score, "Plus", {0, 0.5f}, {260, 0}, {56, 56}, "+");
    group->_valueType = QADebugValueGroup::EValueChange::Progressive;
    group->_progressiveValueConfig = {0, 0, 1000000, 100};
    bot->_scoreValue = Ref(group);
    Ui toggle = score.Child("ScoreUpdate");
    toggle.At({1, 0.5f}, {-96, 0}, {56, 56});
    // The switch gets no caption of its own; the visible text is the separate label added below.
    bot->_scoreUpdateToggle = toggle.Toggle("", false);
    bot->_scoreUpdateToggle->label = "One score update";
    bot->_scoreUpdateToggle->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Small(score, "ScoreUpdateCaption", {1, 0.5f}, {-8, 0}, {80, 40}, "1 update", QADebugLook::kInk);
    // Three taps kick the bot.
    Ui kick = card.Child("Kick");
    kick.Height(58);
    bot->_disconnectButton = SmallButton(kick, "Disconnect", {0.5f, 0.5f}, {0, 0}, {300, 56}, "DC");
    // The simulated clients' cards are made while their tab is hidden.
    if (auto* caption = bot->_disconnectButton->Owner().GetComponentInChildren<tivra::Label>(true)) {
        bot->_disconnectButtonLabel = Ref(caption);
    }
    return bot;
}

// Fills the widgets first and adds the listeners last, so that showing the stored values does not
// send them back as edits. configData must not be null, as it is read without a check, while a
// null playerData leaves the name empty. Call it once per card: a second call would overwrite
// typeListener, and the first listener could no longer be removed.
void QADebugBotData::Bind(std::int32_t playerID, std::shared_ptr<PlayerData> playerData,
                          std::shared_ptr<QADebugGameOptions::BotConfigData> configData) {
    _playerID = playerID;
    _playerData = std::move(playerData);
    _configData = std::move(configData);
    if (auto* name = _botNameText.TryGet()) {
        name->SetText(_playerData ? _playerData->Name : "");
    }
    if (auto* face = _botImage.TryGet(); face && _playerData) {
        const TivProtoBroker::WashColorValue wash = _playerData->WashColor();
        face->color = Color(wash.r, wash.g, wash.b, wash.a);
    }
    _disconnectCounter = 3;
    if (auto* label = _disconnectButtonLabel.TryGet()) {
        label->SetText(tivra::Format("DC - TAP {0} TIMES", _disconnectCounter));
    }
    // A negative DesiredScore means that no score has been chosen, and the field is then left as
    // it was built.
    if (QADebugValueGroup* group = _scoreValue.TryGet(); group && _configData->DesiredScore >= 0) {
        group->SetValue(static_cast<float>(_configData->DesiredScore), true);
    }
    if (auto* toggle = _scoreUpdateToggle.TryGet()) {
        // The switch stands for exactly one update; any other count shows as off.
        toggle->SetIsOn(_configData->ScoreUpdateCount == 1, false);
    }
    RefreshConnection();
    RefreshStyle();
    if (_playerData) {
        // The record is shared and can outlive the card, so the listener holds a reference that it
        // checks instead of a bare pointer.
        tivra::Ref<QADebugBotData> self(this);
        typeListener = _playerData->TypeChanged.Add([self] {
            if (auto* bot = self.TryGet()) {
                bot->RefreshConnection();
            }
        });
    }
    if (auto* group = _scoreValue.TryGet()) {
        group->OnValueChange.Add(this, &QADebugBotData::OnScoreChanged);
    }
    if (auto* toggle = _scoreUpdateToggle.TryGet()) {
        toggle->onValueChanged.Add(this, &QADebugBotData::OnScoreUpdateToggled);
    }
    if (auto* button = _disconnectButton.TryGet()) {
        button->onClick.Add(this, &QADebugBotData::OnDisconnectButtonClicked);
    }
}

// The listener sits on the shared player record, not on a widget of this card, so it has to be
// taken off here. A negative typeListener means that none was added.
void QADebugBotData::OnDestroy() {
    if (_playerData && typeListener >= 0) {
        _playerData->TypeChanged.Remove(typeListener);
    }
}

void QADebugBotData::OnUpdate() {
    if (auto* label = _botPlayingStateText.TryGet()) {
        const std::string state = PlayingState();
        // Text and colour are touched only when the state changes. The label starts empty and
        // PlayingState never returns an empty text, so the first update sets both.
        if (label->Text() != state) {
            label->SetText(state);
            label->color = state == "MISSED CUT" || state == "UNKNOWN" ? _disconnectedColor : _connectedColor;
        }
    }
}

// Only the type Disconnected counts as gone; a card without a player record reads as connected.
// Bind calls this once for the starting state, and the TypeChanged listener calls it after that.
void QADebugBotData::RefreshConnection() {
    const bool gone = _playerData && _playerData->Type == PlayerData::EType::Disconnected;
    if (auto* label = _botStateText.TryGet()) {
        label->SetText(gone ? "Disconnected" : "Connected");
        label->color = gone ? _disconnectedColor : _connectedColor;
    }
    if (auto* button = _disconnectButton.TryGet()) {
        button->interactable = !gone;
    }
}

// Looks the player up in the round that the interface is showing. "LOBBY" covers every case where
// the round can't be read yet: no world, interface or client, no such round, or lists that are
// still too short.
std::string QADebugBotData::PlayingState() const {
    const STWorld* w = world.TryGet();
    const SuperTournamentUI* screens = w ? w->ui.TryGet() : nullptr;
    SuperTournamentClient* client = w ? w->Client() : nullptr;
    if (!screens || !client) {
        return "LOBBY";
    }
    const auto& rounds = client->Data().Rounds;
    const auto found = rounds.find(screens->UIRound());
    if (found == rounds.end() || !found->second) {
        return "LOBBY";
    }
    const TivProtoBroker::TournamentRoundData& round = *found->second;
    // The position in Players is also the index into the scores, ranks and states. A player absent
    // from the round's list is reported as having missed the cut.
    const std::ptrdiff_t at = round.Players.IndexOf(_playerID);
    if (at < 0) {
        return "MISSED CUT";
    }
    const auto slot = static_cast<std::size_t>(at);
    // The lists may be shorter than Players. With a player at position 5 and only five states, 5
    // >= 5 holds and the answer is "LOBBY" instead of a read past the end.
    if (slot >= round.PlayerScores.Count() || slot >= round.PlayerRanks.size() || slot >= round.PlayerStates.Count()) {
        return "LOBBY";
    }
    switch (round.PlayerStates[slot]) {
        case RoundState::Idle:
            return "IDLE";
        case RoundState::Playing:
            return "PLAYING";
        case RoundState::Complete_Indeterminate:
            return "SCORED";
        case RoundState::Complete_MadeCut:
            return "MADE CUT";
        case RoundState::Complete_MissedCut:
            return "MISSED CUT";
        default:
            return "UNKNOWN";
    }
}

// The colour tells a chosen score from none: zero counts as chosen, a negative value does not.
void QADebugBotData::RefreshStyle() {
    if (auto* group = _scoreValue.TryGet()) {
        group->SetValueColor(_configData && _configData->DesiredScore >= 0 ? kScore : kNoScore);
    }
}

void QADebugBotData::OnScoreChanged(float value) {
    // Rounded to the nearest whole score, so 249.6 becomes 250. It is stored before the two calls
    // below because both read it from the config.
    _configData->DesiredScore = static_cast<int>(std::lround(value));
    SendBotConfigUpdate();
    RefreshStyle();
}

void QADebugBotData::OnScoreUpdateToggled(bool on) {
    const STWorld* w = world.TryGet();
    // Off returns to the count in the world's debug settings, or to 0 when there is no world.
    _configData->ScoreUpdateCount = on ? 1 : (w ? w->settings.Debug->BotScoreUpdateCount() : 0);
    SendBotConfigUpdate();
    RefreshStyle();
}

// Sends the whole config, not just the edited value, so either edit also repeats the other
// setting. Without a client or a player record nothing is sent, but the config keeps the edit and
// the next successful call carries it.
void QADebugBotData::SendBotConfigUpdate() {
    STWorld* w = world.TryGet();
    SuperTournamentClient* client = w ? w->Client() : nullptr;
    if (!client || !_playerData) {
        return;
    }
    // The server receives the values as stored, including a negative score. Only the local branch
    // below replaces unset values.
    if (!_configData->IsSimulatedClient) {
        TivProtoBroker::MSG_ClientSudoRequestBotConfigUpdate update;
        update.BotID = _playerID;
        update.Score = _configData->DesiredScore;
        update.ScoreUpdateCount = _configData->ScoreUpdateCount;
        client->Send(EPBMessageType::ClientSudoRequestBotConfigUpdate, &update, false);
        return;
    }
    // A simulated client plays on this device: its test state is rewritten in place.
    PlayerData::BotStateData& state = _playerData->BotState;
    state.IsLocked = true;
    // Any negative score is written as -1.
    state.FinalScore = _configData->DesiredScore >= 0 ? _configData->DesiredScore : -1;
    // A count below 1 falls back to the debug settings. w is not null here, because a client was
    // obtained through it.
    state.ScoreUpdateCount =
        _configData->ScoreUpdateCount >= 1 ? _configData->ScoreUpdateCount : w->settings.Debug->BotScoreUpdateCount();
    state.DisconnectThisRound = false;
    state.Ghost = {};
}

// The counter goes 3, 2, 1 and acts on the third tap, so one stray tap kicks nobody. It isn't
// reset by time: taps far apart still add up.
void QADebugBotData::OnDisconnectButtonClicked() {
    --_disconnectCounter;
    if (_disconnectCounter <= 0) {
        // Reset before acting, so the label below offers the full three taps again, whatever the
        // outcome.
        _disconnectCounter = 3;
        STWorld* w = world.TryGet();
        SuperTournamentClient* client = w ? w->Client() : nullptr;
        if (_configData && !_configData->IsSimulatedClient && client) {
            TivProtoBroker::MSG_ClientSudoRequestKickPlayer kick;
            kick.PlayerId = _playerID;
            client->Send(EPBMessageType::ClientSudoRequestKickPlayer, &kick, false);
        } else {
            tivra::Log::Info("--> TODO: hook local simulated client edit");
        }
    }
    if (auto* label = _disconnectButtonLabel.TryGet()) {
        label->SetText(tivra::Format("DC - TAP {0} TIMES", _disconnectCounter));
    }
}

}  // namespace TivSuperTournament
