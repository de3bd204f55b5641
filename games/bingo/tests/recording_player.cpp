// The bingo player for its recorded playthroughs: it reads the called card as a person reads the caller's table,
// daubs it on the board in front (a wild card on an open card of its category), brings another board that holds it
// into view, skips a card no board holds, claims lines with the Buena button where the preset has one, and uses a
// full power-up. So every recording earns daubs, skips, Buenas and their bonuses instead of the penalties of taps at
// random. Mini-games and what comes between the calls are left to the random player.

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/testing/launch_helpers.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeLoteria::testing {
namespace {

using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeAPI::Testing::RecordingHands;

// The frames the player takes to read a card once it shows.
constexpr int kReaction = 14;

// The control whose path ends with this name and takes touches now, or null.
tivra::Value ControlAt(Player& player, const std::string& pathEnd) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node.Has("control") && node["path"].StringOr("").ends_with(pathEnd)) {
            return node;
        }
    }
    return tivra::Value();
}

// The piece of the board in front that shows this card.
tivra::Value PieceOf(Player& player, const std::string& label) {
    for (const tivra::Value& node : player.Nodes()) {
        if (node["control"].StringOr("") == "piece" && node["label"].StringOr("") == label) {
            return node;
        }
    }
    return tivra::Value();
}

bool TapControl(RecordingHands& hands, const std::string& pathEnd, int settle) {
    const tivra::Value node = ControlAt(hands.player, pathEnd);
    if (!node.IsObject()) {
        return false;
    }
    hands.Tap(Player::Centre(node));
    hands.Step(settle);
    return true;
}

// The cell of this board that the called card daubs: the card itself, or for a wild card the first open card of
// its category; -1 when the board has none.
int CellFor(const BingoRules& rules, int board, const DisplayCardData& card) {
    const BoardModel& model = rules.Boards().GetBoardModel(board);
    for (int cell = 0; cell < model.CellCount(); ++cell) {
        if (model.StateAt(cell) != EBoardCardState::Unmarked) {
            continue;
        }
        const int id = model.CardAt(cell);
        if (card.IsWildCard ? rules.Deck().GetCardCategory(id) == card.Category : id == card.ID) {
            return cell;
        }
    }
    return -1;
}

// Taps the card of the board in front at this cell.
bool Daub(RecordingHands& hands, const BingoWorld& world, const BingoRules& rules, int board, int cell) {
    const DeckCardInstance* card = world.deck.GetCard(rules.Boards().GetBoardModel(board).CardAt(cell));
    const tivra::Value piece = card ? PieceOf(hands.player, card->DisplayName) : tivra::Value();
    if (!piece.IsObject()) {
        return false;
    }
    hands.Tap(Player::Centre(piece));
    hands.Step(8);
    return true;
}

// Brings the board towards `target` into view: a swipe to the next one, the board's own button back to one before.
void TurnTowards(RecordingHands& hands, int focused, int target) {
    if (target > focused) {
        float minX = 1e9f, maxX = 0, y = 0;
        for (const tivra::Value& node : hands.player.Nodes()) {
            if (node["control"].StringOr("") == "piece") {
                const auto& r = node["rect"];
                minX = std::min(minX, float(r[0].AsDouble()));
                maxX = std::max(maxX, float(r[0].AsDouble() + r[2].AsDouble()));
                y = float(r[1].AsDouble() + r[3].AsDouble() / 2);
            }
        }
        if (maxX > minX) {
            hands.Drag({maxX - 10, y}, {minX + 10, y}, 6);
            hands.Step(20);
            return;
        }
    }
    TapControl(hands, "/Board" + std::to_string(target + 1), 20);
}

// A full power-up's slot, or -1.
int FullSlot(const BingoRules& rules) {
    const std::vector<PowerUpData>& slots = rules.PowerUps().Slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i].Empty() && slots[i].Filled() && !slots[i].IsActive && slots[i].Interactable) {
            return int(i);
        }
    }
    return -1;
}

