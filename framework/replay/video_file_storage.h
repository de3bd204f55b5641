#pragma once
// The index of the gameplay recordings kept on the device until the host has uploaded them, in the
// preference "SavedVideoFiles". The files stay under 60 MiB and 25 files, always keeping the newest for upload.
// The host may ask for an entry's path on its own thread, so the list is guarded.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TivProto {

struct VideoFileEntry {
    std::string tournamentInstanceEntryID;
    int32_t partialIndex = 0;  // -1: the merged file of an entry
    bool inProgress = true;
    bool isUserViewable = false;

    std::string fileName() const;
    std::filesystem::path filePath() const;
    int64_t FileSize() const;
};

class VideoFileStorage {
public:
    static constexpr const char* StorageKey = "SavedVideoFiles";
    static constexpr const char* IN_PROGRESS = "IN_PROGRESS";
    static constexpr int64_t kStorageLimitBytes = 62914560;
    static constexpr size_t kMaxFiles = 25;

    // The folder of the recordings: "Replays" in the data folder.
    static std::filesystem::path Folder();

    VideoFileStorage() { LoadFromPrefs(); }

    // Keeps the entries whose file exists and whose id can name a file; writes the index back.
    void LoadFromPrefs();
    void SaveToPrefs();
    // Nothing, with a logged error, for an id that is not a plain file name: it would name a path elsewhere.
    std::optional<VideoFileEntry> AddVideoFile(const std::string& tournamentInstanceEntryID, int32_t partialIndex,
                                               bool isUserViewable);
    void MarkVideoFinishedWriting(const std::string& tournamentInstanceEntryID, int32_t partialRecordingIndex);
    void EnsureStorageLimit();
    // "IN_PROGRESS" while written, the path when the file is there, else empty. Safe from any thread.
    std::string GetFilePath(const std::string& tournamentInstanceEntryID, bool& userViewable) const;
    std::string GetFilePath(const std::string& tournamentInstanceEntryID) const {
        bool viewable = false;
        return GetFilePath(tournamentInstanceEntryID, viewable);
    }
    std::vector<std::string> GetAllVideosPathsForTournamentID(const std::string& tournamentInstanceEntryID) const;
    // 0 is the newest.
    std::optional<std::string> GetFilePathByRecency(int index) const;
    void ClearStorage();
    size_t GetStoredFileCount() const;
    int64_t GetTotalStoredSize() const;
    std::vector<VideoFileEntry> Entries() const;

private:
    int64_t TotalSizeLocked() const;
    mutable std::mutex mutex;
    std::vector<VideoFileEntry> videoFiles;  // oldest first
};

}  // namespace TivProto
