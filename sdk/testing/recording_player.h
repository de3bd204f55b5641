#pragma once
// A game's own player for its recorded playthroughs (app/playthroughs). The catalogue's seeded player taps and drags
// at random, which moves cards but never pots a ball: a game whose play needs aim registers a move here, and the
// recorder makes that move instead of its random one while the game wants it. Every touch and step goes through the
// recorder's hands, so that the recording keeps them and a replay, which knows nothing of the move, plays them again.
//
// The move's source is games/<folder>/tests/recording_player.cpp, compiled into the playthrough program.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "sdk/testing/player.h"

namespace Tivra3PrimeAPI::Testing {

class RecordingHands {
public:
    using TouchAt = std::function<void(const std::string& phase, float x, float y)>;
    using StepBy = std::function<void(int frames)>;

    RecordingHands(Player& player, TouchAt touch, StepBy step)
        : player(player), touch(std::move(touch)), step(std::move(step)) {}

    // The player, to read the screen; its own touches would not be recorded, so they are made here.
    Player& player;

    void Step(int frames = 1) { step(frames); }
    void Drag(std::pair<float, float> from, std::pair<float, float> to, int frames = 8) {
        touch("down", from.first, from.second);
        Step(2);
        for (int i = 1; i <= frames; ++i) {
            const float t = float(i) / float(frames);
            touch("move", from.first + (to.first - from.first) * t, from.second + (to.second - from.second) * t);
            Step(1);
        }
        touch("up", to.first, to.second);
        Step(2);
    }
    void Tap(std::pair<float, float> at) { Drag(at, at, 0); }
    // One touch of the finger ("down", "move" or "up"), for a gesture that waits on the game between its moves.
    void Touch(const std::string& phase, float x, float y) { touch(phase, x, y); }

private:
    TouchAt touch;
    StepBy step;
};

// One move of play by the game's own player; false when it has nothing to do, and the recorder moves at random.
using RecordingMove = std::function<bool(RecordingHands&)>;

// Games' moves by folder name.
inline std::map<std::string, RecordingMove>& RecordingMoves() {
    static std::map<std::string, RecordingMove> moves;
    return moves;
}

struct RecordingMoveRegistration {
    RecordingMoveRegistration(const std::string& game, RecordingMove move) { RecordingMoves()[game] = std::move(move); }
};

// What a game's recordings must show, watched while each is played again: called after every frame of the replay
// (`last` on its final one), touching nothing. A watch fails its test with gtest's own checks.
using ReplayWatch = std::function<void(const std::string& preset, Player& player, bool last)>;

inline std::map<std::string, ReplayWatch>& ReplayWatches() {
    static std::map<std::string, ReplayWatch> watches;
    return watches;
}

struct ReplayWatchRegistration {
    ReplayWatchRegistration(const std::string& game, ReplayWatch watch) { ReplayWatches()[game] = std::move(watch); }
};

}  // namespace Tivra3PrimeAPI::Testing
