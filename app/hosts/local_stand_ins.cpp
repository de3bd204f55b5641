#include "app/hosts/local_stand_ins.h"

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/net/http.h"
#include "tournament/mode/debug_net_ui.h"
#include "tournament/mode/simulated_clients.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"

namespace tivra_app {

LocalStandIns::LocalStandIns(tivra_services::TournamentServerOptions serverOptions)
    : certificate(tivra::MakeLoopbackCertificate()) {
    services.Start();
    // The API host "localhost" is this stand-in, whatever port it took.
    tivra::Http::RouteHost("localhost", services.HostName());
    serverOptions.tls.certificatePem = certificate.certificatePem;
    serverOptions.tls.privateKeyPem = certificate.privateKeyPem;
    if (serverOptions.playerToken.empty()) {
        serverOptions.playerToken = services.PlayerToken();
    }
    server = std::make_unique<tivra_services::TournamentServer>(std::move(serverOptions));
    if (!server->Listen(*tivra::Endpoint::Parse("127.0.0.1", 0))) {
        tivra::Log::Error("the local tournament server could not listen");
    }
    services.SetTournamentServer("127.0.0.1", server->Port());
    TivSuperTournament::TournamentServerTrust::Current() = {certificate.certificatePem, "localhost"};
}

LocalStandIns::~LocalStandIns() {
    tivra::Http::RouteHost("localhost", "");
    TivSuperTournament::TournamentServerTrust::Current() = {};
    services.Stop();
}

void LocalStandIns::Attach(Tivra3PrimeAPI::HostSession::Options& options) {
    options.afterFrame = [this] { Frame(); };
    options.onSend = [this](const std::string& method, const std::string& text) { OnMessage(method, text); };
    // The stand-ins answer at once in this process: a run repeats only if their answers meet the same frames.
    options.settleNetwork = true;
}

void LocalStandIns::Frame() {
    if (!settingsRead) {
        // The settings file is read once the session stands: the test console is obeyed only under its setting.
        settingsRead = true;
        if (TivSuperTournament::DebugNetUI::Enabled()) {
            server->SetDebugTools(true);
        }
    }
    const double now = tivra::Time::RealtimeSinceStartup();
    // Every end in this process is pumped at once: the server's links to the simulated clients would otherwise be
    // bytes the player's pump never sees read. What the clients sent in the frame is all in before the server acts
    // on it, and what the server answers is all in before the next frame, however slow the machine.
    std::vector<tivra::TlsDriver*> drivers{&server->Driver()};
    if (TivSuperTournament::SuperTournamentClient* client = TivSuperTournament::SuperTournamentClient::Current()) {
        if (tivra::TlsDriver* driver = client->Driver()) {
            drivers.push_back(driver);
        }
    }
    // The test console's simulated clients speak to the same server over links of their own.
    for (TivSuperTournament::SuperTournamentClient* simulated : TivSuperTournament::SimulatedClients::All()) {
        if (tivra::TlsDriver* link = simulated->Driver()) {
            drivers.push_back(link);
        }
    }
    Pump(drivers, now);
    server->Update(now);
    Pump(drivers, now);
}

void LocalStandIns::Pump(const std::vector<tivra::TlsDriver*>& drivers, double now) {
    // A run repeats only if the pump waits out a starved machine too (a TLS handshake alone can take seconds of real
    // time under load): the limit is only there to end a run that is stuck.
    constexpr double kStuckSeconds = 120;
    if (!tivra::TlsDriver::PumpTogether(drivers, now, kStuckSeconds)) {
        tivra::Log::Error("the local tournament links were still moving after two minutes");
    }
}

void LocalStandIns::OnMessage(const std::string& method, const std::string& text) {
    if (tokenTaken) {
        return;
    }
    if (method == "token") {
        tokenTaken = true;
        services.SetPlayerToken(text);
        server->SetPlayerToken(text);
        return;
    }
    if (method != "loadGame") {
        return;
    }
    try {
        const tivra::Value load = tivra::ParseJson(tivra::Base64DecodeText(text));
        const std::string token = load["authToken"].StringOr("");
        if (!token.empty()) {
            tokenTaken = true;
            services.SetPlayerToken(token);
            server->SetPlayerToken(token);
        }
    } catch (const std::exception& e) {
        tivra::Log::Warning(std::string("the stand-ins could not read a load message: ") + e.what());
    }
}

}  // namespace tivra_app
