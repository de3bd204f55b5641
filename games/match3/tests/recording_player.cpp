// Match-3's player for its recorded playthroughs: as a person does, it looks over the resting board for a swap of
// two neighbours that lines up three or more of a colour, and drags the gem onto its neighbour on screen. It reads
// the board's gems and nothing else of the model (the model's own hint draws from a seeded stream, which a replay
// would not), so the recording replays the same. While the board is falling it waits; before the clock starts and
// after it ends it leaves the touches to the recorder.

#include <cmath>
#include <optional>
#include <vector>

#include "games/match3/rules/global_config.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/game_tour.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeMatch3 {
namespace {

using Tivra3PrimeAPI::Testing::RecordingHands;

struct Swap {
    int x = 0, y = 0, dx = 0, dy = 0;
};

// The colour of a space's gem, or nothing where it holds none. A block lies under a gem and goes with its match.
std::optional<GemColor> ColourAt(const std::vector<std::vector<SpaceModel*>>& spaces, int x, int y) {
    if (x < 0 || y < 0 || x >= int(spaces.size()) || y >= int(spaces[size_t(x)].size())) {
        return std::nullopt;
    }
    const SpaceModel* space = spaces[size_t(x)][size_t(y)];
    if (!space || !space->Gem) {
        return std::nullopt;
    }
    return space->Gem->gemColor;
}

// The run of one colour through (x, y) along (dx, dy), both ways, with the colours of two spaces exchanged.
int RunThrough(const std::vector<std::vector<SpaceModel*>>& spaces, int x, int y, int dx, int dy, const Swap& swap) {
    auto colour = [&](int cx, int cy) -> std::optional<GemColor> {
        if (cx == swap.x && cy == swap.y) {
            return ColourAt(spaces, swap.x + swap.dx, swap.y + swap.dy);
        }
        if (cx == swap.x + swap.dx && cy == swap.y + swap.dy) {
            return ColourAt(spaces, swap.x, swap.y);
        }
        return ColourAt(spaces, cx, cy);
    };
    const std::optional<GemColor> own = colour(x, y);
    if (!own) {
        return 0;
    }
    int run = 1;
    for (int s = 1; colour(x + dx * s, y + dy * s) == own; ++s) {
        ++run;
    }
    for (int s = 1; colour(x - dx * s, y - dy * s) == own; ++s) {
        ++run;
    }
    return run;
}

// The swap that lines up the longest run, the lowest on the board among equals (its fall may cascade).
std::optional<Swap> BestSwap(const std::vector<std::vector<SpaceModel*>>& spaces) {
    std::optional<Swap> best;
    int bestRun = 2;
    for (int x = 0; x < int(spaces.size()); ++x) {
        for (int y = 0; y < int(spaces[size_t(x)].size()); ++y) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const Swap swap{x, y, dx, dy};
                if (!ColourAt(spaces, x, y) || !ColourAt(spaces, x + dx, y + dy) ||
                    ColourAt(spaces, x, y) == ColourAt(spaces, x + dx, y + dy)) {
                    continue;
                }
                int run = 0;
                for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{x + dx, y + dy}}) {
                    run =
                        std::max({run, RunThrough(spaces, cx, cy, 1, 0, swap), RunThrough(spaces, cx, cy, 0, 1, swap)});
                }
                if (run > bestRun) {
                    bestRun = run;
                    best = swap;
                }
            }
        }
    }
    return best;
}

bool PlayOneMove(RecordingHands& hands) {
    Model* model = Model::GetModel();
    GameProtoWorld* world = GameProtoWorld::Find();
    if (!model || !model->HasGameplay() || !world || !world->currentGame || !world->camera.TryGet()) {
        return false;
    }
    // A first game's tour holds the clock: read through its pages.
    Match3Screens* screens = Testing::Find<Match3Screens>();
    if (screens && screens->gameTour->IsShown()) {
        const tivra::Value next = Testing::Control(hands.player, "Next");
        if (!next.IsNull()) {
            hands.Tap(Tivra3PrimeAPI::Testing::Player::Centre(next));
        }
        hands.Step(30);
        return true;
    }
    if (!model->IsTourComplete) {
        return false;
    }
    if (!model->GetModelTimer().HasStarted() || model->GetModelTimer().HasEnded()) {
        return false;
    }
    // A stray touch of the recorder's may have paused the game: back to the board.
    const tivra::Value resume = Testing::Control(hands.player, "Resume");
    if (!resume.IsNull()) {
        hands.Tap(Tivra3PrimeAPI::Testing::Player::Centre(resume));
        hands.Step(30);
        return true;
    }
    BoardModel& board = *model->Gameplay()._board;
    if (!board.IsIdle() || !world->currentGame->gemSwapHandler->inputsEnabled) {
        hands.Step(6);
        return true;
    }
    const std::optional<Swap> swap = BestSwap(board.Spaces());
    if (!swap) {
        // The board reshuffles itself when it has no move.
        hands.Step(12);
        return true;
    }
    const auto from = Testing::GemOnScreen(swap->x, swap->y);
    const auto to = Testing::GemOnScreen(swap->x + swap->dx, swap->y + swap->dy);
    const float dx = to.first - from.first, dy = to.second - from.second;
    const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
    const float reach = Tuning::Global().MinSwapMovement + 30;
    hands.Drag(from, {from.first + dx / length * reach, from.second + dy / length * reach}, 6);
    // A moment to watch the gems clear and fall, as a person does.
    hands.Step(20);
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("match3", PlayOneMove);

}  // namespace
}  // namespace Tivra3PrimeMatch3
