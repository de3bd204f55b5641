#pragma once
// The compact text log of a game's inputs: "|" before every entry, "*" between its properties, "=" between a
// property's key and value. It is cut into batches that the telemetry manager uploads.

#include <cstdint>
#include <string>

#include "engine/core/value.h"

namespace Tivra3PrimeAPI {

class FraudLog {
public:
    static constexpr const char* ENTRY_KEY = "entry";
    static constexpr const char* TIME_KEY = "time";
    static constexpr const char* ACTION_KEY = "action";
    static constexpr const char* X_KEY = "X";
    static constexpr const char* Y_KEY = "Y";
    static constexpr const char* SCORE_KEY = "SCORE";
    static constexpr const char* CLIENT_TIMESTAMP_KEY = "cts";
    static constexpr const char* DATA_KEY = "data";
    static constexpr const char* FINAL_KEY = "final";
    static constexpr const char* TIEID_KEY = "tournament_instance_entry_id";
    static constexpr const char* SEQUENCE_KEY = "sequence";
    static constexpr const char* W_KEY = "w";
    static constexpr const char* H_KEY = "h";
    static constexpr const char* ENTRY_SEPARATOR = "|";
    static constexpr const char* FIELD_SEPARATOR = "*";
    static constexpr const char* KEY_VALUE_SEPARATOR = "=";

    void AddEntry(const std::string& time, const std::string& action, const std::string& x, const std::string& y,
                  const std::string& customPropertyKey, const std::string& customPropertyValue, int32_t score);
    // The batch record {"cts","data","final"}; empties the buffer and the batch's input count.
    tivra::Value GetCurrentLog(bool createClosingEntry);
    bool HasLogToSubmit() const { return !buffer.empty(); }
    int32_t GetInputCounts() const { return inputCount; }
    int32_t EntryCount() const { return entryCount; }

    static int64_t GetUnixTimeStamp_Seconds();
    static int64_t GetUnixTimeStampMS();

private:
    int32_t inputCount = 0;
    int32_t entryCount = 0;
    std::string buffer;
};

}  // namespace Tivra3PrimeAPI
