#pragma once
// The record keys the word-wheel game reads, as one configuration record, so that the launcher's editor can list
// them. The model reads the records itself, by the same keys and with the same defaults.

#include "framework/core/data_locker_base.h"

namespace RotawordTivra3Prime::Client {

class DataLockerConfig : public TivProto::DataLockerBase {
public:
    DataLockerConfig();

    // Join record: the mode (classic, quick solve, toss-up, daily).
    TivProto::DataLockerInt GameMode{TivProto::DataLockerDeferred{}};
    // Start record: the turn, letter, solve and bonus-round times in seconds and the toss-up rounds. The puzzles
    // are data blocks the launcher draws from the seed, so they are not edited here.
    TivProto::DataLockerInt SpinSeconds{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerInt GuessSeconds{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerInt SolveSeconds{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerInt BonusSeconds{TivProto::DataLockerDeferred{}};
    TivProto::DataLockerInt TossUpRounds{TivProto::DataLockerDeferred{}};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override;
};

}  // namespace RotawordTivra3Prime::Client
