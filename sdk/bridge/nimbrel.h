#pragma once
// The message cipher of the start request, start record, score record and telemetry data. A key text is mixed
// from two ids at run time and never stored; each message gets a fresh salt and IV inside a small JSON envelope.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tivra3PrimeAPI {

class Nimbrel {
public:
    static constexpr int k_BlockSize = 128;
    static constexpr int k_Iterations = 100;
    static constexpr int k_KeySize = 256;
    static constexpr int k_SaltLength = 16;

    // Throws std::invalid_argument("Invalid UUIDs") when neither text is a UUID, and std::invalid_argument for
    // ids whose groups can't be mixed (fewer than five, an empty one, or one of the first id over 20 long).
    static std::string DeriveKey(std::string_view uuid1, std::string_view uuid2);
    static bool IsValidUuid(std::string_view uuid);
    static std::string Mix(std::string_view u1, std::string_view u2);
    static std::vector<uint8_t> DeriveCipherKey(std::string_view key, const std::vector<uint8_t>& salt);
    // The envelope {"data","iv","salt","version":1} as JSON text.
    static std::string Encrypt(std::string_view data, std::string_view key);
    // Throws std::runtime_error on anything but a whole, well-formed envelope deciphered with the right key.
    static std::string Decrypt(std::string_view json, std::string_view key);
};

}  // namespace Tivra3PrimeAPI
