#pragma once
// The desktop host behind ./play: a window, the launcher with a tile per game, and the host app's side of the
// protocol played by the program itself, with the local services standing in for the backend.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tivra_app {

struct DesktopOptions {
    // A game's folder name to go straight into, or empty for the launcher.
    std::string game;
    std::string preset;
    std::optional<uint32_t> seed;
    std::filesystem::path dataFolder;
    int width = 540;
    int height = 1170;
    std::string settingsFile;
};

int RunDesktopHost(const DesktopOptions& options);

}  // namespace tivra_app