struct Memory {
    const BingoRules* rules = nullptr;
    int cardIndex = -1;
};

bool PlayBingo(RecordingHands& hands) {
    static Memory memory;
    const BingoWorld* world = Tivra3PrimeCommon::Testing::Find<BingoWorld>();
    const BingoRules* rules = world ? world->currentGame.get() : nullptr;
    if (!rules) {
        return false;
    }
    if (memory.rules != rules) {
        memory = {rules, -1};
    }
    // The settings are left as they were: opened by a random touch between calls, they close again, so that a
    // language or a voice is never changed by chance (an end-game button in another language would end the game).
    if (const BingoScreens* screens = Tivra3PrimeCommon::Testing::Find<BingoScreens>();
        screens && screens->settings && screens->settings->IsOpen() && screens->settings->resumeButton) {
        for (const Tivra3PrimeCommon::HowToPlayPager* pager :
             {screens->howToPlay.TryGet(), screens->howToPlayAdvance.TryGet()}) {
            if (pager && pager->IsOpen() && pager->closeButton &&
                TapControl(hands, "/" + pager->closeButton->Owner().Name(), 10)) {
                return true;
            }
        }
        if (TapControl(hands, "/" + screens->settings->resumeButton->Owner().Name(), 10)) {
            return true;
        }
    }
    // A first-time popup closes before anything else.
    if (const tivra::Value gotIt = hands.player.Find("GOT IT"); gotIt.Has("control")) {
        hands.Tap(Player::Centre(gotIt));
        hands.Step(10);
        return true;
    }
    const GameState& run = rules->Run();
    const int focused = run.CurrentBoardIndexOnFocus;
    switch (rules->CurrentState()) {
        case EGameState::FreeImagePowerUp: {
            // Any open card of the board in front.
            const BoardModel& model = rules->Boards().GetBoardModel(focused);
            const std::pair<int, int> open = model.GetFirstUnmarkedCardIDAndIndex();
            if (open.second < 0 || !Daub(hands, *world, *rules, focused, open.second)) {
                hands.Step(6);
            }
            return true;
        }
        case EGameState::InstantCardsPowerUp: {
            for (int id : rules->InstantCards()) {
                const int cell = CellFor(*rules, focused, {id, rules->Deck().GetCardCategory(id), false});
                if (cell >= 0 && Daub(hands, *world, *rules, focused, cell)) {
                    return true;
                }
            }
            hands.Step(6);
            return true;
        }
        case EGameState::Core:
            break;
        default:
            return false;
    }
    if (rules->Config().EnableBuenaButton && run.TotalMatchLinesCount > 0 && TapControl(hands, "Buttons/Buena", 10)) {
        return true;
    }
    if (const int slot = FullSlot(*rules); slot >= 0 && TapControl(hands, "/PowerUp" + std::to_string(slot + 1), 10)) {
        return true;
    }
    const DisplayCardData& card = run.CurrentDisplayCard;
    if (card.ID < 0 || run.CurrentDisplayedCardProcessedOrSkipped() || run.IsBlocked()) {
        hands.Step(3);
        return true;
    }
    if (memory.cardIndex != run.CurrentDisplayCardIndex) {
        memory.cardIndex = run.CurrentDisplayCardIndex;
        hands.Step(kReaction);
        return true;
    }
    const int cell = CellFor(*rules, focused, card);
    if (cell >= 0 && Daub(hands, *world, *rules, focused, cell)) {
        return true;
    }
    for (int b = 0; b < rules->Boards().BoardsAmount(); ++b) {
        if (b != focused && CellFor(*rules, b, card) >= 0) {
            TurnTowards(hands, focused, b);
            return true;
        }
    }
    if (!TapControl(hands, "Buttons/Skip", 10)) {
        hands.Step(3);
    }
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("bingo", PlayBingo);

}  // namespace
}  // namespace Tivra3PrimeLoteria::testing
