// The screens' tokens: one a player, made from the scene's template, seated on the grid in the lobby as players
// join and between rounds moved towards the standings a few swaps at a time; their drawing order; the grid's
// layout for the lobby and for a round.

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tournament/mode/emoji/token_emoji.h"
#include "tournament/mode/lobby/offscreen_indicator.h"
#include "tournament/mode/lobby/player_performance_card.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/mode/super_tournament_ui.h"
#include "tournament/mode/tournament_config.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tournament_round_data.h"

namespace TivSuperTournament {

using TivProtoBroker::ESuperTournamentType;
using TivProtoBroker::PlayerData;
using TivProtoBroker::SuperTournamentData;
using TivProtoBroker::TournamentRoundData;
using RoundState = TournamentRoundData::EPlayerRoundState;
using TState = SuperTournamentData::EState;

namespace {

// The state is compared before it is set, so layout code that runs every frame may call this
// freely: SetActive is reached only on a real change, and an object the scene does not have is
// passed over.
void Show(const tivra::Ref<tivra::SceneObject>& object, bool show) {
    if (auto* o = object.TryGet(); o && o->ActiveSelf() != show) {
        o->SetActive(show);
    }
}

}  // namespace

// The first step strictly above the count wins, so the schedule has to ascend. With steps 8, 16,
// 32 a count of 7 gives 8, while 8 gives 16, as a full step already opens the next. A count past
// the last step stands for itself. The cap comes last: 20 players give 32, or 24 with a maximum of
// 24. A maximum of 0 or less means no cap.
int SuperTournamentUI::GetProgressiveLobbySizeForPlayerCount(const std::vector<int>& schedule, int playerCount,
                                                             int maxPlayers) {
    int size = playerCount;
    for (int step : schedule) {
        if (step > playerCount) {
            size = step;
            break;
        }
    }
    return maxPlayers > 0 ? std::min(size, maxPlayers) : size;
}

// The key packs its criteria from the top bit down, so a plain integer comparison sorts by them in
// turn: bit 31 the player's own token, bit 30 gliding, bits 12 to 29 the height band, bits 0 to 11
// the id as tie-break. At y 500 of 1000, id 5, resting and not local, the band is 131071 and the
// key 536866821. A height of 0 puts the token in band 0.
std::uint32_t SuperTournamentUI::TokenSortKey(bool isLocal, bool gliding, float y, float height, int id) {
    const float share = height > 0 ? std::clamp(y / height, 0.0f, 1.0f) : 0.0f;
    // 262143 is the largest 18-bit number, so a share of exactly 1 still fits under the gliding
    // bit after the shift by 12. The clamp above keeps a token outside the content from spilling
    // into the flag bits.
    const auto band = static_cast<std::uint32_t>(share * 262143.0f);
    return (isLocal ? 1u << 31 : 0u) | (gliding ? 1u << 30 : 0u) | (band << 12) |
           (static_cast<std::uint32_t>(id) & 0xfffu);
}

// Fewer than four means at most three large tokens, which is the number InitializePools makes
// ahead. SetupPlayerTargetGrid_InterGame tests the same condition to pick the grid's final mode,
// so the two have to change together or large tokens would meet a grid laid out for normal ones.
SuperTournamentUI::ELayoutPattern SuperTournamentUI::DetermineLayoutPattern(const TournamentRoundData& round) {
    return round.IsFinalRound && round.Players.Count() < 4 ? ELayoutPattern::MVP : ELayoutPattern::Normal;
}

// The token is returned even while its object is hidden, for instance when the large one stands in
// its place. The result is null before a client is attached or before the player has a token.
PlayerToken* SuperTournamentUI::GetLocalPlayerToken() {
    if (!superTournamentClient) {
        return nullptr;
    }
    auto found = PlayerTokens.find(superTournamentClient->LocalPlayerId());
    return found == PlayerTokens.end() ? nullptr : found->second.TryGet();
}

// The rank counts from 0. With standings 7, 3, 9 the local player 3 gets 1, and a local player who
// is not listed gets 2, the last place. An empty list gives 0 rather than -1. A player absent from
// the client's record is logged, but the search still runs.
int SuperTournamentUI::GetLocalPlayerSortedRank() const {
    const std::int32_t local = superTournamentClient ? superTournamentClient->LocalPlayerId() : -1;
    if (superTournamentClient &&
        superTournamentClient->Data().Players.find(local) == superTournamentClient->Data().Players.end()) {
        tivra::Log::Error(tivra::Format("GetLocalPlayerSortedRank: local player {0} not found in Players", local));
    }
    const auto found = std::find(sortedPlayers.begin(), sortedPlayers.end(), local);
    if (found != sortedPlayers.end()) {
        return static_cast<int>(found - sortedPlayers.begin());
    }
    return std::max(0, static_cast<int>(sortedPlayers.size()) - 1);
}

// A large token stays in its map after it steps off, so being found is not enough: it counts only
// while its object is active.
PlayerToken* SuperTournamentUI::ShownLocalPlayerToken() {
    if (superTournamentClient) {
        auto found = PlayerMVPTokens.find(superTournamentClient->LocalPlayerId());
        if (PlayerToken* large = found == PlayerMVPTokens.end() ? nullptr : found->second.TryGet();
            large && large->Owner().ActiveSelf()) {
            return large;
        }
    }
    return GetLocalPlayerToken();
}

// The flag is raised before the work, so later calls return at once. The pool of large tokens is
// left as it is, since a final of few players can still come after the tournament has gone live.
void SuperTournamentUI::TryCleanUnusedPools() {
    if (_arePoolsCleaned) {
        return;
    }
    _arePoolsCleaned = true;
    _playerTokenPool.Clear();
    if (auto* grid = targetGrid.TryGet()) {
        grid->CleanUnusedPoolTargets();
    }
}

// Nothing is marked as made until the tokens' root exists, so a call that comes too early can be
// repeated. MakeToken calls this as well, so the pools are in place before the first token is
// drawn from them.
void SuperTournamentUI::InitializePools() {
    tivra::SceneObject* parent = PlayerTokensRoot.TryGet();
    if (poolsMade || !parent) {
        return;
    }
    poolsMade = true;
    // A token for every seat of the tournament waits from the start, and three large ones for a final of few.
    const int seats = superTournamentClient ? superTournamentClient->Settings().playerMax : 0;
    // A seat count below 2, which includes having no client yet, falls back to 16. The grid's slot
    // pool below uses the same rule, so there is a slot for each token made ahead.
    _playerTokenPool = SuperTournamentSimplePool<PlayerToken>(makeToken, seats < 2 ? 16 : seats, *parent);
    _playerTokenMVPPool = SuperTournamentSimplePool<PlayerToken>(makeLargeToken, 3, *parent);
    if (auto* grid = targetGrid.TryGet()) {
        grid->InitializePool(seats < 2 ? 16 : seats);
    }
}

// Takes a token from the pool of its kind, binds it to the player's record, wires its callbacks
// and files it under the player's id. It returns null without a root, a player or a pooled token.
// A normal token gets no slot here: that is left to the caller.
PlayerToken* SuperTournamentUI::MakeToken(const std::shared_ptr<PlayerData>& player, bool large) {
    tivra::SceneObject* parent = PlayerTokensRoot.TryGet();
    if (!parent || !player) {
        return nullptr;
    }
    InitializePools();
    PlayerToken* token = large ? _playerTokenMVPPool.Get(parent) : _playerTokenPool.Get(parent);
    if (!token) {
        return nullptr;
    }
    const bool isLocal = superTournamentClient && player->Id == superTournamentClient->LocalPlayerId();
    token->grid = targetGrid.TryGet();
    // Ids count up from 1 over both kinds of token. They end up in the low bits of the drawing
    // key, where they separate tokens that stand at the same height.
    token->Initialize(++playerTokenCounter, player,
                      superTournamentClient ? superTournamentClient->LocalPlayerId() : -1);
    token->SetInTheMoneyStateEnabled(_inTheMoneyStateEnabled);
    // The callbacks below keep these references instead of bare pointers and look them up on each
    // call, so one that fires after the screens or the token are gone does nothing.
    tivra::Ref<SuperTournamentUI> self(this);
    tivra::Ref<PlayerToken> held(token);
    token->blockPregame = [self](float seconds) {
        if (auto* ui = self.TryGet(); ui && ui->superTournamentClient) {
            ui->superTournamentClient->BlockPregame(seconds);
        }
    };
    if (auto* button = token->TapButton.TryGet()) {
        button->onClick.Add(token, [self, held] {
            SuperTournamentUI* ui = self.TryGet();
            PlayerToken* t = held.TryGet();
            if (ui && t && ui->performanceCard.TryGet()) {
                // The card's player id and analytics are filled in on each tap and before Show, so
                // it opens with the client of that moment and not with the one from when the token
                // was made.
                ui->performanceCard->localPlayerId =
                    ui->superTournamentClient ? ui->superTournamentClient->LocalPlayerId() : -1;
                ui->performanceCard->analytics =
                    ui->superTournamentClient ? &ui->superTournamentClient->Analytics() : nullptr;
                ui->performanceCard->Show(*t);
            }
        });
    }
    if (TokenEmoji* emoji = token->Emoji.TryGet()) {
        tivra::Ref<STWorld> owner = world;
        // This is asked again on each call rather than stored as a value, so a change of the
        // setting or of the mute takes effect on tokens that already exist.
        emoji->emojisShown = [owner] {
            STWorld* w = owner.TryGet();
            return w && w->settings.AreEmojisEnabled && !w->EmojisMuted();
        };
        emoji->emojiSeen = [self] {
            if (auto* ui = self.TryGet(); ui && ui->superTournamentClient) {
                ui->superTournamentClient->Analytics().RecordEmojiSeen();
            }
        };
        emoji->Bind(player, isLocal);
    }
    // Only the normal token moves the payout listener, so a large token made later for the same
    // player does not add a second one. The comparison is between record objects: when the
    // player's record has been replaced, the old listener is taken off before the new one goes on.
    // Holding the shared pointer keeps the old record alive for that removal.
    if (isLocal && !large && payoutListenedPlayer != player) {
        // The payout the server settles for the player after a round shows as it comes.
        if (payoutListenedPlayer) {
            payoutListenedPlayer->EarnedPayoutCentsChanged.Remove(payoutListener);
        }
        payoutListenedPlayer = player;
        payoutListener = player->EarnedPayoutCentsChanged.Add([self] {
            if (auto* ui = self.TryGet()) {
                ui->OnLocalEarnedPayoutChanged();
            }
        });
    }
    // Both kinds of the local player's token raise the same interface event, so its listeners need
    // not know which of the two is standing.
    if (isLocal) {
        token->AnimStateChanged.Add(this, [self](PlayerToken::EAnimState state) {
            if (auto* ui = self.TryGet()) {
                ui->LocalPlayerAnimStateChanged.Raise(static_cast<std::int32_t>(state));
            }
        });
    }
    if (large) {
        // A large token with no normal one to start from comes from somewhere on the grid.
        if (auto* area = parent->GetComponent<tivra::RectTransform>()) {
            const tivra::Vec2 size = area->Size();
            // This is only a starting place. GetPlayerToken overwrites it right after creation
            // when the player has a normal token to take over from.
            token->SetPosition(
                {tivra::UnseededRandom::Range(0.0f, size.x), tivra::UnseededRandom::Range(0.0f, size.y)});
        }
        PlayerMVPTokens[player->Id] = held;
    } else {
        PlayerTokens[player->Id] = held;
    }
    return token;
}

PlayerToken* SuperTournamentUI::AddPlayerToken(const std::shared_ptr<PlayerData>& player) {
    return MakeToken(player, false);
}

PlayerToken* SuperTournamentUI::AddMVPPlayerToken(const std::shared_ptr<PlayerData>& player) {
    return MakeToken(player, true);
}

// The token gives up its slot and hides, but it stays in its map and does not go back to the pool.
// GetPlayerToken therefore finds the same token again instead of making another one.
void SuperTournamentUI::RemovePlayerToken(PlayerToken& token) {
    token.ClearTarget(true);
    if (token.Owner().ActiveSelf()) {
        token.Owner().SetActive(false);
    }
}

// More than a lookup: asking for one pattern takes the player's token of the other pattern off the
// grid, so callers must pass the round's pattern. A token that exists is returned even when the
// player has left the record; only making a new one needs the record. With neither a token nor a
// record the result is null.
PlayerToken* SuperTournamentUI::GetPlayerToken(std::int32_t playerId, ELayoutPattern pattern, bool ensureHasTarget) {
    auto held = [playerId](std::map<std::int32_t, tivra::Ref<PlayerToken>>& map) -> PlayerToken* {
        auto found = map.find(playerId);
        return found == map.end() ? nullptr : found->second.TryGet();
    };
    PlayerToken* normal = held(PlayerTokens);
    PlayerToken* large = held(PlayerMVPTokens);
    std::shared_ptr<PlayerData> player;
    if (superTournamentClient) {
        if (auto found = superTournamentClient->Data().Players.find(playerId);
            found != superTournamentClient->Data().Players.end()) {
            player = found->second;
        }
    }
    PlayerToken* token = nullptr;
    if (pattern == ELayoutPattern::MVP) {
        if (normal) {
            RemovePlayerToken(*normal);
        }
        token = large;
        if (!token && player) {
            // The start position is handed over only when the large token is first made. One that
            // already exists keeps its own position.
            token = AddMVPPlayerToken(player);
            // It takes over from where the player's normal token stood.
            if (token && normal) {
                token->SetPosition(normal->Position());
            }
        }
    } else {
        if (large) {
            RemovePlayerToken(*large);
        }
        token = normal ? normal : (player ? AddPlayerToken(player) : nullptr);
    }
    // A token that already has a slot keeps it. When the grid has no free slot the token is still
    // returned, without a target, so callers have to allow for that.
    if (token && ensureHasTarget && !token->Target.TryGet()) {
        if (PlayerTarget* open = targetGrid.TryGet() ? targetGrid->GetOpenTarget() : nullptr) {
            token->MoveToTarget(open, PlayerToken::EMoveType::Snap, static_cast<float>(tivra::Time::Now()));
        }
    }
    return token;
}

// Only the normal tokens are culled. Until the viewport has been laid out its rectangle says
// nothing about what is in sight, so the pass waits, and it skips tokens that are hidden or not
// laid out in the same way.
void SuperTournamentUI::CullPlayerTokens() {
    PlayerTargetGrid* grid = targetGrid.TryGet();
    tivra::RectTransform* view = grid ? grid->ViewportRT.TryGet() : nullptr;
    if (!view || !view->laidOut) {
        return;
    }
    const tivra::RectF seen = view->ScreenRect();
    for (auto& [id, ref] : PlayerTokens) {
        PlayerToken* token = ref.TryGet();
        tivra::RectTransform* rect = token ? token->RT.TryGet() : nullptr;
        if (!rect || !token->Owner().ActiveSelf() || !rect->laidOut) {
            continue;
        }
        const tivra::RectF box = rect->ScreenRect();
        // The edges count as inside. With a view from 0 to 100, a token whose left edge is at 100
        // is still on screen, and so is one that ends at 0.
        const bool onScreen = box.x <= seen.x + seen.width && box.x + box.width >= seen.x &&
                              box.y <= seen.y + seen.height && box.y + box.height >= seen.y;
        if (auto* group = token->GraphicGroup.TryGet()) {
            group->SetEnable(onScreen);
        }
        // The flag goes onto the player's record because the score roll works on records and not
        // on tokens. A token skipped above leaves its player's flag as it was.
        if (token->Player) {
            token->Player->IsTokenOnScreen = onScreen;
        }
    }
}

// Outside a final only the local player's large token plays its effect, with false for not being a
// winner. The client must be attached, as its player id is read without a check.
void SuperTournamentUI::TriggerLargeTokenEndFX(const TournamentRoundData& round, bool finalRound) {
    if (!finalRound) {
        if (auto found = PlayerMVPTokens.find(superTournamentClient->LocalPlayerId()); found != PlayerMVPTokens.end()) {
            if (PlayerToken* mine = found->second.TryGet(); mine && mine->Owner().ActiveSelf()) {
                mine->TriggerEndGameFX(false);
            }
        }
        return;
    }
    // Every survivor of the final who stands large celebrates as a winner.
    for (std::size_t i = 0; i < round.Players.Count() && i < round.PlayerStates.Count(); ++i) {
        if (round.PlayerStates[i] != RoundState::Complete_MadeCut) {
            continue;
        }
        auto found = PlayerMVPTokens.find(round.Players[i]);
        if (PlayerToken* token = found == PlayerMVPTokens.end() ? nullptr : found->second.TryGet();
            token && token->Owner().ActiveSelf()) {
            token->TriggerEndGameFX(true);
        }
    }
}

// Runs every frame for each shown token, so a name or photo that arrives late is picked up without
// an event. The local player's name comes from the client and not from the record: an empty one,
// or "you" in any letter case, shows as "YOU", and any other is shown as it is.
void SuperTournamentUI::DressToken(PlayerToken& token, const PlayerData& player, bool isLocal) {
    const SuperTournamentData& d = superTournamentClient->Data();
    std::string name = player.Name;
    if (isLocal) {
        const std::string& own = superTournamentClient->LocalPlayerName();
        name = own.empty() || tivra::ToLower(own) == "you" ? "YOU" : own;
    }
    token.OnNameChanged(name);
    if (auto* button = token.TapButton.TryGet()) {
        button->label = name;
    }
    // A player's photo address is relative to the tournament's basis: it is asked for once the basis has come.
    const bool own = isLocal && !superTournamentClient->LocalProfilePhotoUrl().empty();
    // The local player's own photo address needs no basis, so it is not held back here. Others get
    // an empty address, and thus the blank face, until a later frame finds the basis filled.
    if (!own && d.ProfilePhotoBasis.empty()) {
        ShowPhoto(token, "", player);
        return;
    }
    const std::string url = own ? superTournamentClient->LocalProfilePhotoUrl()
                                : TivProtoBroker::ProtoBrokerGlobals::UnpackRelativeString(
                                      d.ProfilePhotoBasis, player.ProfilePhotoUrl, player.ProfilePhotoDivergence);
    ShowPhoto(token, url, player);
}

// Built once a frame and shared by all shown tokens, so they agree on the round and on the time.
// It needs an attached client.
TokenContext SuperTournamentUI::MakeTokenContext() const {
    TokenContext c;
    c.uiState = uiState;
    c.inLobbyPregame = superTournamentClient && superTournamentClient->ClientRound() < 0;
    const SuperTournamentData& d = superTournamentClient->Data();
    auto round = d.Rounds.find(UIRound());
    // A borrowed pointer into the replicated record. It is good only while the record keeps that
    // round, so the context must not be stored beyond the frame.
    c.round = round == d.Rounds.end() ? nullptr : round->second.get();
    c.variablePrize = d.Type == ESuperTournamentType::VariablePrize;
    c.finalRound = c.round && c.round->IsFinalRound;
    c.roundInTheMoney = c.variablePrize || d.Type == ESuperTournamentType::Progressive;
    if (const auto own = superTournamentClient->LocalPlayerStateOverride()) {
        c.localStateOverride = static_cast<std::int32_t>(*own);
    }
    c.now = static_cast<float>(tivra::Time::Now());
    return c;
}

// Both ends of each link are cleared, the token's target and the slot's token. Clearing only the
// tokens could leave a slot held by one that is in neither map, and the next seating would pass it
// over. The tokens stay visible where they are.
void SuperTournamentUI::ClearTokenTargetAssignment() {
    for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
        for (auto& [id, ref] : *map) {
            if (auto* token = ref.TryGet()) {
                token->ClearTarget(false);
            }
        }
    }
    if (auto* grid = targetGrid.TryGet()) {
        for (auto& target : grid->Targets) {
            if (auto* t = target.TryGet()) {
                t->SetToken(nullptr);
            }
        }
    }
}

