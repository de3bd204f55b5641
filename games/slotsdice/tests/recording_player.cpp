// The slots-and-dice player for its recorded playthroughs: it plays hands as a person does rather than tapping at
// random, which leaves it in the pause panel and locking whatever cell it hits. It collects power-up faces, holds
// the reels that show the face it has most of (wilds with them), spins while it may, then locks the open cell that
// pays most. It leaves the pause at once, and the menus, the countdown, the tutorial and the scores to the random
// player.

#include <algorithm>
#include <array>
#include <string>

#include "games/common/testing/launch_helpers.h"
#include "games/slotsdice/tests/pieces.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeSlotsDice::testing {
namespace {

using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeAPI::Testing::RecordingHands;

// Taps the control of that label (a reel or a box by its place or caption) when it takes touches now.
bool TapControl(RecordingHands& hands, const std::string& label, int settle) {
    const tivra::Value node = FindPiece(hands.player, label);
    if (node.IsNull() || node["control"].StringOr("").empty()) {
        return false;
    }
    hands.Tap(Player::Centre(node));
    hands.Step(settle);
    return true;
}

// The open cell that pays most as the reels stand; -1 when none is open.
int BestCell(const PlayingRules& rules) {
    int best = -1;
    for (int t = 0; t < rules.CountedCategories(); ++t) {
        if (!rules.IsLocked(t) && rules.IsAllowed(t) && (best < 0 || rules.CellValue(t) > rules.CellValue(best))) {
            best = t;
        }
    }
    return best;
}

bool PlayHand(RecordingHands& hands) {
    SystemManager* root = Tivra3PrimeCommon::Testing::Find<SystemManager>();
    if (!root || !root->rules || !root->DataConfig || root->DataConfig->TUT.Get() != 0) {
        return false;
    }
    auto* controller = dynamic_cast<IngameController*>(root->GetAppState());
    if (!controller) {
        return false;
    }
    if (controller->IsPaused()) {
        return TapControl(hands, "Continue", 6);
    }
    PlayingRules& rules = *root->rules;
    if (!dynamic_cast<IngamePlayingState*>(controller->IngameStateMachine().CurrentState()) ||
        rules.subState == SubState::RoundEnd) {
        return false;
    }
    if (rules.subState != SubState::Lock || rules.BonusActive() || rules.m_multiplierUI.Running() ||
        rules.m_extraHandsUI.Running()) {
        hands.Step(6);
        return true;
    }
    const std::string dice = rules.SlotValues();
    const std::string held = rules.SlotLocks();
    // A power-up face is taken first: it goes to the tray and its reel spins again.
    if (const size_t face = dice.find('7'); face != std::string::npos) {
        if (TapControl(hands, "Reel " + std::to_string(face + 1), 40)) {
            return true;
        }
    }
    if (rules.RemainingRolls() > 0 && held != "11111") {
        std::array<int, 6> counts{};
        for (char c : dice) {
            for (int f = 0; f < 6; ++f) {
                counts[size_t(f)] += c - '0' == f || c == '6';
            }
        }
        int target = 5;
        for (int f = 5; f >= 0; --f) {
            target = counts[size_t(f)] > counts[size_t(target)] ? f : target;
        }
        for (size_t s = 0; s < dice.size() && s < held.size(); ++s) {
            const bool wanted = dice[s] - '0' == target || dice[s] == '6';
            // A reel that would not change (a power-up waiting for its target) is left as it is.
            if (wanted != (held[s] == '1') && TapControl(hands, "Reel " + std::to_string(s + 1), 4) &&
                rules.SlotLocks() != held) {
                return true;
            }
        }
        if (TapControl(hands, "Spin", 6)) {
            return true;
        }
    }
    const int cell = BestCell(rules);
    if (cell >= 0 && TapControl(hands, Label(ScoreType(cell)), 30)) {
        return true;
    }
    hands.Step(6);
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("slotsdice", PlayHand);

}  // namespace
}  // namespace Tivra3PrimeSlotsDice::testing
