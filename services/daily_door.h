#pragma once
// The backend's daily reward programme, for the local services: 28 days in four weeks with cash bonuses, free
// entries and discounted entries. One claim a UTC day; missing a whole day loses the streak. Claims are kept in
// a file of the data folder, so that the flow goes on day after day across launches.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace tivra_services {

class DailyDoor {
public:
    static constexpr int kDays = 28;

    struct Answer {
        int status = 200;
        std::string body;
    };

    // Without a file the claims live as long as this object.
    void UseFile(std::filesystem::path file);
    void Forget();

    // GET /api/public/daily-door/status
    Answer Status(int64_t nowUtcMilliseconds);
    // POST /api/public/daily-door/rewards
    Answer Claim(const std::string& body, int64_t nowUtcMilliseconds);

    // The three options of a day (0 to 27), as the status lists them.
    static tivra::Value DayOptions(int day);

private:
    struct Claimed {
        int64_t at = 0;
        tivra::Value option;
    };
    void Load();
    void Save() const;
    // Drops a streak whose next day has passed unclaimed.
    void Expire(int64_t now);
    int64_t NextRewardAt() const;
    int64_t StreakExpiresAt() const;

    std::mutex mutex;
    std::filesystem::path file;
    bool loaded = false;
    std::vector<Claimed> claims;
};

}  // namespace tivra_services