// A plain lobby shows a slot for each seat, or more if more players are in the record. A
// progressive one shows the schedule's step: with 10 players and a maximum of 64, a plain lobby
// has 64 slots and one on the steps 8, 16, 32 has 16.
void SuperTournamentUI::SetupPlayerTargetGrid_Lobby() {
    PlayerTargetGrid* grid = targetGrid.TryGet();
    const SuperTournamentData& d = superTournamentClient->Data();
    const int held = static_cast<int>(d.Players.size());
    int slots = std::max<int>(d.PlayerMax, held);
    if (UseProgressiveLobby && !ProgressiveLobbySchedule.empty()) {
        slots = std::max(1, GetProgressiveLobbySizeForPlayerCount(ProgressiveLobbySchedule, held, d.PlayerMax));
    }
    Show(CenterBar_Root, false);
    SetPrizePoolTickerLarge(true);
    // A progressive lobby that grows moves its seats: the tokens already seated glide to their seats' new places.
    if (UseProgressiveLobby && lobbyLastPlayerCount > 0 && lobbyLastPlayerCount != slots &&
        grid->CurrentMode == EGridMode::Lobby) {
        for (auto& [id, ref] : PlayerTokens) {
            if (PlayerToken* token = ref.TryGet(); token && token->Owner().ActiveSelf()) {
                // The glide has to be set off before the layout call below moves the seats, so
                // that it starts from where the token is now seen.
                token->GlideFromHere(0.45f);
            }
        }
    }
    // Despite its name this keeps the number of slots laid out, not of players. It is 0 until the
    // first progressive layout, which is why that one starts no glides.
    lobbyLastPlayerCount = UseProgressiveLobby ? slots : lobbyLastPlayerCount;
    if (d.Type == ESuperTournamentType::VariablePrize) {
        grid->UpdateLayout_Gildburst(EGridMode::Lobby, slots, 0);
    } else {
        grid->UpdateLayout(EGridMode::Lobby, slots, 0, false);
    }
}

