/*
 * Builds the testers' console and turns its fields into settings of the STWorld before the world
 * is started from it. Build lays out the rows and stores references to their controls, OnStart
 * attaches the two bottom buttons or removes the console, and the second update runs SetUp, which
 * fills the fields and subscribes to their changes. From then on the handlers write changes
 * straight into the world's settings, so there is no separate apply step; the remote address and
 * port are read once more in Start. Both bottom buttons end in Start, which hides the console and
 * hands control to the world.
 */
#include "tournament/mode/qa_debug/qa_debug_window.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/text_input.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"
#include "games/common/ui/labels.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"
#include "tournament/mode/qa_debug/qa_debug_value_group.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/mode/tournament_config.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;

namespace QADebugLook {

Ui Card(Ui parent, const std::string& name) {
    Ui card = parent.Child(name);
    tivra::BoxLook look;
    look.top = Color::Hex(0xf4f6ff);
    look.bottom = Color::Hex(0xd9def2);
    look.radius = 18;
    look.borderWidth = 2;
    look.border = Color::Hex(0x9aa3d8);
    look.shadow = true;
    card.Box(look);
    return card;
}

Ref<tivra::Label> Caption(Ui row, const std::string& text) {
    Ui holder = row.Child("Caption");
    // The right inset of 250 keeps the caption out of the part of the row where the controls sit.
    holder.Rect().Stretch(14, 0, 250, 0);
    return Tivra3PrimeCommon::TextLabel(holder, "Text", text, 17, kInk, tivra::TextAlign::Left);
}

// The input stretches over a holder of its own, so a caller places the holder, reached through
// Owner().Parent(), and the input follows it. The box and the text label are restyled only if the
// input has them.
Ref<tivra::TextInput> Field(Ui parent, const std::string& name, const std::string& placeholder) {
    Ui holder = parent.Child(name);
    auto input = holder.TextInput(placeholder);
    Ui field(&input->Owner());
    field.Rect().Stretch();
    if (auto* box = input->Owner().GetComponent<tivra::RoundedBox>()) {
        box->look.top = Color::White();
        box->look.bottom = Color::Hex(0xeef0fa);
        box->look.border = Color::Hex(0x9aa3d8);
    }
    if (auto* label = input->textLabel.TryGet()) {
        label->color = kInk;
        label->style.size = 17;
        label->style.align = tivra::TextAlign::Center;
    }
    return input;
}

// Makes a row whose group still has its default range of 0 to 100, so the caller sets the type and
// limits afterwards. The button and input references have to be in place before the group's
// OnStart, which attaches handlers only to the controls it finds.
QADebugValueGroup* ValueRow(Ui parent, const std::string& name, const std::string& caption) {
    Ui row = parent.Child(name);
    row.Height(58);
    auto* group = row.Add<QADebugValueGroup>().TryGet();
    group->_label = Caption(row, caption);
    Ui minus = row.Child("Minus");
    minus.At({1, 0.5f}, {-236, 0}, {56, 56});
    group->_reduceButton = minus.SecondaryButton("-");
    group->_reduceButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    group->_input = Field(row, name + "Value", "");
    group->_input->Owner().Parent()->GetComponent<tivra::RectTransform>()->anchorMin = {1, 0.5f};
    Ui value(group->_input->Owner().Parent());
    value.At({1, 0.5f}, {-138, 0}, {100, 52});
    Ui plus = row.Child("Plus");
    plus.At({1, 0.5f}, {-40, 0}, {56, 56});
    group->_addButton = plus.SecondaryButton("+");
    group->_addButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return group;
}

// Hands back two things: the toggle as the result and the label beside it through stateLabel. The
// row does not link them, so whoever subscribes to the toggle must also update the label.
Ref<tivra::Toggle> ToggleRow(Ui parent, const std::string& name, const std::string& caption,
                             Ref<tivra::Label>& stateLabel) {
    Ui row = parent.Child(name);
    row.Height(58);
    Caption(row, caption);
    Ui holder = row.Child("Switch");
    holder.At({1, 0.5f}, {-160, 0}, {60, 56});
    auto toggle = holder.Toggle("", false);
    // The switch is made without text, since the row already shows the caption; the same words are
    // kept in its label field.
    toggle->label = caption;
    toggle->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui state = row.Child("State");
    state.At({1, 0.5f}, {-36, 0}, {120, 40});  // beside the switch, clear of it
    stateLabel = Tivra3PrimeCommon::TextLabel(state, "Text", "OFF", 17, kOff, tivra::TextAlign::Center);
    return toggle;
}

}  // namespace QADebugLook

