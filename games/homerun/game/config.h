#pragma once
// The derby's two configuration records. `GameDataLocker` holds the four settings the records name by key (the
// mode, the skin, the old daily-swing switch, the clock held while a hit is scored). `GlobalConfig` writes the
// 134 tuning values into the value store when the start record comes, lets the record's "CFG" keys override them,
// then puts back the default of every value play cannot take.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/value.h"
#include "framework/core/data_locker_base.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeBaseball {

enum class GameModeType { Default = 0, DailySwing = 1, Turbo = 2 };

class GameDataLocker : public TivProto::DataLockerBase {
public:
    explicit GameDataLocker(const tivra::Value& joinRecord);
    GameDataLocker() = default;

    TivProto::DataLockerInt GameMode{0};
    TivProto::DataLockerString SkinName{std::string("ZW")};
    TivProto::DataLockerBool DailySwingGM_Old{false};
    TivProto::DataLockerBool PauseTimeDuringScoring{true};

    // The mode play follows: a "GM" outside 0 to 2 plays the default game.
    GameModeType Mode() const;
    bool ShouldSkipStartScreen() const { return SkipStartScreen.Get() || DailySwingGM_Old.Get(); }
    bool ShouldSkipEndScreen() const { return SkipEndScreen.Get() || DailySwingGM_Old.Get(); }

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

// One tuning value: its name as the game reads it, and its default (an int, a double or a text).
struct TuningValue {
    const char* key;
    std::variant<int32_t, double, const char*> value;
};

class GlobalConfig {
public:
    // Every tuning value with its default, in the order they are written.
    static const std::vector<TuningValue>& Defaults();
    // The powerup kinds' ids, in the order of their templates (each kind's list digit).
    static const std::vector<std::string>& PowerupIds();
    // The six billboard contents.
    static const std::vector<std::string>& BillboardIds();

    // `store` is the name-correcting adapter.
    explicit GlobalConfig(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store) : store(store) {}

    void LoadDefaults();
    // One value written through the adapter, as an int, a double or a text.
    void SetDefaultValue(const std::string& id, int32_t value);
    void SetDefaultValue(const std::string& id, double value);
    void SetDefaultValue(const std::string& id, const std::string& value);
    // Defaults, the record's "CFG" overrides (then every value play cannot take back to its default), the time
    // override, the batter's hand drawn first from the stream when "CFGRB" is 1, and the daily swing's fix.
    // `random` may be null (no draw is made).
    void Load(const tivra::Value& startRecord, Tivra3PrimeAPI::Tivra3PrimeRandom* random, GameModeType mode);
    void FixForDailySwing();
    // The keys the last Load put back to their defaults, in the order found.
    const std::vector<std::string>& Refused() const { return refused; }

private:
    // A default as its table gives it (a fractional double widened from its single float).
    void WriteDefault(const TuningValue& v);
    void ApplyOverride(const std::string& key, const tivra::Value& value);
    void RestoreUnusable();
    void Restore(const char* key);

    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& store;
    std::vector<std::string> refused;
};

// A record value as an int (a fraction rounded half to even), false for one that is no number in range.
bool RecordInt(const tivra::Value& value, int32_t& out);
// A record value as a finite double (numbers and numeric texts), false otherwise.
bool RecordDouble(const tivra::Value& value, double& out);

}  // namespace Tivra3PrimeBaseball
