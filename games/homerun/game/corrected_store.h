#pragma once
// The derby's value store as its classes see it: every name upper-cased with its "_" removed on the way in, so
// "cfg_gametime" and CFGGAMETIME are one value. Asking whether a value is stored takes the name as given, so a
// name still holding lower case or "_" is never found there: only start-record keys written in the stored form
// can override a tuning value.

#include <string>

#include "sdk/api/services.h"

namespace Tivra3PrimeBaseball {

class HVSCorrectedSafeDataLocker : public Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker {
public:
    using Tivra3PrimeSafeDataLocker::GetDouble;
    using Tivra3PrimeSafeDataLocker::GetInt;
    using Tivra3PrimeSafeDataLocker::GetString;
    using Tivra3PrimeSafeDataLocker::SetDouble;
    using Tivra3PrimeSafeDataLocker::SetInt;
    using Tivra3PrimeSafeDataLocker::SetString;

    explicit HVSCorrectedSafeDataLocker(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store) : Instance(&store) {}

    static std::string CorrectName(const std::string& name);

    void SetInt(const std::string& name, int32_t value) override { Instance->SetInt(CorrectName(name), value); }
    void SetDouble(const std::string& name, double value) override { Instance->SetDouble(CorrectName(name), value); }
    void SetString(const std::string& name, const std::string& value) override {
        Instance->SetString(CorrectName(name), value);
    }
    int32_t GetInt(const std::string& name, int32_t defaultValue) override {
        return Instance->GetInt(CorrectName(name), defaultValue);
    }
    double GetDouble(const std::string& name, double defaultValue) override {
        return Instance->GetDouble(CorrectName(name), defaultValue);
    }
    std::string GetString(const std::string& name, const std::string& defaultValue) override {
        return Instance->GetString(CorrectName(name), defaultValue);
    }
    bool HasStoredInt(const std::string& name) override { return Instance->HasStoredInt(name); }
    bool HasStoredDouble(const std::string& name) override { return Instance->HasStoredDouble(name); }
    bool HasStoredString(const std::string& name) override { return Instance->HasStoredString(name); }

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* Instance;
};

}  // namespace Tivra3PrimeBaseball
