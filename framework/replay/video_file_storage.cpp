/*
 * Keeps a list of recordings, oldest first, and mirrors it as JSON in the preferences. An entry
 * holds no path: its .mp4 name is worked out from the id and part number whenever it is needed. A
 * recording is added as in progress, marked finished once written, and only then does GetFilePath
 * hand out its path. Trimming and clearing delete files together with their entries. The mutex
 * guards the list and is not recursive, so methods that change the list and then save let go of it
 * before calling SaveToPrefs, which locks it again.
 */
#include "framework/replay/video_file_storage.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/core/value.h"

namespace TivProto {

namespace {
// The error_code overload does not throw on a file system error, so a missing or locked file
// cannot break off a clean-up loop halfway.
void DeleteFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}
// A folder of that name, or a query that fails, counts as no file.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
}  // namespace

// For the id "abc", index -1 gives "abc_merged" and index 2 gives "abc_2". Any negative index
// counts as merged.
std::string VideoFileEntry::fileName() const {
    if (partialIndex < 0) {
        return tournamentInstanceEntryID + "_merged";
    }
    return tivra::Format("{0}_{1}", tournamentInstanceEntryID, partialIndex);
}

std::filesystem::path VideoFileEntry::filePath() const {
    return VideoFileStorage::Folder() / (fileName() + ".mp4");
}

int64_t VideoFileEntry::FileSize() const {
    std::error_code error;
    // On failure file_size returns the largest unsigned value, so the error is tested before the
    // cast. A file that is not there yet counts as 0 bytes.
    auto size = std::filesystem::file_size(filePath(), error);
    return error ? 0 : int64_t(size);
}

std::filesystem::path VideoFileStorage::Folder() {
    return tivra::Paths::DataFolder() / "Replays";
}

void VideoFileStorage::LoadFromPrefs() {
    // The new list is built aside and moved in under the lock, so other threads see either the old
    // list or the whole new one, and the file checks don't hold them up.
    std::vector<VideoFileEntry> loaded;
    try {
        // With no stored index the default "{}" parses to an object without "files", which leaves
        // the list empty.
        tivra::Value list = tivra::ParseJson(tivra::Preferences::Get().GetString(StorageKey, "{}"));
        const tivra::Value* files = list.IsObject() ? list.Find("files") : nullptr;
        if (files && files->IsArray()) {
            for (const tivra::Value& item : files->AsArray()) {
                if (!item.IsObject()) {
                    continue;
                }
                VideoFileEntry entry;
                entry.tournamentInstanceEntryID = item["tournamentInstanceEntryID"].StringOr("");
                entry.partialIndex = int32_t(item["partialIndex"].IntOr(0));
                // An item without this field loads as finished, although a fresh VideoFileEntry
                // starts as in progress.
                entry.inProgress = item["inProgress"].BoolOr(false);
                entry.isUserViewable = item["isUserViewable"].BoolOr(false);
                // An id that is no plain file name would point outside the folder: such entries are dropped.
                if (!tivra::Paths::IsPlainFileName(entry.fileName()) || !Exists(entry.filePath())) {
                    continue;
                }
                loaded.push_back(entry);
            }
        }
    } catch (const tivra::JsonError&) {
        // An index that cannot be parsed counts as empty, and the save below then overwrites it.
        loaded.clear();
    }
    {
        std::lock_guard lock(mutex);
        videoFiles = std::move(loaded);
    }
    SaveToPrefs();
}

void VideoFileStorage::SaveToPrefs() {
    tivra::Value files = tivra::Value::MakeArray();
    {
        // The lock covers only the walk over the list. The preferences are written after its
        // release, so a slow write does not block a thread that asks for a path.
        std::lock_guard lock(mutex);
        for (const auto& entry : videoFiles) {
            tivra::Value item = tivra::Value::MakeObject();
            item["tournamentInstanceEntryID"] = entry.tournamentInstanceEntryID;
            item["partialIndex"] = entry.partialIndex;
            item["inProgress"] = entry.inProgress;
            item["isUserViewable"] = entry.isUserViewable;
            files.Push(item);
        }
    }
    tivra::Value list = tivra::Value::MakeObject();
    list["files"] = files;
    tivra::Preferences::Get().SetString(StorageKey, tivra::ToJson(list));
    tivra::Preferences::Get().Save();
}

