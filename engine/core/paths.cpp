/*
 * Chooses the folders for data, cache and bundles, and stores files so that a reader sees the old
 * contents or the new ones. A write goes to a temporary named after its process, which is then
 * renamed over the target. That name is what lets the first use of a data folder find and delete
 * temporaries whose process is gone. The two folder overrides are shared by the whole process, and
 * an empty one means the default applies.
 */
#include "engine/core/paths.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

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
        // A variable that is set but empty counts as unset, and the next choice is tried.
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
    // At the first use of a data folder, what earlier runs left half written goes: a temporary of a run that was
    // killed while it stored a file.
    static std::mutex cleaning;
    static std::set<std::filesystem::path> cleaned;
    std::lock_guard lock(cleaning);
    // insert reports true only the first time a path is seen, so a folder is swept once per
    // process, and a newly set one at its next use. The lock is held during the sweep, so a second
    // thread waits for it to end.
    if (cleaned.insert(folder).second) {
        ClearStaleTemporaryFiles(folder);
    }
    return folder;
}

void Paths::SetDataFolder(std::filesystem::path folder) {
    DataOverride() = std::move(folder);
}

std::filesystem::path Paths::CacheFolder() {
    // Made absolute, so the result still holds if the working directory changes later.
    std::filesystem::path folder = std::filesystem::absolute(DataFolder() / "cache");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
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
    // Falls back to the working directory when the link to the running program can't be read.
    return error ? std::filesystem::current_path() : self.parent_path();
}

// Accepts a single path component only. The leading-dot test also turns away hidden names, and the
// length is counted in bytes, not characters.
bool Paths::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.front() == '.' || name.size() > 255) {
        return false;
    }
    for (char c : name) {
        // Without the cast, bytes of UTF-8 text above 0x7F would be negative where char is signed
        // and would be refused as control characters.
        if (c == '/' || c == '\\' || c == '\0' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& temporary) {
    // write may take only part: if 6 of 10 bytes go out, the loop goes on with the remaining 4. A
    // result of 0 counts as failure, as retrying it could loop forever.
    while (!contents.empty()) {
        ssize_t wrote = ::write(fd, contents.data(), contents.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            throw std::runtime_error("cannot write " + temporary.string() + ": " + std::strerror(errno));
        }
        contents.remove_prefix(size_t(wrote));
    }
}

// The writer of a temporary beside a stored file, from its name: "NAME.tmpPID". Nothing for another name.
std::optional<pid_t> TemporaryWriter(const std::string& name) {
    // The last mark counts, so "a.tmp.tmp12" gives 12. A mark at the very start is refused, since
    // no stored name stands before it.
    size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) {
        return std::nullopt;
    }
    std::string_view digits = std::string_view(name).substr(mark + kTemporaryMark.size());
    pid_t pid = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // The rest must be a number to its end: "a.tmp12x" is refused. from_chars accepts a minus
    // sign, and kill would take 0 or a negative number as a group of processes, hence the last
    // test.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

}  // namespace

// Throws on failure, leaving the file at path as it was. The temporary lies in the same folder
// because rename replaces a file in one step only within one filesystem. Its name is the same for
// each write of one path in a process, so two such writes must not overlap.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::create_directories(path.parent_path());
    auto temporary = path;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot write " + temporary.string() + ": " + std::strerror(errno));
    }
    try {
        WriteAll(fd, contents, temporary);
        // The contents reach the disk before the name does, so that a crash leaves the old file or the new one,
        // never a name over a file that is empty or cut short.
        if (::fsync(fd) != 0) {
            throw std::runtime_error("cannot write " + temporary.string() + ": " + std::strerror(errno));
        }
    } catch (...) {
        ::close(fd);
        std::error_code ignored;
        // Uses the error code form so that a failed removal can't replace the exception being
        // passed on.
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    ::close(fd);
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot store " + path.string());
    }
    // And the new name itself is kept: the folder is synced too.
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already in place here, so a folder that can't be opened isn't reported as a
    // failed write.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

int ClearStaleTemporaryFiles(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // is_regular_file follows links, so links need their own test to be left alone.
        if (!it->is_regular_file(error) || it->is_symlink(error)) {
            continue;
        }
        std::optional<pid_t> writer = TemporaryWriter(it->path().filename().string());
        // A writer that still runs (this process, or another runtime on the same folder) may finish its file.
        if (writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH) {
            stale.push_back(it->path());
        }
    }
    // Deleting waits until the walk is over, so the folders don't change under the iterator. Files
    // that can't be removed are left out of the count.
    for (const auto& path : stale) {
        if (std::filesystem::remove(path, error)) {
            ++removed;
        }
    }
    return removed;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    // An empty file inserts nothing and sets the buffer's fail bit, yet str() still gives "" and
    // the result is true. When the file can't be opened, contents keeps its old value.
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

}  // namespace tivra
