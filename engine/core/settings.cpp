/*
 * Holds the settings in one JSON object for the whole process; LoadFile and Set write into it, and
 * the typed getters read through Get.
 */
#include "engine/core/settings.h"

#include <stdexcept>

#include "engine/core/paths.h"

namespace tivra {

namespace {

Value& Store() {
    static Value values = Value::MakeObject();
    return values;
}

}  // namespace

void Settings::LoadFile(const std::string& path) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        throw std::runtime_error("cannot read the settings file " + path);
    }
    // Parsed and checked before the loop, so a file that is refused leaves the settings as they
    // were.
    Value parsed = ParseJson(text);
    if (!parsed.IsObject()) {
        throw JsonError("the settings file " + path + " does not hold an object");
    }
    for (const auto& [key, value] : parsed.AsObject()) {
        // Merges top-level keys only: an object in the file replaces the old one whole.
        Store()[key] = value;
    }
}

void Settings::Set(const std::string& key, Value value) {
    Store()[key] = std::move(value);
}

const Value& Settings::Get(const std::string& key) {
    // The cast picks the const lookup, which gives a shared null for an unknown key instead of
    // adding it.
    return static_cast<const Value&>(Store())[key];
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Get(key).StringOr(fallback);
}

int64_t Settings::GetInt(const std::string& key, int64_t fallback) {
    return Get(key).IntOr(fallback);
}

double Settings::GetDouble(const std::string& key, double fallback) {
    return Get(key).DoubleOr(fallback);
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    return Get(key).BoolOr(fallback);
}

void Settings::Clear() {
    Store() = Value::MakeObject();
}

}  // namespace tivra
