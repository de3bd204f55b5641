#pragma once
// The cryptographic primitives the runtime needs, on OpenSSL. Failures throw CryptoError.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tivra {

using Bytes = std::vector<uint8_t>;

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Base64Encode(const Bytes& data);
std::string Base64Encode(std::string_view text);
// Strict: throws CryptoError on characters outside the alphabet or bad padding.
Bytes Base64Decode(std::string_view text);
std::string Base64DecodeText(std::string_view text);

Bytes ToBytes(std::string_view text);
std::string ToText(const Bytes& bytes);
std::string HexEncode(const Bytes& bytes);

Bytes RandomBytes(size_t count);
Bytes Sha256(std::string_view data);
std::string Sha256Hex(std::string_view data);

Bytes Pbkdf2Sha1(std::string_view password, const Bytes& salt, int iterations, size_t length);
// AES-256 in CBC mode with PKCS#7 padding.
Bytes Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
Bytes Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

}  // namespace tivra
