/*
 * Turns a settings record into JSON text and back, and merges one record into another. Reading is
 * tolerant: the text is parsed, the "settings" object is looked up, and the three maps are filled
 * through converters that return an empty optional for a value they can't use, so one bad entry
 * doesn't cost the others. A failure ahead of the maps gives a default record, which the caller
 * can tell from a stored empty one only by the log.
 */
#include "sdk/api/synced_storage_blob.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "sdk/api/record_fields.h"

namespace Tivra3PrimeAPI {
namespace {

// Integers, numbers rounded half to even, numeric texts, and booleans as 1 and 0.
std::optional<double> ToNumber(const tivra::Value& v) {
    if (v.IsInt()) {
        return double(v.AsInt());
    }
    if (v.IsDouble()) {
        return v.AsDouble();
    }
    if (v.IsBool()) {
        return v.AsBool() ? 1.0 : 0.0;
    }
    if (v.IsString()) {
        double d = 0;
        if (tivra::ParseDouble(tivra::Trim(v.AsString()), d)) {
            return d;
        }
    }
    return std::nullopt;
}

// Rounding comes before the range check, so 2147483647.4 still fits and 2147483648 gives no value;
// 2.5 becomes 2 and 3.5 becomes 4.
std::optional<int32_t> ToInt32(const tivra::Value& v) {
    std::optional<double> d = ToNumber(v);
    // NaN has to be stopped here: it compares false with both limits below, so it would pass them
    // and reach a cast that is undefined for it.
    if (!d || !std::isfinite(*d)) {
        return std::nullopt;
    }
    double r = tivra::RoundHalfEven(*d);
    if (r < -2147483648.0 || r > 2147483647.0) {
        return std::nullopt;
    }
    return int32_t(r);
}

std::optional<float> ToFloat(const tivra::Value& v) {
    std::optional<double> d = ToNumber(v);
    // The test is on the narrowed value: 1e39 is finite as a double but infinite as a float, so it
    // is refused.
    if (!d || !std::isfinite(float(*d))) {
        return std::nullopt;
    }
    return float(*d);
}

// A missing key, or one that holds no object, leaves the map as it was. T comes from the map: for
// texts it is itself an optional, so the converter's result is unwrapped once and wrapped again on
// its way in.
template <typename T, typename Convert>
void ReadMap(const tivra::Value& settings, const char* key, tivra::OrderedMap<std::string, T>& out, Convert convert) {
    const tivra::Value* map = settings.Find(key);
    if (!map || !map->IsObject()) {
        return;
    }
    for (const auto& [name, value] : map->AsObject()) {
        if (value.IsNull()) {
            continue;
        }
        if (auto converted = convert(value)) {
            out.set(name, T(*converted));
        }
    }
}

}  // namespace

// With {a: 1, b: 2} here and {b: 5, c: 7} fetched, the result is {a: 1, b: 5, c: 7}. A null record
// changes nothing.
void SyncedStorageBlob::Rehydrate(const SyncedStorageBlob* blob) {
    if (!blob) {
        return;
    }
    for (const auto& [k, v] : blob->ints) {
        ints.set(k, v);
    }
    for (const auto& [k, v] : blob->floats) {
        floats.set(k, v);
    }
    for (const auto& [k, v] : blob->strings) {
        strings.set(k, v);
    }
}

// Empties the maps only; the version stays.
void SyncedStorageBlob::Clear() {
    ints.clear();
    floats.clear();
    strings.clear();
}

// A sample is SyncedStorageBlob(v1) ints[1]{a=5} floats[0]{} strings[1]{b=null}. Values aren't
// quoted, so the result is for reading and can't be parsed back.
std::string SyncedStorageBlob::ToString() const {
    std::string text = "SyncedStorageBlob(v" + std::to_string(version) + ") ";
    auto entries = [](const auto& map, auto show) {
        std::string out;
        for (const auto& [k, v] : map) {
            out += (out.empty() ? "" : ", ") + k + "=" + show(v);
        }
        return out;
    };
    text += "ints[" + std::to_string(ints.size()) + "]{" + entries(ints, [](int32_t v) { return std::to_string(v); }) +
            "} ";
    text += "floats[" + std::to_string(floats.size()) + "]{" +
            entries(floats, [](float v) { return tivra::ShortestFloat(v); }) + "} ";
    text += "strings[" + std::to_string(strings.size()) + "]{" +
            entries(strings, [](const std::optional<std::string>& v) { return v ? *v : std::string("null"); }) + "}";
    return text;
}

// Empty maps are written too, so even a default record gives the full form and not "{}".
std::string SyncedStorageBlobSerializer::ToJson(const SyncedStorageBlob& blob) {
    tivra::Value settings = tivra::Value::MakeObject();
    settings["version"] = blob.version;
    tivra::Value ints = tivra::Value::MakeObject();
    for (const auto& [k, v] : blob.ints) {
        ints[k] = v;
    }
    tivra::Value floats = tivra::Value::MakeObject();
    for (const auto& [k, v] : blob.floats) {
        floats[k] = FloatValue(v);
    }
    tivra::Value strings = tivra::Value::MakeObject();
    for (const auto& [k, v] : blob.strings) {
        strings[k] = v ? tivra::Value(*v) : tivra::Value();
    }
    settings["ints"] = ints;
    settings["floats"] = floats;
    settings["strings"] = strings;
    tivra::Value outer = tivra::Value::MakeObject();
    outer["settings"] = settings;
    return tivra::ToJson(outer);
}

std::string SyncedStorageBlobSerializer::ToJsonSerializerObject(const SyncedStorageBlob* blob) {
    return blob ? ToJson(*blob) : "{}";
}

SyncedStorageBlob SyncedStorageBlobSerializer::FromJson(std::string_view json) {
    // Covers the "{}" that ToJsonSerializerObject writes for a null record; neither text counts as
    // an error, so nothing is logged.
    if (json.empty() || json == "{}") {
        return {};
    }
    tivra::Value root;
    try {
        root = tivra::ParseJson(json);
    } catch (const tivra::JsonError& e) {
        tivra::Log::Error(std::string("SyncedStorageBlob: failed to parse JSON: ") + e.what());
        return {};
    }
    if (root.IsNull()) {
        tivra::Log::Error("SyncedStorageBlob: failed to parse JSON (invalid or empty content)");
        return {};
    }
    // A root that is an array or a plain number is handled like an object without settings.
    const tivra::Value* settings = root.IsObject() ? root.Find("settings") : nullptr;
    if (!settings || !settings->IsObject()) {
        tivra::Log::Error("SyncedStorageBlob: JSON missing \"settings\" object");
        return {};
    }
    SyncedStorageBlob blob;
    if (const tivra::Value* version = settings->Find("version"); version && !version->IsNull()) {
        if (auto v = ToInt32(*version)) {
            blob.version = *v;
        }
    }
    // The higher version number stays in the record, so writing it back doesn't mark it down to
    // CurrentVersion.
    if (blob.version > SyncedStorageBlob::CurrentVersion) {
        tivra::Log::Warning(
            tivra::Format("SyncedStorageBlob: blob version {0} is newer than known {1}, attempting "
                          "best-effort load",
                          blob.version, SyncedStorageBlob::CurrentVersion));
    }
    ReadMap(*settings, "ints", blob.ints, ToInt32);
    ReadMap(*settings, "floats", blob.floats, ToFloat);
    // Only real strings count here: a number 5 under "strings" is dropped, whereas the text "5"
    // under "ints" is read as 5.
    ReadMap(*settings, "strings", blob.strings, [](const tivra::Value& v) -> std::optional<std::string> {
        if (!v.IsString()) {
            return std::nullopt;
        }
        return v.AsString();
    });
    return blob;
}

}  // namespace Tivra3PrimeAPI
