/*
 * Checks text storage that splits long strings into numbered chunks, and the facade that reads
 * entries out of a stored JSON block. Each test writes through SafeDataLockerUtils into the value
 * store of the SDK double, then looks either at the raw chunks or at the decoded entries. Facade
 * answers come by callback in a later frame, so a frame has to run before a test can judge them.
 */
#include <gtest/gtest.h>

#include "legacy/data_safe.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

class DataSafeTest : public testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        MakeRuntime();
        Start();
    }
    // The fallback tells a chunk that was never stored apart from one stored empty.
    std::string Chunk(int i) { return sdk->values.GetString("block_" + std::to_string(i), "<none>"); }
};

TEST_F(DataSafeTest, LongTextsGoInChunksOf43) {
    std::string text(100, 'x');
    // 100 characters split as 43 + 43 + 14, and index 43 is the first character of chunk 1, so a
    // split one place off shows up here.
    text[43] = 'y';
    SafeDataLockerUtils::SetLargeString("block", text);
    EXPECT_EQ(Chunk(0).size(), 43u);
    EXPECT_EQ(Chunk(1)[0], 'y');
    EXPECT_EQ(Chunk(2).size(), 14u);
    EXPECT_EQ(SafeDataLockerUtils::GetLargeString("block"), text);
    // 86 is exactly two full chunks, so no empty third one, index 2, may be written.
    SafeDataLockerUtils::SetLargeString("other", std::string(86, 'z'));
    EXPECT_FALSE(sdk->values.HasStoredString("other_2"));
    EXPECT_EQ(SafeDataLockerUtils::GetLargeString("never"), "");
}

TEST_F(DataSafeTest, AShorterTextReadsBackWithoutTheOldTail) {
    SafeDataLockerUtils::SetLargeString("block", std::string(100, 'a'));
    // The first text filled chunks 0 to 2; this one needs only 43 + 7, so the old 14 characters of
    // chunk 2 must not be read back.
    SafeDataLockerUtils::SetLargeString("block", std::string(50, 'b'));
    EXPECT_EQ(SafeDataLockerUtils::GetLargeString("block"), std::string(50, 'b'));
    SafeDataLockerUtils::SetLargeString("block", "");
    EXPECT_EQ(SafeDataLockerUtils::GetLargeString("block"), "");
}

TEST_F(DataSafeTest, AnswersComeThroughTheInputQueueInOrder) {
    SafeDataLockerUtils::SetLargeString("puzzle", R"({"Hint": "a fruit", "n": 5, "Words": ["APPLE", "PEAR"]})");
    auto& facade = runtime->GetDataSafeFacade();
    std::vector<std::string> answers;
    // The callbacks hold answers by reference, so the frame that runs them has to come before the
    // end of this test.
    facade.GetDataSafeEntryString("puzzle", "Hint", [&](bool exists, const tivra::Value& v) {
        answers.push_back("Hint " + std::to_string(exists) + " " + v.StringOr("none"));
    });
    facade.GetDataSafeEntryString("puzzle", "n", [&](bool exists, const tivra::Value& v) {
        answers.push_back("n " + std::to_string(exists) + " " + v.StringOr("none"));
    });
    facade.GetDataSafeEntryString("puzzle", "missing", [&](bool exists, const tivra::Value& v) {
        answers.push_back("missing " + std::to_string(exists) + " " + v.StringOr("none"));
    });
    facade.GetDataSafeEntryList("puzzle", "Words", [&](bool exists, const tivra::Value& v) {
        answers.push_back("Words " + std::to_string(v.Size()));
    });
    EXPECT_TRUE(answers.empty());  // never within the call
    Frame(16);
    // "n" exists but holds a number, so StringOr gives its fallback; "missing" gives the same
    // fallback, and only the exists flag tells the two apart.
    EXPECT_EQ(answers, (std::vector<std::string>{"Hint 1 a fruit", "n 1 none", "missing 0 none", "Words 2"}));
    EXPECT_EQ(facade.PendingCount(), 0);
}

TEST_F(DataSafeTest, AnEntriesQueryAnswersEveryKeyInOrder) {
    SafeDataLockerUtils::SetLargeString("puzzle", R"({"b": {"x": 1}})");
    std::vector<DataSafeEntry> got;
    runtime->GetDataSafeFacade().GetDataSafeEntries("puzzle", {"a", "b"},
                                                    [&](const std::vector<DataSafeEntry>& e) { got = e; });
    Frame(16);
    ASSERT_EQ(got.size(), 2u);
    // A key absent from the block still gets an entry, so the results line up with the keys asked
    // for.
    EXPECT_FALSE(got[0].Exists());
    EXPECT_TRUE(got[1].Exists());
    EXPECT_TRUE(got[1].GetObjectValue().IsObject());
    EXPECT_TRUE(got[1].GetStringValue().IsNull());
    EXPECT_EQ(DataSafeFetchCompleteInputMessage::GetQuery(std::vector<std::string>{"a", "b"}), "a.b");
}

TEST_F(DataSafeTest, ABrokenBlockIsNoFailure) {
    SafeDataLockerUtils::SetLargeString("bad", "{not json");
    bool called = false;
    runtime->GetDataSafeFacade().GetDataSafeEntryJson("bad", "k", [&](bool exists, const tivra::Value& v) {
        // Without this flag the checks below would pass unnoticed if the callback never ran.
        called = true;
        EXPECT_FALSE(exists);
        EXPECT_TRUE(v.IsNull());
    });
    Frame(16);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