// Splits the grid into places above and below the cut. The variable-prize layout takes the number
// of paid ranks instead, draws no cut line and ignores isRelayout.
void SuperTournamentUI::SetupPlayerTargetGrid_InterGame(const TournamentRoundData& round, bool isRelayout) {
    PlayerTargetGrid* grid = targetGrid.TryGet();
    const SuperTournamentData& d = superTournamentClient->Data();
    if (d.Type == ESuperTournamentType::VariablePrize) {
        grid->UpdateLayout_Gildburst(EGridMode::Intergame, std::max<int>(1, static_cast<int>(round.Players.Count())),
                                     superTournamentClient->VariablePrizeRankCount());
        Show(CenterBar_Root, false);
        return;
    }
    const int count = static_cast<int>(round.Players.Count());
    // The clamp covers a target larger than the field: a cut of 10 in a round of 6 gives 6 above
    // and 0 below, and the cut line then stays away because one side is empty.
    int top = std::clamp<int>(round.CutTarget, 0, count);
    int bottom = count - top;
    // A finished round is split by its real results, which can differ from the target. With 12
    // players, a target of 6 and a tie that lets 7 through, the split becomes 7 and 5. If the
    // results do not yet add up to the player count, the target's split stands, so no player is
    // left without a place.
    if (round.RoundState == TournamentRoundData::ERoundState::Complete) {
        int made = 0, missed = 0;
        for (std::size_t i = 0; i < round.PlayerStates.Count(); ++i) {
            made += round.PlayerStates[i] == RoundState::Complete_MadeCut ? 1 : 0;
            missed += round.PlayerStates[i] == RoundState::Complete_MissedCut ? 1 : 0;
        }
        if (made + missed == count) {
            top = made;
            bottom = missed;
        }
    }
    // The last few players of a final stand large.
    const bool mvp = round.IsFinalRound && count < 4;
    grid->UpdateLayout(mvp ? EGridMode::Final : EGridMode::Intergame, top, bottom, isRelayout);
    const bool money = d.Type == ESuperTournamentType::Progressive;
    grid->ColorizeCenterBar(money);
    // A final has no cut to draw: its players play for places, and so does the first round or two of a tournament
    // of fewer than four.
    const bool final = round.IsFinalRound || (superTournamentClient->ClientRound() < 2 && count < 4);
    SetCenterCapsule(final, bottom > 0 && top > 0);
}

