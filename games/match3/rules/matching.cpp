/*
 * Finds groups of gems of one colour on the board, settles which groups count where they overlap,
 * and acts on the rest. Each handler pairs a family of shapes with what a match of it does, and
 * the order of the handlers is their priority. PerformMatchDetection runs in phases: scan, remove
 * overlaps, create special gems, then score, activate and clear each match. The factories build
 * two processes from the same families: one plays the game, and a silent one only reports matches
 * to the gem supplier. Locks held through the parent action decide which gems a pass may use.
 */
#include "games/match3/rules/matching.h"

#include <algorithm>
#include <cstring>

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "legacy/halvex_math.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeLegacy::HalvexMath;

// Shapes.

bool MatchTemplate::Has(int dx, int dy) const {
    for (const auto& [x, y] : cells) {
        if (x == dx && y == dy) {
            return true;
        }
    }
    return false;
}

const std::vector<MatchTemplate>& MatchCase::Templates() const {
    // Built on the first call and kept, so later passes scan ready-made cells.
    if (templates.empty()) {
        for (const Rows& rowsTopFirst : CreateTemplates()) {
            MatchTemplate t;
            t.height = int(rowsTopFirst.size());
            // Taken from the first row, so all rows of a shape need the same length.
            t.width = int(std::strlen(rowsTopFirst[0]));
            for (int dx = 0; dx < t.width; ++dx) {
                for (int dy = 0; dy < t.height; ++dy) {
                    // Rows are written top first while board rows count upwards, hence the flip:
                    // in a shape three rows high, dy 0 reads row 2, the bottom one.
                    if (rowsTopFirst[size_t(t.height - 1 - dy)][dx] == '1') {
                        t.cells.emplace_back(dx, dy);
                    }
                }
            }
            templates.push_back(std::move(t));
        }
    }
    return templates;
}

// Handlers.

namespace {

class SimpleMatchHandler : public MatchHandler {
public:
    using MatchHandler::MatchHandler;
    // No special gem can come with a simple match worth handling here, so the first argument is
    // ignored.
    void OnMatchRegularGems(GemModel*, const std::vector<GemModel*>& gems, GameAction* parent) override {
        GameActionPerformer::Perform<SimpleMatchGA>(gems, parent);
    }
};

// Creation turns the chosen gem into a special one and has to offer GetGem; Absorption then clears
// the other gems of the match towards it.
template <typename Creation, typename Absorption>
class SpecialMatchHandler : public MatchHandler {
public:
    explicit SpecialMatchHandler(std::unique_ptr<MatchCase> matchCase) : MatchHandler(std::move(matchCase)) {}
    GemModel* OnTransformRegularToSpecialGem(GemModel* chosen, GameAction* parent) override {
        auto action = GameActionPerformer::Perform<Creation>(chosen, parent);
        return action->GetGem();
    }
    void OnMatchRegularGems(GemModel* special, const std::vector<GemModel*>& gems, GameAction* parent) override {
        GameActionPerformer::Perform<Absorption>(special, gems, parent);
    }
};

// Starts no action: the matched gems go straight to the supplier. With both switches off, a match
// creates no special gem and sends no score event. The supplier is held by reference and has to
// outlive the handler.
class MatchRemoveHandler : public MatchHandler {
public:
    MatchRemoveHandler(std::unique_ptr<MatchCase> matchCase, BoardGemsSupplier& supplier)
        : MatchHandler(std::move(matchCase)), supplier(supplier) {}
    bool ActivatesSpecialGems() const override { return false; }
    bool AllowScoring() const override { return false; }
    void OnMatchRegularGems(GemModel*, const std::vector<GemModel*>& gems, GameAction*) override {
        supplier.OnMatch(gems);
    }

private:
    BoardGemsSupplier& supplier;
};

using PowerGemMatchHandler = SpecialMatchHandler<PowerGemCreationGA, PowerGemMatchGA>;
using StarGemMatchHandler = SpecialMatchHandler<StarGemCreationGA, StarGemMatchGA>;
using RocketGemMatchHandler = SpecialMatchHandler<RocketGemCreationGA, RocketGemMatchGA>;
using HypercubeMatchHandler = SpecialMatchHandler<HypercubeCreationGA, HypercubeMatchGA>;

std::unique_ptr<MatchHandler> Special(std::unique_ptr<MatchCase> c, GemType type) {
    switch (type) {
        case GemType::Power:
            return std::make_unique<PowerGemMatchHandler>(std::move(c));
        case GemType::Star:
            return std::make_unique<StarGemMatchHandler>(std::move(c));
        case GemType::Rocket:
            return std::make_unique<RocketGemMatchHandler>(std::move(c));
        // Takes every type not listed above, so a new special gem type needs its own case or it
        // would make hypercubes.
        default:
            return std::make_unique<HypercubeMatchHandler>(std::move(c));
    }
}

// The seven families in their order, each paired by `make` with what a match of it does.
template <typename Make>
std::vector<std::unique_ptr<MatchHandler>> Families(Make make) {
    // The order matters because RemoveOverlaps favours the earlier occurrence. Five in a row comes
    // first and the plain three last; otherwise a three found inside a longer line could push the
    // bigger match out.
    GameModelConstants& k = Constants();
    GemType lShapes = k.USE_STAR_GEM ? GemType::Star : GemType::Power;
    std::vector<std::unique_ptr<MatchHandler>> list;
    list.push_back(make(std::make_unique<Match5Case>(), GemType::Hypercube));
    list.push_back(make(std::make_unique<TShapeCase>(), lShapes));
    list.push_back(make(std::make_unique<LShapeCase>(), lShapes));
    if (k.ARROW_KEYS_SHAPE_ENABLED) {
        list.push_back(make(std::make_unique<Match4ArrowKeysCase>(), GemType::Rocket));
    }
    list.push_back(make(std::make_unique<Match4Case>(), GemType::Power));
    if (k.SQUARE2X2_SHAPE_ENABLED) {
        list.push_back(make(std::make_unique<Match2x2Case>(), GemType::Rocket));
    }
    list.push_back(make(std::make_unique<Match3Case>(), GemType::Normal));
    return list;
}

}  // namespace

