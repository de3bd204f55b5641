/*
 * Exercises values that live in the SDK's data store under numbered slots, with a second, plain
 * copy inside each object. Records built from such values list their fields with override keys.
 * DataLockerBase::Create applies the defaults and then the join record, and
 * OverrideStartRecordDefaults applies the start record later. The fixture installs an SDK instance
 * first, because a value takes its slot when it is constructed. The slot counter is shared, so
 * tests compare slots with each other and not with fixed numbers.
 */
#include <gtest/gtest.h>

#include "framework/core/data_locker_base.h"
#include "framework/debug/tivra3prime_safe_data_locker_stub.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

// Has a field of each kind. An initialiser survives only where the attribute names no default:
// title stays "default", while bonuses starts as {1} and ends up as 15, 20, 25.
class Config : public DataLockerBase {
public:
    DataLockerInt gameTime{600};
    DataLockerDouble speed{1.5};
    DataLockerString title{"default"};
    DataLockerBool hard{false};
    DataLockerIntArray bonuses{{1}};
    DataLockerFloatArray weights{{}};
    DataLockerStringArray names{{}};
    DataLockerInt rounds{1};

protected:
    // The order of these calls is visible outside, since the lists of overrideable keys come back
    // in it.
    void ListFields(DataLockerFields& fields) override {
        // The third argument doesn't restrict the value: a record with T = 45 is accepted although
        // only 300 and 600 are listed.
        fields.Add("gameTime", gameTime, JoinRecordOverrideAttribute("T", 600, "300,600"));
        fields.Add("speed", speed, JoinRecordOverrideAttribute("SPEED"), StartRecordOverrideAttribute("SPEED"));
        fields.Add("title", title, JoinRecordOverrideAttribute("TITLE"));
        fields.Add("hard", hard, JoinRecordOverrideAttribute("HARD", 0));
        fields.Add("bonuses", bonuses, JoinRecordOverrideAttribute("BONUSES", "15,20,25", "5,10|15,20,25"));
        fields.Add("weights", weights, JoinRecordOverrideAttribute("WEIGHTS"));
        fields.Add("names", names, JoinRecordOverrideAttribute("NAMES"));
        // The initialiser 1, join default 2 and start default 3 all differ, so a test can tell
        // which source won.
        fields.Add("rounds", rounds, JoinRecordOverrideAttribute("ROUNDS", 2),
                   StartRecordOverrideAttribute("ROUNDS", 3));
    }
};

class BadKey : public DataLockerBase {
public:
    DataLockerInt x{0};

protected:
    // The attribute checks its key when it is constructed, which happens only when the fields are
    // listed, so the error comes out of Create.
    void ListFields(DataLockerFields& fields) override { fields.Add("x", x, JoinRecordOverrideAttribute("Lower")); }
};

using DataLockerTest = testing::FrameworkTest;

// Builds the object a record override arrives as. An empty list gives an empty object, not a null
// value.
tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value record = tivra::Value::MakeObject();
    for (const auto& [key, value] : entries) {
        record[key] = value;
    }
    return record;
}

TEST_F(DataLockerTest, ValuesTakeConsecutiveSlotsAndWriteBothCopies) {
    DataLockerInt a{5};
    DataLockerInt b{6};
    EXPECT_EQ(b.slot, a.slot + 1);
    EXPECT_EQ(int(a), 5);
    // Both calls return the new value: 5 + 3 is 8, and one less is 7. The next checks find that 7
    // in the store and in the plain copy.
    EXPECT_EQ(a.Add(3), 8);
    EXPECT_EQ(a.Decrement(), 7);
    EXPECT_EQ(sdk->GetSafeDataLocker().GetInt(a.slot, 0), 7);
    EXPECT_EQ(a.UnprotectedValue(), 7);
    // Reads go to the store.
    sdk->GetSafeDataLocker().SetInt(a.slot, 99);
    EXPECT_EQ(a.ToString(), "99");
    // The 99 was written straight to the store, past the object, so the plain copy still holds 7.
    EXPECT_EQ(a.UnsafeString(), "7");
    DataLockerBool flag{true};
    // A bool is kept in the store as an integer, which is why SetInt can reach it.
    sdk->GetSafeDataLocker().SetInt(flag.slot, 2);
    EXPECT_FALSE(flag.Get());  // only a stored 1 is true
    DataLockerDouble d{0.1};
    EXPECT_EQ(d.ToString(), "0.1");
    EXPECT_EQ(d.ToString("0.00"), "0.10");
}

