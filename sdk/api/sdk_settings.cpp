/*
 * Supplies the built-in settings and lays a deployment's JSON over them. Current holds the one
 * shared instance, which starts from the defaults; Apply then replaces just the values it finds.
 * The number table and the content host are checked before they are stored, and a bad one throws.
 */
#include "sdk/api/sdk_settings.h"

#include <stdexcept>

#include "engine/core/format.h"

namespace Tivra3PrimeAPI {

SdkSettings::MixingTable SdkSettings::DefaultPrimes() {
    MixingTable table{};
    int found = 0;
    // Trial division up to the square root. The running count gives the cell: 31, the eleventh
    // prime, is found at count 10 and goes to row 1, column 0.
    for (int32_t n = 2; found < 100; ++n) {
        bool prime = true;
        for (int32_t d = 2; d * d <= n; ++d) {
            prime = prime && n % d != 0;
        }
        if (prime) {
            table[size_t(found / 10)][size_t(found % 10)] = n;
            ++found;
        }
    }
    return table;
}

std::vector<std::pair<std::string, std::string>> SdkSettings::DefaultTelemetryHosts() {
    // Partner production, partner QA, the maker's two production hosts and its two QA hosts.
    return {
        {"api.partner.tivra.example", "https://telemetry.partner.tivra.example"},
        {"qa.partner.tivra.example", "https://telemetry-qa.partner.tivra.example"},
        {"api.tivra.example", "https://telemetry.tivra.example"},
        {"api2.tivra.example", "https://telemetry.tivra.example"},
        {"qa.tivra.example", "https://telemetry-qa.tivra.example"},
        {"qa2.tivra.example", "https://telemetry-qa.tivra.example"},
    };
}

// Sections take effect in turn, so a content host that throws leaves a table read just before it
// in place.
void SdkSettings::Apply(const tivra::Value& settings) {
    if (!settings.IsObject()) {
        throw std::runtime_error("settings must be a JSON object");
    }
    if (const tivra::Value* table = settings.Find("primes")) {
        std::vector<int64_t> numbers;
        if (table->IsArray()) {
            for (const tivra::Value& row : table->AsArray()) {
                if (row.IsArray()) {
                    for (const tivra::Value& n : row.AsArray()) {
                        // Anything but an integer becomes -1: it still counts towards the 100 and
                        // is then refused by the range check below.
                        numbers.push_back(n.IsInt() ? n.AsInt() : -1);
                    }
                } else {
                    numbers.push_back(row.IsInt() ? row.AsInt() : -1);
                }
            }
        }
        if (numbers.size() != 100) {
            throw std::runtime_error("primes must hold 100 numbers");
        }
        // Filled aside and assigned only after all 100 numbers pass, so a bad entry leaves the
        // current table untouched. The numbers stay 64-bit until checked, because narrowing first
        // would hide an overflow.
        MixingTable read{};
        for (size_t i = 0; i < 100; ++i) {
            if (numbers[i] < 0 || numbers[i] > INT32_MAX) {
                throw std::runtime_error("primes must be non-negative integers");
            }
            read[i / 10][i % 10] = int32_t(numbers[i]);
        }
        primes = read;
    }
    if (const tivra::Value* host = settings.Find("contentHost"); host && host->IsString()) {
        std::string address = tivra::Trim(host->AsString());
        // A bare host name is reached over https; any other scheme must be a secure one.
        if (address.find("://") != std::string::npos && !IsSecureOrLocalAddress(address)) {
            throw std::runtime_error("contentHost must be an https address, or http on this machine: " + address);
        }
        contentHost = address;
    }
    if (const tivra::Value* hosts = settings.Find("telemetryHosts"); hosts && hosts->IsObject()) {
        // The given object replaces the whole list instead of adding to it, so an empty one leaves
        // no hosts. Entries whose address is not text are dropped.
        telemetryHosts.clear();
        for (const auto& [name, address] : hosts->AsObject()) {
            if (address.IsString()) {
                telemetryHosts.emplace_back(tivra::ToLower(name), address.AsString());
            }
        }
    }
    if (const tivra::Value* key = settings.Find("crashKey"); key && key->IsString()) {
        crashKey = key->AsString();
    }
}

bool SdkSettings::IsSecureOrLocalAddress(const std::string& address) {
    std::string lower = tivra::ToLower(address);
    if (lower.starts_with("https://")) {
        // The scheme alone is 8 characters, so at least one more must follow.
        return lower.size() > 8;
    }
    for (const char* loopback : {"http://localhost", "http://127.0.0.1", "http://[::1]"}) {
        std::string prefix = loopback;
        // The host must end right after the prefix, at the end of the text, a colon or a slash:
        // localhost:8080 matches, while a longer name that merely begins with localhost does not.
        if (lower.starts_with(prefix) &&
            (lower.size() == prefix.size() || lower[prefix.size()] == ':' || lower[prefix.size()] == '/')) {
            return true;
        }
    }
    return false;
}

// Built on first use and shared by reference, so a change made through it is seen by every later
// reader.
SdkSettings& SdkSettings::Current() {
    static SdkSettings settings;
    return settings;
}

}  // namespace Tivra3PrimeAPI