namespace {

// Sets text and colour together so that they cannot disagree. A null label is accepted, which lets
// callers pass TryGet() straight in.
void SetState(tivra::Label* label, bool on, const char* onText, const char* offText, Color onColor, Color offColor) {
    if (label) {
        label->SetText(on ? onText : offText);
        label->color = on ? onColor : offColor;
    }
}

// Sets only the configuration. The initial number becomes the group's value in its OnStart, unless
// SetValue was called before that; the limits also bind later SetValue calls and button steps.
void Progressive(QADebugValueGroup* group, float initial, float min, float max, float step) {
    group->_valueType = QADebugValueGroup::EValueChange::Progressive;
    group->_progressiveValueConfig = {initial, min, max, step};
}

}  // namespace

QADebugWindow* QADebugWindow::Build(Ui parent) {
    Ui root = parent.Child("QaDebugRoot");
    root.Fill();
    // The lobby does not show through while the console is up.
    tivra::BoxLook scrim;
    scrim.top = scrim.bottom = Color(0.03f, 0.04f, 0.12f, 0.86f);
    scrim.radius = 0;
    root.Box(scrim);
    Ui card = QADebugLook::Card(root, "Console");
    card.Rect().Stretch(16, 40, 16, 40);
    // The component sits on the root, not on the card, so switching off its owner hides the scrim
    // and the card together.
    auto* window = root.Add<QADebugWindow>().TryGet();
    Ui title = card.Child("Title");
    title.At({0.5f, 1}, {0, -34}, {420, 44});
    Tivra3PrimeCommon::TextLabel(title, "Text", "TEST CONSOLE", 26, QADebugLook::kInk, tivra::TextAlign::Center,
                                 tivra::FontWeight::Black, "League Spartan");
    Ui scroll = card.Child("Options");
    // The larger insets leave room for the title above the list and the two buttons below it.
    scroll.Rect().Stretch(8, 104, 8, 64);
    Ui list = scroll.ScrollView("Scroll", {.gap = 4, .padding = 4});

    QADebugValueGroup* target = QADebugLook::ValueRow(list, "ConnectTarget", "Server");
    target->_valueType = QADebugValueGroup::EValueChange::StaticList;
    // The values 0, 1 and 2 are cast to EServerOverride in OnConnectTarget, so their order has to
    // follow that enum. The label map below must use the same numbers, or the field shows a bare
    // digit in place of a name.
    target->_staticListValueConfig = {0, {0, 1, 2}};
    target->_useLabels = true;
    target->_labelMap = {{0, "BACKEND"}, {1, "LOCAL"}, {2, "REMOTE"}};
    window->_connectTargetGroup = Ref(target);
    Ui address = list.Child("CustomIp");
    address.Height(58);
    window->_customIpLabel = QADebugLook::Caption(address, "Address, port");
    window->_customIpInput = QADebugLook::Field(address, "Address", "ADDRESS");
    window->_customIpInput->label = "Address";
    // Moves the input's holder, not the input, which stays stretched inside it.
    Ui(window->_customIpInput->Owner().Parent()).At({1, 0.5f}, {-120, 0}, {180, 52});
    window->_customPortInput = QADebugLook::Field(address, "Port", "PORT");
    window->_customPortInput->label = "Port";
    Ui(window->_customPortInput->Owner().Parent()).At({1, 0.5f}, {-40, 0}, {72, 52});

    QADebugValueGroup* players = QADebugLook::ValueRow(list, "MaxPlayers", "Max players");
    // The 8 is a first value that SetUp replaces. The limits stay in force there: a tournament
    // with 80 slots would be shown as 64.
    Progressive(players, 8, 2, 64, 1);
    window->_maxPlayerGroup = Ref(players);
    QADebugValueGroup* lobby = QADebugLook::ValueRow(list, "LobbyWaitTime", "Lobby time (s)");
    Progressive(lobby, 120, 5, 600, 5);
    window->_lobbyWaitTime = Ref(lobby);
    window->_manualRoundStartToggle =
        QADebugLook::ToggleRow(list, "ManualRoundStart", "Manual round start", window->_manualRoundStartLabel);
    window->_relativeBotsToggle =
        QADebugLook::ToggleRow(list, "RelativeBots", "Bot scores", window->_relativeBotsLabel);
    QADebugValueGroup* bots = QADebugLook::ValueRow(list, "Bots", "Server bots");
    // SetUpBotFields sets the same default again with a notification, and that is when it reaches
    // the debug settings.
    Progressive(bots, kDefaultBots, 0, 63, 1);
    window->_botsCount = Ref(bots);
    QADebugValueGroup* clients = QADebugLook::ValueRow(list, "SimulatedClients", "Simulated clients");
    Progressive(clients, kDefaultClientBots, 0, 16, 1);
    window->_simulatedClientsCount = Ref(clients);
    QADebugValueGroup* join = QADebugLook::ValueRow(list, "BotsJoinTime", "Bot join time (s)");
    Progressive(join, 5, 0, 60, 1);
    window->_botsJoinTime = Ref(join);
    QADebugValueGroup* minScore = QADebugLook::ValueRow(list, "BotsMinScore", "Bot score from");
    // The lower and upper score are separate groups with the same limits, and neither one moves
    // the other.
    Progressive(minScore, 500, 0, 100000, 100);
    window->_botsMinScore = Ref(minScore);
    QADebugValueGroup* maxScore = QADebugLook::ValueRow(list, "BotsMaxScore", "Bot score to");
    Progressive(maxScore, 1000, 0, 100000, 100);
    window->_botsMaxScore = Ref(maxScore);
    QADebugValueGroup* minTime = QADebugLook::ValueRow(list, "BotsMinPlayTime", "Bot play time from");
    Progressive(minTime, 10, 0, 600, 5);
    window->_botsMinPlayTime = Ref(minTime);
    QADebugValueGroup* maxTime = QADebugLook::ValueRow(list, "BotsMaxPlayTime", "Bot play time to");
    Progressive(maxTime, 30, 0, 600, 5);
    window->_botsMaxPlayTime = Ref(maxTime);
    window->_ghostRecordToggle =
        QADebugLook::ToggleRow(list, "GhostRecord", "Ghost record", window->_ghostRecordToggleLabel);
    window->_ghostPlayToggle = QADebugLook::ToggleRow(list, "GhostPlay", "Ghost play", window->_ghostPlayToggleLabel);

    Ui off = card.Child("Off");
    off.At({0, 0}, {24, 42}, {176, 64});
    window->OffButton = off.SecondaryButton("OFF");
    window->OffButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    Ui start = card.Child("Start");
    start.At({1, 0}, {-24, 42}, {192, 64});
    window->StartButton = start.PrimaryButton("START");
    window->StartButton->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    return window;
}

