#pragma once
// Match shapes and match detection: every group of same-coloured gems that fills a shape template, which of
// overlapping groups counts, the special gem a larger group leaves, and the action that removes the rest. A
// silent second instance (the match remover) lets the supplier re-roll fresh gems until no match is left.

#include <memory>
#include <utility>
#include <vector>

#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "games/match3/rules/events.h"
#include "legacy/linked_list.h"

namespace Tivra3PrimeMatch3 {

class GemModel;
class BoardGemsSupplier;
class SpecialGemsActivationContext;

// One orientation of a shape: its cells as (column offset, row offset) from the anchor, column by column and
// each column from the bottom up.
struct MatchTemplate {
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, int>> cells;
    bool Has(int dx, int dy) const;
};

class MatchCase {
public:
    virtual ~MatchCase() = default;
    virtual int GetPowerUpMeterFill() const { return 0; }
    virtual const char* Name() const = 0;
    // The orientations, in order; made from CreateTemplates on first use.
    const std::vector<MatchTemplate>& Templates() const;

protected:
    // One orientation, its rows written top row first, as they look; it is stored column by column.
    using Rows = std::vector<const char*>;
    virtual std::vector<Rows> CreateTemplates() const = 0;

private:
    mutable std::vector<MatchTemplate> templates;
};

class Match3Case : public MatchCase {
public:
    std::vector<Rows> CreateTemplates() const override { return {{"111"}, {"1", "1", "1"}}; }
    int GetPowerUpMeterFill() const override { return 30; }
    const char* Name() const override { return "Match3Case"; }
};
class Match4Case : public MatchCase {
public:
    std::vector<Rows> CreateTemplates() const override { return {{"1111"}, {"1", "1", "1", "1"}}; }
    int GetPowerUpMeterFill() const override { return 40; }
    const char* Name() const override { return "Match4Case"; }
};
class Match5Case : public MatchCase {
public:
    std::vector<Rows> CreateTemplates() const override { return {{"11111"}, {"1", "1", "1", "1", "1"}}; }
    int GetPowerUpMeterFill() const override { return 60; }
    const char* Name() const override { return "Match5Case"; }
};
class LShapeCase : public MatchCase {
public:
    std::vector<Rows> CreateTemplates() const override {
        return {{"111", "100", "100"}, {"111", "001", "001"}, {"001", "001", "111"}, {"100", "100", "111"}};
    }
    int GetPowerUpMeterFill() const override { return 50; }
    const char* Name() const override { return "LShapeCase"; }
};
class TShapeCase : public MatchCase {
public:
    std::vector<Rows> CreateTemplates() const override {
        return {{"010", "010", "111"}, {"111", "010", "010"}, {"100", "111", "100"}, {"001", "111", "001"}};
    }
    int GetPowerUpMeterFill() const override { return 50; }
    const char* Name() const override { return "TShapeCase"; }
};
class Match4ArrowKeysCase : public MatchCase {
public:
    std::vector<Rows> CreateTemplates() const override {
        return {{"010", "111"}, {"111", "010"}, {"10", "11", "10"}, {"01", "11", "01"}};
    }
    int GetPowerUpMeterFill() const override { return 40; }
    const char* Name() const override { return "Match4ArrowKeysCase"; }
};
class Match2x2Case : public MatchCase {
public:
    std::vector<Rows> CreateTemplates() const override { return {{"11", "11"}}; }
    int GetPowerUpMeterFill() const override { return 40; }
    const char* Name() const override { return "Match2x2Case"; }
};

class MatchHandler {
public:
    explicit MatchHandler(std::unique_ptr<MatchCase> matchCase) : matchCase(std::move(matchCase)) {}
    virtual ~MatchHandler() = default;
    virtual bool ActivatesSpecialGems() const { return true; }
    virtual bool AllowScoring() const { return true; }
    virtual GemModel* OnTransformRegularToSpecialGem(GemModel* chosenGem, GameAction* parentAction) { return nullptr; }
    virtual void OnMatchRegularGems(GemModel* specialGem, const std::vector<GemModel*>& gems,
                                    GameAction* parentAction) = 0;

    MatchCase& Case() const { return *matchCase; }
    GemModel* SelectGemToTransform(const std::vector<GemModel*>& gems, GameAction* parentAction) const;
    GemModel* TransformLockableGemFromRegularToSpecial(const std::vector<GemModel*>& gems, GameAction* parentAction);
    static std::vector<GemModel*> GetAvailableGems(const std::vector<GemModel*>& gems, GameAction* parentAction);
    void MatchRegularLockableGems(GemModel* specialGem, const std::vector<GemModel*>& gems, GemColor color,
                                  GameAction* parentAction);

private:
    std::unique_ptr<MatchCase> matchCase;
};

struct MatchOcurrence {
    // The match process owns its handlers for the run; the gems stay in the warehouse's arena to its end.
    MatchHandler* Handler = nullptr;
    std::vector<GemModel*> GemsInvolvedInMatch;
    std::shared_ptr<SpecialGemsActivationContext> ActivationContext;
    GemColor MatchColor = GemColor::None;
    GemModel* SpecialGem = nullptr;
};

class MatchProcess {
public:
    MatchProcess(std::vector<std::unique_ptr<MatchHandler>> handlers, bool silent);
    void PerformMatchDetection(GameAction* parentAction);
    void QueueHypercubeActivation(GemModel* hypercube, GemColor color, GameAction* parentAction);

private:
    std::vector<std::unique_ptr<MatchHandler>> handlers;
    Tivra3PrimeLegacy::LinkedList<std::shared_ptr<MatchOcurrence>> occurrences;
    bool silent;
    bool januaryScoring = false;
    // A queued activation: the gem stays in the warehouse's arena and the action is kept by the gameplay
    // (GameplayModel::Keep) to the run's end, so neither pointer outlives its target.
    GemModel* queuedHypercube = nullptr;
    GemColor queuedColor = GemColor::None;
    GameAction* queuedParent = nullptr;

    bool TestTemplate(const MatchTemplate& t, int x, int y, GameAction* parentAction, std::vector<GemModel*>& gems);
    void RemoveOverlaps();
    void CheckGemExclusionFromSpecialGemAoE(const MatchOcurrence& current, GameAction* parentAction);
};

namespace MatchPerformFactory {
std::unique_ptr<MatchProcess> CreateMatchPerform();
}
namespace MatchRemoveFactory {
std::unique_ptr<MatchProcess> CreateMatchRemove(BoardGemsSupplier& supplier);
}

class SimpleMatchGA : public GameAction {
public:
    SimpleMatchGA(const std::vector<GemModel*>& gems, GameAction* parentAction);
    std::string GetName() const override { return "SimpleMatch"; }
    int GetDuration() override { return 375; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    std::vector<GemModel*> gems;
    std::vector<GemPositionVO> positions;
};

}  // namespace Tivra3PrimeMatch3
