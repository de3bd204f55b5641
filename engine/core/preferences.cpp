#include "engine/core/preferences.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace tivra {

namespace {

std::unique_ptr<Preferences>& Instance() {
    static std::unique_ptr<Preferences> instance;
    return instance;
}

int holds = 0;

}  // namespace

Preferences& Preferences::Get() {
    auto& instance = Instance();
    if (!instance) {
        instance.reset(new Preferences(Paths::DataFolder() / "preferences.json"));
    }
    return *instance;
}

void Preferences::Reload() {
    if (holds > 0 && Instance()) {
        int held = holds;
        holds = 0;
        Instance()->Save();
        holds = held;
    }
    Instance().reset();
}

void Preferences::HoldSaves() {
    ++holds;
}

void Preferences::ReleaseSaves() {
    if (holds > 0 && --holds == 0 && Instance()) {
        Instance()->Save();
    }
}

bool Preferences::SavesHeld() {
    return holds > 0;
}

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
    Load();
}

void Preferences::Load() {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        return;
    }
    try {
        Value parsed = ParseJson(text);
        for (const auto& [key, entry] : parsed.AsObject()) {
            if (entry.Has("i") || entry.Has("f") || entry.Has("s")) {
                values.set(key, entry);
            }
        }
    } catch (const std::exception& error) {
        auto aside = file;
        aside += ".damaged";
        std::error_code ignored;
        std::filesystem::rename(file, aside, ignored);
        Log::Warning("Preferences were damaged (" + std::string(error.what()) + "); set aside as " + aside.string());
        values.clear();
    }
}

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) const {
    const Value* entry = values.get(key);
    return entry && (*entry)["i"].IsInt() ? int32_t((*entry)["i"].AsInt()) : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const Value* entry = values.get(key);
    return entry && (*entry)["f"].IsNumber() ? float((*entry)["f"].AsDouble()) : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const Value* entry = values.get(key);
    return entry && (*entry)["s"].IsString() ? (*entry)["s"].AsString() : fallback;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    Value entry;
    entry["i"] = value;
    values.set(key, entry);
    dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
    Value entry;
    entry["f"] = value;
    values.set(key, entry);
    dirty = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Value entry;
    entry["s"] = value;
    values.set(key, entry);
    dirty = true;
}

bool Preferences::HasKey(const std::string& key) const {
    return values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    dirty |= values.erase(key);
}

void Preferences::Save() {
    if (!dirty || holds > 0) {
        return;
    }
    try {
        WriteFileAtomically(file, ToPrettyJson(Value(values)));
        dirty = false;
    } catch (const std::exception& error) {
        Log::Error(std::string("Preferences could not be saved: ") + error.what());
    }
}

}  // namespace tivra