std::unique_ptr<MatchProcess> MatchPerformFactory::CreateMatchPerform() {
    return std::make_unique<MatchProcess>(
        Families([](std::unique_ptr<MatchCase> c, GemType type) -> std::unique_ptr<MatchHandler> {
            if (type == GemType::Normal) {
                return std::make_unique<SimpleMatchHandler>(std::move(c));
            }
            return Special(std::move(c), type);
        }),
        false);
}

// Both factories share Families, so the supplier judges a board by the same shapes and priorities
// as the game itself.
std::unique_ptr<MatchProcess> MatchRemoveFactory::CreateMatchRemove(BoardGemsSupplier& supplier) {
    return std::make_unique<MatchProcess>(
        Families([&supplier](std::unique_ptr<MatchCase> c, GemType) -> std::unique_ptr<MatchHandler> {
            return std::make_unique<MatchRemoveHandler>(std::move(c), supplier);
        }),
        true);
}

GemModel* MatchHandler::SelectGemToTransform(const std::vector<GemModel*>& gems, GameAction* parentAction) const {
    // A gem an earlier match of the pass replaced (by a hypercube) has left the board.
    for (GemModel* gem : gems) {
        // A gem the parent action holds, such as one just swapped, is preferred, so the special
        // gem appears where the move took place.
        if (gem->CurrentSpace && gem->gemType == GemType::Normal && parentAction &&
            gem->IsLockedByAction(parentAction)) {
            return gem;
        }
    }
    std::vector<GemModel*> normal;
    int sumX = 0;
    int sumY = 0;
    for (GemModel* gem : gems) {
        if (gem->CurrentSpace && gem->gemType == GemType::Normal) {
            normal.push_back(gem);
            sumX += gem->CurrentSpace->X;
            sumY += gem->CurrentSpace->Y;
        }
    }
    if (normal.empty()) {
        return nullptr;
    }
    int n = int(normal.size());
    // Scaling by 1000 keeps the fraction of the centre in whole numbers. For a row at x 2, 3, 4
    // and 5 the centre is 3500, and x 3 and x 4 are both 500 away; the strict comparison below
    // keeps the first of them, x 3.
    int cx = HalvexMath::Div(sumX * 1000, n);
    int cy = HalvexMath::Div(sumY * 1000, n);
    GemModel* best = nullptr;
    int bestDistance = 0;
    for (GemModel* gem : normal) {
        int d = HalvexMath::DistanceSQ(gem->CurrentSpace->X * 1000, gem->CurrentSpace->Y * 1000, cx, cy);
        if (!best || d < bestDistance) {
            best = gem;
            bestDistance = d;
        }
    }
    return best;
}

// Keeps the gems that are still on the board and that the parent may lock. Called afresh at each
// step, since earlier matches of the pass can lock or remove gems.
std::vector<GemModel*> MatchHandler::GetAvailableGems(const std::vector<GemModel*>& gems, GameAction* parentAction) {
    std::vector<GemModel*> available;
    for (GemModel* gem : gems) {
        if (gem->IsLockableBy(parentAction) && gem->CurrentSpace) {
            available.push_back(gem);
        }
    }
    return available;
}