// The continual pass calls this over and over, so the entrance is played only when the bar's
// visibility changes. Without that test the line would start again from zero width each time.
void SuperTournamentUI::SetCenterCapsule(bool isFinalRound, bool bothSides) {
    const bool showBar = !isFinalRound && bothSides;
    if (tivra::SceneObject* bar = CenterBar_Root.TryGet(); bar && bar->ActiveSelf() != showBar) {
        bar->SetActive(showBar);
        // The line comes in: it draws out both ways from its middle and its tag pops up on it.
        if (tivra::SceneObject* line = showBar ? bar->Find("Line") : nullptr) {
            line->SetLocalScale(tivra::Vec3(0, 1, 1));
            tivra::ScaleTo(line, tivra::Vec3(1), 0.45f).SetEase(tivra::Ease::OutCubic);
        }
        if (tivra::SceneObject* tag = showBar ? CenterBar_Capsule.TryGet() : nullptr) {
            tag->SetLocalScale(tivra::Vec3(0.6f, 0.6f, 1));
            tivra::ScaleTo(tag, tivra::Vec3(1), 0.35f).SetEase(tivra::Ease::OutBack);
        }
    }
    // The tag's own switch follows only the kind of round. Whether both sides have players decides
    // the bar's root alone.
    Show(CenterBar_Capsule, !isFinalRound);
}

