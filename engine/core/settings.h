#pragma once
// The program's settings: built-in defaults that a JSON file (--settings FILE) can override. Addresses of the
// services, keys and tables that are not to live in the code go here.

#include <string>

#include "engine/core/value.h"

namespace tivra {

class Settings {
public:
    // Reads a JSON object of settings over the defaults; throws JsonError or std::runtime_error with the reason.
    static void LoadFile(const std::string& path);
    static void Set(const std::string& key, Value value);
    // The value set for a key, or the fallback when there is none or it is of another kind.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int64_t GetInt(const std::string& key, int64_t fallback = 0);
    static double GetDouble(const std::string& key, double fallback = 0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static const Value& Get(const std::string& key);
    static void Clear();
};

}  // namespace tivra
