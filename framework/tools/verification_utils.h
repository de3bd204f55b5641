#pragma once
// Queries for the authoring side: where the framework's and the game's folders are in the project, readable
// object paths, folder walking and build-server detection. Nothing at run time calls them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

class PathUtils {
public:
    // The project's asset folder: the source tree's root followed by "/Assets/".
    static std::string ProjectPath();
    static void SetProjectRoot(std::filesystem::path root);
    // "Games/proto-common" below the project path, or nothing (with the path and a message logged).
    static std::optional<std::filesystem::path> ProtoCommonDirectoryInfo();
    // The first game folder ("...tivra3-prime-...") of "Games/Tivra3PrimeGames/V1_01", or nothing.
    static std::optional<std::filesystem::path> TivraGameDirectoryInfo();
    static std::string EnginePath(const std::filesystem::path& path, bool isFile);
};

class VerificationUtils {
public:
    static bool sceneVerify;
    static bool fixup;
    static bool verify;

    static std::string ProjectPath();
    static void MakeSureDirectoryExists(std::string path);
    static bool IsJenkinsBuild();
    // Every file below the folder but ".meta", ".DS_Store" and ".gitignore", with forward slashes and without the
    // project path.
    static void RecurseFolder(const std::string& folderPath, const std::function<void(const std::string&)>& callback);
    static std::string GetFullPath(const tivra::Component* component);
    static std::string GetFullPath(const tivra::SceneObject* object);
};

}  // namespace TivProto
