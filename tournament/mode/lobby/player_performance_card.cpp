/*
 * Fills, places and animates a card that follows one token. Show takes the token and its player,
 * builds the rows through OnChangedMajor and starts an animation; from then on OnUpdate refreshes
 * the current round's row and plays the curves, while OnLateUpdate calls Place to hang the card on
 * the token or close it. Hide lets go of the token and player at once, but the root stays active
 * until the hide animation ends in OnHideComplete. The flag isShown therefore means open to the
 * player, not visible. The tournament is read afresh through the callbacks, and an unset one falls
 * back to a default.
 */
#include "tournament/mode/lobby/player_performance_card.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/super_tournament_analytics.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tournament_round_data.h"

namespace TivSuperTournament {

namespace {

using RoundState = TivProtoBroker::TournamentRoundData::EPlayerRoundState;

void SetShown(const tivra::Ref<tivra::SceneObject>& object, bool on) {
    if (auto* o = object.TryGet(); o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

// A point of a rectangle's own frame in the frame of another rectangle, from the other's centre.
tivra::Vec2 InFrameOf(const tivra::RectTransform& frame, tivra::Vec2 screen) {
    return frame.ScreenToLocal(screen) - frame.Rect().Center();
}

}  // namespace

void PlayerPerformanceCard::OnStart() {
    if (started) {
        return;
    }
    started = true;
    // The template row serves as row one, so the rows made later start at number two.
    if (Rows.empty() && FirstScoreRow.root.TryGet()) {
        Rows.push_back(FirstScoreRow);
    }
    ExpandRows(8);
    SetFlipped(true);
    SetFlipped(false);
    if (auto* body = MainInputForwarder.TryGet()) {
        body->OnClick.Add(this, [this] { Hide(EHideReason::ClickedOn); });
    }
    // The end of the hide animation comes back through this event: OnUpdate raises it on the
    // animated object, and this handler closes the card.
    if (auto* events = animEvents.TryGet()) {
        events->HideComplete.Add(this, [this] { OnHideComplete(); });
    }
}

void PlayerPerformanceCard::OnDestroy() {
    StopListeningToName();
}

// Grows the list to at least count rows and never shrinks it; spare rows are hidden by
// OnChangedMajor. A count above kMaxRows is refused whole, not cut down, so callers clamp it
// first. With one row present, the next is made as number 2 and named "Row_2".
void PlayerPerformanceCard::ExpandRows(int count) {
    if (count > kMaxRows) {
        tivra::Log::Error(tivra::Format("TOO MANY ROWS REQUESTED : {0};", count));
        return;
    }
    while (static_cast<int>(Rows.size()) < count && makeRow) {
        PlayerPerformanceCardRow row = makeRow(static_cast<int>(Rows.size()) + 1);
        if (auto* o = row.root.TryGet()) {
            o->SetName(tivra::Format("Row_{0}", Rows.size() + 1));
        }
        Rows.push_back(row);
    }
}

bool PlayerPerformanceCard::EnableArrowFill() const {
    const EUIState state = uiState ? uiState() : EUIState::Off;
    return (state == EUIState::OpenLobby || flipped) && IsLocal;
}

void PlayerPerformanceCard::SetFlipped(bool value) {
    flipped = value;
    SetShown(BottomArrowRT, !flipped);
    SetShown(BottomArrowRT_PlayerFill, !flipped && EnableArrowFill());
    SetShown(TopArrowRT, flipped);
    SetShown(TopArrowRT_PlayerFill, flipped && EnableArrowFill());
    if (auto* body = MainRT.TryGet()) {
        body->anchorMin = body->anchorMax = {0.5f, 0.5f};
        // The pivot is the body's edge nearest the arrow, so a change of height grows the body
        // away from the token. With an arrowHeight of 14, the body's bottom edge stands 14 above
        // the root, or its top edge 14 below it when flipped.
        body->pivot = {0.5f, flipped ? 1.0f : 0.0f};
        body->anchoredPosition = {0, flipped ? -arrowHeight : arrowHeight};
    }
}

void PlayerPerformanceCard::Show(PlayerToken& token) {
    // A card already open only jiggles, even when another token was tapped. One still playing its
    // hide animation counts as closed, so the show animation takes over and the pending close
    // never comes.
    if (isShown) {
        anim = EAnim::Jiggle;
        animTime = 0;
    } else {
        SetShown(Root, true);
        isShown = true;
        anim = EAnim::Show;
        animTime = 0;
    }
    if (clickSound) {
        clickSound();
    }
    CurrentPlayerToken = tivra::Ref<PlayerToken>(&token);
    // The player goes in before the rows are built, because WriteRow looks up CurrentPlayerData
    // and the row colours depend on IsLocal.
    SetPlayer(token.Player);
    OnChangedMajor();
    // Each opening tries the place above the token first; Place flips the card if there is no
    // room.
    SetFlipped(false);
    if (analytics) {
        analytics->RecordPlayerPerformanceCardOpened();
    }
}

// The handle belongs to the current player's event, so this has to run before CurrentPlayerData is
// replaced. Zero stands for no subscription, which makes a second call harmless.
void PlayerPerformanceCard::StopListeningToName() {
    if (CurrentPlayerData && nameHandle != 0) {
        CurrentPlayerData->NameChanged.Remove(nameHandle);
    }
    nameHandle = 0;
}

void PlayerPerformanceCard::SetPlayer(std::shared_ptr<TivProtoBroker::PlayerData> player) {
    // The same player keeps its subscription, so showing the card again does not add a second one.
    if (player == CurrentPlayerData) {
        return;
    }
    StopListeningToName();
    CurrentPlayerData = std::move(player);
    if (!CurrentPlayerData) {
        IsLocal = false;
        return;
    }
    IsLocal = CurrentPlayerData->Id == localPlayerId;
    // A name that arrives or changes while the card is open is shown at once.
    tivra::Ref<PlayerPerformanceCard> self(this);
    nameHandle = CurrentPlayerData->NameChanged.Add([self] {
        if (auto* card = self.TryGet()) {
            card->RefreshName();
        }
    });
    RefreshName();
}

void PlayerPerformanceCard::RefreshName() {
    if (!CurrentPlayerData) {
        return;
    }
    if (auto* text = NameTxt.TryGet()) {
        // The player's own card reads as the token does, "YOU", unless the player has a name of their own.
        const std::string& name = CurrentPlayerData->Name;
        text->SetText(IsLocal && (name.empty() || tivra::ToLower(name) == "you") ? "YOU" : name);
        text->color = IsLocal ? clr_Text_Player : clr_Text_Opp;
    }
    if (styleNameOnly) {
        SetShown(playerNameBG, IsLocal);
    }
}

// Writes one round's line for the current player, and returns false, leaving the row untouched,
// when there is no data, no such row or round, or the player is not among the round's players. A
// round not yet played still succeeds, with dashes for rank and score.
bool PlayerPerformanceCard::WriteRow(std::size_t row, int round) {
    const TivProtoBroker::SuperTournamentData* d = data ? data() : nullptr;
    if (!d || !CurrentPlayerData || row >= Rows.size()) {
        return false;
    }
    auto found = d->Rounds.find(round);
    if (found == d->Rounds.end()) {
        return false;
    }
    const TivProtoBroker::TournamentRoundData& r = *found->second;
    const std::ptrdiff_t at = r.Players.IndexOf(CurrentPlayerData->Id);
    if (at < 0) {
        return false;
    }
    // The player's index in Players also picks the entry in the states, ranks and scores, which
    // may be shorter, hence the bounds checks below.
    const auto i = static_cast<std::size_t>(at);
    const PlayerPerformanceCardRow& line = Rows[row];
    if (auto* t = line.RoundTxt.TryGet()) {
        t->SetText(tivra::Format("{0}", round + 1));
    }
    const bool played = i < r.PlayerStates.Count() && r.PlayerStates[i] != RoundState::Idle &&
                        i < r.PlayerRanks.size() && i < r.PlayerScores.Count();
    if (auto* t = line.RankTxt.TryGet()) {
        // Rounds and ranks are stored from zero and shown from one: rank 0 among 20 ranks reads "1
        // / 20".
        t->SetText(played ? tivra::Format("{0} / {1}", r.PlayerRanks[i] + 1, r.PlayerRanks.size()) : "-");
    }
    if (auto* t = line.ScoreTxt.TryGet()) {
        t->SetText(played ? tivra::Format("{0:N0}", r.PlayerScores[i]) : "-");
    }
    return true;
}

// Rebuilds everything that depends on the tournament's state: which rows are shown, the header,
// the arrow fill and the body's height. Rows appear only outside the lobby and only for a
// tournament without variable prizes.
void PlayerPerformanceCard::OnChangedMajor() {
    const TivProtoBroker::SuperTournamentData* d = data ? data() : nullptr;
    const EUIState state = uiState ? uiState() : EUIState::Off;
    const bool lobby =
        state == EUIState::OpenLobby || (state == EUIState::PreGame && inLobbyPregame && inLobbyPregame());
    const bool variable = d && d->Type == TivProtoBroker::ESuperTournamentType::VariablePrize;
    shownRows = 0;
    if (!lobby && !variable && d) {
        ExpandRows(std::min(kMaxRows, static_cast<int>(d->Rounds.size())));
        const int last = uiRound ? uiRound() : 0;
        for (int k = 0; k <= last && static_cast<std::size_t>(k) < Rows.size(); ++k) {
            if (!WriteRow(static_cast<std::size_t>(k), k)) {
                // Stopping at the first round that cannot be written keeps the shown rows an
                // unbroken run from row 0, which shownRows relies on as a plain count.
                break;
            }
            const PlayerPerformanceCardRow& line = Rows[static_cast<std::size_t>(k)];
            SetShown(line.root, true);
            SetShown(line.div, k > 0);
            const tivra::Color color = IsLocal ? clr_Text_Player : clr_Text_Opp;
            for (const auto* t : {&line.RankTxt, &line.ScoreTxt}) {
                if (auto* label = t->TryGet(); label && !styleNameOnly) {
                    label->color = color;
                }
            }
            shownRows = k + 1;
        }
    }
    SetShown(HeaderRow, shownRows > 0 || (!lobby && !variable));
    // Rows left over from an earlier, longer showing are still active and have to be hidden.
    for (std::size_t k = static_cast<std::size_t>(shownRows); k < Rows.size(); ++k) {
        SetShown(Rows[k].root, false);
    }
    SetShown(BottomArrowRT_PlayerFill, !flipped && lobby && IsLocal);
    if (auto* rows = RowRoot.TryGet()) {
        if (auto* rect = rows->GetComponent<tivra::RectTransform>()) {
            rect->sizeDelta.y = rowHeight * static_cast<float>(shownRows);
        }
    }
    // Comes last, since BodyHeight reads both shownRows and whether the header is active.
    if (auto* body = MainRT.TryGet()) {
        body->sizeDelta.y = BodyHeight();
    }
}

// With the default sizes, three rows and a header give 44 + 26 + 90 + 12 = 172; a card with the
// name alone is 44 + 12 = 56.
float PlayerPerformanceCard::BodyHeight() const {
    const bool header = HeaderRow.TryGet() && HeaderRow->ActiveSelf();
    return nameHeight + (header ? headerHeight : 0) + rowHeight * static_cast<float>(shownRows) + 12;
}

// Runs every frame while the card is open, so it rewrites only the current round's row. With two
// rows shown, round 1 is written in place, while round 2 has no row and leads to a rebuild.
void PlayerPerformanceCard::OnChangedMinor() {
    const TivProtoBroker::SuperTournamentData* d = data ? data() : nullptr;
    if (!d || !CurrentPlayerToken.TryGet() || shownRows == 0) {
        return;
    }
    const int round = uiRound ? uiRound() : 0;
    if (round < shownRows) {
        WriteRow(static_cast<std::size_t>(round), round);
    } else {
        // A round the card has no row for yet: the rows are made again.
        OnChangedMajor();
    }
}

void PlayerPerformanceCard::Hide(EHideReason reason) {
    const int value = static_cast<int>(reason);
    if (value < 0 || value > 6) {
        throw std::out_of_range("hideReason");
    }
    // A drag leaves the card open, and a card already closing must not restart its animation.
    if (reason == EHideReason::Drag || !isShown) {
        return;
    }
    isShown = false;
    CurrentPlayerToken = {};
    // Clearing the player does not touch the name label, so the name stays readable while the card
    // fades.
    SetPlayer(nullptr);
    anim = EAnim::Hide;
    animTime = 0;
}

void PlayerPerformanceCard::OnHideComplete() {
    anim = EAnim::None;
    SetShown(Root, false);
    SetFlipped(false);
}

void PlayerPerformanceCard::OnUpdate() {
    if (isShown) {
        OnChangedMinor();
    }
    if (anim == EAnim::None) {
        return;
    }
    // The curves are read by seconds since the animation began, and the last frame writes the
    // resting scale, because once anim is None nothing is written any more.
    animTime += tivra::Time::DeltaTime();
    auto* root = Root.TryGet();
    auto* group = RootCg.TryGet();
    tivra::Vec3 scale{1, 1, 1};
    float alpha = 1;
    switch (anim) {
        case EAnim::Show:
            scale = {ShowCurveX.Evaluate(animTime), ShowCurveY.Evaluate(animTime), ShowCurveZ.Evaluate(animTime)};
            alpha = tivra::Clamp01(ShowAlpha.Evaluate(animTime));
            if (animTime >= ShowAnimLength) {
                anim = EAnim::None;
                scale = {1, 1, 1};
                alpha = 1;
            }
            break;
        case EAnim::Jiggle:
            // Alpha stays at 1 here, so a tap during the show animation makes the card opaque at
            // once.
            scale = {JiggleCurveX.Evaluate(animTime), JiggleCurveY.Evaluate(animTime), JiggleCurveZ.Evaluate(animTime)};
            if (animTime >= JiggleAnimLength) {
                anim = EAnim::None;
                scale = {1, 1, 1};
            }
            break;
        case EAnim::Hide:
            scale = {HideCurveX.Evaluate(animTime), HideCurveY.Evaluate(animTime), HideCurveZ.Evaluate(animTime)};
            alpha = tivra::Clamp01(HideAlpha.Evaluate(animTime));
            if (animTime >= HideAnimLength) {
                // The animated object reports the end; a card without one closes itself.
                if (auto* events = animEvents.TryGet()) {
                    events->OnHideComplete();
                } else {
                    OnHideComplete();
                }
                // The root is inactive by now; resetting it keeps the shrunken, transparent look
                // from carrying over.
                scale = {1, 1, 1};
                alpha = 1;
            }
            break;
        case EAnim::None:
            break;
    }
    if (root) {
        root->SetLocalScale(scale);
    }
    if (group) {
        group->alpha = alpha;
    }
}

void PlayerPerformanceCard::OnLateUpdate() {
    if (isShown) {
        Place();
    }
}

// Works in the frame of the root's parent, measured from its centre, which matches the centred
// anchors set below. The root goes to the attach point and the body is offset from it. A token
// that is gone, inactive or without a player closes the card.
void PlayerPerformanceCard::Place() {
    PlayerToken* token = CurrentPlayerToken.TryGet();
    if (!token || !token->Owner().ActiveInHierarchy() || !token->Player) {
        Hide(EHideReason::Unselect);
        return;
    }
    auto* root = Root.TryGet();
    auto* rootRect = root ? root->GetComponent<tivra::RectTransform>() : nullptr;
    auto* parent = root && root->Parent() ? root->Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    auto* body = MainRT.TryGet();
    if (!rootRect || !parent || !body) {
        return;
    }
    // A token without the attach point asked for is measured at its own centre.
    auto point = [&](const tivra::Ref<tivra::SceneObject>& attach) {
        tivra::RectTransform* rect = attach.TryGet() ? attach->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            rect = token->RT.TryGet();
        }
        return rect ? InFrameOf(*parent, rect->ScreenRect().Center()) : tivra::Vec2(0);
    };
    // Without an outer area the bounds are practically infinite, so the card neither flips, slides
    // nor leaves the screen.
    tivra::Vec2 outerLo{-1e30f}, outerHi{1e30f};
    if (auto* outer = OuterRT.TryGet()) {
        const tivra::RectF screen = outer->ScreenRect();
        outerLo = InFrameOf(*parent, {screen.x, screen.y});
        outerHi = InFrameOf(*parent, {screen.XMax(), screen.YMax()});
    }
    const float h = BodyHeight();
    const float w = body->sizeDelta.x;
    tivra::Vec2 tip;
    bool fitted = false;
    // The second attempt is for the other side, whose attach point differs. Say the area spans
    // -300 to 300 and the card is 172 high: with the upper tip at 150, the top would be 150 + 14 +
    // 172 = 336, so it flips; with the lower tip at 100, it spans -86 to 86 and fits. A flipped
    // card stays flipped until its bottom leaves the area, so it does not flicker between sides.
    for (int attempt = 0; attempt < 2 && !fitted; ++attempt) {
        tip = point(flipped ? token->PerformanceCardAttachPointBottom : token->PerformanceCardAttachPointTop);
        const float bottom = flipped ? tip.y - arrowHeight - h : tip.y + arrowHeight;
        const float top = bottom + h;
        if (!flipped) {
            if (top > outerHi.y) {
                SetFlipped(true);
                continue;
            }
            // Hanging above the token and still under the area's lower edge means the token itself
            // has scrolled out below; the flipped branch treats the upper edge likewise.
            if (bottom < outerLo.y) {
                Hide(EHideReason::LeftScreen);
                return;
            }
        } else {
            if (top > outerHi.y) {
                Hide(EHideReason::LeftScreen);
                return;
            }
            if (bottom < outerLo.y) {
                SetFlipped(false);
                continue;
            }
        }
        fitted = true;
    }
    rootRect->anchorMin = rootRect->anchorMax = {0.5f, 0.5f};
    rootRect->anchoredPosition = tip;
    // Resets x as well, so last frame's slide does not add up.
    body->anchoredPosition = {0, flipped ? -arrowHeight : arrowHeight};
    // Kept across the area: the body slides, the arrow stays on its token.
    const float left = tip.x - w / 2, right = tip.x + w / 2;
    // For a card 200 wide with its tip at -260 and the area starting at -300, left is -360 and the
    // body moves 60 to the right. If both sides stick out, the left edge wins.
    if (left < outerLo.x) {
        body->anchoredPosition.x += outerLo.x - left;
    } else if (right > outerHi.x) {
        body->anchoredPosition.x -= right - outerHi.x;
    }
}

}  // namespace TivSuperTournament
