// Fuzzes the message cipher. The first byte picks what the rest is:
//   0: a host's sealed message (base64 of the envelope's JSON), opened with the entry's key;
//   1: an envelope's JSON text, opened with the entry's key;
//   2: two ids on two lines, mixed into a key;
//   3: a plain text, sealed and opened again, which must give it back.
// Refusals are the documented exceptions; anything else escaping is a finding.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/crypto.h"
#include "sdk/bridge/nimbrel.h"

using Tivra3PrimeAPI::Nimbrel;

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property failed: %s\n", what);
        std::abort();
    }
}

const std::string& Key() {
    static const std::string key =
        Nimbrel::DeriveKey("3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845", "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a");
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0:
            try {
                Nimbrel::Decrypt(tivra::Base64DecodeText(std::string(rest)), Key());
            } catch (const tivra::CryptoError&) {
                // ignored: text that is not base64 is a documented refusal
            } catch (const std::runtime_error&) {
                // ignored: an envelope that does not open is a documented refusal
            }
            break;
        case 1:
            try {
                Nimbrel::Decrypt(rest, Key());
            } catch (const std::runtime_error&) {
                // ignored: an envelope that does not open is a documented refusal
            }
            break;
        case 2: {
            size_t newline = rest.find('\n');
            std::string_view first = rest.substr(0, newline);
            std::string_view second = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
            try {
                std::string key = Nimbrel::DeriveKey(first, second);
                Check(!key.empty(), "a mixed key has characters");
            } catch (const std::invalid_argument&) {
                // ignored: ids that make no key are a documented refusal
            }
            break;
        }
        default:
            Check(Nimbrel::Decrypt(Nimbrel::Encrypt(rest, Key()), Key()) == rest, "a sealed text opens as it was");
            break;
    }
    return 0;
}
