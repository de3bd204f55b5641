/*
 * Turns two ids into a key text and uses that text to encrypt and decrypt messages. Mix picks
 * characters from both ids by way of the primes table in the settings, and DeriveCipherKey
 * stretches the result with a salt into an AES key. Encrypt puts salt and IV in the envelope
 * beside the ciphertext, so Decrypt needs only the envelope and the same key text. The same
 * primes, ids, id order and constants are needed on both sides, or the keys differ.
 */
#include "sdk/bridge/nimbrel.h"

#include <stdexcept>

#include "engine/core/crypto.h"
#include "engine/core/value.h"
#include "sdk/api/sdk_settings.h"

namespace Tivra3PrimeAPI {
namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// 8-4-4-4-12 hex digits with hyphens.
bool IsHyphenated(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsHex(text[i])) {
            return false;
        }
    }
    return true;
}

// Splits at each hyphen: "ab-c" gives "ab" and "c", and a text without a hyphen gives one group.
// The views point into the caller's text, which must outlive them.
std::vector<std::string_view> Groups(std::string_view text) {
    std::vector<std::string_view> groups;
    size_t start = 0;
    while (true) {
        size_t dash = text.find('-', start);
        groups.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) {
            return groups;
        }
        start = dash + 1;
    }
}

// The most rows of the primes table that Mix will use for one group.
constexpr size_t kRows = 10;

}  // namespace

// Accepts the hyphenated form, the same inside {} or (), and 32 bare hex digits. The bare form has
// a single group, so it passes here but Mix refuses it.
bool Nimbrel::IsValidUuid(std::string_view uuid) {
    if (IsHyphenated(uuid)) {
        return true;
    }
    if (uuid.size() == 38 &&
        ((uuid.front() == '{' && uuid.back() == '}') || (uuid.front() == '(' && uuid.back() == ')'))) {
        return IsHyphenated(uuid.substr(1, 36));
    }
    if (uuid.size() == 32) {
        for (char c : uuid) {
            if (!IsHex(c)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

std::string Nimbrel::DeriveKey(std::string_view uuid1, std::string_view uuid2) {
    if (!IsValidUuid(uuid1) && !IsValidUuid(uuid2)) {
        throw std::invalid_argument("Invalid UUIDs");
    }
    return Mix(uuid1, uuid2);
}

// The result has the group lengths of the first id, with characters taken in turn from the first
// and second id. Swapping the ids therefore gives another key.
std::string Nimbrel::Mix(std::string_view u1, std::string_view u2) {
    const auto& primes = SdkSettings::Current().primes;
    std::vector<std::string_view> first = Groups(u1);
    std::vector<std::string_view> second = Groups(u2);
    if (first.size() < 5 || second.size() < 5) {
        throw std::invalid_argument("An id needs five groups");
    }
    std::string key;
    for (size_t g = 0; g < 5; ++g) {
        std::string_view a = first[g];
        std::string_view b = second[g];
        if (a.empty() || b.empty()) {
            throw std::invalid_argument("An id group is empty");
        }
        // Two characters a row: a longer group would read past the table.
        if (a.size() > 2 * kRows) {
            throw std::invalid_argument("An id group is too long");
        }
        if (g > 0) {
            key += '-';
        }
        size_t contributed = 0;
        for (size_t r = 0; contributed < a.size(); ++r) {
            // Column g of the table serves the first id and column g + 5 the second; the remainder
            // keeps the index inside the group. A group of 4 takes a, b, a, b from rows 0 and 1; a
            // group of 5 ends on an a from row 2, at the break below.
            key += a[size_t(primes[r][g]) % a.size()];
            if (++contributed == a.size()) {
                break;
            }
            key += b[size_t(primes[r][g + 5]) % b.size()];
            ++contributed;
        }
    }
    return key;
}

// Yields 256 / 8 = 32 bytes, the key length AES-256 needs. The same text and salt give the same
// bytes, which is what lets Decrypt rebuild the key.
std::vector<uint8_t> Nimbrel::DeriveCipherKey(std::string_view key, const std::vector<uint8_t>& salt) {
    return tivra::Pbkdf2Sha1(key, salt, k_Iterations, k_KeySize / 8);
}

std::string Nimbrel::Encrypt(std::string_view data, std::string_view key) {
    tivra::Bytes salt = tivra::RandomBytes(k_SaltLength);
    tivra::Bytes iv = tivra::RandomBytes(k_BlockSize / 8);
    tivra::Bytes cipher = tivra::Aes256CbcEncrypt(DeriveCipherKey(key, salt), iv, tivra::ToBytes(data));
    tivra::Value envelope = tivra::Value::MakeObject();
    envelope["data"] = tivra::Base64Encode(cipher);
    envelope["iv"] = tivra::Base64Encode(iv);
    envelope["salt"] = tivra::Base64Encode(salt);
    envelope["version"] = 1;
    return tivra::ToJson(envelope);
}

std::string Nimbrel::Decrypt(std::string_view json, std::string_view key) {
    tivra::Value envelope;
    try {
        envelope = tivra::ParseJson(json);
    } catch (const tivra::JsonError& e) {
        throw std::runtime_error(std::string("The envelope is not JSON: ") + e.what());
    }
    if (!envelope.IsObject()) {
        throw std::runtime_error("The envelope is not a JSON object");
    }
    const tivra::Value& version = envelope["version"];
    // The number 1 passes, but the text "1" does not.
    if (!version.IsNumber() || version.AsDouble() != 1) {
        throw std::runtime_error("Unsupported version");
    }
    // Turns a member that is absent, not a text or not base64 into the one exception type callers
    // expect, naming the member.
    auto member = [&](const char* name) {
        const tivra::Value* v = envelope.Find(name);
        if (!v || !v->IsString()) {
            throw std::runtime_error(std::string("The envelope has no ") + name);
        }
        try {
            return tivra::Base64Decode(v->AsString());
        } catch (const tivra::CryptoError&) {
            throw std::runtime_error(std::string("The envelope's ") + name + " is not base64");
        }
    };
    tivra::Bytes data = member("data");
    tivra::Bytes salt = member("salt");
    tivra::Bytes iv = member("iv");
    // CBC needs an IV of exactly one block, 128 / 8 = 16 bytes.
    if (iv.size() != size_t(k_BlockSize / 8)) {
        throw std::runtime_error("The envelope's iv is not one block");
    }
    try {
        return tivra::ToText(tivra::Aes256CbcDecrypt(DeriveCipherKey(key, salt), iv, data));
    } catch (const tivra::CryptoError&) {
        throw std::runtime_error("The message does not decipher with this key");
    }
}

}  // namespace Tivra3PrimeAPI
