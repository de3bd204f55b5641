#pragma once
// Every rule a tournament may vary, bound to keys of the join and start records. The field table in config.cpp
// lists each field once, with its key and default; it serves reading and the launcher's editor.

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace Tivra3PrimeKlondike {

class DataLockerConfig {
public:
    enum class Record { Join, Start, None };
    enum class Kind { Int, Double, Bool, String };
    struct Field {
        const char* name;
        const char* key;
        Record record;
        Kind kind;
        const char* defaultText;
    };
    static const std::vector<Field>& Fields();

    // Every field takes its default, then the join record's keys that are present.
    explicit DataLockerConfig(const tivra::Value& joinRecord);
    // Fixes the per-rank points and copies the start record's keys that are present.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord);

    // The foundation points of a rank index 0 .. 12; anything else logs and gives 0.
    int GetScoreForFoundationCard(int rank) const;

    // Why this configuration cannot make a deal, or empty when it can.
    std::string DealError() const;

    bool SkipStartScreen = false;
    bool SkipEndScreen = false;
    bool SkipRules = false;
    int DisplayRules = 0;
    bool AnyCardHTP = false;
    int ScoreForOpen = 10;
    int ScoreForRank[13] = {};
    int ScorePerSecondRemaining = 1;
    double MaxTimeSeconds = 300;
    double PauseTime = 300;
    int PauseLimit = 99999;
    int FoundationAlreadyFull = 0;
    int CardsPerFlip = 3;
    int StackCount = 7;
    double PreGameTimeSeconds = 0;
    int ScorePerNewDeck = -20;
    int FreeReDeals = 2;
    bool ShowTableau = false;
    int CardsPerSuit = 13;
    int SuitCount = 4;
    int TableauMode = 0;
    int ColorIndex = 0;
    std::string SkinName;

    static constexpr int kFixedRankPoints[13] = {50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 5, 5, 5};

private:
    void Apply(const tivra::Value& record, Record which);
    void SetFromText(const Field& field, const tivra::Value& value);
};

}  // namespace Tivra3PrimeKlondike