std::optional<VideoFileEntry> VideoFileStorage::AddVideoFile(const std::string& id, int32_t partialIndex,
                                                             bool isUserViewable) {
    VideoFileEntry entry{id, partialIndex, true, isUserViewable};
    // The id is tested on its own as well, because the suffix can hide what is wrong with it: an
    // empty id would become "_0".
    if (!tivra::Paths::IsPlainFileName(id) || !tivra::Paths::IsPlainFileName(entry.fileName())) {
        tivra::Log::Error("[ReplayStorage] refusing a recording for the entry id '" + id +
                          "': it is not a plain file name");
        return std::nullopt;
    }
    {
        std::lock_guard lock(mutex);
        // Dropping an equal id and part first keeps that pair unique, and the push at the end
        // makes a part recorded again the newest, so it is trimmed last.
        std::erase_if(videoFiles, [&](const VideoFileEntry& e) {
            return e.tournamentInstanceEntryID == id && e.partialIndex == partialIndex;
        });
        videoFiles.push_back(entry);
    }
    SaveToPrefs();
    return entry;
}

void VideoFileStorage::MarkVideoFinishedWriting(const std::string& id, int32_t partialRecordingIndex) {
    bool found = false;
    {
        std::lock_guard lock(mutex);
        for (auto& entry : videoFiles) {
            if (entry.tournamentInstanceEntryID == id && entry.partialIndex == partialRecordingIndex) {
                if (!entry.filePath().empty()) {
                    entry.inProgress = false;
                    found = true;
                }
                // The id and part pair is unique, so the first match is the only one.
                break;
            }
        }
    }
    if (!found) {
        tivra::Log::Error(tivra::Format(
            "[ReplayStorage] Trying to mark a null or empty video complete for id: {0} : partialIndex {1}", id,
            partialRecordingIndex));
        return;
    }
    SaveToPrefs();
}

// The caller must hold the mutex; locking here would deadlock EnsureStorageLimit and
// GetTotalStoredSize. Sizes are read from disk at each call, so a file that has grown counts at
// its present size.
int64_t VideoFileStorage::TotalSizeLocked() const {
    int64_t total = 0;
    for (const auto& entry : videoFiles) {
        total += entry.FileSize();
    }
    return total;
}

void VideoFileStorage::EnsureStorageLimit() {
    std::lock_guard lock(mutex);
    // One file per entry: the merged one when there is one, else part 0.
    std::vector<VideoFileEntry> kept;
    for (const auto& entry : videoFiles) {
        // The lowest index of an id wins, and -1 lies below every part: of -1, 0 and 1 only -1
        // stays. The others lose their file here and their entry by not being copied to the kept
        // list.
        int32_t lowest = entry.partialIndex;
        for (const auto& other : videoFiles) {
            if (other.tournamentInstanceEntryID == entry.tournamentInstanceEntryID && other.partialIndex < lowest) {
                lowest = other.partialIndex;
            }
        }
        if (entry.partialIndex == lowest) {
            kept.push_back(entry);
        } else if (Exists(entry.filePath())) {
            DeleteFile(entry.filePath());
        }
    }
    videoFiles = std::move(kept);
    // Each pass removes the oldest entry and measures again, until both limits hold. Three files
    // of 30 MiB make 90 MiB, so one goes; the remaining 60 MiB equal the limit and stay. With 27
    // small files two passes leave 25.
    while (!videoFiles.empty()) {
        int64_t total = TotalSizeLocked();
        if (total <= kStorageLimitBytes) {
            if (videoFiles.size() <= kMaxFiles) {
                break;
            }
        } else if (videoFiles.size() == 1) {
            // A single file over the size limit ends the loop here, before the removal below could
            // empty the list.
            tivra::Log::Warning(
                tivra::Format("[ReplayStorage] Most recent replay exceeds the {0} byte storage limit; "
                              "retaining it for upload. Current size: {1} bytes.",
                              kStorageLimitBytes, total));
            break;
        }
        DeleteFile(videoFiles.front().filePath());
        videoFiles.erase(videoFiles.begin());
    }
}