TEST_F(DataLockerTest, WithoutAnInstanceAValueHasNoSlotAndAZeroCopy) {
    // This must come before the values are constructed, because that is when they look for an
    // instance.
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    // Peek reads the counter without taking a number, so an unchanged result at the end shows that
    // neither value used up a slot.
    int32_t before = DataLockerSlotCounter::Peek();
    DataLockerInt value{42};
    DataLockerIntArray array{{1, 2}};
    EXPECT_EQ(value.slot, 0);
    EXPECT_EQ(value.UnprotectedValue(), 0);
    EXPECT_EQ(array.Length(), 0);
    EXPECT_EQ(DataLockerSlotCounter::Peek(), before);
    // Reading throws instead of falling back to 42 or 0, so a value built too early is noticed at
    // its first use.
    EXPECT_THROW(value.Get(), std::logic_error);
}

TEST_F(DataLockerTest, ArraysResizeKeepingTheirFirstSlots) {
    DataLockerIntArray a{{15, 20, 25}};
    // A copy, because resizing changes the array's own list.
    auto slots = a.slots;
    a.Resize(5);
    EXPECT_EQ(std::vector<int32_t>(a.slots.begin(), a.slots.begin() + 3), slots);
    EXPECT_EQ(a.GetAsArray(), (std::vector<int32_t>{15, 20, 25, 0, 0}));
    // Shrinking to 2 gives up the third slot for good. Growing again takes a new number, so the
    // third slot differs from the one it had at first, while growing from 3 to 5 above left the
    // first three alone.
    a.Resize(2);
    a.Resize(3);
    EXPECT_NE(a.slots[2], slots[2]);
    // A write beyond the end is dropped and doesn't grow the array. Reads beyond either end give
    // 0.
    a.Set(7, 1);
    EXPECT_EQ(a.Get(7), 0);
    EXPECT_EQ(a.Get(-1), 0);
    DataLockerFloatArray f{{0.1f}};
    EXPECT_EQ(f.Get(0), 0.1f);
    // Floats are stored as doubles. Widening 0.1f is exact, so it reads back unchanged, but the
    // stored number equals double(0.1f) and not 0.1.
    EXPECT_EQ(sdk->GetSafeDataLocker().GetDouble(f.slots[0], 0), double(0.1f));
}

TEST_F(DataLockerTest, BindingAppliesDefaultsThenTheJoinRecord) {
    // SKIPSTART belongs to a field of the base class, which Config never lists. TITLE arrives as a
    // number for a text field and ROUNDS as text for an integer field, so both need converting.
    auto config = DataLockerBase::Create<Config>(Record({{"SKIPSTART", 1}, {"TITLE", 7}, {"ROUNDS", "4"}}));
    EXPECT_TRUE(config->SkipStartScreen.Get());
    EXPECT_FALSE(config->SkipEndScreen.Get());
    // The base fields are numbered after the record's own.
    EXPECT_GT(config->SkipStartScreen.slot, config->rounds.slot);
    EXPECT_EQ(config->gameTime.Get(), 600);
    EXPECT_EQ(config->title.Get(), "7");
    EXPECT_EQ(config->bonuses.GetAsArray(), (std::vector<int32_t>{15, 20, 25}));
    EXPECT_EQ(config->bonuses.Length(), 3);
    // Join default 2, start default 3, join value 4, then the start record.
    EXPECT_EQ(config->rounds.Get(), 4);
    // The start record comes last and beats the join value: rounds goes from 4 to 9. speed can
    // change here because it also has a start attribute.
    config->OverrideStartRecordDefaults(Record({{"ROUNDS", 9}, {"SPEED", "2.25"}}));
    EXPECT_EQ(config->rounds.Get(), 9);
    EXPECT_EQ(config->speed.Get(), 2.25);
    // The map is keyed by override key, not by field name, and holds each value as text.
    auto current = config->GetCurrentValues();
    EXPECT_EQ(current.at("SPEED"), "2.25");
    EXPECT_EQ(current.at("ROUNDS"), "9");
    // Only the two fields with a start attribute appear, in listing order. The join keys below
    // begin with the record's own and end with those of the base class.
    EXPECT_EQ(DataLockerBase::GetOverrideableStartRecordParams(*config), (std::vector<std::string>{"SPEED", "ROUNDS"}));
    auto joinKeys = DataLockerBase::GetOverrideableJoinRecordParams(*config);
    EXPECT_EQ(joinKeys.front(), "T");
    EXPECT_EQ(joinKeys.back(), "SKIPRULES");
}