GemModel* MatchHandler::TransformLockableGemFromRegularToSpecial(const std::vector<GemModel*>& gems,
                                                                 GameAction* parentAction) {
    if (GetAvailableGems(gems, parentAction).empty()) {
        return nullptr;
    }
    GemModel* chosen = SelectGemToTransform(gems, parentAction);
    // Returning null is a normal result: the match then goes on without a special gem.
    if (!chosen || !chosen->IsLockableBy(parentAction)) {
        return nullptr;
    }
    return OnTransformRegularToSpecialGem(chosen, parentAction);
}

void MatchHandler::MatchRegularLockableGems(GemModel* specialGem, const std::vector<GemModel*>& gems, GemColor color,
                                            GameAction* parentAction) {
    // The score event names all gems of the match, even those that can no longer be locked. It
    // reads the match context score, so score.OnMatch has to run for this match first.
    if (AllowScoring()) {
        std::vector<std::string> ids;
        for (GemModel* gem : gems) {
            ids.push_back(gem->GemID);
        }
        if (specialGem && specialGem->CurrentSpace) {
            // The special gem stays on its space rather than being cleared with the others, so the
            // block there is removed at this point.
            specialGem->CurrentSpace->DestroyBlock();
        }
        Dispatch(DisplayScoreContextEvent(std::move(ids), Score().getMatchContextScore(), color));
    }
    std::vector<GemModel*> available = GetAvailableGems(gems, parentAction);
    if (!available.empty()) {
        OnMatchRegularGems(specialGem, available, parentAction);
    }
}

// The process.

MatchProcess::MatchProcess(std::vector<std::unique_ptr<MatchHandler>> handlers, bool silent)
    : handlers(std::move(handlers)), silent(silent) {
    // The silent process stays on the plain rules whatever the setting says.
    januaryScoring = !silent && Settings().JanuaryScoringChangesEnabled;
}

// There is a single slot, so a second call before it is used replaces the first.
// PerformMatchDetection uses it at the end of a pass that is not silent.
void MatchProcess::QueueHypercubeActivation(GemModel* hypercube, GemColor color, GameAction* parentAction) {
    queuedHypercube = hypercube;
    queuedColor = color;
    queuedParent = parentAction;
}

// Lays the template with its bottom left corner at x, y. On failure gems may be left partly
// filled, so it may be read only when the result is true.
bool MatchProcess::TestTemplate(const MatchTemplate& t, int x, int y, GameAction* parentAction,
                                std::vector<GemModel*>& gems) {
    GameModelConstants& k = Constants();
    // On a board of 8 columns a shape 5 wide fits at x 3 but not at x 4, since 4 + 5 is more than
    // 8.
    if (x + t.width > k.BOARD_COLUMNS || y + t.height > k.BOARD_ROWS) {
        return false;
    }
    gems.clear();
    BoardModel& board = Board();
    for (const auto& [dx, dy] : t.cells) {
        GemModel* gem = board.GetSpace(x + dx, y + dy)->Gem;
        if (!gem || gem->gemType == GemType::Hypercube || !gem->IsLockableBy(parentAction)) {
            return false;
        }
        // Comparing with the previous gem is enough, as equality carries along the whole list.
        if (!gems.empty() && gems.back()->gemColor != gem->gemColor) {
            return false;
        }
        gems.push_back(gem);
    }
    return true;
}

namespace {

bool IsSubset(const std::vector<GemModel*>& a, const std::vector<GemModel*>& b) {
    for (GemModel* gem : a) {
        if (std::find(b.begin(), b.end(), gem) == b.end()) {
            return false;
        }
    }
    return true;
}

int Shared(const std::vector<GemModel*>& a, const std::vector<GemModel*>& b) {
    int n = 0;
    for (GemModel* gem : a) {
        n += std::find(b.begin(), b.end(), gem) != b.end() ? 1 : 0;
    }
    return n;
}

}  // namespace

