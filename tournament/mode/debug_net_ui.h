#pragma once
// The network debug overlay: the link's, the client's, the tournament's and the screens' states, and two buttons
// that cut the link to try the reconnect roads. It shows only under the `tournament.debugTools` setting; without it
// it removes itself.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Button;
class Label;
}  // namespace tivra

namespace TivSuperTournament {

class STWorld;

class DebugNetUI : public tivra::Component {
public:
    static constexpr const char* kSetting = "tournament.debugTools";

    tivra::Ref<tivra::Label> TitleTxt, ConnectionStateTxt, ClientStateTxt, TournamentStateTxt, UIStateTxt, LogTxt;
    tivra::Ref<tivra::Button> DisconnectBtn, DisconnectBtnLong;
    tivra::Ref<STWorld> world;
    std::vector<std::string> LogLines;

    static DebugNetUI* Build(tivra::Ui canvas);
    // Whether the debug tools are on for this run.
    static bool Enabled();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Refresh();
    bool wired = false;
};

// A label with the client's state ("ClientState: OpenLobby"), beside the overlay under the same setting.
class SuperTournamentDebugUI : public tivra::Component {
public:
    tivra::Ref<tivra::Label> ClientStateTxt;
    tivra::Ref<STWorld> world;

protected:
    void OnUpdate() override;

private:
    int shown = -1;
};

}  // namespace TivSuperTournament
