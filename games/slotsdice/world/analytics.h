#pragma once
// The game's analytics: a record of the game's summary and one of the button presses, filled as the game goes and
// sent together by the scores screen, both as "game_summary".

#include <string>

#include "engine/core/value.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeSlotsDice {

// One record of fields, sent whole.
class AnalyticsData {
public:
    tivra::Value m_data = tivra::Value::MakeObject();

    // Adds the field or replaces its value.
    void SetData(const std::string& key, tivra::Value value);
    // The field (0 when missing) as a whole number, plus one.
    void IncrementIntData(const std::string& key);
    // The field (0 when missing) as a number, plus `amount`.
    void IncrementFloatData(const std::string& key, float amount);
    // Queued through the SDK's analytics as the event "game_summary".
    void SendAnalytics() const;
};

// The root's analytics: the game's summary and its button presses.
class LMAnalytics : public tivra::Component {
public:
    AnalyticsData GameSummaryData;
    AnalyticsData ButtonPressesData;

    // The summary, then the button presses (sent even when no button was pressed).
    void SendAnalyticsData();
};

}  // namespace Tivra3PrimeSlotsDice