std::string VideoFileStorage::GetFilePath(const std::string& id, bool& userViewable) const {
    // Set first, so that each early return, including the one for a recording in progress, reports
    // false.
    userViewable = false;
    std::lock_guard lock(mutex);
    // Points into the list, so it is valid only while the lock is held.
    const VideoFileEntry* best = nullptr;
    for (const auto& entry : videoFiles) {
        if (entry.tournamentInstanceEntryID == id && (!best || entry.partialIndex < best->partialIndex)) {
            best = &entry;
        }
    }
    if (!best) {
        return "";
    }
    if (best->inProgress) {
        return IN_PROGRESS;
    }
    std::filesystem::path path = best->filePath();
    if (path.empty() || !Exists(path)) {
        return "";
    }
    userViewable = best->isUserViewable;
    return path.string();
}

std::vector<std::string> VideoFileStorage::GetAllVideosPathsForTournamentID(const std::string& id) const {
    std::lock_guard lock(mutex);
    // These pointers also rely on the lock, which is held until the paths have been copied out.
    // Unlike GetFilePath, this neither leaves out parts in progress nor looks for the files on
    // disk.
    std::vector<const VideoFileEntry*> parts;
    for (const auto& entry : videoFiles) {
        if (entry.tournamentInstanceEntryID == id && entry.partialIndex >= 0) {
            parts.push_back(&entry);
        }
    }
    // Part numbers of one entry are distinct: AddVideoFile replaces a repeated one.
    std::sort(parts.begin(), parts.end(), [](auto* a, auto* b) { return a->partialIndex < b->partialIndex; });
    std::vector<std::string> paths;
    paths.reserve(parts.size());
    for (const auto* entry : parts) {
        paths.push_back(entry->filePath().string());
    }
    return paths;
}

std::optional<std::string> VideoFileStorage::GetFilePathByRecency(int index) const {
    std::lock_guard lock(mutex);
    if (index < 0 || size_t(index) >= videoFiles.size()) {
        tivra::Log::Error("[ReplayStorage] requested file out of bounds!");
        return std::nullopt;
    }
    // The newest entry is at the back: with 5 entries, index 0 reads slot 4 and index 4 reads slot
    // 0.
    return videoFiles[videoFiles.size() - 1 - size_t(index)].filePath().string();
}

void VideoFileStorage::ClearStorage() {
    {
        std::lock_guard lock(mutex);
        for (const auto& entry : videoFiles) {
            if (Exists(entry.filePath())) {
                DeleteFile(entry.filePath());
            }
        }
        videoFiles.clear();
    }
    // The key is removed instead of saving an empty list; LoadFromPrefs treats both alike.
    tivra::Preferences::Get().DeleteKey(StorageKey);
    tivra::Preferences::Get().Save();
}

size_t VideoFileStorage::GetStoredFileCount() const {
    std::lock_guard lock(mutex);
    return videoFiles.size();
}

int64_t VideoFileStorage::GetTotalStoredSize() const {
    std::lock_guard lock(mutex);
    return TotalSizeLocked();
}

std::vector<VideoFileEntry> VideoFileStorage::Entries() const {
    // Returns a copy, which the caller can walk without the lock.
    std::lock_guard lock(mutex);
    return videoFiles;
}

}  // namespace TivProto
