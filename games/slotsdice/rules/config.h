/*
 * Holds the numbers and switches that the rules read through Get(), as typed members starting at
 * zero or false. Rules reach a member directly, or by a name put together at run time, which
 * GetField looks up through Find and then checks against the type asked for. Members stay writable
 * during play: the developer fill, for one, sets NumberOf5OAK. StartGame and DiceChances copy what
 * they read, so a later change to those members does not reach the copies.
 */
#pragma once
// The slots-and-dice game's configuration: every field bound to its record key, listed once in ListFields().
// The join record gives the construction values; the start record first has the start values written and then its
// own keys applied, so a key it carries always wins. Values that would break play keep their defaults.

#include <string>
#include <variant>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeSlotsDice {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    explicit DataLockerConfig(const tivra::Value& joinRecord);
    DataLockerConfig() = default;
    // Writes the start values, then applies the start record's keys, then mends values play cannot take.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    using AnyField = std::variant<DataLockerInt*, DataLockerBool*, DataLockerDouble*>;
    // A field by its name when it is of type T; an error log and nullptr otherwise.
    template <typename T>
    T* GetField(const std::string& name) {
        // A fresh variant holds a null DataLockerInt*, so Find has to set it before returning
        // true. Otherwise a request for an int would match here and return nullptr without a log.
        AnyField found;
        if (!Find(name, found)) {
            return nullptr;
        }
        // The type must match exactly, with no conversion: asking for GameTime as a DataLockerInt
        // finds the field, logs the mismatch and returns nullptr. T has to be one of the three
        // types in AnyField, or this does not compile.
        if (T* const* typed = std::get_if<T*>(&found)) {
            return *typed;
        }
        LogWrongType(name, found, typeid(T).name());
        return nullptr;
    }
    // The powerup field "Powerup" + kind + suffix ("Chance", "HeldMax", ...).
    DataLockerInt* PowerupField(const std::string& kind, const char* suffix) {
        // Kind "Wild" with suffix "HeldMax" looks up "PowerupWildHeldMax", so the powerup fields
        // must keep that naming pattern. An unknown combination gives nullptr, which the caller
        // has to handle.
        return GetField<DataLockerInt>("Powerup" + kind + suffix);
    }

    DataLockerInt FlatScoreValue{0};
    // Only the fallback: a style supplied by the game's events takes precedence in
    // PlayingRules::Style.
    DataLockerInt ScoringStyle{0};
    DataLockerInt ScoreMultiplier{0};
    DataLockerInt ScoreSmallRun{0};
    DataLockerInt ScoreLargeRun{0};
    DataLockerInt ScoreFullHouse{0};
    DataLockerInt NumberOf5OAK{0};
    DataLockerInt ScoreFiveOAK{0};
    DataLockerInt ScoreFiveOAKBonus{0};
    DataLockerInt ScoreFullSheetBonus{0};
    DataLockerInt ScoreFirstFiveOAKBonus{0};
    DataLockerInt ScoreLowerSectionBonus{0};
    DataLockerInt ScoreTimeBonus{0};
    DataLockerInt ScoreUpperSectionBonus{0};
    DataLockerInt ScorePowerupBonus{0};
    DataLockerInt ScoreUpperSectionThreshold{0};
    DataLockerBool UsePairs{0};
    DataLockerBool FullSheetBonusApplied{0};
    DataLockerBool UpperSheetBonusApplied{0};
    DataLockerDouble GameTime{0};
    DataLockerDouble PauseTime{0};
    DataLockerDouble EndGameTime{0};
    DataLockerInt SlotCount{0};
    // Weights for faces one to six are DiceChance0 to DiceChance5; a zero weight removes the face
    // from the draw. GenerateHand places wilds and power-ups by the per-hand limits further down,
    // not by weight.
    DataLockerInt DiceChance0{0};
    DataLockerInt DiceChance1{0};
    DataLockerInt DiceChance2{0};
    DataLockerInt DiceChance3{0};
    DataLockerInt DiceChance4{0};
    DataLockerInt DiceChance5{0};
    DataLockerInt DiceChance6{0};
    DataLockerInt DiceChance7{0};
    // Zero means no limit on hands, see IsAllowedHandsReached.
    DataLockerInt HandCount{0};
    DataLockerInt ExtraHandThreshold{0};
    DataLockerInt ExtraHandBonusTime{0};
    DataLockerInt RollsPerHand{0};
    // Length of the face string drawn for a whole hand, while RollsPerHand is how many presses the
    // hand allows. Reads past the string's end wrap to its start, so a short string repeats faces.
    DataLockerInt RollCount{0};
    DataLockerInt MaxPowerups{0};
    DataLockerDouble HandOverTime{0};
    DataLockerInt PoorScoreThreshold{0};
    DataLockerInt MultiplierStartFrequency{0};
    DataLockerInt MultiplierFrequencyIncrease{0};
    DataLockerBool MultiplierSkipLocked{0};
    DataLockerBool MultiplierLeftToRight{0};
    DataLockerBool MultiplierTopToBottom{0};
    DataLockerBool MultiplierUpperScores{0};
    DataLockerBool MultiplierLowerScores{0};
    DataLockerInt MultiplierMinFields{0};
    DataLockerInt MultiplierSelectedFields{0};
    DataLockerDouble MultiplierTime{0};
    DataLockerBool MultiplierUseRows{0};
    // Also the length of the extra-hand roulette's position list.
    DataLockerInt MultiplierListCount{0};
    DataLockerInt MultiplierCount{0};
    DataLockerInt MultiplierValue0{0};
    DataLockerInt MultiplierValue1{0};
    DataLockerInt MultiplierValue2{0};
    DataLockerInt MultiplierWeight0{0};
    DataLockerInt MultiplierWeight1{0};
    DataLockerInt MultiplierWeight2{0};
    DataLockerInt ExtraHandsLimit{0};
    // Both ends count: 1 and 3 give one, two or three marks. The maximum also fixes how many
    // badges exist.
    DataLockerInt ExtraHandsSelectedFieldsMin{0};
    DataLockerInt ExtraHandsSelectedFieldsMax{0};
    DataLockerInt ExtraHandsUpperScores{0};
    DataLockerBool TimeBonusEnabled{0};
    DataLockerInt PowerupPeekNumber{0};
    DataLockerInt PowerupExtraChance{0};
    DataLockerInt PowerupExtraHeldMax{0};
    DataLockerInt PowerupExtraHeldCount{0};
    DataLockerInt PowerupExtraGameMax{0};
    DataLockerInt PowerupExtraGameCount{0};
    DataLockerInt PowerupTipChance{0};
    DataLockerInt PowerupTipHeldMax{0};
    DataLockerInt PowerupTipHeldCount{0};
    DataLockerInt PowerupTipGameMax{0};
    DataLockerInt PowerupTipGameCount{0};
    DataLockerInt PowerupEraserChance{0};
    DataLockerInt PowerupEraserHeldMax{0};
    DataLockerInt PowerupEraserHeldCount{0};
    DataLockerInt PowerupEraserGameMax{0};
    DataLockerInt PowerupEraserGameCount{0};
    DataLockerInt PowerupWildChance{0};
    DataLockerInt PowerupWildHeldMax{0};
    DataLockerInt PowerupWildHeldCount{0};
    DataLockerInt PowerupWildGameMax{0};
    DataLockerInt PowerupWildGameCount{0};
    DataLockerInt PowerupPeekChance{0};
    DataLockerInt PowerupPeekHeldMax{0};
    DataLockerInt PowerupPeekHeldCount{0};
    DataLockerInt PowerupPeekGameMax{0};
    DataLockerInt PowerupPeekGameCount{0};
    DataLockerInt PowerupLoopChance{0};
    DataLockerInt PowerupLoopHeldMax{0};
    DataLockerInt PowerupLoopHeldCount{0};
    DataLockerInt PowerupLoopGameMax{0};
    DataLockerInt PowerupLoopGameCount{0};
    DataLockerInt MinPowerupsPerHand{0};
    DataLockerInt MaxPowerupsPerHand{0};
    // Counts power-ups landing in one press; those already in held slots are not included.
    DataLockerInt MaxPowerupsPerRoll{0};
    DataLockerInt MinPowerupIndex{0};
    DataLockerInt MaxPowerupIndex{0};
    DataLockerBool PowerupsRequireTap{0};
    DataLockerInt PowerupCount{0};
    DataLockerInt MinWildsPerHand{0};
    DataLockerInt MaxWildsPerHand{0};
    // The first position is included and the last is not: 2 and 5 allow positions 2, 3 and 4 of
    // the hand's string. The power-up index pair works the same way.
    DataLockerInt MinWildIndex{0};
    DataLockerInt MaxWildIndex{0};
    DataLockerInt TUT{0};
    DataLockerInt DisplayRules{0};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    bool Find(const std::string& name, AnyField& out);
    void LogWrongType(const std::string& name, const AnyField& found, const char* wanted);
    void MendLimits();
};

}  // namespace Tivra3PrimeSlotsDice
