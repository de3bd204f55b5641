// The penguin's player for its recorded playthroughs: it looks a couple of seconds ahead over the rows around the
// penguin, as a careful person does, and takes the first hop (or the wait) of the quickest safe way forward, clear
// of traffic, trains, open water, cracking ice and the edges that moving water carries a penguin off; on snow it
// steps over to the egg and to a nest, and in an infinite run it holds CASH OUT on a snow row once it has come far
// enough. So the recordings bank real scores instead of crashing at random.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/gfx/display.h"
#include "games/common/testing/launch_helpers.h"
#include "games/penguin/world/game_proto_world.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeGlaciby::Testing {
namespace {

using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeAPI::Testing::RecordingHands;
using Tivra3PrimeCommon::Testing::Find;

constexpr int kWidth = GameConstants::PlaygroundWidth;
constexpr int kRing = GameConstants::FullWidth;
// Hazards reach a penguin this far from its centre, with some room to spare.
constexpr float kReach = 0.3f + 0.45f + 0.2f;
constexpr float kTrainLength = 28.0f;
// The rows an infinite run goes before it cashes out, and the seconds of play after which it takes the next snow.
constexpr int kCashOutRow = 45;
constexpr float kCashOutAfter = 70.0f;
// The player's rhythm in frames: a hop from its touch to the next decision, a wait, and how far it looks ahead.
constexpr int kHopFrames = 13;
constexpr int kWaitFrames = 3;
constexpr int kHorizonFrames = 150;

float Seconds(int frames) {
    return float(frames) / 60.0f;
}

// How long a penguin standing on `cell` from `from` lives, up to `to` seconds of the shared clock.
float ClearTime(const GameLogic& game, Vector2Int cell, float from, float to) {
    const RowLayout* row = game.Ground().Row(cell.y);
    if (!row) {
        return 0;
    }
    const ETileType type = game.Ground().GetTileTypeAt(cell.x, cell.y, game.MaxPlayerCharacterDistance());
    if (type == ETileType::Water || type == ETileType::Chasm || type == ETileType::OutOfBounds ||
        type == ETileType::Obstacle) {
        return 0;
    }
    if (row->kind == RowKind::IceWater) {
        // A block the penguin has stood on cracks; leave it well before it sinks.
        const bool sound = !game.IsSunk(cell.y, cell.x) && game.IceDecay(cell.y, cell.x) < 0.3f;
        return sound ? std::min(to - from, 0.8f) : 0;
    }
    if (row->kind == RowKind::MovingWater) {
        const FloatingTile* tile = row->FloatingTileAt(((cell.x % kRing) + kRing) % kRing);
        if (!tile || tile->orca) {
            return 0;
        }
    }
    for (float t = from; t <= to; t += 1.0f / 30.0f) {
        const float px = row->TileWorldX(cell.x, t);
        if (row->kind == RowKind::Road) {
            for (const Vehicle& v : row->vehicles) {
                const float x = row->VehicleX(v, t);
                if (px + kReach > x && px - kReach < x + float(v.size - 1)) {
                    return t - from;
                }
            }
        } else if (row->kind == RowKind::Rails && row->TrainActive(t)) {
            const float front = row->TrainX(t);
            const float a = row->_trainSpeed > 0 ? front - kTrainLength : front;
            const float b = row->_trainSpeed > 0 ? front : front + kTrainLength;
            if (px + kReach > a && px - kReach < b) {
                return t - from;
            }
        } else if (row->kind == RowKind::MovingWater && (px < 0.2f || px > float(kWidth) - 1.2f)) {
            return t - from;
        }
    }
    return to - from;
}

bool ClearFor(const GameLogic& game, Vector2Int cell, float from, float to) {
    return ClearTime(game, cell, from, to) >= to - from - 1e-4f;
}

// The cell a hop from `from` in `d` lands on if it starts at `t`: between rows that move apart, the column shifts
// by how far they have moved against each other.
Vector2Int TargetAt(const GameLogic& game, Vector2Int from, Dir d, float t) {
    if (d.y == 0) {
        return {from.x + d.x, from.y};
    }
    const int ty = from.y + d.y;
    const int k = RoundToInt(double(game.Ground().GetRowSpeed(from.y, t) - game.Ground().GetRowSpeed(ty, t)));
    const int64_t column = (int64_t(from.x) + k) % kRing;
    return {int(column < 0 ? column + kRing : column), ty};
}

// Whether a cell takes a hop at all, and stands inside the play area.
bool Enterable(const GameLogic& game, Vector2Int cell, float t) {
    const ETileType type = game.Ground().GetTileTypeAt(cell.x, cell.y, game.MaxPlayerCharacterDistance());
    const RowLayout* row = game.Ground().Row(cell.y);
    if (!row || (type != ETileType::Normal && type != ETileType::Normal_InjectedFeature)) {
        return false;
    }
    const float x = row->TileWorldX(cell.x, t);
    return x > -0.5f && x < float(kWidth) - 0.5f;
}

bool Still(const RowLayout* row) {
    return row && (row->kind == RowKind::Land || row->kind == RowKind::StartLine);
}

struct Step {
    Dir hop;  // {0, 0}: a wait
    Vector2Int to;
    int frames;
};

// The steps that can follow a penguin on `at` at `frame` frames from now, each safe over the time it takes.
std::vector<Step> Steps(const GameLogic& game, Vector2Int at, int frame) {
    const float t = game.Now() + Seconds(frame);
    std::vector<Step> steps;
    for (const Dir d : {Dir{0, 1}, Dir{1, 0}, Dir{-1, 0}, Dir{0, -1}}) {
        // The hop begins a few frames after the touch: the cell must be right for either moment, and the cell
        // left must hold until the hop is halfway.
        const Vector2Int target = TargetAt(game, at, d, t);
        if (!(TargetAt(game, at, d, t + Seconds(3)) == target) || !Enterable(game, target, t + Seconds(3)) ||
            !Enterable(game, target, t + Seconds(kHopFrames)) || !ClearFor(game, at, t, t + Seconds(8))) {
            continue;
        }
        if (ClearFor(game, target, t + Seconds(5), t + Seconds(kHopFrames + 8))) {
            steps.push_back({d, target, kHopFrames});
        }
    }
    if (ClearFor(game, at, t, t + Seconds(kWaitFrames + 8))) {
        steps.push_back({{0, 0}, at, kWaitFrames});
    }
    return steps;
}

// The first step of the best way found within the horizon: to the furthest row soonest, ending where the penguin
// can stand a moment; failing that, whatever keeps it alive longest.
std::optional<Dir> Plan(const GameLogic& game) {
    const Vector2Int from = game.Local().CurrentGridPosition();
    struct Node {
        Vector2Int cell;
        int frame;
        Dir first;
    };
    std::map<std::tuple<int, int, int>, bool> seen;
    std::vector<Node> open{{from, 0, {0, 0}}};
    std::optional<Node> best;
    auto better = [&](const Node& n) {
        if (!best) {
            return true;
        }
        if (n.cell.y != best->cell.y) {
            return n.cell.y > best->cell.y;
        }
        return n.frame < best->frame;
    };
    // Breadth first by time: waits and hops, rows from one behind to four ahead.
    for (size_t next = 0; next < open.size() && open.size() < 6000; ++next) {
        const Node n = open[next];
        if (n.frame > 0 && n.cell.y > from.y && better(n) &&
            ClearFor(game, n.cell, game.Now() + Seconds(n.frame), game.Now() + Seconds(n.frame + 20))) {
            best = n;
        }
        if (n.frame >= kHorizonFrames) {
            continue;
        }
        for (const Step& s : Steps(game, n.cell, n.frame)) {
            if (s.to.y < from.y - 1 || s.to.y > from.y + 4) {
                continue;
            }
            const int frame = n.frame + s.frames;
            const auto key = std::make_tuple(s.to.x, s.to.y, frame / kWaitFrames);
            if (seen[key]) {
                continue;
            }
            seen[key] = true;
            const Dir first = n.frame == 0 ? s.hop : n.first;
            open.push_back({s.to, frame, first});
        }
    }
    if (best) {
        return best->first;
    }
    // No way forward: the way that lasts longest.
    const Node* longest = nullptr;
    for (const Node& n : open) {
        if (!longest || n.frame > longest->frame) {
            longest = &n;
        }
    }
    if (longest && longest->frame > 0) {
        return longest->first;
    }
    return std::nullopt;
}

// The column the player makes for: the egg while it lies just ahead, then a nest while a baby follows.
int Aim(const GameLogic& game) {
    const int y = game.Local().CurrentGridPosition().y;
    for (const auto& collectable : game.Collectables()) {
        const CollectableControllerBase& c = *collectable;
        const bool wanted = c.kind == CollectableKind::Egg || c.kind == CollectableKind::PromoTicket ||
                            (c.kind == CollectableKind::Nest && game.FollowerCount() > 0);
        if (wanted && c.placed && c.active && !c.taken && c.row > y && c.row <= y + 3 &&
            Still(game.Ground().Row(c.row))) {
            return c.column;
        }
    }
    return -1;
}

// The CASH OUT button while it takes touches.
tivra::Value CashOutButton(Player& player) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == "CASH OUT" && !node["control"].StringOr("").empty()) {
            return node;
        }
    }
    return {};
}