void QADebugWindow::OnValidate() {
    STComp::OnValidate();
    const std::pair<tivra::Component*, const char*> named[] = {
        {_ghostRecordToggle.TryGet(), "_ghostRecordToggle"},
        {_ghostRecordToggleLabel.TryGet(), "_ghostRecordToggleLabel"},
        {_ghostPlayToggle.TryGet(), "_ghostPlayToggle"},
        {_ghostPlayToggleLabel.TryGet(), "_ghostPlayToggleLabel"},
    };
    // Gives the object of each control the name of the field that refers to it; a reference that
    // is not set is passed over.
    for (const auto& [component, name] : named) {
        if (component) {
            component->Owner().SetName(name);
        }
    }
}

void QADebugWindow::OnStart() {
    const STWorld* w = world.TryGet();
    // The build's settings keep nothing: the console has no place there.
    if (!w || !w->settings.Debug->Kept()) {
        // Leaves before any handler is attached, so a console without a world, or with settings
        // that are not kept, cannot start anything.
        Owner().SetActive(false);
        tivra::Destroy(&Owner());
        return;
    }
    if (auto* button = StartButton.TryGet()) {
        button->onClick.Add(this, &QADebugWindow::Start);
    }
    if (auto* button = OffButton.TryGet()) {
        button->onClick.Add(this, &QADebugWindow::Off);
    }
    // Shown by the screens in their console state only.
    const SuperTournamentUI* screens = w->ui.TryGet();
    // The button handlers are already attached by now, so a console hidden here needs only to be
    // made active again. Missing screens count as not being in the console state.
    if (!screens || screens->UIState() != EUIState::QADebugMenu) {
        Owner().SetActive(false);
    }
}

void QADebugWindow::OnUpdate() {
    // Set up one frame after it starts, when its value groups have taken their first values.
    if (!setUp && ++framesStarted >= 2) {
        SetUp();
    }
}

