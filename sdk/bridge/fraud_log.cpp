#include "sdk/bridge/fraud_log.h"

#include "engine/core/clock.h"

namespace Tivra3PrimeAPI {

namespace {

void Property(std::string& line, const char* key, const std::string& value) {
    if (!line.empty()) {
        line += FraudLog::FIELD_SEPARATOR;
    }
    line += key;
    line += FraudLog::KEY_VALUE_SEPARATOR;
    line += value;
}

}  // namespace

void FraudLog::AddEntry(const std::string& time, const std::string& action, const std::string& x, const std::string& y,
                        const std::string& customPropertyKey, const std::string& customPropertyValue, int32_t score) {
    std::string line;
    Property(line, ENTRY_KEY, std::to_string(entryCount));
    Property(line, TIME_KEY, time);
    Property(line, ACTION_KEY, action);
    Property(line, X_KEY, x);
    Property(line, Y_KEY, y);
    Property(line, SCORE_KEY, std::to_string(score < 0 ? 0 : score));
    if (!customPropertyKey.empty()) {
        Property(line, customPropertyKey.c_str(), customPropertyValue.empty() ? "null" : customPropertyValue);
    }
    ++inputCount;
    ++entryCount;
    buffer += ENTRY_SEPARATOR;
    buffer += line;
}

tivra::Value FraudLog::GetCurrentLog(bool createClosingEntry) {
    tivra::Value batch = tivra::Value::MakeObject();
    batch[CLIENT_TIMESTAMP_KEY] = GetUnixTimeStamp_Seconds();
    batch[DATA_KEY] = buffer;
    batch[FINAL_KEY] = createClosingEntry;
    inputCount = 0;
    buffer.clear();
    return batch;
}

int64_t FraudLog::GetUnixTimeStamp_Seconds() {
    return tivra::Clock::Get().UtcMilliseconds() / 1000;
}

int64_t FraudLog::GetUnixTimeStampMS() {
    return tivra::Clock::Get().UtcMilliseconds();
}

}  // namespace Tivra3PrimeAPI
