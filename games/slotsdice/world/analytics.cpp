/*
 * Keeps each record as one object value, changed field by field and queued whole. Sending clears
 * nothing, so a second send repeats the fields.
 */
#include "games/slotsdice/world/analytics.h"

#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSlotsDice {

void AnalyticsData::SetData(const std::string& key, tivra::Value value) {
    m_data[key] = std::move(value);
}

void AnalyticsData::IncrementIntData(const std::string& key) {
    const tivra::Value& value = m_data[key];
    // A field holding something other than a number counts as 0 and is overwritten with 1.
    m_data[key] = int(value.IsNumber() ? value.AsInt() : 0) + 1;
}

void AnalyticsData::IncrementFloatData(const std::string& key, float amount) {
    const tivra::Value& value = m_data[key];
    m_data[key] = (value.IsNumber() ? value.AsDouble() : 0.0) + double(amount);
}

void AnalyticsData::SendAnalytics() const {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent("game_summary", m_data);
    }
}

void LMAnalytics::SendAnalyticsData() {
    GameSummaryData.SendAnalytics();
    ButtonPressesData.SendAnalytics();
}

}  // namespace Tivra3PrimeSlotsDice
