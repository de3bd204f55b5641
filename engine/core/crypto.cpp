/*
 * Wraps OpenSSL's ciphers, digests, key derivation and random bytes in functions on byte vectors,
 * and adds base64 and hex conversions of its own. Both AES functions go through one shared helper
 * that differs only by a direction flag, and the text overloads convert and then call the byte
 * versions. No state is kept between calls. Where a step reports failure, a CryptoError is thrown
 * and no partial result is returned.
 */
#include "engine/core/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace tivra {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the six-bit value of a character, or -1 outside the alphabet. The padding sign also gives
// -1, so the caller has to deal with it first.
int Decode64(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

Bytes Cipher(const EVP_CIPHER* type, bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& input) {
    // OpenSSL is given bare pointers here and reads as many bytes as the cipher needs, so shorter
    // vectors would be read past their end.
    if (key.size() != 32 || iv.size() != 16) {
        throw CryptoError("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    }
    // The owner frees the context on every way out, the throws below included.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), type, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        throw CryptoError("cipher set-up failed");
    }
    // Room for the input plus padding, which adds 1 to 16 bytes when encrypting.
    Bytes out(input.size() + 32);
    int written = 0, last = 0;
    // Final must follow Update and write right behind it: when encrypting it adds the padded last
    // block, when decrypting it checks and removes the padding.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), int(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        throw CryptoError(encrypt ? "encryption failed" : "decryption failed: wrong key or damaged data");
    }
    // Cuts the spare room off. Encrypting 20 bytes writes 16 in Update and 16 in Final, so 32
    // remain.
    out.resize(size_t(written + last));
    return out;
}

}  // namespace

std::string Base64Encode(const Bytes& data) {
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        // Packs up to three bytes into 24 bits, then reads them as four six-bit indexes. The
        // single byte 77 gives the indexes 19 and 16, and with two padding signs the text TQ==.
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < data.size())
            n |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < data.size())
            n |= data[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < data.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(ToBytes(text));
}

Bytes Base64Decode(std::string_view text) {
    std::string clean;
    for (char c : text) {
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') {
            clean += c;
        }
    }
    // Counted after white space is dropped, so wrapped lines are fine. Empty text passes and
    // decodes to no bytes.
    if (clean.size() % 4 != 0) {
        throw CryptoError("base64 text has a length that is not a multiple of 4");
    }
    Bytes out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            char c = clean[i + j];
            // Padding counts only in the last two places of the last group; anywhere else the sign
            // goes to Decode64 and is refused.
            if (c == '=' && i + 4 == clean.size() && j >= 2) {
                values[j] = 0;
                ++padding;
            } else {
                values[j] = padding > 0 ? -1 : Decode64(c);  // nothing may follow the padding
                if (values[j] < 0) {
                    throw CryptoError("base64 text has a character outside its alphabet");
                }
            }
        }
        uint32_t n =
            uint32_t(values[0]) << 18 | uint32_t(values[1]) << 12 | uint32_t(values[2]) << 6 | uint32_t(values[3]);
        out.push_back(uint8_t(n >> 16));
        // Each padding sign takes one byte off the group: TQ== has two and yields only the byte
        // 77.
        if (padding < 2)
            out.push_back(uint8_t(n >> 8));
        if (padding < 1)
            out.push_back(uint8_t(n));
    }
    return out;
}

std::string Base64DecodeText(std::string_view text) {
    return ToText(Base64Decode(text));
}

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string ToText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string HexEncode(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // High half first and always two digits, so 15 becomes 0f.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

Bytes RandomBytes(size_t count) {
    Bytes out(count);
    // A count of zero skips the call, as an empty vector may have no storage to point to.
    if (count > 0 && RAND_bytes(out.data(), int(count)) != 1) {
        throw CryptoError("no random bytes to be had");
    }
    return out;
}

Bytes Sha256(std::string_view data) {
    Bytes out(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), out.data());
    return out;
}

std::string Sha256Hex(std::string_view data) {
    return HexEncode(Sha256(data));
}

// Gives exactly `length` bytes, and the same ones for the same password, salt and iteration count;
// a length of 32 fits the AES functions below.
Bytes Pbkdf2Sha1(std::string_view password, const Bytes& salt, int iterations, size_t length) {
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), iterations, EVP_sha1(),
                          int(length), out.data()) != 1) {
        throw CryptoError("key derivation failed");
    }
    return out;
}

// The result holds the encrypted blocks alone. The caller has to keep the IV, since decrypting
// needs the same one.
Bytes Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
    return Cipher(EVP_aes_256_cbc(), true, key, iv, plain);
}

Bytes Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
    return Cipher(EVP_aes_256_cbc(), false, key, iv, cipher);
}

}  // namespace tivra
