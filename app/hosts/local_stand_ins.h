#pragma once
// The backend, content and tournament services of this process (`--services local`): the HTTPS stand-in answers
// for the API host "localhost", and the tournament server runs on the session's clock, pumped with the tournament
// client after every frame so that a run repeats. They answer the token of the first load message they see.

#include <memory>

#include "engine/net/certificate.h"
#include "sdk/host/host_session.h"
#include "services/local_services.h"
#include "services/tournament_server.h"

namespace tivra_app {

class LocalStandIns {
public:
    explicit LocalStandIns(tivra_services::TournamentServerOptions serverOptions = {});
    ~LocalStandIns();
    LocalStandIns(const LocalStandIns&) = delete;
    LocalStandIns& operator=(const LocalStandIns&) = delete;

    // Hangs the stand-ins on a session's frames and messages.
    void Attach(Tivra3PrimeAPI::HostSession::Options& options);
    // After a frame: the server reads, acts and writes, and both ends pump until every byte sent is read.
    void Frame();
    // A load message's token becomes the one the services answer, the first time ("token" gives it as the text).
    void OnMessage(const std::string& method, const std::string& text);

    tivra_services::LocalServices& Services() { return services; }
    tivra_services::TournamentServer& Server() { return *server; }

private:
    tivra::Certificate certificate;
    tivra_services::LocalServices services;
    std::unique_ptr<tivra_services::TournamentServer> server;
    bool tokenTaken = false;
    bool settingsRead = false;
};

}  // namespace tivra_app
