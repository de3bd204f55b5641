#pragma once
// The device's key/value preferences: whole numbers, single-precision numbers and texts by key.
// Saved by atomic replace on a writer thread of the store's own, so that a save costs a frame only the file's text;
// a damaged file is set aside and read as empty.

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
    // Hands the file's new text to the writer when anything changed, unless saves are held: then the change waits
    // for the release. Saves in a row are written in their order, and one still waiting is replaced by the next.
    void Save();
    // Returns once every save handed over so far is on disk (or has failed, which is logged here). A reload, the
    // end of a host session and the end of the process wait so; a reader of the file itself waits first.
    static void WaitForSaves();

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
