#pragma once
// Every rule a tournament may vary, bound to keys of the join and start records. A field's key, default and the
// launcher's choices are written once, in ListFields(), which serves the binder, the current-values report, the
// launcher's editor and the errors that name a key.

#include <string>

#include "framework/core/data_locker_base.h"

namespace Tivra3PrimeLexitileCubes {

using TivProto::DataLockerBool;
using TivProto::DataLockerDouble;
using TivProto::DataLockerInt;
using TivProto::DataLockerString;

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    static constexpr int kDictionaryCount = 2;
    static constexpr int kRulesCount = 3;
    // The length bonus has entries up to eight letters: a longer limit reads past it, and one under two letters
    // makes no word at all.
    static constexpr int kLongestWord = 8;

    explicit DataLockerConfig(const tivra::Value& joinRecord);
    // Logs a dictionary index that names no list, applies the start record's keys and checks the time limits.
    void OverrideStartRecordDefaults(const tivra::Value& startRecord) override;

    // Why the start record cannot be played (a clock that is no number or longer than a day), or empty.
    const std::string& StartError() const { return startError; }

    // The values the game plays with: a dictionary or rules index outside the lists reads as 0, a word length
    // outside 2 to 8 as 8.
    int Dictionary() const;
    int Rules() const;
    int WordLength() const;

    DataLockerInt DisplayRules{0};
    DataLockerDouble MaxTimeSeconds{0};
    DataLockerDouble PreGameTimeSeconds{0};
    DataLockerInt ScorePerSecondRemaining{0};
    DataLockerInt CubeHP{0};
    DataLockerBool NewMode{false};
    DataLockerBool DestroyCubeOn{false};
    DataLockerInt MaxWordLength{0};
    DataLockerBool DoubleTapToSubmitDefault{false};
    DataLockerDouble TimeAddedPerScore{0};
    DataLockerInt DictionaryIndex{0};
    DataLockerString DictionaryHash{""};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;

private:
    std::string startError;
};

}  // namespace Tivra3PrimeLexitileCubes