// The server to connect to: the backend, this device, or an address and port typed in.
void QADebugWindow::SetUpServerFields(STWorld& world) {
    STWorld* w = &world;
    SuperTournamentSettings& settings = w->settings;
    SuperTournamentDebugSettings& debug = *settings.Debug;
    if (auto* group = _connectTargetGroup.TryGet()) {
        group->OnValueChange.Add(this, &QADebugWindow::OnConnectTarget);
        // The stored choice is shown without a notification, then the handler is called by hand.
        // That call is still needed, because it also enables or greys out the address and port
        // fields.
        group->SetValue(static_cast<float>(debug.ServerOverride()), false);
        OnConnectTarget(group->Value());
    }
    if (auto* input = _customIpInput.TryGet()) {
        input->SetText(settings.OverrideRemoteHostAddress);
        input->onSubmit.Add(this, &QADebugWindow::OnAddressEdited);
    }
    if (auto* input = _customPortInput.TryGet()) {
        // A port of 0 means none is set, so the field keeps its placeholder.
        if (settings.OverrideRemoteHostPort > 0) {
            input->SetText(std::to_string(settings.OverrideRemoteHostPort));
        }
        input->onSubmit.Add(this, &QADebugWindow::OnPortEdited);
    }
}

void QADebugWindow::OnAddressEdited(const std::string& text) {
    if (STWorld* w = World()) {
        w->settings.OverrideRemoteHostAddress = text;
    }
}

void QADebugWindow::OnPortEdited(const std::string& text) {
    std::uint16_t port = 0;
    // Parsing into 16 unsigned bits does the range check: "7777" is taken, while "70000" overflows
    // and "-1" has no unsigned reading. Text after the digits is refused because the parse must
    // reach the end.
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (!text.empty() && error == std::errc() && at == text.data() + text.size()) {
        if (STWorld* w = World()) {
            w->settings.OverrideRemoteHostPort = port;
        }
    } else if (auto* field = _customPortInput.TryGet()) {
        // Refused text is replaced in the field, and the port in the settings is left as it was.
        field->SetText("PORT");
    }
}

// The server bots' options and the ghost switches.
void QADebugWindow::SetUpBotFields(STWorld& world) {
    STWorld* w = &world;
    SuperTournamentDebugSettings& debug = *w->settings.Debug;
    // Each bot option writes its debug setting; the five options are usable only while there are bots.
    using Setter = void (SuperTournamentDebugSettings::*)(int);
    // Subscribes one group to one setter. The lambda looks the world up again at each change and
    // writes nothing if it is gone. With countsBots the usability of the options is worked out
    // again as well, after the setting is written.
    auto bind = [this, w](const tivra::Ref<QADebugValueGroup>& ref, Setter setter, bool countsBots) {
        QADebugValueGroup* group = ref.TryGet();
        if (!group) {
            return;
        }
        tivra::Ref<STWorld> held(w);
        // The setters take whole numbers, so a typed 499.6 is stored as 500.
        group->OnValueChange.Add(this, [this, held, setter, countsBots](float v) {
            if (STWorld* world = held.TryGet()) {
                (world->settings.Debug.get()->*setter)(static_cast<int>(std::lround(v)));
            }
            if (countsBots) {
                RefreshBotGroups();
            }
        });
    };
    // The handlers have to be attached before the counts are set with a notification further down,
    // or that first announcement would reach nobody and the settings would miss it.
    bind(_botsCount, &SuperTournamentDebugSettings::SetBotCount, true);
    bind(_simulatedClientsCount, &SuperTournamentDebugSettings::SetClientBotCount, true);
    bind(_botsJoinTime, &SuperTournamentDebugSettings::SetBotJoinTime, false);
    bind(_botsMinScore, &SuperTournamentDebugSettings::SetBotScoreMin, false);
    bind(_botsMaxScore, &SuperTournamentDebugSettings::SetBotScoreMax, false);
    bind(_botsMinPlayTime, &SuperTournamentDebugSettings::SetBotScoreTimeMin, false);
    bind(_botsMaxPlayTime, &SuperTournamentDebugSettings::SetBotScoreTimeMax, false);
    // Pairs each option with its stored number, read before any of the groups is changed.
    const std::pair<const tivra::Ref<QADebugValueGroup>*, int> starts[] = {
        {&_botsJoinTime, debug.BotJoinTime()},        {&_botsMinScore, debug.BotScoreMin()},
        {&_botsMaxScore, debug.BotScoreMax()},        {&_botsMinPlayTime, debug.BotScoreTimeMin()},
        {&_botsMaxPlayTime, debug.BotScoreTimeMax()},
    };
    for (const auto& [ref, value] : starts) {
        if (QADebugValueGroup* group = ref->TryGet()) {
            // Set silently, since the number has just come from the settings. The options start
            // out disabled, and the counts below enable them through RefreshBotGroups.
            group->SetValue(static_cast<float>(value), false);
            group->SetInteractable(false);
        }
    }
    // The counts announce themselves once, which sets the settings and the options' usability.
    if (auto* group = _botsCount.TryGet()) {
        // Server bots start from the fixed default, which is written over the stored count, while
        // simulated clients start from their stored count.
        group->SetValue(static_cast<float>(kDefaultBots), true);
    }
    if (auto* group = _simulatedClientsCount.TryGet()) {
        group->SetValue(static_cast<float>(debug.ClientBotCount()), true);
    }
    auto ghost = [this, w](const tivra::Ref<tivra::Toggle>& ref, const tivra::Ref<tivra::Label>& label, bool value,
                           void (SuperTournamentDebugSettings::*setter)(bool)) {
        tivra::Toggle* toggle = ref.TryGet();
        if (!toggle) {
            return;
        }
        // The toggle is set without a notification, so its handler does not run and the label has
        // to be brought into line by hand.
        toggle->SetIsOn(value, false);
        SetState(label.TryGet(), value, "ON", "OFF", QADebugLook::kOn, QADebugLook::kOff);
        tivra::Ref<STWorld> held(w);
        toggle->onValueChanged.Add(this, [held, label, setter](bool on) {
            SetState(label.TryGet(), on, "ON", "OFF", QADebugLook::kOn, QADebugLook::kOff);
            if (STWorld* world = held.TryGet()) {
                (world->settings.Debug.get()->*setter)(on);
            }
        });
    };
    ghost(_ghostRecordToggle, _ghostRecordToggleLabel, debug.GhostRecord(),
          &SuperTournamentDebugSettings::SetGhostRecord);
    ghost(_ghostPlayToggle, _ghostPlayToggleLabel, debug.GhostPlay(), &SuperTournamentDebugSettings::SetGhostPlay);
}