// A tap hops forward; a short swipe hops the other ways.
void Hop(RecordingHands& hands, Dir d) {
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    const std::pair<float, float> at{w * 0.55f, h * 0.6f};
    if (d.y > 0) {
        hands.Tap(at);
    } else {
        hands.Drag(at, {at.first + float(d.x) * w * 0.12f, at.second - float(d.y) * w * 0.12f}, 3);
    }
}

bool PlayOneHop(RecordingHands& hands) {
    GameProtoWorld* world = Find<GameProtoWorld>();
    if (!world || !world->currentGame) {
        return false;
    }
    GameLogic& game = *world->currentGame;
    if (!game.GameStarted() || game.GameEnded() || game.GameOverStarted() || game.Local().IsDead()) {
        return false;
    }
    if (!game.MovementAllowed()) {
        hands.Step(1);
        return true;
    }
    const Vector2Int at = game.Local().CurrentGridPosition();
    const RowLayout* here = game.Ground().Row(at.y);
    const float now = game.Now();
    if (game.Mode() == GameModeKind::Infinite && Still(here) &&
        (game.MaxPlayerCharacterDistance() >= kCashOutRow || now - game.DashStart() > kCashOutAfter)) {
        const tivra::Value button = CashOutButton(hands.player);
        if (!button.IsNull()) {
            const auto c = Player::Centre(button);
            hands.Drag(c, c, 72);
            return true;
        }
    }
    // On snow, a step towards what is worth picking up when the way there is open and the step is safe.
    if (Still(here)) {
        const int aim = Aim(game);
        if (aim >= 0 && aim != at.x) {
            const Dir side{aim > at.x ? 1 : -1, 0};
            for (const Step& s : Steps(game, at, 0)) {
                if (s.hop == side && Enterable(game, {at.x + side.x, at.y + 1}, now)) {
                    Hop(hands, side);
                    return true;
                }
            }
        }
    }
    const std::optional<Dir> step = Plan(game);
    if (step && !(*step == Dir{})) {
        Hop(hands, *step);
    } else {
        hands.Step(kWaitFrames);
    }
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("penguin", PlayOneHop);

}  // namespace
}  // namespace Tivra3PrimeGlaciby::Testing
