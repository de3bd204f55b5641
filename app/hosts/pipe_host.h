#pragma once
// The pipe host: any program can be the host app and the player. One JSON object a line: requests on standard
// input; events and then one reply each on standard output, flushed; nothing else goes there.

#include <filesystem>
#include <iosfwd>
#include <vector>

#include "sdk/host/host_session.h"

namespace tivra_app {

// What the pipe's user allows beyond the requests themselves.
struct PipeRules {
    // The data folder (the session's when empty): screenshots may go anywhere inside it.
    std::filesystem::path dataFolder;
    // Further folders that screenshots may go into (--screenshots on the command line).
    std::vector<std::filesystem::path> screenshotFolders;
};

// Serves requests until the input ends; returns the process status.
int RunPipeHost(const Tivra3PrimeAPI::HostSession::Options& options, std::istream& in, std::ostream& out,
                PipeRules rules = {});

}  // namespace tivra_app
