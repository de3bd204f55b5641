/*
 * Checks the index, the paths and the size limits of the replay storage against real files. Each
 * test runs with the engine's data folder pointed at a temporary directory and the preferences
 * reloaded, so no state carries over between tests. Recordings are mostly made through one helper,
 * then trimmed, cleared or loaded again, and the outcome is read from the entries, the disk and
 * the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "framework/replay/video_file_storage.h"

namespace TivProto {
namespace {

class VideoStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart, and the wipe below
        // clears what an aborted run with the same id left.
        folder = std::filesystem::temp_directory_path() / ("tivra_replays_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        old = tivra::Paths::DataFolder();
        tivra::Paths::SetDataFolder(folder);
        tivra::Preferences::Reload();
    }
    void TearDown() override {
        tivra::Paths::SetDataFolder(old);
        // Reloaded after the folder is put back, so that nothing read from the temporary folder
        // stays in use.
        tivra::Preferences::Reload();
        std::filesystem::remove_all(folder);
    }
    // A finished recording of that many bytes.
    void Record(VideoFileStorage& storage, const std::string& id, int part, size_t bytes, bool viewable = false) {
        auto entry = storage.AddVideoFile(id, part, viewable);
        // A failed ASSERT leaves this helper alone; the calling test runs on.
        ASSERT_TRUE(entry);
        std::filesystem::create_directories(entry->filePath().parent_path());
        // The unnamed stream closes at the end of this statement, so the bytes are written before
        // the entry is marked finished.
        std::ofstream(entry->filePath(), std::ios::binary) << std::string(bytes, 'v');
        storage.MarkVideoFinishedWriting(id, part);
    }
    std::filesystem::path folder, old;
    tivra::LogCapture log;
};

TEST_F(VideoStorageTest, PathsAnswerInProgressThenTheFileWhenViewable) {
    VideoFileStorage storage;
    storage.AddVideoFile("entry1", 0, true);
    storage.AddVideoFile("entry1", 0, true);  // replaces
    EXPECT_EQ(storage.GetStoredFileCount(), 1u);
    // Starts as true so that the false below proves the call wrote it.
    bool viewable = true;
    EXPECT_EQ(storage.GetFilePath("entry1", viewable), "IN_PROGRESS");
    EXPECT_FALSE(viewable);
    Record(storage, "entry1", 0, 10, true);
    EXPECT_EQ(storage.GetFilePath("entry1", viewable), (VideoFileStorage::Folder() / "entry1_0.mp4").string());
    EXPECT_TRUE(viewable);
    EXPECT_EQ(storage.GetFilePath("nobody"), "");
    EXPECT_FALSE(storage.GetFilePathByRecency(5));
    EXPECT_TRUE(log.Contains("[ReplayStorage] requested file out of bounds!"));
}

TEST_F(VideoStorageTest, IdsThatAreNoPlainFileNameAreNeverRecorded) {
    VideoFileStorage storage;
    EXPECT_FALSE(storage.AddVideoFile("../../etc/passwd", 0, false));
    EXPECT_FALSE(storage.AddVideoFile("", 0, false));
    EXPECT_EQ(storage.GetStoredFileCount(), 0u);
    // An index written by someone else with such an id is dropped on load.
    tivra::Preferences::Get().SetString(
        "SavedVideoFiles",
        R"({"files":[{"tournamentInstanceEntryID":"../x","partialIndex":0,"inProgress":false,"isUserViewable":true}]})");
    // With a file in place, a missing recording can't be the reason the entry is dropped.
    std::ofstream(folder / "x_0.mp4") << "v";  // where the id points, outside the folder
    VideoFileStorage reloaded;
    EXPECT_EQ(reloaded.GetStoredFileCount(), 0u);
}

TEST_F(VideoStorageTest, TheIndexSurvivesAndLosesFilesDeletedOutside) {
    {
        VideoFileStorage storage;
        Record(storage, "a", 0, 5);
        Record(storage, "b", 0, 5);
    }
    std::filesystem::remove(VideoFileStorage::Folder() / "a_0.mp4");
    tivra::Preferences::Reload();
    VideoFileStorage storage;
    // An ASSERT, because reading entry 0 of an empty list would be undefined.
    ASSERT_EQ(storage.GetStoredFileCount(), 1u);
    EXPECT_EQ(storage.Entries()[0].tournamentInstanceEntryID, "b");
    storage.ClearStorage();
    EXPECT_FALSE(tivra::Preferences::Get().HasKey("SavedVideoFiles"));
    EXPECT_FALSE(std::filesystem::exists(VideoFileStorage::Folder() / "b_0.mp4"));
}

TEST_F(VideoStorageTest, TrimmingKeepsOnePartPerEntryAndStaysUnderTheLimits) {
    VideoFileStorage storage;
    Record(storage, "e", 0, 1);
    Record(storage, "e", 1, 1);
    Record(storage, "e", 2, 1);
    // Of parts 0, 1 and 2, part 0 stays; further down, part -1 displaces part 0 in turn.
    storage.EnsureStorageLimit();
    ASSERT_EQ(storage.GetStoredFileCount(), 1u);
    EXPECT_EQ(storage.Entries()[0].partialIndex, 0);
    Record(storage, "e", -1, 1);
    storage.EnsureStorageLimit();
    EXPECT_EQ(storage.Entries()[0].partialIndex, -1);
    storage.ClearStorage();

    // One recording over the limit of 25, so n0, the oldest, goes and n1 moves to the front.
    for (int i = 0; i < 26; ++i) {
        Record(storage, "n" + std::to_string(i), 0, 100);
    }
    storage.EnsureStorageLimit();
    EXPECT_EQ(storage.GetStoredFileCount(), 25u);
    EXPECT_EQ(storage.Entries()[0].tournamentInstanceEntryID, "n1");
    storage.ClearStorage();

    // Twice 36700160 bytes is 73400320, over the limit of 62914560, so the older one goes.
    Record(storage, "old", 0, 35 * 1024 * 1024);
    Record(storage, "new", 0, 35 * 1024 * 1024);
    storage.EnsureStorageLimit();
    ASSERT_EQ(storage.GetStoredFileCount(), 1u);
    EXPECT_EQ(storage.Entries()[0].tournamentInstanceEntryID, "new");
    // At 73400320 bytes this one breaks the limit alone, yet the newest recording is kept and a
    // log line tells of it.
    Record(storage, "huge", 0, 70 * 1024 * 1024);
    storage.EnsureStorageLimit();
    EXPECT_EQ(storage.Entries().back().tournamentInstanceEntryID, "huge");
    EXPECT_TRUE(log.Contains("Most recent replay exceeds the 62914560 byte storage limit"));
}

}  // namespace
}  // namespace TivProto