// Walks the occurrences in priority order and compares each with the earlier ones that survived.
// In a row of five, both fours and all three threes are subsets of the five and go.
void MatchProcess::RemoveOverlaps() {
    auto* node = occurrences.GetFirst();
    while (node) {
        // Read now because Remove takes the node out of the list.
        auto* next = node->GetNext();
        const auto& gems = node->GetValue()->GemsInvolvedInMatch;
        bool remove = false;
        for (auto* earlier = node->GetPrevious(); earlier; earlier = earlier->GetPrevious()) {
            const auto& other = earlier->GetValue()->GemsInvolvedInMatch;
            if (IsSubset(gems, other)) {
                remove = true;
                break;
            }
            int shared = Shared(gems, other);
            // A three that shares a single gem with an earlier match, as where two lines cross,
            // may stay. Under the plain rules it is kept at once; with januaryScoring the search
            // goes on, and an older match can still remove it. Longer matches go as soon as one
            // gem is shared.
            if (gems.size() == 3 && shared == 1) {
                if (!januaryScoring) {
                    break;
                }
                continue;
            }
            if (shared >= 1) {
                remove = true;
                break;
            }
        }
        if (remove) {
            occurrences.Remove(node);
        }
        node = next;
    }
}

// Flags the gems of the other matches, going through the list in order. It stops at the first
// other match that sets off a special gem of its own; matches passed before that keep their flag.
void MatchProcess::CheckGemExclusionFromSpecialGemAoE(const MatchOcurrence& current, GameAction* parentAction) {
    SpecialGemsActivator& activator = *Gameplay()._specialGemsActivator;
    for (auto* node = occurrences.GetFirst(); node; node = node->GetNext()) {
        MatchOcurrence& other = *node->GetValue();
        if (&other == &current) {
            continue;
        }
        if (activator.WillActivateSpecialGem(other.MatchColor, other.GemsInvolvedInMatch, parentAction)) {
            return;
        }
        for (GemModel* gem : other.GemsInvolvedInMatch) {
            gem->IsExcludedFromSpecialGemAoE = true;
        }
    }
}