// Called through the grid's LayoutRebuild event, which UpdateTokens subscribes to once. Hidden
// tokens are left out.
void SuperTournamentUI::OnLayoutRebuild() {
    for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
        for (auto& [id, ref] : *map) {
            if (auto* token = ref.TryGet(); token && token->Owner().ActiveSelf()) {
                token->OnLayoutRebuild();
            }
        }
    }
}

// Only the size is compared, so a rectangle that merely moves changes nothing. The first size seen
// is stored and resets the grid, but it starts no glides and no tracking, since there is no older
// layout to move from.
void SuperTournamentUI::HandleLayoutChanges() {
    PlayerTargetGrid* grid = targetGrid.TryGet();
    tivra::RectTransform* main = MainLayoutRT.TryGet();
    if (!main) {
        return;
    }
    // Before its first layout a rectangle has only the size it was given.
    const tivra::RectF rect = main->laidOut ? main->Rect() : tivra::RectF{0, 0, main->sizeDelta.x, main->sizeDelta.y};
    const tivra::Vec2 view = rect.Size();
    const tivra::Vec2 old = lastMainLayoutRect.Size();
    if (view == old) {
        return;
    }
    // Tokens already standing glide to their slots' new places rather than jump.
    if (old.x > 0) {
        for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
            for (auto& [id, ref] : *map) {
                if (PlayerToken* token = ref.TryGet(); token && token->Owner().ActiveSelf()) {
                    token->GlideFromHere(0.35f);
                }
            }
        }
    }
    // A view of another size scrolls back to the player's own token, unless the player is dragging the grid.
    const bool resized = old.x > 0;
    lastMainLayoutRect = rect;
    grid->Reset();
    // The standings are laid out again at once as a relayout: a grid that fitted its view still fits when the view
    // shrinks (as it does under a result banner), its slots drawn smaller, rather than scrolling its top places out.
    const TournamentRoundData* round = UIRoundData();
    // Only the standings need this extra layout. The lobby's grid is set up again each frame by
    // OnSuperTournamentUpdated_Lobby, which UpdateTokens calls after this.
    if (resized && GridState == EGridState::Intergame && round && superTournamentClient) {
        SetupPlayerTargetGrid_InterGame(*round, true);
        grid->HandleLayoutResize(old, view);
    }
    if (resized && !grid->isDragging) {
        grid->BeginTracking();
    }
}

