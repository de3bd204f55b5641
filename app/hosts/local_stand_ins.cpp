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
    server->Update(now);
    TivSuperTournament::SuperTournamentClient* client = TivSuperTournament::SuperTournamentClient::Current();
    tivra::TlsDriver* driver = client ? client->Driver() : nullptr;
    if (driver) {
        tivra::TlsDriver::PumpTogether({&server->Driver(), driver}, now);
    } else {
        server->Driver().Update(now);
    }
    // The test console's simulated clients speak to the same server over links of their own.
    for (TivSuperTournament::SuperTournamentClient* simulated : TivSuperTournament::SimulatedClients::All()) {
        if (tivra::TlsDriver* link = simulated->Driver()) {
            tivra::TlsDriver::PumpTogether({&server->Driver(), link}, now);
        }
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
