#include "engine/core/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tivra {

namespace {

std::filesystem::path& DataOverride() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path& BundleOverride() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

std::filesystem::path Paths::DataFolder() {
    std::filesystem::path folder = DataOverride();
    if (folder.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            folder = std::filesystem::path(xdg) / "tivra";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            folder = std::filesystem::path(home) / ".local" / "share" / "tivra";
        } else {
            folder = std::filesystem::temp_directory_path() / "tivra";
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void Paths::SetDataFolder(std::filesystem::path folder) {
    DataOverride() = std::move(folder);
}

std::filesystem::path Paths::BundleFolder() {
    if (!BundleOverride().empty()) {
        return BundleOverride();
    }
    return ProgramFolder() / "bundles";
}

void Paths::SetBundleFolder(std::filesystem::path folder) {
    BundleOverride() = std::move(folder);
}

std::filesystem::path Paths::ProgramFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

bool Paths::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.front() == '.' || name.size() > 255) {
        return false;
    }
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::create_directories(path.parent_path());
    auto temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), std::streamsize(contents.size()));
        out.flush();
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

}  // namespace tivra