// Brings the tokens in line with the record in three passes: clear each mark, mark the token of
// each player in the record, then let go of those left unmarked. The grid is laid out first, so
// that the slots exist when new players are seated.
void SuperTournamentUI::OnSuperTournamentUpdated_Lobby() {
    PlayerTargetGrid* grid = targetGrid.TryGet();
    const SuperTournamentData& d = superTournamentClient->Data();
    const float now = static_cast<float>(tivra::Time::Now());
    const std::int32_t local = superTournamentClient->LocalPlayerId();
    SetupPlayerTargetGrid_Lobby();
    for (auto& [id, ref] : PlayerMVPTokens) {
        if (auto* token = ref.TryGet()) {
            RemovePlayerToken(*token);
        }
    }
    for (auto& [id, ref] : PlayerTokens) {
        if (auto* token = ref.TryGet()) {
            token->Touched = false;
        }
    }
    for (const auto& [id, player] : d.Players) {
        PlayerToken* token = nullptr;
        if (auto found = PlayerTokens.find(id); found != PlayerTokens.end()) {
            token = found->second.TryGet();
        }
        // A token kept from a player who left has no player any more. When that id joins again,
        // the token is bound anew under its old TokenId instead of a second one being drawn from
        // the pool.
        if (!token || !token->Player) {
            if (token) {
                token->Initialize(token->TokenId, player, local);
            } else {
                token = AddPlayerToken(player);
            }
            if (!token) {
                continue;
            }
            token->Owner().SetActive(true);
            if (PlayerTarget* open = grid->GetOpenTarget()) {
                token->MoveToTarget(open, PlayerToken::EMoveType::GrowOutAtTarget, now);
            }
            // The local player has just been seated, so the view starts to follow that seat.
            if (id == local) {
                grid->BeginTracking();
            }
        }
        token->Touched = true;
    }
    for (auto& [id, ref] : PlayerTokens) {
        // The test for a player keeps a token that was already let go from being released again on
        // each frame.
        if (auto* token = ref.TryGet(); token && !token->Touched && token->Player) {
            token->Release();
            RemovePlayerToken(*token);
        }
    }
    // Once players have played from the lobby, the tokens take the standings' order: a token swaps with the one
    // on its standings slot, so the order settles as the scores arrive without every token starting over.
    if (uiState == EUIState::LobbyPlayed) {
        for (std::size_t n = 0; n < sortedPlayers.size(); ++n) {
            PlayerToken* token = GetPlayerToken(sortedPlayers[n], ELayoutPattern::Normal, false);
            PlayerTarget* slot = grid->GetTarget(static_cast<int>(n));
            if (token && slot && token->Target.TryGet() != slot) {
                // The token in the way is sent off first, because the arriving token's target
                // names its old slot only until its own move. With A on slot 0, B on slot 1 and
                // standings B, A, the first step swaps both and the second finds A in place.
                if (PlayerToken* there = slot->HeldToken(); there && there != token) {
                    there->MoveToTarget(token->Target.TryGet(), PlayerToken::EMoveType::MoveToTarget, now);
                }
                token->MoveToTarget(slot, PlayerToken::EMoveType::MoveToTarget, now);
            }
        }
    }
}

// UpdateTokens calls this before it lays out a new round. Slots are freed first, then the grid's
// own state goes, and last the shown scores.
void SuperTournamentUI::ResetForNextRound() {
    PlayerTargetGrid* grid = targetGrid.TryGet();
    ClearTokenTargetAssignment();
    grid->Reset();
    grid->ResetForNextRound();
    // With -1 the first slot the player is seen on is only noted, so taking a place in a new round
    // makes no sound of rising or dropping.
    localPlayerGridIndex = -1;
    // The wrap-up outlives the reset only at the end of the tournament. Otherwise it would carry
    // over and settle the new round's swaps too early.
    wrapItUp = wrapItUp && isTournamentComplete;
    _localPlayerFinalAnimStateReached = _localPlayerTournamentAnimComplete = false;
    // The new round's shown scores start from its own, landed at once; later changes roll.
    ClearUIScores();
}

// Shown standings come first, and ids that are not in them keep their earlier order behind. Shown
// 4, 2 with an old order of 2, 4, 9 gives 4, 2, 9. The callers snap the scores just before, as the
// shown standings would otherwise lag behind the round's.
void SuperTournamentUI::FollowShownStandings() {
    std::vector<std::int32_t> ids;
    for (const auto& [key, player] : sortedPlayersByKey) {
        ids.push_back(player->Id);
    }
    for (std::int32_t id : sortedPlayers) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    sortedPlayers = std::move(ids);
    // The cut's score waits for the standings' first look after the tokens took their new places.
    if (auto* label = CenterBar_CutoffScoreTxt.TryGet()) {
        label->SetText("-");
    }
}

// Only normal tokens are looked at here. Large ones of players out of the round step off in the
// continual pass.
void SuperTournamentUI::HideTokensNotInRound(const TournamentRoundData& round) {
    for (auto& [id, ref] : PlayerTokens) {
        if (PlayerToken* token = ref.TryGet(); token && round.Players.IndexOf(id) < 0) {
            RemovePlayerToken(*token);
        }
    }
}

