#pragma once
// The pipe host: any program can be the host app and the player. One JSON object a line: requests on standard
// input; events and then one reply each on standard output, flushed; nothing else goes there.

#include <filesystem>
#include <iosfwd>

#include "sdk/host/host_session.h"

namespace tivra_app {

// Where the pipe's requests find their files.
struct PipeRules {
    // The data folder (the session's when empty): a screenshot's relative path is taken from it.
    std::filesystem::path dataFolder;
};

// Serves requests until the input ends; returns the process status.
int RunPipeHost(const Tivra3PrimeAPI::HostSession::Options& options, std::istream& in, std::ostream& out,
                PipeRules rules = {});

}  // namespace tivra_app
