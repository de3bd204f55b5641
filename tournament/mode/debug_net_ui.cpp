/*
 * Shows the network state as lines of text on a dark panel, and offers two buttons that ask for
 * the link to be cut. Build makes the object tree and puts two components on one panel, but leaves
 * the world of both unset; whoever calls it must assign them, and until then nothing is refreshed.
 * Once a world is there, OnUpdate subscribes a single time to its log and to the buttons, then
 * rereads the client on each update. Button presses travel out through the world's delegates, and
 * log lines come back in through them.
 */
#include "tournament/mode/debug_net_ui.h"

#include "engine/core/format.h"
#include "engine/core/settings.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "games/common/ui/labels.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/protocol/super_tournament_data.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;

namespace {

// The names are looked up by the enum's number, so their order must follow its values: 3 gives
// "Live", while 6 or a negative number gives "?".
const char* TournamentStateName(TivProtoBroker::SuperTournamentData::EState state) {
    static const char* kNames[] = {"Init", "Initializing", "OpenLobby", "Live", "Complete", "Aborted"};
    const int index = static_cast<int>(state);
    return index >= 0 && index < 6 ? kNames[index] : "?";
}

// The y counts from the panel's top edge, downwards as it gets more negative. Callers step by 24
// for a height of 22, which leaves 2 units between lines.
Ref<tivra::Label> DebugLine(tivra::Ui panel, const std::string& name, float y) {
    tivra::Ui holder = panel.Child(name);
    holder.At({0, 1}, {12, y}, {300, 22});
    return Tivra3PrimeCommon::TextLabel(holder, "Text", "", 15, Color(0.8f, 1, 0.85f, 1), tivra::TextAlign::Left,
                                        tivra::FontWeight::Regular, "Inter");
}

}  // namespace

bool DebugNetUI::Enabled() {
    return SuperTournamentDebugSettings::ToolsEnabled();
}

DebugNetUI* DebugNetUI::Build(tivra::Ui canvas) {
    tivra::Ui panel = canvas.Child("DebugNetUI");
    panel.At({0, 1}, {8, -8}, {324, 250});  // the buttons under the last line
    tivra::BoxLook look;
    look.top = look.bottom = Color(0, 0, 0, 0.72f);
    look.radius = 10;
    panel.Box(look);
    auto* ui = panel.Add<DebugNetUI>().TryGet();
    ui->TitleTxt = DebugLine(panel, "Title", -6);
    ui->TitleTxt->SetText("NETWORK");
    ui->ConnectionStateTxt = DebugLine(panel, "Connection", -30);
    ui->ClientStateTxt = DebugLine(panel, "Client", -54);
    ui->TournamentStateTxt = DebugLine(panel, "Tournament", -78);
    ui->UIStateTxt = DebugLine(panel, "Screens", -102);
    ui->LogTxt = DebugLine(panel, "Log", -126);
    tivra::Ui cut = panel.Child("Disconnect");
    // Two buttons of 148 with 10 at either side take 316 of the panel's 324, leaving 8 between
    // them. They reach 70 up from the bottom, which is 180 below the top; the last line, at 150,
    // ends at 172.
    cut.At({0, 0}, {10, 10}, {148, 60});
    ui->DisconnectBtn = cut.SecondaryButton("Cut link");
    ui->DisconnectBtn->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ui cutLong = panel.Child("DisconnectLong");
    cutLong.At({1, 0}, {-10, 10}, {148, 60});
    ui->DisconnectBtnLong = cutLong.SecondaryButton("Cut 5 s");
    ui->DisconnectBtnLong->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    // This sits on the same object as the overlay, so it goes away with it when OnCreate destroys
    // the owner.
    auto* state = panel.Add<SuperTournamentDebugUI>().TryGet();
    state->ClientStateTxt = DebugLine(panel, "ClientStateLabel", -150);
    return ui;
}

void SuperTournamentDebugUI::OnUpdate() {
    STWorld* w = world.TryGet();
    SuperTournamentClient* client = w ? w->Client() : nullptr;
    // The label is written only when the state changes. The initial -1 lets the first state
    // through, and without a client the last text stays.
    if (!client || static_cast<int>(client->ClientState()) == shown) {
        return;
    }
    shown = static_cast<int>(client->ClientState());
    ClientStateTxt->SetText(tivra::Format("ClientState: {0}", EnumName(client->ClientState())));
}

void DebugNetUI::OnCreate() {
    if (!Enabled()) {
        // Destroys the whole panel object and not just this component, so the labels and buttons
        // go too.
        tivra::Destroy(&Owner());
        return;
    }
}

void DebugNetUI::OnUpdate() {
    STWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // Wiring waits for the first update that has a world, since Build returns before one is
    // assigned. The flag keeps later updates from adding the handlers again.
    if (!wired) {
        wired = true;
        Ref<DebugNetUI> self(this);
        w->delegates.NetLog.Add(this, [self](const std::string& line) {
            if (auto* ui = self.TryGet()) {
                ui->LogLines.push_back(line);
                std::string text;
                for (const std::string& l : ui->LogLines) {
                    // The break goes before a line once there is text, so "a" and "b" give two
                    // rows with no blank one at either end.
                    text += (text.empty() ? "" : "\n") + l;
                }
                ui->LogTxt->SetText(text);
            }
        });
        DisconnectBtn->onClick.Add(this, [self] {
            if (auto* ui = self.TryGet(); ui && ui->world.TryGet()) {
                ui->world->delegates.EmitInjectDisconnect();
            }
        });
        DisconnectBtnLong->onClick.Add(this, [self] {
            if (auto* ui = self.TryGet(); ui && ui->world.TryGet()) {
                ui->world->delegates.EmitInjectDisconnectLong();
            }
        });
    }
    Refresh();
}

void DebugNetUI::Refresh() {
    STWorld* w = world.TryGet();
    SuperTournamentClient* client = w ? w->Client() : nullptr;
    if (!client) {
        // Only this label changes without a client; the others keep what they last showed.
        ConnectionStateTxt->SetText("no client yet");
        return;
    }
    ConnectionStateTxt->SetText(EnumName(client->ConnectionState()));
    ClientStateTxt->SetText(tivra::Format("{0}[{1}]", EnumName(client->ClientState()), client->ClientRound()));
    const auto& d = client->Data();
    // The round follows the state in brackets, as in "Live[2]".
    TournamentStateTxt->SetText(tivra::Format("{0}[{1}]", TournamentStateName(d.State), d.CurrentRound));
    if (auto* ui = w->ui.TryGet()) {
        UIStateTxt->SetText(tivra::Format("{0}[{1}]", EnumName(ui->UIState()), ui->UIRound()));
    }
}

}  // namespace TivSuperTournament
