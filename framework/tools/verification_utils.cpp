/*
 * Answers path questions from one shared project root and adds helpers for walking folders and
 * naming scene objects. Root() holds that folder for both classes: PathUtils finds the framework's
 * and the game's folders below it, while VerificationUtils makes directories and shortens file
 * paths against it. Paths are built afresh from Root() at each call, so SetProjectRoot has to come
 * before the first lookup when the working directory isn't the project; strings handed out earlier
 * don't change. A folder that PathUtils can't find is logged and returned as nullopt.
 */
#include "framework/tools/verification_utils.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace TivProto {

bool VerificationUtils::sceneVerify = false;
bool VerificationUtils::fixup = false;
bool VerificationUtils::verify = false;

namespace {
// The working directory is read once, at the first call; a later change of directory has no effect
// on the root.
std::filesystem::path& Root() {
    static std::filesystem::path root = std::filesystem::current_path();
    return root;
}
const char* const kNonGameFolders[] = {"util", "tivra3-prime-common", "tivra3-prime-standalone-common",
                                       "tivra3-prime-legacy"};
}  // namespace

void PathUtils::SetProjectRoot(std::filesystem::path root) {
    Root() = std::move(root);
}

std::string PathUtils::ProjectPath() {
    return Root().string() + "/Assets/";
}

std::optional<std::filesystem::path> PathUtils::ProtoCommonDirectoryInfo() {
    std::filesystem::path path = ProjectPath() + "Games/proto-common";
    std::error_code error;
    // With an error code, a missing or unreadable path gives false here instead of an exception.
    if (std::filesystem::is_directory(path, error)) {
        return path;
    }
    tivra::Log::Info(path.string());
    tivra::Log::Info("Unable to find tivra folder - are you in a properly configured standalone project?");
    return std::nullopt;
}

std::optional<std::filesystem::path> PathUtils::TivraGameDirectoryInfo() {
    std::filesystem::path path = ProjectPath() + "Games/Tivra3PrimeGames/V1_01";
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        tivra::Log::Info(path.string());
        tivra::Log::Info("Unable to find tivra folder - are you in a properly configured standalone project?");
        return std::nullopt;
    }
    // Sorted, so that every machine picks the same folder.
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (entry.is_directory()) {
            folders.push_back(entry.path());
        }
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        std::string name = folder.filename().string();
        bool excluded = false;
        for (const char* other : kNonGameFolders) {
            excluded = excluded || name == other;
        }
        // The prefix may stand anywhere in the name, while the exclusions above match whole names.
        if (!excluded && name.find("tivra3-prime-") != std::string::npos) {
            return folder;
        }
    }
    tivra::Log::Info("Unable to find game folder - are you in a properly configured standalone project?");
    return std::nullopt;
}

// For a file, keeps what follows the first "Assets", up to a second one if there is any:
// "/work/Assets/Games/a.png" becomes "Assets/Games/a.png". For a folder, cuts out the root's own
// asset folder: with the root "/work", "/work/Assets/Games" becomes "Assets/Games".
std::string PathUtils::EnginePath(const std::filesystem::path& path, bool isFile) {
    std::string full = path.string();
    if (isFile) {
        size_t first = full.find("Assets");
        if (first == std::string::npos) {
            return "Assets";
        }
        size_t second = full.find("Assets", first + 6);
        return "Assets" + full.substr(first + 6, second == std::string::npos ? std::string::npos : second - first - 6);
    }
    std::string data = (Root() / "Assets").string();
    for (size_t at = full.find(data); at != std::string::npos; at = full.find(data)) {
        full.erase(at, data.size());
    }
    return "Assets" + full;
}

// Stops at the root, unlike PathUtils::ProjectPath, so paths shortened by it keep their leading
// "Assets/".
std::string VerificationUtils::ProjectPath() {
    return Root().string() + "/";
}

void VerificationUtils::MakeSureDirectoryExists(std::string path) {
    // A path without the root in it counts as relative: with the root "/work", "Assets/Out"
    // becomes "/work/Assets/Out".
    if (path.find(ProjectPath()) == std::string::npos) {
        path = ProjectPath() + path;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        tivra::Log::Info("creating dir " + path);
        std::filesystem::create_directories(path, error);
    }
}

bool VerificationUtils::IsJenkinsBuild() {
    const char* workspace = std::getenv("WORKSPACE");
    return workspace && *workspace;
}

void VerificationUtils::RecurseFolder(const std::string& folderPath,
                                      const std::function<void(const std::string&)>& callback) {
    if (!callback) {
        tivra::Log::Error("no callback!");
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folderPath, error)) {
        tivra::Log::Info("skipping folder " + folderPath + " since it doesn't exit");
        return;
    }
    // All paths are collected and sorted before the first callback, so the order is repeatable and
    // a callback that adds or removes files doesn't disturb the walk.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folderPath, error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::string extension = entry.path().extension().string();
        std::string name = entry.path().filename().string();
        // A name whose one dot comes first has an empty extension in std::filesystem, so the last
        // test drops such dotfiles along with plain names like "LICENSE".
        if (extension == ".meta" || name == ".DS_Store" || name == ".gitignore" || extension.empty()) {
            continue;
        }
        std::string path = entry.path().string();
        std::replace(path.begin(), path.end(), '\\', '/');
        std::string project = ProjectPath();
        for (size_t at = path.find(project); at != std::string::npos; at = path.find(project)) {
            path.erase(at, project.size());
        }
        files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        callback(file);
    }
}

std::string VerificationUtils::GetFullPath(const tivra::SceneObject* object) {
    if (!object) {
        return "null";
    }
    std::string path = object->Name();
    // Walks up to the root and puts each parent in front, giving for example
    // "Canvas/Panel/Button".
    for (const tivra::SceneObject* at = object->Parent(); at; at = at->Parent()) {
        path.insert(0, "/").insert(0, at->Name());
    }
    return path;
}

std::string VerificationUtils::GetFullPath(const tivra::Component* component) {
    if (!component) {
        return "null";
    }
    return GetFullPath(&component->Owner()) + "." + component->Owner().Name();
}

}  // namespace TivProto
