#pragma once
// The tournament's how-to-play pages as the content stand-in publishes them under
// /gameAssets/supertournament/DynamicHtp/PN/: the manifest, the survivor tutorial and its picture.

#include <optional>
#include <string>

namespace tivra_services {

// The file of that name below the tutorials' folder, or none.
std::optional<std::string> HtpFile(const std::string& name);

}  // namespace tivra_services
