// The shipped tuning of the bingo game: calm enough on one board to clear it, tighter as boards are added.
#include "games/bingo/rules/tuning.h"
#include "games/bingo/rules/mood.h"

namespace Tivra3PrimeLoteria {

namespace {

// Every board count deals from the whole deck of 74 cards: a refreshed line draws card IDs below the deck size.
GameBoardTuning Board(int perfectBonus, float daubTimer, float perfect1, float perfect2, float perfect3) {
    GameBoardTuning t;
    t.CardAmount_Min = 74;
    t.CardAmount_Max = 74;
    t.PerfectScoreBonus = perfectBonus;
    t.DaubTimer = daubTimer;
    t.DaubTimerStartDelayInSec = 0.5f;
    t.Daud1PerfectTimeInSec = perfect1;
    t.Daud2PerfectTimeInSec = perfect2;
    t.Daub3PerfectTimeInSec = perfect3;
    t.SkipPerfectTimeInSec = 1.0f;
    t.SkipPerfectWithAllDaubsTimeInSec = 1.5f;
    return t;
}

GameTuning Make() {
    GameTuning t;
    t.ConfigBoard_1 = Board(2000, 5.0f, 1.0f, 1.0f, 1.0f);
    t.ConfigBoard_2 = Board(3000, 6.0f, 1.0f, 1.75f, 1.75f);
    t.ConfigBoard_3 = Board(4000, 7.0f, 1.0f, 1.75f, 2.5f);
    t.StreakScores = {{2, 250}, {4, 500}, {7, 750}, {99, 1000}};
    return t;
}

}  // namespace

const GameTuning& ShippedGameTuning() {
    static const GameTuning tuning = Make();
    return tuning;
}

}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {

// The music grows tense in the last two minutes and fuller as the score climbs; more boards score faster.
const MoodTuning& ShippedMoodTuning() {
    static const MoodTuning tuning{
        {{120, 60, 20}, {0, 3000, 8000, 15000}},
        {{120, 60, 20}, {0, 4000, 10000, 20000}},
        {{120, 60, 20}, {0, 5000, 12000, 25000}},
    };
    return tuning;
}

}  // namespace Tivra3PrimeLoteria

#include "bundles/bingotivra3prime_scene.h"
#include "games/bingo/world/bingo_world.h"

namespace Tivra3PrimeLoteria {

namespace sounds = tivra::bundles::bingotivra3prime_scene::sounds;

// The game's own sound keys, searched before the card games' shared ones.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"CardCalled", sounds::card_called.name},
    {"Daub", sounds::daub.name},
    {"DaubLate", sounds::daub_late.name},
    {"WrongDaub", sounds::wrong_daub.name},
    {"Skip", sounds::skip.name},
    {"Buena", sounds::buena.name},
    {"Blackout", sounds::blackout.name},
    {"Combo", sounds::combo.name},
    {"PerfectGame", sounds::perfect_game.name},
    {"TimeUp", sounds::time_up.name},
    {"Countdown", sounds::countdown.name},
    {"CountdownGo", sounds::countdown_go.name},
    {"SwipeBoard", sounds::swipe_board.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundClockWarning30s", sounds::countdown.name},
    {"SoundClockWarning10s", sounds::countdown.name, 1.5f},
};

std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds() {
    return kOwnSounds;
}

}  // namespace Tivra3PrimeLoteria