void MatchProcess::PerformMatchDetection(GameAction* parentAction) {
    occurrences.Clear();
    GameModelConstants& k = Constants();
    std::vector<GemModel*> gems;
    for (auto& handler : handlers) {
        for (const MatchTemplate& t : handler->Case().Templates()) {
            // One context serves all occurrences of the same template in this pass, and it is made
            // only once a match is found.
            ContextPtr context;
            for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
                for (int y = 0; y < k.BOARD_ROWS; ++y) {
                    if (!TestTemplate(t, x, y, parentAction, gems)) {
                        continue;
                    }
                    if (!context) {
                        context = std::make_shared<SpecialGemsActivationContext>();
                    }
                    auto occurrence = std::make_shared<MatchOcurrence>();
                    occurrence->Handler = handler.get();
                    occurrence->GemsInvolvedInMatch = gems;
                    occurrence->ActivationContext = context;
                    // TestTemplate has made sure that all gems share this colour.
                    occurrence->MatchColor = gems.front()->gemColor;
                    occurrences.AddLast(occurrence);
                }
            }
        }
    }
    RemoveOverlaps();
    // The silent pass ends here, with a null parent, before any special gem, score or queued
    // hypercube is touched.
    if (silent) {
        std::vector<std::shared_ptr<MatchOcurrence>> list;
        for (auto* node = occurrences.GetFirst(); node; node = node->GetNext()) {
            list.push_back(node->GetValue());
        }
        for (auto& occurrence : list) {
            occurrence->Handler->MatchRegularLockableGems(nullptr, occurrence->GemsInvolvedInMatch,
                                                          occurrence->MatchColor, nullptr);
        }
        return;
    }
    GameplayModel& g = Gameplay();
    ScoreModel& score = Score();
    SpecialGemsActivator& activator = *g._specialGemsActivator;
    // Creation: every special gem of the pass exists before any match is scored or removed.
    auto* node = occurrences.GetFirst();
    while (node) {
        auto* next = node->GetNext();
        MatchOcurrence& o = *node->GetValue();
        // Runs before any gem of this match is transformed, so a discarded match leaves no special
        // gem behind. The test relies on the swap still holding its locks on the swapped gems.
        if (januaryScoring && dynamic_cast<SwapGA*>(parentAction)) {
            bool anyBySwap = false;
            for (GemModel* gem : o.GemsInvolvedInMatch) {
                anyBySwap = anyBySwap || gem->IsLockedByAction(parentAction);
            }
            if (!anyBySwap) {
                Tivra3PrimeLegacy::Logger::Debug(
                    "Discarding a match by FALL that was detected in the match detection process triggered by a "
                    "SWAP done in the middle of falling matches. Gems in discarded match: " +
                    std::to_string(o.GemsInvolvedInMatch.size()) + ", color: " + Name(o.MatchColor));
                occurrences.Remove(node);
                node = next;
                continue;
            }
        }
        if (o.Handler->ActivatesSpecialGems()) {
            o.SpecialGem = o.Handler->TransformLockableGemFromRegularToSpecial(o.GemsInvolvedInMatch, parentAction);
        }
        node = next;
    }
    // Shared pointers are copied out, so the occurrences stay alive and the loops below do not
    // depend on the linked list.
    std::vector<std::shared_ptr<MatchOcurrence>> list;
    for (auto* at = occurrences.GetFirst(); at; at = at->GetNext()) {
        list.push_back(at->GetValue());
    }
    ScoreReport& report = score.GetScoreReport();
    for (auto& occurrence : list) {
        MatchOcurrence& o = *occurrence;
        int count = int(o.GemsInvolvedInMatch.size());
        if (o.Handler->AllowScoring()) {
            // Each match starts from an empty context, so its displayed score does not include the
            // match before it.
            score.ResetMatchContext();
            std::vector<std::string> ids;
            for (GemModel* gem : o.GemsInvolvedInMatch) {
                ids.push_back(gem->GemID);
            }
            Dispatch(MatchEvent(std::move(ids), &o.Handler->Case()));
            if (count == 3) {
                ++report.NumberOfMatches3;
            } else if (count == 4) {
                ++report.NumberOfMatches4;
            } else if (count == 5) {
                ++report.NumberOfMatches5;
            }
            score.OnMatch(parentAction, count);
            g._powerUpModel->OnMatch(o.Handler->Case());
            g._tooltipModel->OnMatch(count);
        }
        // Stands outside the scoring check, so every match of the pass counts towards the cascade
        // limit.
        g._cascadesLimiter->OnMatch(parentAction);
        if (o.Handler->ActivatesSpecialGems()) {
            if (januaryScoring && dynamic_cast<SwapGA*>(parentAction) &&
                activator.WillActivateSpecialGem(o.MatchColor, o.GemsInvolvedInMatch, parentAction)) {
                CheckGemExclusionFromSpecialGemAoE(o, parentAction);
            }
            // Special gems go first. MatchRegularLockableGems then checks the locks again and
            // clears only what is still free.
            activator.ActivateLockableSpecialGems(0, o.MatchColor, o.GemsInvolvedInMatch, parentAction,
                                                  o.ActivationContext);
        }
        o.Handler->MatchRegularLockableGems(o.SpecialGem, o.GemsInvolvedInMatch, o.MatchColor, parentAction);
    }
    // Waits until all matches have been handled. Matches from one template share a context, so the
    // call can come more than once with the same one.
    for (auto& occurrence : list) {
        activator.PerformPostActivation(occurrence->ActivationContext);
    }
    if (queuedHypercube) {
        auto context = std::make_shared<SpecialGemsActivationContext>();
        GemModel* cube = queuedHypercube;
        GemColor color = queuedColor;
        GameAction* parent = queuedParent;
        // Emptied before the activation, so a hypercube queued while it runs is kept for the next
        // pass instead of being wiped.
        queuedHypercube = nullptr;
        queuedColor = GemColor::None;
        queuedParent = nullptr;
        // The hypercube may have left the board during the pass, in which case its activation is
        // dropped.
        if (cube->CurrentSpace) {
            activator.ActivateLockableGemIfSpecial(0, color, cube, parent, context);
            activator.PerformPostActivation(context);
        }
    }
}

// A plain three-match.

SimpleMatchGA::SimpleMatchGA(const std::vector<GemModel*>& gems, GameAction* parentAction) : gems(gems) {
    // Locks are taken on construction, so later matches of the same pass already see these gems as
    // held. The positions are recorded at the same moment and do not follow later changes.
    for (GemModel* gem : gems) {
        gem->Lock(this, parentAction);
        positions.push_back(gem->Position());
    }
}

void SimpleMatchGA::OnStartAction() {
    Dispatch(SimpleMatchEvent(positions));
    for (const GemPositionVO& p : positions) {
        // Looked up again by id, because a gem may have gone since its position was recorded.
        GemModel* gem = GemsWarehouseModel::GetWarehouse().GetGem(p.GemId);
        if (gem && gem->CurrentSpace) {
            gem->CurrentSpace->DestroyBlock();
        }
    }
}

void SimpleMatchGA::OnEndAction() {
    for (GemModel* gem : gems) {
        // Destroys a gem only if it still occupies its space, so one that was removed or replaced
        // meanwhile is passed over.
        if (gem->CurrentSpace && gem->CurrentSpace->Gem == gem) {
            gem->CurrentSpace->DestroyGem(true);
        }
    }
}

}  // namespace Tivra3PrimeMatch3