TEST_F(DataLockerTest, RecordValuesConvertByFieldKind) {
    struct Case {
        const char* key;
        tivra::Value value;
        std::function<bool(Config&)> check;
    };
    // Halves round to the even neighbour, so 12.5 gives 12 and 13.5 gives 14, but the text "12.5"
    // is no integer and leaves 600. 3000000000 exceeds the int32 limit of 2147483647 and also
    // leaves 600, whereas null sets 0. One empty item rejects a whole integer list, while a text
    // list keeps empty items and spaces.
    std::vector<Case> cases = {
        {"T", 12.5, [](Config& c) { return c.gameTime.Get() == 12; }},
        {"T", 13.5, [](Config& c) { return c.gameTime.Get() == 14; }},
        {"T", "12.5", [](Config& c) { return c.gameTime.Get() == 600; }},
        {"T", " 45 ", [](Config& c) { return c.gameTime.Get() == 45; }},
        {"T", 3000000000.0, [](Config& c) { return c.gameTime.Get() == 600; }},
        {"T", nullptr, [](Config& c) { return c.gameTime.Get() == 0; }},
        {"T", true, [](Config& c) { return c.gameTime.Get() == 1; }},
        {"HARD", "1", [](Config& c) { return c.hard.Get(); }},
        {"HARD", "true", [](Config& c) { return !c.hard.Get(); }},
        {"HARD", 2, [](Config& c) { return !c.hard.Get(); }},
        {"HARD", true, [](Config& c) { return c.hard.Get(); }},
        {"TITLE", nullptr, [](Config& c) { return c.title.Get().empty(); }},
        {"TITLE", false, [](Config& c) { return c.title.Get() == "False"; }},
        {"TITLE", tivra::Value::MakeArray(), [](Config& c) { return c.title.Get() == "default"; }},
        {"SPEED", "0.5", [](Config& c) { return c.speed.Get() == 0.5; }},
        {"SPEED", "abc", [](Config& c) { return c.speed.Get() == 1.5; }},
        {"BONUSES", "5,,6", [](Config& c) { return c.bonuses.GetAsArray() == std::vector<int32_t>{15, 20, 25}; }},
        {"BONUSES", "5,6", [](Config& c) { return c.bonuses.GetAsArray() == std::vector<int32_t>{5, 6}; }},
        {"WEIGHTS", "0.5,2", [](Config& c) { return c.weights.GetAsArray() == std::vector<float>{0.5f, 2}; }},
        {"NAMES", "a,, b", [](Config& c) { return c.names.GetAsArray() == std::vector<std::string>{"a", "", " b"}; }},
    };
    for (const auto& c : cases) {
        // Each case gets a new record, so no value carries over from the one before.
        auto config = DataLockerBase::Create<Config>(Record({{c.key, c.value}}));
        EXPECT_TRUE(c.check(*config)) << c.key << " = " << tivra::ToJson(c.value);
    }
}

TEST_F(DataLockerTest, AFaultyKeyFailsTheRecordsCreation) {
    // The message is checked as well as the type, so the exception is caught by hand. FAIL ends
    // the test if Create returns normally.
    try {
        DataLockerBase::Create<BadKey>(tivra::Value::MakeObject());
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Join Record Override key must contain only capital letters!"),
                  std::string::npos);
    }
    EXPECT_THROW(StartRecordOverrideAttribute(""), std::invalid_argument);
}

TEST(SafeDataLockerStub, OneNameSpaceForEveryKind) {
    tivra::LogCapture log;
    Tivra3PrimeSafeDataLockerStub store;
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("GetInt returning default"));
    store.SetInt("x", 1);
    store.SetString("x", "text");
    // The answer is about the key and not the kind: "x" now holds text, so this is true while
    // GetInt throws below.
    EXPECT_TRUE(store.HasStoredInt("x"));
    EXPECT_EQ(store.GetString("x", ""), "text");
    EXPECT_THROW(store.GetInt("x", 0), std::logic_error);
    // Slot 3 and the name "3" are the same entry.
    store.SetDouble(3, 2.5);
    EXPECT_EQ(store.GetDouble("3", 0), 2.5);
    auto shared = std::make_shared<Tivra3PrimeSafeDataLockerStub>();
    Tivra3PrimeTest sdk(shared);
    EXPECT_EQ(&sdk.GetSafeDataLocker(), shared.get());
    EXPECT_TRUE(sdk.IsJoinRecordProvided());
    EXPECT_THROW(sdk.GetRandom(), NotImplementedError);
    EXPECT_THROW(sdk.GetGameName(), NotImplementedError);
    // Its vibrator can be readied and asked to vibrate, and says it has no motor.
    EXPECT_NO_THROW(sdk.GetHaptics().Initialize());
    EXPECT_NO_THROW(sdk.GetHaptics().Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Heavy));
    EXPECT_FALSE(sdk.GetHaptics().AreHapticsSupported());
}

}  // namespace
}  // namespace TivProto
