#pragma once
// Where the runtime keeps things: the data folder (preferences, bundle cache, recordings, crash reports) and the
// folder of the bundles that came with the build.

#include <filesystem>
#include <string>

namespace tivra {

class Paths {
public:
    // The data folder; by default $XDG_DATA_HOME/tivra (or ~/.local/share/tivra). Created on first use.
    static std::filesystem::path DataFolder();
    static void SetDataFolder(std::filesystem::path folder);
    // The app's own cache, "cache" inside the data folder (absolute, created on use): for files the runtime makes
    // and throws away, never a folder that other programs write to.
    static std::filesystem::path CacheFolder();
    // The bundles of the build: a "bundles" folder beside the program, or as set.
    static std::filesystem::path BundleFolder();
    static void SetBundleFolder(std::filesystem::path folder);
    // The folder of the running program.
    static std::filesystem::path ProgramFolder();

    // True when the name is one plain file name: no separators, no "." or "..", nothing hidden or empty.
    static bool IsPlainFileName(std::string_view name);
};

// Writes a whole file by writing a temporary beside it ("NAME.tmpPID"), syncing it to the disk and renaming it over
// the old one, then syncing the folder: after a crash the old file or the new one is there, whole. Throws
// std::runtime_error when it can't, leaving the old file as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);
// Removes the temporaries, anywhere below the folder, of writers that no longer run; returns how many. The data
// folder is cleared so at its first use in a process.
int ClearStaleTemporaryFiles(const std::filesystem::path& folder);
// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& contents);

}  // namespace tivra
