#pragma once
// The backend, content and tournament services of this process (`--services local`): the HTTPS stand-in answers
// for the API host "localhost", and the tournament server runs on the session's clock, pumped with every tournament
// client of the process before and after it acts, after every frame, so that a run repeats. They answer the token of
// the first load message they see.

#include <memory>
#include <vector>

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
    // After a frame: every end pumps until all sent is read, the server reads, acts and writes, and all pump again.
    void Frame();
    // A load message's token becomes the one the services answer, the first time ("token" gives it as the text).
    void OnMessage(const std::string& method, const std::string& text);

    tivra_services::LocalServices& Services() { return services; }
    tivra_services::TournamentServer& Server() { return *server; }

private:
    static void Pump(const std::vector<tivra::TlsDriver*>& drivers, double now);

    tivra::Certificate certificate;
    tivra_services::LocalServices services;
    std::unique_ptr<tivra_services::TournamentServer> server;
    bool tokenTaken = false;
    bool settingsRead = false;
};

}  // namespace tivra_app