void SuperTournamentUI::UpdateTokenTargets(EUpdateTokenTargetsMode mode) {
    if (mode < EUpdateTokenTargetsMode::LobbyToLobbyPlayed || mode > EUpdateTokenTargetsMode::IntergameFinal) {
        throw std::out_of_range("mode");
    }
    PlayerTargetGrid* grid = targetGrid.TryGet();
    const TournamentRoundData* round = UIRoundData();
    if (!grid || !superTournamentClient || !round) {
        return;
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    const float now = static_cast<float>(tivra::Time::Now());
    const ELayoutPattern pattern = DetermineLayoutPattern(*round);
    SetPrizePoolTickerLarge(false);
    switch (mode) {
        case EUpdateTokenTargetsMode::LobbyToLobbyPlayed: {
            // From the lobby's seats every token of the round glides to its place in the round's standings.
            ClearTokenTargetAssignment();
            HideTokensNotInRound(*round);
            // The order matters: the snap lands the scores, FollowShownStandings takes the order
            // from them, and only then are the slots given out.
            UpdateUIScores(true);
            FollowShownStandings();
            int n = 0;
            for (std::int32_t id : sortedPlayers) {
                if (round->Players.IndexOf(id) < 0) {
                    continue;
                }
                PlayerToken* token = GetPlayerToken(id, pattern, false);
                // The index counts only players of the round, so those skipped above leave no gap.
                // It moves on even when a token could not be made, which keeps the later players
                // on their own places.
                if (PlayerTarget* slot = grid->GetTarget(n++); token && slot) {
                    token->MoveToTarget(slot, PlayerToken::EMoveType::MoveToTarget, now);
                }
            }
            break;
        }
        case EUpdateTokenTargetsMode::LiveToIntergame:
            // A round played: every token of the round takes its place in the standings at once, and the swap
            // passes carry them on from there as the scores roll in.
            ClearTokenTargetAssignment();
            HideTokensNotInRound(*round);
            UpdateUIScores(true);
            FollowShownStandings();
            // Each slot was just freed, and GetPlayerToken takes the first free one. Walking the
            // list best first therefore seats the tokens in the standings' order.
            for (std::int32_t id : sortedPlayers) {
                if (round->Players.IndexOf(id) >= 0) {
                    GetPlayerToken(id, pattern, true);
                }
            }
            break;
        case EUpdateTokenTargetsMode::IntergameContinual: {
            SetupPlayerTargetGrid_InterGame(*round);
            // The standings' glow grows with the share of the round's players who have finished.
            if (UseLightDynamicBackground && round->Players.Count() > 0) {
                int done = 0;
                for (std::size_t i = 0; i < round->PlayerStates.Count(); ++i) {
                    // This relies on the enum's order, where the finished states come after
                    // Playing. Three of twelve players done set the glow to 0.25.
                    done += round->PlayerStates[i] > RoundState::Playing ? 1 : 0;
                }
                AdjustCutGradient(static_cast<float>(done) / static_cast<float>(round->Players.Count()));
            }
            SwapContext c;
            c.grid = grid;
            // The swap code gets its tokens through this call, so one that is missing is made in
            // the round's pattern during the pass.
            c.token = [this, pattern](std::int32_t id, bool ensure) { return GetPlayerToken(id, pattern, ensure); };
            for (std::int32_t id : sortedPlayers) {
                if (round->Players.IndexOf(id) >= 0) {
                    c.standings.push_back(id);
                }
            }
            for (std::size_t i = 0; i < round->Players.Count(); ++i) {
                c.roundPlayers.push_back(round->Players[i]);
            }
            // The tokens of the pattern stand; the other kind, and players out of the round, step off.
            const bool large = pattern == ELayoutPattern::MVP;
            for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
                for (auto& [id, ref] : *map) {
                    PlayerToken* token = ref.TryGet();
                    if (!token) {
                        continue;
                    }
                    if (round->Players.IndexOf(id) < 0 || large != (map == &PlayerMVPTokens)) {
                        RemovePlayerToken(*token);
                    } else if (token->Owner().ActiveSelf()) {
                        c.activeTokens.push_back(token);
                    }
                }
            }
            c.localPlayerId = superTournamentClient->LocalPlayerId();
            c.localHasRecord = d.Players.find(c.localPlayerId) != d.Players.end();
            c.now = now;
            c.blockPregame = [this](float seconds) { superTournamentClient->BlockPregame(seconds); };
            // Every result in: each token goes straight to its place; before that, a few swaps at a time.
            if (round->RoundState == TournamentRoundData::ERoundState::Complete || GetWrapIpUpMajor()) {
                swaps.SwapTokenTargets_WrapItUp(c);
            } else {
                swaps.Run(grid->CurrentLobbyTuning.SortPattern, c);
            }
            // This comes after the swaps so that it compares the slot the player's token holds now
            // and not the one before the pass.
            HandleLocalPlayerChanges(*round);
            break;
        }
        case EUpdateTokenTargetsMode::IntergameFinal:
            break;
    }
}

