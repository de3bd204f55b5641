#pragma once
// The actions that grow and shrink the board by one column or row, or wrap it back to its first size.

#include "games/match3/rules/actions.h"

namespace Tivra3PrimeMatch3 {

class ExtendBoardGA : public GameAction {
public:
    ExtendBoardGA();
    std::string GetName() const override { return "ExtendBoardGA"; }
    int GetDuration() override { return 100; }
    void OnStartAction() override;
    void OnEndAction() override;
};

class ReduceBoardGA : public GameAction {
public:
    ReduceBoardGA();
    std::string GetName() const override { return "ReduceBoardGA"; }
    int GetDuration() override { return 100; }
    void OnStartAction() override;
    void OnEndAction() override;
    void OnTriggerNewActions() override;

private:
    bool shouldResizeBoardToInitialSize = false;
};

class ResizeBoardToInitialSizeGA : public GameAction {
public:
    explicit ResizeBoardToInitialSizeGA(GameAction* parent);
    std::string GetName() const override { return "ResizeBoardToInitialSizeGA"; }
    int GetDuration() override { return 100; }
    void OnStartAction() override;
    void OnEndAction() override;
};

// Places one block at its end; no flow of the model performs it.
class SpawnBlockGA : public GameAction {
public:
    explicit SpawnBlockGA(int duration) : duration(duration) {}
    std::string GetName() const override { return "SpawnBlockGA"; }
    int GetDuration() override { return duration; }
    void OnEndAction() override;

private:
    int duration;
};

}  // namespace Tivra3PrimeMatch3
