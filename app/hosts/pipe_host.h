#pragma once
// The pipe host: any program can be the host app and the player. One JSON object a line: requests on standard
// input; events and then one reply each on standard output, flushed; nothing else goes there.

#include <iosfwd>

#include "sdk/host/host_session.h"

namespace tivra_app {

// Serves requests until the input ends; returns the process status.
int RunPipeHost(const Tivra3PrimeAPI::HostSession::Options& options, std::istream& in, std::ostream& out);

}  // namespace tivra_app
