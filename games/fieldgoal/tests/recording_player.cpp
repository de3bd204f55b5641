// The field-goal game's player for its recorded playthroughs: through the title and its rules when they show, then
// every kick as a careful person takes it, leaning into the wind and letting go as the needle crosses the middle,
// through a power-up card when one is offered, spending what it collects before the next kick; so the recordings
// make kicks instead of tapping at random.

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/common/testing/launch_helpers.h"
#include "games/fieldgoal/tests/kick_planner.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"
#include "sdk/testing/recording_player.h"

namespace Tivra3PrimeFieldGoalKicker::Testing {
namespace {

using Tivra3PrimeAPI::Testing::Player;
using Tivra3PrimeAPI::Testing::RecordingHands;
using Tivra3PrimeCommon::Testing::Find;

// The last visible node with that label: a popup's button over the title's.
std::optional<std::pair<float, float>> TopNode(Player& player, const std::string& label) {
    std::optional<std::pair<float, float>> at;
    for (const tivra::Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == label) {
            at = Player::Centre(node);
        }
    }
    return at;
}

bool PlayOneKick(RecordingHands& hands) {
    FGWorld* world = Find<FGWorld>();
    if (!world || !world->controller) {
        return false;
    }
    // The title and its rules: PLAY, each page's Next, the last page's PLAY.
    if (world->UIState() == EUIState::StartScreen) {
        for (const char* label : {"Next", "PLAY"}) {
            if (auto at = TopNode(hands.player, label)) {
                hands.Tap(*at);
                hands.Step(20);
                return true;
            }
        }
        return false;
    }
    if (world->controller->GameStateValue() != EGameState::Game || world->UIState() != EUIState::Game) {
        return false;
    }
    KickPlanner kicker(
        *world, [&hands](KickPlanner::Point from, KickPlanner::Point to, int frames) { hands.Drag(from, to, frames); },
        [&hands](int frames) { hands.Step(frames); });
    if (!kicker.Ready()) {
        hands.Step(5);
        return true;
    }
    // A power-up waiting in a slot is spent before the kick.
    GameController& c = *world->controller;
    for (int slot = 0; slot < PowerupMgr::kSlots && c.powerups; ++slot) {
        const PowerupSlot& s = c.powerups->Slot(slot);
        if (s.state == PowerupSlot::EState::Idle && !c.IsPowerupActive(s.Type)) {
            if (auto at = TopNode(hands.player, s.Tuning.ButtonTxt)) {
                hands.Tap(*at);
                hands.Step(10);
                return true;
            }
        }
    }
    // A card in the goal is kicked through; otherwise the middle of the posts.
    std::optional<std::pair<float, float>> through;
    for (const PowerupCard& card : c.cards ? c.cards->Targets : std::vector<PowerupCard>{}) {
        if (card.active && card.object) {
            // Only a card the kick can reach: the planned path must pass through it, over the bar.
            const tivra::Vec3 at = card.object->Position();
            const auto plan = kicker.PlanThrough(at.x, at.y);
            const tivra::Vec3 crossing = kicker.CrossingOf(plan.first, plan.second);
            const tivra::Vec3 aim = c.goal->Frame().ToLocal({at.x, at.y, c.goal->Frame().position.z});
            const float scaleY = c.goal->Frame().scale.y;
            if (std::fabs(crossing.y - aim.y) * scaleY < 0.4f && IsGood(crossing)) {
                through = plan;
            }
        }
    }
    const bool kicked = through ? kicker.Kick(through->first, through->second) : kicker.Kick();
    if (kicked) {
        kicker.AwaitResult();
    }
    return true;
}

const Tivra3PrimeAPI::Testing::RecordingMoveRegistration kRegistration("fieldgoal", PlayOneKick);

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker::Testing
