#pragma once
// A plain in-memory value store for running framework code without a host. Ints, doubles and texts share one
// name space: storing under a name replaces whatever it held.

#include <map>
#include <string>
#include <variant>

#include "sdk/api/services.h"

namespace TivProto {

class Tivra3PrimeSafeDataLockerStub : public Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker {
public:
    using Tivra3PrimeSafeDataLocker::GetDouble;
    using Tivra3PrimeSafeDataLocker::GetInt;
    using Tivra3PrimeSafeDataLocker::GetString;
    using Tivra3PrimeSafeDataLocker::SetDouble;
    using Tivra3PrimeSafeDataLocker::SetInt;
    using Tivra3PrimeSafeDataLocker::SetString;

    void SetInt(const std::string& name, int32_t value) override { storage[name] = value; }
    void SetDouble(const std::string& name, double value) override { storage[name] = value; }
    void SetString(const std::string& name, const std::string& value) override { storage[name] = value; }
    // A missing name logs "Get... returning default" and gives the default; a name stored as another kind throws
    // std::logic_error.
    int32_t GetInt(const std::string& name, int32_t defaultValue) override;
    double GetDouble(const std::string& name, double defaultValue) override;
    std::string GetString(const std::string& name, const std::string& defaultValue) override;
    bool HasStoredInt(const std::string& name) override { return storage.contains(name); }
    bool HasStoredDouble(const std::string& name) override { return storage.contains(name); }
    bool HasStoredString(const std::string& name) override { return storage.contains(name); }

private:
    std::map<std::string, std::variant<int32_t, double, std::string>> storage;
};

}  // namespace TivProto
