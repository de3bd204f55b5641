#pragma once
// The device's key/value preferences: whole numbers, single-precision numbers and texts by key.
// Saved by atomic replace; a damaged file is set aside and read as empty.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/value.h"

namespace tivra {

class Preferences {
public:
    // The preferences of the data folder, loaded on first use.
    static Preferences& Get();
    // Forgets what is loaded; the next Get() reads the file again (tests, and a new data folder).
    static void Reload();

    int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    // Writes the file now when anything changed, unless saves are held: then the change waits for the release.
    void Save();

    // While a control is being dragged its every step would be written out: it holds saves from press to release,
    // and the last release writes whatever changed meanwhile. Holds nest; a reload writes what is waiting first.
    static void HoldSaves();
    static void ReleaseSaves();
    static bool SavesHeld();

    std::filesystem::path File() const { return file; }

private:
    explicit Preferences(std::filesystem::path file);
    void Load();

    std::filesystem::path file;
    Value::Object values;  // each entry {"i": n} | {"f": x} | {"s": text}
    bool dirty = false;
};

}  // namespace tivra
