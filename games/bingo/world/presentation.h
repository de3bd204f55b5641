#pragma once
// What the bingo world asks of its interface: everything the rules tell (BingoEvents), and the steps of a launch
// around them. Every member does nothing by default, so a world without screens (the rules' tools, a headless
// test) plays on; its sequences end at once and its fly-offs land at once.

#include <vector>

#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

class BingoPresentation : public BingoEvents {
public:
    // The join record is read: the board count and the skin are known.
    virtual void Configured(const DataLockerConfig&) {}
    // The load screen is gone: the start screen comes up.
    virtual void ShowStartScreen() {}
    // The rules exist: the boards are dealt and the countdown is about to begin.
    virtual void GameCreated(const BingoRules&) {}
    // The start record was refused; the launch ends through the SDK.
    virtual void StartFailed() {}
    // Whether a menu stands over the board (the settings screen).
    virtual bool IsMenuOpen() const { return false; }
    // Who hears the power-up slots change: the slot bar, or nobody.
    virtual PowerUpEvents* PowerUpListener() { return nullptr; }
    // The application went to the background during play: the pause menu opens when it may.
    virtual void PauseOnFocusLoss() {}
};

}  // namespace Tivra3PrimeLoteria
