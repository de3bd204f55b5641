/*
 * Checks that stored values survive under their exact keys and that the synced storage blob has a
 * fixed JSON form. The storage tests write through the storage classes into preferences kept in a
 * temporary folder, then read back through another object or after a reload. The blob tests
 * serialize, parse and merge without touching the disk. Parsing is lenient: bad entries are
 * dropped and the rest is kept.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "sdk/api/services.h"
#include "sdk/api/synced_storage_blob.h"
#include "sdk/api/tivra3prime_player_pref_storage.h"
#include "sdk/api/tivra3prime_synced_storage.h"

using namespace Tivra3PrimeAPI;

namespace {

// Gives each test its own data folder, named after the test, so stored values don't leak from one
// to the next.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tivra-storage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left. The folder must be set before the reload,
        // or the preferences would be read from the previous place.
        std::filesystem::remove_all(folder);
        tivra::Paths::SetDataFolder(folder);
        tivra::Preferences::Reload();
    }
    void TearDown() override {
        tivra::Preferences::Reload();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

}  // namespace

// The key is the game name and the key name joined directly: "ab" + "cd" and "a" + "bcd" both give
// "abcd", so the second storage reads the first one's value.
TEST_F(StorageTest, KeysArePrefixedWithTheGameNameAlone) {
    Tivra3PrimePlayerPrefStorage ab("ab");
    Tivra3PrimePlayerPrefStorage a("a");
    ab.SetInt("cd", 7, StorageScope::None);
    // No separator: stored files rely on these keys.
    EXPECT_EQ(a.GetInt("bcd", 0, StorageScope::None), 7);
    // Written with scope None and read with Mobile: the scope does not become part of the key.
    EXPECT_EQ(ab.GetInt("cd", 0, StorageScope::Mobile), 7);
    EXPECT_EQ(ab.GetInt("missing", 42, StorageScope::None), 42);
    ab.SetFloat("f", 0.25f, StorageScope::Desktop);
    ab.SetString("s", "text", StorageScope::None);
    EXPECT_EQ(tivra::Preferences::Get().GetFloat("abf"), 0.25f);
    EXPECT_EQ(tivra::Preferences::Get().GetString("abs"), "text");
}

// No save is called here, so the write and the deletion must each reach the file by themselves.
// The default of -1 tells a deleted key apart from the old value 2.
TEST_F(StorageTest, EveryWriteAndDeletionReachesTheDisk) {
    auto storage = std::make_shared<Tivra3PrimeSyncedStorage>(std::make_shared<Tivra3PrimePlayerPrefStorage>("g"));
    storage->SetInt("kept", 1, StorageScope::None);
    storage->SetInt("gone", 2, StorageScope::None);
    storage->DeleteKey("gone", StorageScope::None);
    // A new process reads the file again: the deletion must have been saved with it.
    tivra::Preferences::Reload();
    EXPECT_EQ(storage->GetInt("kept", 0, StorageScope::None), 1);
    EXPECT_EQ(storage->GetInt("gone", -1, StorageScope::None), -1);
}

// Values go to the wrapped storage and not into the upload record. The snapshot therefore stays
// empty after a write, and Clear marks the record dirty without removing "lastPlayed". A null
// fetch ends the dirty state.
TEST_F(StorageTest, SyncedStorageKeepsItsRecordApart) {
    Tivra3PrimeSyncedStorage storage(std::make_shared<Tivra3PrimePlayerPrefStorage>("g"));
    EXPECT_TRUE(storage.IsInitialized());
    EXPECT_FALSE(Tivra3PrimeSyncedStorage::IsCurrentPlatformSupported());
    storage.SetString("lastPlayed", "x", StorageScope::None);
    EXPECT_TRUE(storage.GetUploadSnapshot().strings.empty());
    storage.Clear();
    EXPECT_TRUE(storage.IsDirty());
    EXPECT_EQ(storage.GetString("lastPlayed", "", StorageScope::None), "x");
    storage.OnFetch(nullptr);
    EXPECT_FALSE(storage.IsDirty());
    // Holds even for a key that was never written.
    EXPECT_TRUE(storage.IsLocalOnly("anything"));
}

TEST(SyncedStorageBlob, WireForm) {
    SyncedStorageBlob blob;
    EXPECT_EQ(SyncedStorageBlobSerializer::ToJson(blob),
              R"({"settings":{"version":1,"ints":{},"floats":{},"strings":{}}})");
    // A null blob gives an empty object, without the settings wrapper.
    EXPECT_EQ(SyncedStorageBlobSerializer::ToJsonSerializerObject(nullptr), "{}");
    blob.ints.set("a", 3);
    // The float is written in its short form, 0.1, not with the digits it would show when widened
    // to a double.
    blob.floats.set("f", 0.1f);
    // A string without a value keeps its key and is written as JSON null; ToString also prints
    // null for it.
    blob.strings.set("s", std::nullopt);
    blob.strings.set("t", "x");
    EXPECT_EQ(SyncedStorageBlobSerializer::ToJson(blob),
              R"({"settings":{"version":1,"ints":{"a":3},"floats":{"f":0.1},"strings":{"s":null,"t":"x"}}})");
    EXPECT_EQ(blob.ToString(), "SyncedStorageBlob(v1) ints[1]{a=3} floats[1]{f=0.1} strings[2]{s=null, t=x}");
}

// Whatever the text, a usable blob comes back. Empty text and "{}" count as nothing stored and log
// nothing, while missing settings or malformed JSON are logged.
TEST(SyncedStorageBlob, ReadingNeverFails) {
    tivra::LogCapture log;
    EXPECT_TRUE(SyncedStorageBlobSerializer::FromJson("").ints.empty());
    EXPECT_TRUE(SyncedStorageBlobSerializer::FromJson("{}").ints.empty());
    EXPECT_EQ(log.Lines().size(), 0u);
    SyncedStorageBlobSerializer::FromJson(R"({"other":1})");
    EXPECT_TRUE(log.Contains("SyncedStorageBlob: JSON missing \"settings\" object"));
    SyncedStorageBlobSerializer::FromJson("{nope");
    EXPECT_TRUE(log.Contains("SyncedStorageBlob: failed to parse JSON: "));

    log.Clear();
    // A newer version is logged but still read, and keeps its number 2. The text "7" converts to
    // an integer; null and "x" are dropped, which leaves one entry.
    SyncedStorageBlob newer =
        SyncedStorageBlobSerializer::FromJson(R"({"settings":{"version":2,"ints":{"a":"7","b":null,"c":"x"}}})");
    EXPECT_EQ(newer.version, 2);
    EXPECT_TRUE(log.Contains("blob version 2 is newer than known 1"));
    ASSERT_EQ(newer.ints.size(), 1u);
    EXPECT_EQ(newer.ints.at("a"), 7);

    // Fractions round halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(SyncedStorageBlobSerializer::FromJson(R"({"settings":{"ints":{"a":2.5}}})").ints.at("a"), 2);
    EXPECT_EQ(SyncedStorageBlobSerializer::FromJson(R"({"settings":{"ints":{"a":3.5}}})").ints.at("a"), 4);
    // 1e12 does not fit in an int and is dropped rather than cut down. A number among the strings
    // is dropped as well, not turned into text.
    EXPECT_TRUE(SyncedStorageBlobSerializer::FromJson(R"({"settings":{"ints":{"a":1e12}}})").ints.empty());
    EXPECT_TRUE(SyncedStorageBlobSerializer::FromJson(R"({"settings":{"strings":{"s":5}}})").strings.empty());
    log.Clear();
    // An unreadable version silently falls back to 1.
    EXPECT_EQ(SyncedStorageBlobSerializer::FromJson(R"({"settings":{"version":"x"}})").version, 1);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// On a shared key the fetched value wins, so "a" goes from 5 to 1, while "b" is kept because the
// fetched blob lacks it. The version is not taken over: it stays 1 although the fetched one says
// 9. A null blob changes nothing.
TEST(SyncedStorageBlob, MergeKeepsLocalOnlyKeys) {
    SyncedStorageBlob mine;
    mine.ints.set("a", 5);
    mine.ints.set("b", 6);
    SyncedStorageBlob fetched;
    fetched.version = 9;
    fetched.ints.set("a", 1);
    mine.Rehydrate(&fetched);
    EXPECT_EQ(mine.ints.at("a"), 1);
    EXPECT_EQ(mine.ints.at("b"), 6);
    EXPECT_EQ(mine.version, 1);
    mine.Rehydrate(nullptr);
    EXPECT_EQ(mine.ints.size(), 2u);
}

// An integer slot and its decimal text name the same entry, sign included, so a value set through
// one form is found through the other. A slot never written returns the caller's default.
TEST(Tivra3PrimeSafeDataLocker, IntegerSlotsAreDecimalNames) {
    Tivra3PrimeValueStore store;
    store.SetInt(-5, 3);
    EXPECT_TRUE(store.HasStoredInt("-5"));
    store.SetDouble("12", 2.5);
    EXPECT_EQ(store.GetDouble(12, 0), 2.5);
    EXPECT_EQ(store.GetString(7, "none"), "none");
    store.SetString(7, "x");
    EXPECT_EQ(store.GetString("7", ""), "x");
    EXPECT_FALSE(store.HasStoredString("8"));
}