// One frame of the tokens, in a fixed order: shown scores, view size, grid and slots, each token's
// look and glide, the scroll and last the drawing order. Each step reads what the one before it
// has settled.
void SuperTournamentUI::UpdateTokens(const std::vector<StandingsEntry>& entries, bool inLobby) {
    PlayerTargetGrid* grid = targetGrid.TryGet();
    if (!grid || !superTournamentClient) {
        return;
    }
    if (!layoutListened) {
        layoutListened = true;
        grid->LayoutRebuild.Add(this, &SuperTournamentUI::OnLayoutRebuild);
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    const float now = static_cast<float>(tivra::Time::Now());
    const std::int32_t local = superTournamentClient->LocalPlayerId();
    // The scores the tokens show and sort by: between rounds the round's roll (UpdateUIScores), otherwise at once.
    const bool rolling = ScoresRoll();
    for (const StandingsEntry& entry : entries) {
        auto found = d.Players.find(entry.id);
        // While scores roll, the entries of the shown round are left to UpdateUIScores, since
        // writing them here would end the roll at once. Setting score and target to the same value
        // leaves nothing to roll.
        if (found != d.Players.end() && !(rolling && entry.reached == UIRound())) {
            found->second->UIScore = found->second->UIScoreTarget = entry.score;
        }
    }
    HandleLayoutChanges();
    const bool lobbyGrid = inLobby || uiState == EUIState::LobbyPlayed;
    const TournamentRoundData* round = UIRoundData();
    if (lobbyGrid) {
        // Slots are dropped only on entering the lobby grid. Doing it each frame would make the
        // tokens lose their seats again and again.
        if (GridState != EGridState::Lobby) {
            ClearTokenTargetAssignment();
            grid->Reset();
            GridState = EGridState::Lobby;
        }
        OnSuperTournamentUpdated_Lobby();
    } else if (round) {
        if (GridState != EGridState::Intergame || GridRound != d.CurrentRound) {
            // A new round's standings: every token steps off and takes a slot again. Straight from the lobby's
            // seats into the standings (after a game in the lobby) they glide there; before a round, whose game
            // takes the screen and stops every glide, and after one, they stand at their places at once.
            const bool fromLobby = GridState == EGridState::Lobby && uiState == EUIState::InterGame;
            // The step from the lobby was worked out above because GridState is overwritten here.
            // The layout follows the reset and precedes the seating, which needs the new slots.
            ResetForNextRound();
            GridState = EGridState::Intergame;
            GridRound = d.CurrentRound;
            SetupPlayerTargetGrid_InterGame(*round);
            UpdateTokenTargets(fromLobby ? EUpdateTokenTargetsMode::LobbyToLobbyPlayed
                                         : EUpdateTokenTargetsMode::LiveToIntergame);
            if (PlayerToken* mine = ShownLocalPlayerToken(); mine && mine->Target.TryGet()) {
                grid->BeginTracking();
            }
        }
        // The continual pass runs at most once an engine clock tick.
        if (now - updateTokenTargetsLast > updateTokenTargetsInterval) {
            UpdateTokenTargets(EUpdateTokenTargetsMode::IntergameContinual);
            updateTokenTargetsLast = now;
        }
    }
    // What each token shows, its glide and its marks.
    const TokenContext context = MakeTokenContext();
    const float dt = tivra::Time::DeltaTime();
    for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
        for (auto& [id, ref] : *map) {
            PlayerToken* token = ref.TryGet();
            if (!token || !token->Owner().ActiveSelf() || !token->Player) {
                continue;
            }
            // Hidden tokens and those without a player were skipped above, so the record can be
            // read here. Name and face are set before the token takes in the shared context and
            // moves on.
            DressToken(*token, *token->Player, id == local);
            token->OnChanged(context);
            token->Tick(dt, now, BlockTokenAnims());
        }
    }
    PlayerToken* mine = ShownLocalPlayerToken();
    grid->ScrollToLocalPlayerTarget(mine, dt);
    if (auto* indicator = offscreenIndicator.TryGet()) {
        // Bound again only when another token stands for the player, for example when the large
        // one takes over from the normal one.
        if (indicator->CurrentPlayerToken.TryGet() != mine) {
            indicator->Bind(mine);
        }
        indicator->UpdateIsShown(false);
    }
    // Last, because the drawing keys are made from the positions and glides that the ticks above
    // have just changed.
    UpdateTokenOrdering();
}

// Once the player's result is in, a rise on the grid and a drop each have their sound.
void SuperTournamentUI::HandleLocalPlayerChanges(const TournamentRoundData& round) {
    const std::ptrdiff_t at = round.Players.IndexOf(superTournamentClient->LocalPlayerId());
    // Nothing happens for a player outside the round, one whose state is not in the record, or one
    // still playing.
    if (at < 0 || static_cast<std::size_t>(at) >= round.PlayerStates.Count() ||
        round.PlayerStates[static_cast<std::size_t>(at)] <= RoundState::Playing) {
        return;
    }
    PlayerToken* token = ShownLocalPlayerToken();
    PlayerTarget* slot = token ? token->Target.TryGet() : nullptr;
    if (!slot || slot->GridIndex == localPlayerGridIndex) {
        return;
    }
    if (localPlayerGridIndex >= 0 && world.TryGet()) {
        // A lower grid index is a better place: from slot 5 to slot 3 plays the rising sound, from
        // 3 to 5 the dropping one.
        world->PlaySound(slot->GridIndex < localPlayerGridIndex ? world->globalConfig->MoveUp.c_str()
                                                                : world->globalConfig->MoveDown.c_str());
    }
    localPlayerGridIndex = slot->GridIndex;
}

// The old entry is erased only if it still names this token, because another token may have taken
// that key since. A key of 0 stands for a token that has not been sorted yet.
void SuperTournamentUI::UpdateTokenSort(PlayerToken& token) {
    if (token.CurrentTokenSortKey != 0) {
        auto old = SortedTokens.find(token.CurrentTokenSortKey);
        if (old != SortedTokens.end() && old->second.TryGet() == &token) {
            SortedTokens.erase(old);
        }
    }
    PlayerTargetGrid* grid = targetGrid.TryGet();
    const float height = grid ? grid->ActualLayout.ContentHeight : 0;
    token.CurrentTokenSortKey =
        TokenSortKey(token.IsLocal, token.isLerpingPos, token.Position().y, height, token.TokenId);
    SortedTokens[token.CurrentTokenSortKey] = tivra::Ref<PlayerToken>(&token);
    TokenSortRequested = true;
}

void SuperTournamentUI::UpdateTokenOrdering() {
    // The shown tokens glide every frame, so each takes its key again.
    for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
        for (auto& [id, ref] : *map) {
            if (PlayerToken* token = ref.TryGet(); token && token->Owner().ActiveSelf()) {
                UpdateTokenSort(*token);
            }
        }
    }
    if (!TokenSortRequested) {
        return;
    }
    TokenSortRequested = false;
    int at = 0;
    // The map runs from the lowest key up, so the sibling indices rise with the keys and later
    // tokens draw over earlier ones. Entries whose token is gone are dropped on the way.
    for (auto it = SortedTokens.begin(); it != SortedTokens.end();) {
        PlayerToken* token = it->second.TryGet();
        if (!token) {
            it = SortedTokens.erase(it);
            continue;
        }
        // Hidden tokens keep their entry but use up no index, so the shown ones are numbered
        // without gaps. The index is written only where it differs, so an order that already fits
        // costs no changes to the scene.
        if (token->Owner().ActiveSelf()) {
            if (token->Owner().SiblingIndex() != at) {
                token->Owner().SetSiblingIndex(at);
            }
            ++at;
        }
        ++it;
    }
}

}  // namespace TivSuperTournament
