/*
 * Checks key derivation from two ids and the JSON envelopes encrypted under such a key. DeriveKey
 * mixes the ids through a table held in the SDK settings, and its text is then the key that
 * Encrypt and Decrypt must share. Bad input is reported by exceptions, which a helper turns into
 * comparable messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/value.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/bridge/nimbrel.h"

using namespace Tivra3PrimeAPI;

namespace {

const char* kUser = "3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845";
const char* kEntry = "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a";

// A file that can't be opened gives an empty string, so it shows up as a bad envelope in Decrypt,
// not as a read error here.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TIVRA_SOURCE_DIR) + "/sdk/tests/data/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns an empty string when nothing was thrown, so comparing with "" tells success from
// failure. Exceptions not derived from std::exception pass through.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(Nimbrel, DerivesTheKeyTextsTheHostUses) {
    // The host's side mixes the same two ids with the same default table.
    EXPECT_EQ(Nimbrel::DeriveKey(kUser, kEntry), "2eeefee0-72dc-a7af-3535-575ac7272627");
    EXPECT_EQ(Nimbrel::DeriveKey(kEntry, kEntry), "1e0e8e00-c22c-f7ff-5555-a7aa67777677");
    std::string key = Nimbrel::DeriveKey(kUser, kEntry);
    // Groups of 8, 4, 4, 4 and 12 characters put the dashes at these offsets.
    for (size_t dash : {8, 13, 18, 23}) {
        EXPECT_EQ(key[dash], '-');
    }
}

TEST(Nimbrel, TheMixingTableIsASetting) {
    // The settings are shared by the whole process, so the table is put back below; otherwise
    // later tests would derive different keys.
    SdkSettings saved = SdkSettings::Current();
    tivra::Value table = tivra::Value::MakeArray();
    // Five groups with twenty picks each need 100 entries.
    for (int i = 0; i < 100; ++i) {
        table.Push(0);
    }
    tivra::Value settings = tivra::Value::MakeObject();
    settings["primes"] = table;
    SdkSettings::Current().Apply(settings);
    // Every pick is position 0 of its group.
    EXPECT_EQ(Nimbrel::DeriveKey(kUser, kEntry), "3a3a3a3a-5959-4444-b8b8-7e7e7e7e7e7e");
    SdkSettings::Current() = saved;

    tivra::Value bad = tivra::Value::MakeObject();
    bad["primes"] = tivra::Value::MakeArray();
    EXPECT_THROW(SdkSettings::Current().Apply(bad), std::runtime_error);
}

TEST(Nimbrel, RejectsIdsItCannotMix) {
    EXPECT_EQ(ErrorOf([] { Nimbrel::DeriveKey("not-a-uuid", "x"); }), "Invalid UUIDs");
    // One good id is enough to try; the other then fails only if its groups can't be mixed.
    EXPECT_EQ(Nimbrel::DeriveKey("ab-cd-ef-gh-ij", kEntry).size(), 14u);
    // One group too few, then an empty group with no character to pick.
    EXPECT_NE(ErrorOf([] { Nimbrel::DeriveKey(kUser, "a-b-c-d"); }), "");
    EXPECT_NE(ErrorOf([] { Nimbrel::DeriveKey(kUser, "a-b--d-e"); }), "");
    // A group longer than the table's twenty picks fails rather than reading past it.
    EXPECT_NE(ErrorOf([] { Nimbrel::DeriveKey("abcdefghijklmnopqrstu-b-c-d-e", kEntry); }), "");
    // Exactly twenty characters still fit: 20 + 4 single letters + 4 dashes = 28.
    EXPECT_EQ(Nimbrel::DeriveKey("abcdefghijklmnopqrst-b-c-d-e", kEntry).size(), 28u);

    EXPECT_TRUE(Nimbrel::IsValidUuid(kUser));
    EXPECT_TRUE(Nimbrel::IsValidUuid("{3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845}"));
    EXPECT_TRUE(Nimbrel::IsValidUuid("3f2b8c1e5d474a96b0e37c19d2f6a845"));
    // One digit short here; the next has the full length but ends in a character that isn't
    // hexadecimal.
    EXPECT_FALSE(Nimbrel::IsValidUuid("3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a84"));
    EXPECT_FALSE(Nimbrel::IsValidUuid("3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a84g"));
}

TEST(Nimbrel, ReadsAnEnvelopeMadeByTheOpensslCommand) {
    std::string key = Nimbrel::DeriveKey(kUser, kEntry);
    // Reading an envelope made by another tool catches a format mistake that Encrypt and Decrypt
    // might share, which a round trip can't.
    EXPECT_EQ(Nimbrel::Decrypt(ReadFixture("openssl_envelope.json"), key),
              "{\"score\":120,\"aborted\":\"False\",\"final\":\"True\",\"note\":\"Grüße\"}");
    // The fixture's bytes are fixed, so this wrong key fails the same way on every run and an
    // error can be demanded.
    EXPECT_NE(
        ErrorOf([&] { Nimbrel::Decrypt(ReadFixture("openssl_envelope.json"), Nimbrel::DeriveKey(kEntry, kEntry)); }),
        "");
}

TEST(Nimbrel, RoundTripsWithAFreshSaltEveryTime) {
    std::string key = Nimbrel::DeriveKey(kUser, kEntry);
    // Covers empty text, characters of up to four UTF-8 bytes, and a text many cipher blocks long.
    for (const std::string& text : std::vector<std::string>{"", "plain", "Grüße, 東京 🂡", std::string(1000, 'x')}) {
        std::string envelope = Nimbrel::Encrypt(text, key);
        EXPECT_EQ(Nimbrel::Decrypt(envelope, key), text);
        tivra::Value json = tivra::ParseJson(envelope);
        std::vector<std::string> members;
        for (const auto& [name, value] : json.AsObject()) {
            members.push_back(name);
        }
        EXPECT_EQ(members, (std::vector<std::string>{"data", "iv", "salt", "version"}));
        EXPECT_EQ(json["version"].AsInt(), 1);
    }
    // Equal text and key still give different envelopes, so envelopes can't be compared to find
    // out whether their texts match.
    EXPECT_NE(Nimbrel::Encrypt("same", key), Nimbrel::Encrypt("same", key));
}

TEST(Nimbrel, RefusesDamagedEnvelopes) {
    std::string key = Nimbrel::DeriveKey(kUser, kEntry);
    tivra::Value good = tivra::ParseJson(Nimbrel::Encrypt("text", key));
    // Edits a copy, so each case has a single damaged member in an otherwise good envelope.
    auto with = [&](const char* member, tivra::Value v) {
        tivra::Value copy = good;
        copy[member] = std::move(v);
        return tivra::ToJson(copy);
    };
    // Built from the other three members, because the helper can replace a member but not remove
    // one.
    tivra::Value noVersion = tivra::Value::MakeObject();
    noVersion["data"] = good["data"];
    noVersion["iv"] = good["iv"];
    noVersion["salt"] = good["salt"];
    EXPECT_EQ(ErrorOf([&] { Nimbrel::Decrypt(with("version", 2), key); }), "Unsupported version");
    EXPECT_EQ(ErrorOf([&] { Nimbrel::Decrypt(tivra::ToJson(noVersion), key); }), "Unsupported version");
    EXPECT_NE(ErrorOf([&] { Nimbrel::Decrypt(with("data", "***"), key); }), "");
    EXPECT_NE(ErrorOf([&] { Nimbrel::Decrypt(with("iv", tivra::Value()), key); }), "");
    EXPECT_NE(ErrorOf([&] { Nimbrel::Decrypt("[1]", key); }), "");
    EXPECT_NE(ErrorOf([&] { Nimbrel::Decrypt("not json", key); }), "");
    // A wrong key fails the padding check, or, about once in 256 envelopes, passes it with bytes that are not the
    // text; either way the text does not come back.
    std::string wrong;
    // If Decrypt throws, wrong stays empty and error holds the message; if not, wrong holds
    // whatever bytes came out.
    std::string error =
        ErrorOf([&] { wrong = Nimbrel::Decrypt(tivra::ToJson(good), Nimbrel::DeriveKey(kEntry, kEntry)); });
    EXPECT_TRUE(!error.empty() || wrong != "text");
}
