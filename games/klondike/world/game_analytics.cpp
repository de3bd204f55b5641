/*
 * Gathers counters and the final result in one value object, then queues that object as a single
 * event. The count of games played lives apart from it, in the SDK's local storage, and outlasts
 * the record.
 */
#include "games/klondike/world/game_analytics.h"

#include "games/klondike/rules/game_logic.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeKlondike {

// A key not seen yet counts as 0, so its first call stores 1.
void GameAnalytics::IncrementCounter(const std::string& key) {
    const tivra::Value* old = data.Find(key);
    data[key] = int64_t(old ? old->IntOr(0) : 0) + 1;
}

// Without an SDK the answer is 0, the same as for a new player.
int GameAnalytics::GamesPlayed() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(kGamesPlayed, 0, Tivra3PrimeAPI::StorageScope::None) : 0;
}

void GameAnalytics::SetGamesPlayed(int value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(kGamesPlayed, value, Tivra3PrimeAPI::StorageScope::None);
    }
}

void GameAnalytics::RecordGameResult(const GameScore& score, const GameLogic& game, const Settings& settings) {
    // Counted before the event is queued, whether the game was won, lost or aborted.
    SetGamesPlayed(GamesPlayed() + 1);
    data["Game Solved"] = score.WonGame;
    data["Time Remaining Seconds"] = score.TimeRemainingSeconds;
    data["Time Bonus"] = score.TimeBonus;
    data["Cards Completed"] = score.CardsCompleted;
    data["Move Score"] = score.MoveScore;
    data["Shuffle Score"] = score.ShuffleScore;
    data["Final Score"] = score.TotalScore;
    data["Reshuffles"] = score.Redeals;
    data["Game Duration Seconds"] = score.GameDuration;
    data["Is Any Card"] = game.IsAnyCard();
    data["Is Queens Only"] = game.IsQueensOnly();
    data["Is Ace In The Hole"] = game.IsAceInTheHole();
    data["Is 1 Card Draw"] = game.Is1CardDraw();
    data["Is 3 Card Draw"] = game.Is3CardDraw();
    data["Settings Card Style"] = settings.cardStyle;
    data["Settings Full VFX"] = settings.fullVfx;
    data["Settings IsMobileAppLandscape"] = settings.landscape;
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        // The counters raised during play sit in the same object and go out with the result.
        // Without an SDK the record is filled in but not queued.
        sdk->GetAnalytics().QueueEvent("Cardvale Game Metrics", data);
    }
}

}  // namespace Tivra3PrimeKlondike