void QADebugWindow::SetUp() {
    // Set before the world is looked up, so the set-up is tried once and not again on later
    // updates, even when there is no world.
    setUp = true;
    STWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    const DataLockerConfig* config = w->Config();
    SetUpServerFields(*w);
    if (auto* group = _maxPlayerGroup.TryGet()) {
        const Tivra3PrimeAPI::TournamentInfo* info = Tivra3PrimeAPI::Tivra3Prime::Instance()
                                                         ? Tivra3PrimeAPI::Tivra3Prime::Instance()->GetTournamentInfo()
                                                         : nullptr;
        const int slots = info ? info->MaxSlots : 0;
        // The slot count wins when it is at least 2, then the configuration's PlayerMax, then 8.
        // With MaxSlots at 0 and PlayerMax at 16 the field shows 16. Nothing is announced, so
        // OverrideMaxPlayers stays untouched until a tester changes the field.
        group->SetValue(static_cast<float>(slots >= 2 ? slots : config ? int(config->PlayerMax) : 8), false);
        tivra::Ref<STWorld> held(w);
        group->OnValueChange.Add(this, [held](float v) {
            if (STWorld* world = held.TryGet()) {
                // The cast drops the fraction, so a typed 7.5 becomes 7, unlike the bot options,
                // which round.
                world->settings.OverrideMaxPlayers = static_cast<int>(v);
            }
        });
    }
    if (auto* group = _lobbyWaitTime.TryGet()) {
        // The configured time is held to the group's 5 to 600 seconds: 900 would be shown as 600.
        // The override is written only when the field changes.
        group->SetValue(config ? static_cast<float>(double(config->MatchmakingTime)) : 120.0f, false);
        tivra::Ref<STWorld> held(w);
        group->OnValueChange.Add(this, [held](float v) {
            if (STWorld* world = held.TryGet()) {
                world->settings.OverrideOpenDuration = v;
            }
        });
    }
    if (auto* toggle = _manualRoundStartToggle.TryGet()) {
        // Switched off silently, so OverrideManualRoundStart is not written until the toggle is
        // used.
        toggle->SetIsOn(false, false);
        SetState(_manualRoundStartLabel.TryGet(), false, "ON", "OFF", QADebugLook::kOn, QADebugLook::kOff);
        tivra::Ref<STWorld> held(w);
        tivra::Ref<tivra::Label> label = _manualRoundStartLabel;
        toggle->onValueChanged.Add(this, [held, label](bool on) {
            SetState(label.TryGet(), on, "ON", "OFF", QADebugLook::kOn, QADebugLook::kOff);
            if (STWorld* world = held.TryGet()) {
                world->settings.OverrideManualRoundStart = on;
            }
        });
    }
    if (auto* toggle = _relativeBotsToggle.TryGet()) {
        toggle->SetIsOn(false, false);
        // ToggleRow makes this label read OFF; here it takes the wording of the two score modes.
        SetState(_relativeBotsLabel.TryGet(), false, "RELATIVE", "ABSOLUTE", QADebugLook::kRelative,
                 QADebugLook::kAbsolute);
        tivra::Ref<STWorld> held(w);
        tivra::Ref<tivra::Label> label = _relativeBotsLabel;
        toggle->onValueChanged.Add(this, [held, label](bool on) {
            SetState(label.TryGet(), on, "RELATIVE", "ABSOLUTE", QADebugLook::kRelative, QADebugLook::kAbsolute);
            if (STWorld* world = held.TryGet()) {
                world->settings.Debug->SetBotMode(on ? TivProtoBroker::EBotMode::Relative
                                                     : TivProtoBroker::EBotMode::Absolute);
            }
        });
    }
    SetUpBotFields(*w);
}

