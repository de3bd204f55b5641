#pragma once
// How each kind of callout shows: the screen region it comes up in, the template it is made from, how long it
// stays, how fast it comes and goes, the sound it slides in with, how long it holds back the callouts queued after
// it, and whether it pushes the next ones of its region down or is pushed itself. One entry a kind, in the order
// of the kinds. The shipped values are ShippedCalloutLibrary() (tuning.cpp at the game's top).

#include <string>
#include <vector>

namespace Tivra3PrimeLoteria {

enum class ECalloutLayout { Lower, Middle, Upper, Custom };

enum class ECalloutType {
    OkayDaub,
    GoodDaub,
    PerfectDaub,
    MissDaub,
    SlowSkip,
    OkaySkip,
    FastSkip,
    Blackout,
    PowerUpUnlock,
    Buena,
    FreezeTimePowerUpActive,
    MiniGameUnlock,
    GameEnd,
    PerfectGame,
    WrongDaub,
    LateDaub,
    _NUM,
    _INVALID,
};

const char* CalloutTypeName(ECalloutType type);

struct CalloutTuning {
    std::string Name;  // the kind's name, as the list reads
    ECalloutType Type = ECalloutType::_INVALID;
    std::string Prefab;  // the template: "Grade", "Word", "Buena", "PowerUpUnlocked", "TimeFreeze"
    ECalloutLayout LayoutType = ECalloutLayout::Middle;
    float Lifespan = 1;  // seconds on screen before it leaves by itself; negative: until sent away
    float EnterSeconds = 0.3f;
    float ExitSeconds = 0.3f;
    std::string SlideSound;   // empty: none
    float BlockTime = 0.35f;  // real-time seconds the queue waits after it came up
    bool PushDown = false;
    bool IgnorePushDown = false;

    // Makes the entry the tuning of a kind: its kind and the kind's name, so the list reads in the kinds' order.
    void OnValidate(ECalloutType type);
};

struct CalloutTuningLibrary {
    std::vector<CalloutTuning> CalloutTunings;  // entry n is the tuning of kind n

    // Null for a kind the list has no entry for.
    const CalloutTuning* GetTuning(ECalloutType type) const;
};

const CalloutTuningLibrary& ShippedCalloutLibrary();

}  // namespace Tivra3PrimeLoteria