void QADebugWindow::OnConnectTarget(float value) {
    // Rounds to the nearest choice, and a number outside 0 to 2 falls back to None. A typed 1.6
    // becomes 2, and a typed 7 becomes None.
    const int v = static_cast<int>(std::lround(value));
    const EServerOverride target = v >= 0 && v <= 2 ? static_cast<EServerOverride>(v) : EServerOverride::None;
    if (STWorld* w = world.TryGet()) {
        w->settings.Debug->SetServerOverride(target);
    }
    // Puts the accepted choice back into the field when the typed number differed from it, such as
    // 1.6 against 2. It is set without a notification, as a notification would call this handler
    // again from within itself.
    if (auto* group = _connectTargetGroup.TryGet(); group && group->Value() != static_cast<float>(target)) {
        group->SetValue(static_cast<float>(target), false);
    }
    // The address and port can be edited only for a remote host, and their caption is greyed out
    // along with them.
    const bool remote = target == EServerOverride::RemoteHost;
    for (auto* input : {_customIpInput.TryGet(), _customPortInput.TryGet()}) {
        if (input) {
            input->interactable = remote;
        }
    }
    if (auto* label = _customIpLabel.TryGet()) {
        label->color = remote ? QADebugValueGroup::kEnabledCaption : QADebugValueGroup::kDisabledCaption;
    }
}

void QADebugWindow::RefreshBotGroups() {
    const float bots = _botsCount.TryGet() ? _botsCount->Value() : 0;
    const float clients = _simulatedClientsCount.TryGet() ? _simulatedClientsCount->Value() : 0;
    // One bot of either kind is enough: 0 server bots and 2 simulated clients give a maximum of 2,
    // so the options are usable. A missing group counts as 0.
    const bool any = std::max(bots, clients) > 0;
    for (auto* ref : {&_botsJoinTime, &_botsMinScore, &_botsMaxScore, &_botsMinPlayTime, &_botsMaxPlayTime}) {
        if (QADebugValueGroup* group = ref->TryGet()) {
            group->SetInteractable(any);
        }
    }
}

void QADebugWindow::Start() {
    // A field left without Return ends its editing here, as the console closes: what it shows is what is used.
    if (STWorld* w = World(); w && w->settings.Debug->ServerOverride() == EServerOverride::RemoteHost) {
        if (auto* input = _customIpInput.TryGet()) {
            // Goes through the same handlers as Return does, so the port is checked in the same
            // way. For other targets the two fields are not read.
            OnAddressEdited(input->Text());
        }
        if (auto* input = _customPortInput.TryGet()) {
            OnPortEdited(input->Text());
        }
    }
    // Comes after the fields are read and before the world is told to start, so the console is out
    // of the way by then.
    Owner().SetActive(false);
    if (STWorld* w = world.TryGet()) {
        w->PlaySound(w->globalConfig->ButtonClick.c_str());
        w->StartFromTestConsole();
    }
}

// Turns the debug menu off in the settings and then goes on exactly as START does, so the values
// chosen in the console still apply to this start. The setting is changed first, so that the world
// already finds it off when it starts.
void QADebugWindow::Off() {
    if (STWorld* w = world.TryGet()) {
        w->settings.Debug->SetQADebugMenu(false);
    }
    Start();
}

}  // namespace TivSuperTournament
