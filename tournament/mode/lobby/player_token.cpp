/*
 * Presents one player as a token standing on a grid slot, with a score box, a place badge and a
 * result mark. Initialize binds the player; OnChanged then turns the round's data into a view
 * state, and UpdateView turns that state into visible parts and a wanted mark. Tick moves and
 * sizes the token towards its slot and lets a wanted mark appear once nothing holds it back.
 * OnChanged keeps its context, which Tick reuses to repeat a refresh put off while the score was
 * still rolling.
 */
#include "tournament/mode/lobby/player_token.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/util/proto_utility.h"
#include "games/common/ui/fireworks.h"
#include "tournament/mode/emoji/token_emoji.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/rolling_number_text.h"
#include "tournament/mode/tournament_layout.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/tournament_round_data.h"

namespace TivSuperTournament {

namespace {

using RoundState = TivProtoBroker::TournamentRoundData::EPlayerRoundState;
using Anim = PlayerToken::EAnimState;
using View = PlayerToken::EViewState;

// A missing object is skipped, and one already in the wanted state gets no SetActive call, so
// frequent refreshes do not activate it again.
void Show(const tivra::Ref<tivra::SceneObject>& object, bool on) {
    if (auto* o = object.TryGet(); o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

}  // namespace

// ---- the score box ----

void PlayerTokenScoreBox::UpdateScore(int score) {
    // An unchanged score returns before anything is touched, so repeated refreshes restart neither
    // flash nor roll. While no score is shown currentScore is -1, so a first score of 0 still
    // differs, counts as a rise and flashes in the up colour.
    if (score == currentScore) {
        return;
    }
    if (holdAnims) {
        holdAnims(0.1f);
    }
    // Worked out before currentScore is overwritten below, since both flashes take their colour
    // from the direction of the change.
    const bool up = score > currentScore;
    if (ColorFlashImg.TryGet()) {
        flashColor = up ? ColorFlashImg_ColorUp : ColorFlashImg_ColorDown;
        flashLeft = ColorFlashImg_Duration;
        ColorFlashImg->SetEnabled(true);
        ColorFlashImg->color = flashColor;
    }
    if (ColorFlashTxt.TryGet()) {
        textFlashColor = up ? ColorFlashTxt_ColorUp : ColorFlashTxt_ColorDown;
        textFlashLeft = ColorFlashTxt_Duration;
    }
    currentScore = score;
    if (auto* rolling = RollingScore.TryGet()) {
        rolling->RollToValue(score);
    } else if (auto* text = ScoreTxt.TryGet()) {
        text->SetText(tivra::Format("{0:N0}", score));
    }
}

void PlayerTokenScoreBox::UpdateName(const std::string& name) {
    if (auto* text = NameTxt.TryGet()) {
        text->SetText(name);
    }
}

void PlayerTokenScoreBox::ShowNoScore() {
    if (auto* rolling = RollingScore.TryGet()) {
        // Every refresh of a waiting token asks again: a box that already waits is left as it stands.
        if (currentScore == -1 && rolling->LastStr == "-" && !rolling->Rolling()) {
            return;
        }
        rolling->Init("-");
    } else if (auto* text = ScoreTxt.TryGet()) {
        text->SetText("-");
    }
    // Back to the no-score value, so the next score from 0 up passes UpdateScore's equality test
    // and is written out, even if it equals the one shown before.
    currentScore = -1;
}

bool PlayerTokenScoreBox::Rolling() const {
    const RollingNumberText* rolling = RollingScore.TryGet();
    return rolling && rolling->Rolling();
}

void PlayerTokenScoreBox::OnUpdate() {
    // The text flash runs ahead of the image flash because the image part returns early when there
    // is no image or its flash is over.
    if (tivra::Label* text = ColorFlashTxt.TryGet(); text && textFlashLeft > 0) {
        textFlashLeft -= tivra::Time::DeltaTime();
        const float t = ColorFlashTxt_Duration > 0 ? 1 - tivra::Clamp01(textFlashLeft / ColorFlashTxt_Duration) : 1;
        // The blend is forced to 0 on the last step, so the text ends exactly on its base colour
        // whatever the curve gives there. Before that t runs from 0 to 1: with a duration of 0.4
        // and 0.1 left, t is 1 - 0.25 = 0.75.
        const float k = textFlashLeft > 0 ? tivra::Clamp01(ColorFlashTxt_Curve.Evaluate(t)) : 0;
        const tivra::Color& b = ColorFlashTxt_Base;
        text->color = {b.r + (textFlashColor.r - b.r) * k, b.g + (textFlashColor.g - b.g) * k,
                       b.b + (textFlashColor.b - b.b) * k, b.a + (textFlashColor.a - b.a) * k};
        if (holdAnims) {
            holdAnims(0.1f);
        }
    }
    tivra::Image* image = ColorFlashImg.TryGet();
    if (!image || flashLeft <= 0) {
        return;
    }
    flashLeft -= tivra::Time::DeltaTime();
    // Strong at first, fading out over the flash.
    const float t = ColorFlashImg_Duration > 0 ? 1 - tivra::Clamp01(flashLeft / ColorFlashImg_Duration) : 1;
    const float value = tivra::Clamp01(ColorFlashImg_Curve.Evaluate(t));
    image->color = flashColor.WithAlpha(flashColor.a * value);
    if (holdAnims) {
        holdAnims(0.1f);
    }
    if (flashLeft <= 0) {
        image->SetEnabled(false);
    }
}

void PlayerTokenScoreBox::UpdateTextColor(tivra::Color color) {
    if (auto* name = NameTxt.TryGet()) {
        name->color = color;
    }
    // The base is replaced even during a flash, which then fades towards the new colour. The score
    // text itself is left to OnUpdate until the flash is over, as writing it here would cut the
    // flash short.
    ColorFlashTxt_Base = color;
    if (auto* text = ScoreTxt.TryGet(); text && textFlashLeft <= 0) {
        text->color = color;
    }
}

void PlayerTokenScoreBox::SetActive(bool active) {
    if (Owner().ActiveSelf() != active) {
        Owner().SetActive(active);
    }
}

bool PlayerTokenScoreBox::IsActive() const {
    return Owner().ActiveSelf();
}

// ---- the token ----

bool PlayerToken::IsCheck(EAnimState s) {
    // The animated and the snapped form count alike, so UpdateView leaves a check that already
    // stands alone instead of asking for it again in the other form.
    return s == Anim::PASS_CHECK_ANIM_STATE || s == Anim::PASS_CHECK_ANIM_STATE_SNAP ||
           s == Anim::CASH_CHECK_ANIM_STATE || s == Anim::CASH_CHECK_ANIM_STATE_SNAP;
}

bool PlayerToken::IsCross(EAnimState s) {
    return s == Anim::RED_X_ANIM_STATE || s == Anim::RED_X_ANIM_STATE_SNAP;
}

void PlayerToken::OnProfilePhotoLoaded(const std::optional<ProfilePhotoData>& photo) {
    tivra::Image* avatar = ImageAvatar.TryGet();
    if (!avatar) {
        return;
    }
    if (photo) {
        avatar->sprite = photo->Sprite();
        // Clears the wash that a blank avatar may have left, which would otherwise tint the photo.
        avatar->color = tivra::Color::White();
    } else {
        avatar->sprite = BlankAvatarSprite;
        avatar->color = avatarWash;
    }
}

void PlayerToken::Initialize(int id, std::shared_ptr<TivProtoBroker::PlayerData> player, std::int32_t localPlayerId) {
    TokenId = id;
    // A null player changes nothing but TokenId: the earlier binding and its states stay as they
    // were.
    if (!player) {
        tivra::Log::Warning("Trying to bind to null player");
        return;
    }
    Player = std::move(player);
    IsLocal = Player->Id == localPlayerId;
    profilePhotoUrl.clear();
    faceDressed = false;
    delayAnimUntil = 0;
    // These resets make the next OnChanged count as the token's first: an invalid view makes
    // result marks snap into place, and a rank of -1 differs from any real one, so the badge is
    // drawn afresh.
    targetAnimState = currentAnimState = Anim::INVALID;
    ViewState = View::_INVALID;
    CurrentRank = -1;
    isChangedPending = false;
    if (auto* box = ScoreBox.TryGet()) {
        box->currentScore = -1;
        // The callback holds a reference that it resolves on each call, and does nothing when the
        // token is gone. The delay counts from the time in the last context OnChanged received.
        tivra::Ref<PlayerToken> self(this);
        box->holdAnims = [self](float delay) {
            if (auto* token = self.TryGet()) {
                token->BlockAnim(delay, token->lastContext.now);
            }
        };
    }
    if (auto* emoji = Emoji.TryGet()) {
        emoji->Bind(Player, IsLocal);
    }
}

void PlayerToken::OnNameChanged(const std::string& name) {
    // An empty name leaves the one on show in place.
    if (name.empty()) {
        return;
    }
    if (auto* box = ScoreBox.TryGet()) {
        box->UpdateName(name);
    }
    if (auto* text = MainNameTxt.TryGet()) {
        text->SetText(name);
    }
}

void PlayerToken::OnUIScoreChanged() {
    if (auto* box = ScoreBox.TryGet(); box && Player) {
        box->UpdateScore(Player->UIScore);
    }
}

float PlayerToken::Scale() const {
    if (IsLocal) {
        return grid ? grid->CurrentLobbyTuning.LocalTokenScale : 1.0f;
    }
    return NonLocalTokenScale;
}

void PlayerToken::KeepNameReadable(float scale) {
    // How much larger the score box and the badges may be drawn than the token's own proportions.
    constexpr float kMostGrowth = 2.5f;
    tivra::Label* name = MainNameTxt.TryGet();
    if (!name) {
        return;
    }
    auto* nameRect = name->Owner().Parent()->GetComponent<tivra::RectTransform>();
    PlayerTokenScoreBox* box = ScoreBox.TryGet();
    auto* rect = box ? box->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::Label* score = box ? box->ScoreTxt.TryGet() : nullptr;
    // The sizes and places as built are recorded once, on the first call. Everything below is
    // worked out from these records and not from the current values, which this method itself
    // changes; reading those back would let the growth pile up from call to call.
    if (!layoutKept) {
        layoutKept = true;
        nameBaseSize = name->style.size;
        nameBaseMinSize = name->style.autoSize ? name->style.minSize : name->style.size;
        if (nameRect) {
            nameBoxBaseY = nameRect->anchoredPosition.y;
            nameBoxBaseHeight = nameRect->sizeDelta.y;
        }
        if (auto* o = RankBadge.TryGet()) {
            rankBadgeBasePos = o->GetComponent<tivra::RectTransform>()->anchoredPosition;
        }
        if (auto* o = CheckMark.TryGet()) {
            markBasePos = o->GetComponent<tivra::RectTransform>()->anchoredPosition;
        }
        if (const tivra::Label* badge = RankBadgeTxt.TryGet()) {
            badgeBaseSize = badge->style.size;
        }
        // Badge texts are gathered with their built sizes, hidden ones included, so PlaceBadges
        // can resize each from its original and a mark that appears later already has the right
        // text size.
        for (const auto* badge : {&RankBadge, &CheckMark, &CashMark, &CrossMark, &PendingMark}) {
            if (auto* o = badge->TryGet()) {
                for (tivra::Label* label : o->GetComponentsInChildren<tivra::Label>(true)) {
                    badgeLabels.emplace_back(tivra::Ref<tivra::Label>(label), label->style.size);
                }
            }
        }
        if (rect && score) {
            scoreBaseSize = score->style.size;
            scoreBoxBaseY = rect->anchoredPosition.y;
            scoreBoxBaseHeight = rect->sizeDelta.y;
        }
    }
    const float least = std::max(nameBaseMinSize, TournamentLayout::kLeastTextSize);
    // A token drawn smaller than its own size (a squeezed column) keeps its name as large on screen as the
    // smallest it may shrink to.
    const float nameLeast = scale > 0 && scale < 1 ? least / scale : least;
    // Dividing by the scale cancels the shrinking: with a least size of 20 and a scale of 0.5 the
    // name is set to at least 40, which shows as 20. A scale of 0, as when a token starts to grow
    // out, skips the division and uses the plain least size.
    name->style.size = std::max(nameBaseSize, nameLeast);
    // A name too large for its box (a token still growing into its slot) reaches past it on one line rather than
    // breaking letter by letter.
    name->style.wrap = scale >= 1;
    if (name->style.autoSize) {
        name->style.minSize = nameLeast;
    }
    // The name's box stands right under the ring, as tall as its raised name, so the score box can stand under it.
    const float nameTop = nameBoxBaseY + nameBoxBaseHeight / 2;
    const float nameHeight = std::max(nameBoxBaseHeight, name->style.size * 1.2f);
    if (nameRect) {
        nameRect->sizeDelta.y = nameHeight;
        nameRect->anchoredPosition.y = nameTop - nameHeight / 2;
    }
    // The shoulder badges grow the same way until the place reads at the name's smallest size, and then stand
    // further out on the ring's shoulders, so that the face shows between them.
    const float badgeShown = badgeBaseSize * (scale > 0 ? scale : 1);
    // With a least size of 18, a badge text of 24 at scale 0.5 shows as 12 and so grows by 1.5. At
    // scale 0.2 it shows as 4.8 and would need 3.75, which the limit cuts to 2.5.
    PlaceBadges(badgeBaseSize > 0 && badgeShown < least ? std::min(kMostGrowth, least / badgeShown) : 1.0f);
    if (!rect || !score) {
        return;
    }
    // The score box grows with it, from its top down, until its score reads at the name's smallest size, at most
    // two and a half times as large; its top keeps to the name's box's foot.
    const float shown = scoreBaseSize * (scale > 0 ? scale : 1);
    const float grow = shown > 0 && shown < least ? std::min(kMostGrowth, least / shown) : 1.0f;
    box->Owner().SetLocalScale(tivra::Vec3(grow, grow, 1));
    // The box's top is its built one or the foot of the name's box, whichever is lower. If the
    // built top is -75 and the name now reaches down to -86, the top becomes -86; a box 20 high
    // grown by 1.5 then has its middle at -86 - 15 = -101.
    const float boxTop = std::min(scoreBoxBaseY + scoreBoxBaseHeight / 2, nameTop - nameHeight);
    rect->anchoredPosition.y = boxTop - grow * scoreBoxBaseHeight / 2;
}

void PlayerToken::PlaceBadges(float textGrow) {
    // A grown badge's disc grows less than its text, which it still holds with a narrow margin.
    constexpr float kDiscShare = 0.75f;
    // Disc and text share the growth, since the object's scale multiplies the text too. For a text
    // growth of 2 the disc is scaled by 1.5 and the label's size by 2 / 1.5, which together make
    // 2. A growth of 1.2 gives 0.9, raised to 1, so the label alone grows.
    const float grow = std::max(1.0f, textGrow * kDiscShare);
    badgeGrow = grow;
    for (auto& [label, size] : badgeLabels) {
        if (auto* l = label.TryGet()) {
            l->style.size = size * textGrow / grow;
        }
    }
    for (const auto* still : {&RankBadge, &PendingMark}) {
        if (auto* o = still->TryGet()) {
            o->SetLocalScale(tivra::Vec3(grow, grow, 1));
        }
    }
    // While a mark is still popping in, Tick sets its scale every frame from badgeGrow; setting
    // the full size here would make it jump.
    if (markPop >= 1) {
        for (const auto* mark : {&CheckMark, &CashMark, &CrossMark}) {
            if (auto* o = mark->TryGet()) {
                o->SetLocalScale(tivra::Vec3(grow, grow, 1));
            }
        }
    }
    // As built, a badge's middle stands on the ring's rim over its shoulder. A grown badge stands beside the ring
    // instead, about level with its middle, and further out the larger it is: so it covers little of the face and
    // reaches hardly over the ring's top, where the row above stands close in a small column. It moves there over
    // the first third of its text's growth, so a token growing into its slot carries its badges along smoothly.
    const tivra::RectTransform* ring =
        BorderImg.TryGet() ? BorderImg->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::RectTransform* disc = RankBadge.TryGet() ? RankBadge->GetComponent<tivra::RectTransform>() : nullptr;
    tivra::Vec2 rankAt = rankBadgeBasePos, markAt = markBasePos;
    if (ring && disc && textGrow > 1) {
        const tivra::Vec2 middle = ring->anchoredPosition;
        const float face = ring->sizeDelta.x * 0.43f, badge = grow * disc->sizeDelta.x / 2;
        // Measured from the ring's middle. A ring 100 wide gives a face of 43; a disc 30 wide
        // grown by 1.5 has a half width of 22.5, so the reach is 43 + 12.4 = 55.4.
        const float reach = face + 0.55f * badge;
        const float angle = 84.0f * 3.14159265f / 180.0f;  // off upright
        // Reaches 1 at a text growth of 1.33 and stays there; further growth still moves the badge
        // outwards through the reach.
        const float t = tivra::Clamp01((textGrow - 1) / 0.33f);
        auto beside = [&](tivra::Vec2 base) {
            // The side comes from where the badge was built, so a badge keeps to its own side of
            // the ring.
            const float side = base.x < middle.x ? -1.0f : 1.0f;
            const tivra::Vec2 to = middle + tivra::Vec2{side * reach * std::sin(angle), reach * std::cos(angle)};
            return base + (to - base) * t;
        };
        rankAt = beside(rankBadgeBasePos);
        markAt = beside(markBasePos);
    }
    if (auto* o = RankBadge.TryGet()) {
        o->GetComponent<tivra::RectTransform>()->anchoredPosition = rankAt;
    }
    for (const auto* mark : {&CheckMark, &CashMark, &CrossMark, &PendingMark}) {
        if (auto* o = mark->TryGet()) {
            o->GetComponent<tivra::RectTransform>()->anchoredPosition = markAt;
        }
    }
}

tivra::Vec2 PlayerToken::Position() const {
    if (auto* rect = RT.TryGet()) {
        return rect->anchoredPosition;
    }
    return {0, 0};
}

void PlayerToken::SetPosition(tivra::Vec2 p) {
    if (auto* rect = RT.TryGet()) {
        rect->anchoredPosition = p;
    }
    // Asked for on every move, including each frame of a glide, because the drawing order may
    // depend on where the token stands.
    if (sortRequested) {
        sortRequested(*this);
    }
}

void PlayerToken::SetCurrentSize(tivra::Vec2 size) {
    // Kept as asked for, before fitting, because Tick's growth continues from this value and not
    // from the scale drawn.
    currentSize = size;
    // The token is drawn at its own size and scaled, the same across and up, to fit its slot, so that its ring
    // stays round in a slot of another shape (the variable-prize tournament's square ones).
    if (auto* rect = RT.TryGet(); rect && rect->sizeDelta.x > 0 && rect->sizeDelta.y > 0) {
        // The tighter direction decides: a token built 100 by 120 in a slot of 50 by 50 gets
        // min(0.5, 0.417) = 0.417 and so stays inside both ways.
        const float k = std::min(size.x / rect->sizeDelta.x, size.y / rect->sizeDelta.y);
        Owner().SetLocalScale(tivra::Vec3(k, k, 1));
        KeepNameReadable(k);
    }
}

TivProtoBroker::TournamentRoundData::EPlayerRoundState PlayerToken::OwnState(RoundState st,
                                                                             const TokenContext& c) const {
    // The player's own game ended (or began) before the server says so: the local token shows it at once.
    if (IsLocal && st <= RoundState::Playing && c.localStateOverride > 0 &&
        c.localStateOverride <= static_cast<std::int32_t>(RoundState::Complete_MissedCut)) {
        return static_cast<RoundState>(c.localStateOverride);
    }
    // Once the round's state is past Playing the override no longer counts, so the round's own
    // result wins. An override of 0 or less means there is none.
    return st;
}

void PlayerToken::OnChanged(const TokenContext& c) {
    // Stored before any early return, since Tick and the score box's callback read it later.
    lastContext = c;
    hasContext = true;
    if (!Player) {
        return;
    }
    ViewIsDisconnected = Player->Type == TivProtoBroker::PlayerData::EType::Disconnected;
    const TivProtoBroker::TournamentRoundData* round = c.round;
    // The position is -1 both without a round and for a player who is not in it. The branches
    // below test it first, which also keeps them from reading through a null round; index is
    // raised to 0 merely to make the unsigned conversion valid.
    const std::ptrdiff_t at = round ? round->Players.IndexOf(Player->Id) : -1;
    const std::size_t index = static_cast<std::size_t>(std::max<std::ptrdiff_t>(at, 0));
    // Read before the view state is set below. It is true for the first refresh after Initialize
    // or Release, when a result is already known and its mark should stand at once instead of
    // popping in.
    const bool enabling = ViewState == View::_INVALID;
    auto* box = ScoreBox.TryGet();
    if (c.uiState == EUIState::OpenLobby ||
        ((c.uiState == EUIState::PreGame || c.uiState == EUIState::PreGameCountdown) && c.inLobbyPregame)) {
        ViewState = View::Lobby;
        if (box) {
            box->SetActive(false);
        }
    } else if (c.uiState == EUIState::LobbyPlayed) {
        ViewState = View::Lobby;
        // The round's lists are checked one by one, as they may be shorter than the player list; a
        // player with incomplete data is shown as in the lobby, without a score box.
        if (at < 0 || index >= round->PlayerScores.Count() || index >= round->PlayerStates.Count() ||
            index >= round->PlayerRanks.size()) {
            if (box) {
                box->SetActive(false);
            }
        } else {
            RoundState st = round->PlayerStates[index];
            if (static_cast<int>(st) < 0 || static_cast<int>(st) > 4) {
                throw std::out_of_range("st");
            }
            const RoundState own = OwnState(st, c);
            const bool overridden = own != st;
            st = own;
            // An idle player with 0 points has not played, so the box is hidden. An idle player
            // with points keeps the lobby view but shows the box.
            if (!overridden && st == RoundState::Idle && round->PlayerScores[index] == 0) {
                if (box) {
                    box->SetActive(false);
                }
            } else {
                if (box) {
                    box->SetActive(true);
                }
                if (st == RoundState::Playing) {
                    ViewState = View::LobbyPlaying;
                } else if (st != RoundState::Idle) {
                    ViewState = View::LobbyPlayed;
                }
            }
        }
    } else if (c.uiState == EUIState::Aborted || c.uiState == EUIState::ServerError) {
        // The view stays as it was.
    } else {
        if (box) {
            box->SetActive(true);
        }
        if (at < 0) {
            ViewState = View::MissedCut;
        } else if (index >= round->PlayerScores.Count() || index >= round->PlayerRanks.size()) {
            ViewState = View::Lobby;
        } else if (Player->UIScore != Player->UIScoreTarget) {
            // The displayed score is still rolling: the view waits until it lands.
            isChangedPending = true;
            // Leaves before UpdateView, with the view state untouched, so the result is not given
            // away ahead of the rolling number. Tick calls OnChanged again with the stored context
            // once UIScore equals UIScoreTarget.
            return;
        } else {
            // A missing entry in the state list reads as Idle, which leads to the no-score view
            // below.
            const RoundState st =
                OwnState(index < round->PlayerStates.Count() ? round->PlayerStates[index] : RoundState::Idle, c);
            const int r = round->PlayerRanks[index];
            if (ShowRankBadge() && r != CurrentRank) {
                CurrentRank = r;
                // The slot under the token goes before the rank, because the two can differ while
                // tokens are still being swapped. With rank 4 and a token on slot 2 the badge
                // reads 3, the place counted from 1.
                const int n = Target.TryGet() ? Target->GridIndex : r;
                if (auto* text = RankBadgeTxt.TryGet()) {
                    text->SetText(tivra::Format("{0:N0}", n + 1));
                }
                if (auto* badge = img_RankBadge.TryGet()) {
                    tivra::BoxLook look = badge->look;
                    // Gold and silver are for the first two places of the final round; all other
                    // badges get the normal background.
                    const RankBG& bg = !c.finalRound ? spr_NormalRankBG
                                       : n == 0      ? spr_GoldRankBG
                                       : n == 1      ? spr_SilverRankBG
                                                     : spr_NormalRankBG;
                    look.top = bg.top;
                    look.bottom = bg.bottom;
                    badge->look = look;
                }
            }
            switch (st) {
                case RoundState::Idle:
                    ViewState = View::LiveNoScore;
                    break;
                case RoundState::Playing:
                    ViewState = View::LiveScore;
                    break;
                case RoundState::Complete_Indeterminate:
                    ViewState = View::LiveFinalScore;
                    break;
                case RoundState::Complete_MadeCut:
                    ViewState = View::LiveMadeCut;
                    break;
                case RoundState::Complete_MissedCut:
                    ViewState = View::MissedCut;
                    break;
            }
        }
    }
    UpdateView(c, enabling);
}

void PlayerToken::UpdateView(const TokenContext& c, bool enabling) {
    Show(PlayerHighlight, IsLocal && UsePlayerHighlight);
    Show(DisconnectedBadge, ViewIsDisconnected);
    const bool showBadge = ShowRankBadge();
    auto* box = ScoreBox.TryGet();
    struct Row {
        bool noScoreBox;
        int badge;  // -1 unchanged, 0 hidden, 1 as the token shows badges
        int ring;   // 0 neutral, 1 final score, -1 unchanged
        Anim anim;
        float delay;
    };
    // The view picks one row of settings, which the code below applies in order. The two result
    // views carry INVALID as their mark because it is chosen further down, from the kind of prize
    // and whether the token is new.
    Row row{false, -1, -1, Anim::DEFAULT_ANIM_STATE, 0};
    switch (ViewState) {
        case View::Lobby:
            row = {false, -1, 1, Anim::DEFAULT_ANIM_STATE, 0};
            break;
        case View::LobbyPlaying:
            row = {true, 0, 0, Anim::PENDING_ANIM_STATE, 0};
            break;
        case View::LobbyPlayed:
            row = {true, 0, 1, Anim::DEFAULT_ANIM_STATE, 0.3f};
            break;
        case View::LiveNoScore:
            row = {true, -1, 0, Anim::PENDING_ANIM_STATE, 0.3f};
            break;
        case View::LiveScore:
            row = {false, 1, 0, Anim::PENDING_ANIM_STATE, 0.3f};
            break;
        case View::LiveFinalScore:
            row = {false, 1, 1, Anim::DEFAULT_ANIM_STATE, 0.3f};
            break;
        case View::LiveMadeCut:
        case View::MissedCut:
            row = {false, 1, -1, Anim::INVALID, 0};
            break;
        case View::_INVALID:
            // Without a view there is nothing to apply beyond the highlight and the disconnected
            // badge set above.
            return;
    }
    if (row.badge >= 0) {
        Show(RankBadge, row.badge == 1 && showBadge);
    }
    // The badge names the slot the token stands on, which a swap may have changed since the rank did.
    if (auto* text = RankBadgeTxt.TryGet(); text && Target.TryGet() && RankBadge.TryGet() && RankBadge->ActiveSelf()) {
        text->SetText(tivra::Format("{0:N0}", Target->GridIndex + 1));
    }
    if (box && row.noScoreBox) {
        // A box with no score yet: the box shows, its number waits, or it hides until the score comes.
        if (ShowScoreBoxWithNoScore) {
            box->ShowNoScore();
        } else {
            box->SetActive(false);
        }
    } else if (box && Player && box->IsActive()) {
        OnUIScoreChanged();
    }
    // Result views have -1 here, so the ring and text colours of the view before them stay.
    if (row.ring >= 0) {
        if (auto* ring = BorderImg.TryGet()) {
            tivra::BoxLook look = ring->look;
            look.border =
                IsLocal ? tivra::Color::White() : (row.ring == 1 ? RingColor_HasFinalScore : RingColor_Neutral);
            ring->look = look;
        }
        const tivra::Color text = IsLocal ? TextColor_Player : TextColor_Default;
        if (auto* name = MainNameTxt.TryGet(); name && colorizeName) {
            name->color = text;
        }
        if (auto* badge = RankBadgeTxt.TryGet(); badge && colorizeName) {
            badge->color = text;
        }
        if (box) {
            box->UpdateTextColor(text);
        }
    }
    const bool suppress = !IsLocal && grid && grid->CurrentLobbyTuning.SuppressOtherPlayerTokenAnims;
    if (ViewState == View::LiveMadeCut) {
        // Any check already wanted is kept, so later refreshes neither replay it nor change a pass
        // into a cash mark or back.
        if (!IsCheck(targetAnimState)) {
            const bool cash = inTheMoneyStateEnabled &&
                              (c.roundInTheMoney || c.variablePrize || (Player && Player->EarnedPayoutCents > 0));
            Anim state = cash ? Anim::CASH_CHECK_ANIM_STATE : Anim::PASS_CHECK_ANIM_STATE;
            float delay = 0.3f;
            // A new token shows the final pose with no delay. A token whose animations are
            // suppressed also snaps, but still waits 0.3 seconds like the animated ones.
            if (enabling || suppress) {
                state = cash ? Anim::CASH_CHECK_ANIM_STATE_SNAP : Anim::PASS_CHECK_ANIM_STATE_SNAP;
                delay = enabling ? 0 : 0.3f;
            }
            SetTargetAnimState(state, delay, c.now);
        }
    } else if (ViewState == View::MissedCut) {
        if (!IsCross(targetAnimState)) {
            if (enabling) {
                SetTargetAnimState(Anim::RED_X_ANIM_STATE_SNAP, 0, c.now);
            } else {
                SetTargetAnimState(suppress ? Anim::RED_X_ANIM_STATE_SNAP : Anim::RED_X_ANIM_STATE, 0.3f, c.now);
            }
        }
    } else if (row.anim != targetAnimState) {
        SetTargetAnimState(row.anim, row.delay, c.now);
    }
    // Comes last because the score box may have been shown or hidden above, and the attach point
    // hangs from whichever part is lowest.
    PlaceCardAttachBottom();
}

void PlayerToken::PlaceCardAttachBottom() {
    tivra::SceneObject* attach = PerformanceCardAttachPointBottom.TryGet();
    auto* rect = attach ? attach->GetComponent<tivra::RectTransform>() : nullptr;
    PlayerTokenScoreBox* box = ScoreBox.TryGet();
    const tivra::Label* name = MainNameTxt.TryGet();
    // An active score box is the lowest part; without it the name's box takes its place.
    tivra::SceneObject* under = box && box->IsActive() ? &box->Owner() : name ? name->Owner().Parent() : nullptr;
    auto* foot = under ? under->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !foot) {
        return;
    }
    // Just under the foot of what stands lowest, as drawn.
    rect->anchoredPosition.y = foot->anchoredPosition.y - foot->sizeDelta.y * under->LocalScale().y / 2 - 2;
}

void PlayerToken::SetTargetAnimState(EAnimState state, float delay, float now) {
    if (state == targetAnimState) {
        return;
    }
    targetAnimState = state;
    // The later time wins, so a short delay cannot cut a longer hold: with a hold until 12.0, a
    // request at 10.0 for 0.3 seconds leaves it at 12.0.
    delayAnimUntil = std::max(delayAnimUntil, now + delay);
}

// Holds the mark back without changing which one is wanted.
void PlayerToken::BlockAnim(float delay, float now) {
    delayAnimUntil = std::max(delayAnimUntil, now + delay);
}

void PlayerToken::UpdateAnimState() {
    currentAnimState = targetAnimState;
    const Anim s = currentAnimState;
    // Each mark depends on the one current state, so at most one of the four is visible, which is
    // why a single markPop serves them all.
    Show(CheckMark, s == Anim::PASS_CHECK_ANIM_STATE || s == Anim::PASS_CHECK_ANIM_STATE_SNAP);
    Show(CashMark, s == Anim::CASH_CHECK_ANIM_STATE || s == Anim::CASH_CHECK_ANIM_STATE_SNAP);
    Show(CrossMark, IsCross(s));
    Show(PendingMark, s == Anim::PENDING_ANIM_STATE);
    // A mark that animates pops in; a snapped one stands at its end pose at once.
    for (const auto* mark : {&CheckMark, &CashMark, &CrossMark}) {
        if (auto* o = mark->TryGet(); o && o->ActiveSelf()) {
            const bool snap = s == Anim::PASS_CHECK_ANIM_STATE_SNAP || s == Anim::CASH_CHECK_ANIM_STATE_SNAP ||
                              s == Anim::RED_X_ANIM_STATE_SNAP;
            markPop = snap ? 1 : 0;
            // The start of 0.2 is the value Tick's formula gives at markPop 0, so the pop begins
            // without a jump. The factor badgeGrow keeps the mark in step with the other badges.
            o->SetLocalScale((snap ? 1.0f : 0.2f) * badgeGrow);
        }
    }
    AnimStateChanged(currentAnimState);
}

bool PlayerToken::AnimHeldBack(const TokenContext& c) const {
    // A mark waits until the token has arrived and its score has landed, so movement and result
    // are seen one after the other.
    if (isLerpingPos || isLerpingSize) {
        return true;
    }
    if (Player && Player->UIScore != Player->UIScoreTarget) {
        return true;
    }
    PlayerTarget* target = Target.TryGet();
    if (c.variablePrize) {
        RoundState st = RoundState::Idle;
        if (c.round && Player) {
            const std::ptrdiff_t at = c.round->Players.IndexOf(Player->Id);
            if (at >= 0 && static_cast<std::size_t>(at) < c.round->PlayerStates.Count()) {
                st = c.round->PlayerStates[static_cast<std::size_t>(at)];
            }
        }
        // With a variable prize there is no cut bar to go by, so the round's state decides. It is
        // read without the local override: a check the local token wants early waits until the
        // round itself reports the cut as made. A missing state counts as Idle, which holds back
        // checks but not crosses.
        return (IsCheck(targetAnimState) && st != RoundState::Complete_MadeCut) ||
               (IsCross(targetAnimState) && st == RoundState::Complete_MadeCut);
    }
    // A check appears on a slot above the bar and a cross on one below it. A token that wants a
    // check but still stands below the bar waits for the swap that lifts it, and a token without a
    // slot waits in either case.
    return (IsCheck(targetAnimState) && (!target || target->AfterCenter)) ||
           (IsCross(targetAnimState) && (!target || !target->AfterCenter));
}

void PlayerToken::MoveToTarget(PlayerTarget* target, EMoveType moveType, float now) {
    // A repeated request for the same slot is ignored, so a glide under way is not started again.
    if (target == Target.TryGet()) {
        return;
    }
    if (!Owner().ActiveSelf()) {
        Owner().SetActive(true);
    }
    // The old slot is emptied only if it still holds this token; during a swap another token may
    // have taken it already, and clearing it then would drop that one.
    if (PlayerTarget* old = Target.TryGet(); old && old->HeldToken() == this) {
        old->SetToken(nullptr);
    }
    Target = target ? tivra::Ref<PlayerTarget>(target) : tivra::Ref<PlayerTarget>();
    if (target) {
        if (auto* text = RankBadgeTxt.TryGet(); text && RankBadge.TryGet() && RankBadge->ActiveSelf()) {
            text->SetText(tivra::Format("{0:N0}", target->GridIndex + 1));
        }
        const float s = Scale();
        switch (moveType) {
            case EMoveType::Snap:
                isLerpingPos = isLerpingSize = false;
                SetPosition(target->CenterPosition());
                SetCurrentSize(target->CenterSize() * s);
                break;
            case EMoveType::GrowOutAtTarget:
                isLerpingPos = false;
                SetPosition(target->CenterPosition());
                SetCurrentSize({0, 0});
                isLerpingSize = true;
                lerpTimeSize = 0;
                // Tick numbers its frames from frameCount and grows only on a later number: if
                // this is 7, the Tick numbered 7 leaves the size at 0 and the one numbered 8
                // begins the growth.
                deferSizeLerpUntilFrame = frameCount;
                break;
            case EMoveType::MoveToTarget: {
                lerpStartPos = Position();
                lerpTime = lerpTimeSize = 0;
                isLerpingPos = isLerpingSize = true;
                // The time follows from the distance through a curve and the tuning's factor, so
                // long and short moves can take different times.
                const float distance = glm::length(target->CenterPosition() - Position());
                const float coef = grid ? grid->CurrentLobbyTuning.TokenMoveTimeCoef : 1.0f;
                lerpMoveTime = DistanceToMoveTime.Evaluate(distance) * coef;
                break;
            }
        }
        // The slot learns of the token last, after the link from token to slot is in place; the
        // two links are kept in step by hand.
        target->SetToken(this);
    }
    LastSwapTime = now;
}

// Without detach only the token's side of the link is dropped, and the slot goes on naming this
// token. Callers that free the slot as well pass true.
void PlayerToken::ClearTarget(bool detach) {
    if (detach) {
        if (PlayerTarget* old = Target.TryGet(); old && old->HeldToken() == this) {
            old->SetToken(nullptr);
        }
    }
    Target = {};
}

void PlayerToken::RefreshTarget() {
    lerpTime = lerpTimeSize = 0;
    isLerpingPos = isLerpingSize = true;
}

// Starts a glide to the current slot that takes the given time instead of one worked out from the
// distance, and leaves the size alone. A time of 0 or less lands the token on the next Tick.
void PlayerToken::GlideFromHere(float seconds) {
    if (!Target.TryGet()) {
        return;
    }
    lerpStartPos = Position();
    lerpTime = 0;
    lerpMoveTime = seconds;
    isLerpingPos = true;
}

void PlayerToken::Release() {
    // The slot is freed first, so it does not go on naming a token that has no player. With Player
    // gone, Tick and OnChanged do nothing until Initialize binds the next one.
    ClearTarget(true);
    Player.reset();
    targetAnimState = currentAnimState = Anim::INVALID;
    ViewState = View::_INVALID;
    if (auto* emoji = Emoji.TryGet()) {
        emoji->Bind(nullptr, false);
    }
}

void PlayerToken::Reset() {
    // A glide or a growth under way ends where it was going, rather than where it stood.
    if (PlayerTarget* target = Target.TryGet(); target && (isLerpingPos || isLerpingSize)) {
        SetPosition(target->CenterPosition());
        SetCurrentSize(target->CenterSize() * Scale());
    }
    // Cleared even without a slot, where there is no end point to jump to and the token stays
    // where it is.
    isLerpingPos = isLerpingSize = false;
    OnUIScoreChanged();
    if (auto* emoji = Emoji.TryGet()) {
        emoji->SwitchOff();
    }
}

void PlayerToken::TriggerEndGameFX(bool showConfetti) {
    if (auto* stars = fx_StarRain.TryGet()) {
        stars->Launch(6);
    }
    // The local player's token gets confetti whatever the caller asks.
    if (auto* confetti = fx_Confetti.TryGet(); confetti && (showConfetti || IsLocal)) {
        confetti->Launch(4);
    }
}

void PlayerToken::OnLayoutRebuild() {
    PlayerTarget* target = Target.TryGet();
    if (!target) {
        return;
    }
    // Only what is at rest is put in its new place here. A glide or growth under way reads the
    // slot's centre and size anew in every Tick, so it turns towards the new layout by itself, and
    // snapping it would cut the movement short.
    if (!isLerpingPos) {
        SetPosition(target->CenterPosition());
    }
    if (!isLerpingSize) {
        SetCurrentSize(target->CenterSize() * Scale());
    }
}

void PlayerToken::Tick(float dt, float now, bool animsBlocked) {
    // A token grown out this frame starts growing on the next.
    const int frame = frameCount++;
    PlayerTarget* target = Target.TryGet();
    // A token without a slot or a player stands still, and its marks and emoji wait too; the frame
    // has been counted by then all the same.
    if (!target || !Player) {
        return;
    }
    if (isLerpingPos) {
        const tivra::Vec2 a = lerpStartPos, b = target->CenterPosition();
        const tivra::Vec2 d = b - a;
        const float len = glm::length(d);
        const tivra::Vec2 dir = len > 0 ? d / len : tivra::Vec2(0);
        // The wait before a glide is used up first, and lerpTime stands still meanwhile, so the
        // token stays at its start.
        if (Deadtime > 0) {
            Deadtime -= dt;
        } else {
            lerpTime += dt;
        }
        const float t = lerpMoveTime > 0 ? lerpTime / lerpMoveTime : 1;
        // Tokens going up hop over the others; tokens going down dip under them; along a row they swing aside.
        const bool upOrLeft = tivra::Approximately(a.y, b.y) ? a.x > b.x : a.y < b.y;
        float along = 0, side = 0, hop = 0;
        if (upOrLeft) {
            along = LerpCurve.Evaluate(t);
            if (a.y == b.y) {
                // The sideways offset is taken along the path's normal (-dir.y, dir.x), which
                // points down on a move to the left; the minus turns it upwards. From (300, 100)
                // to (100, 100) the length is 200, and a curve value of 0.1 lifts the token by 20.
                side = -SideLerpCurve_Over.Evaluate(t);
            } else {
                hop = LerpCurve_Hop.Evaluate(t);
            }
        } else {
            along = LerpCurve_Padded.Evaluate(t);
            if (a.y == b.y) {
                side = SideLerpCurve_Under.Evaluate(t);
            } else {
                hop = LerpCurve_Drop.Evaluate(t);
            }
        }
        // The hop's height grows with the token.
        const float hopHeight = ScaleDiv * 15 * (Owner().LocalScale().y / 0.55f);
        // Three parts are added up: progress along the line, the swing across it, scaled with the
        // distance, and the hop straight up, scaled with the token. A token already at its goal
        // has length 0 and a zero direction, which avoids dividing by zero.
        tivra::Vec2 p =
            a + dir * (along * len) + tivra::Vec2(-dir.y, dir.x) * (side * len) + tivra::Vec2(0, hop * hopHeight);
        if (t >= 1) {
            // The end is set exactly, so the token lands on its slot even if a curve does not
            // finish at 1 or 0.
            p = b;
            isLerpingPos = false;
            ForceSlowLerp = false;
        }
        SetPosition(p);
    }
    if (isLerpingSize && frame > deferSizeLerpUntilFrame) {
        const tivra::Vec2 goal = target->CenterSize() * Scale();
        // The result is applied as a share of the gap still left, not of the whole growth: at size
        // 40 with a goal of 100, a share of 0.25 gives 55. The goal is read anew each time, so a
        // slot resized meanwhile is still met.
        const float f = TivProto::ProtoUtility::ProgressiveLerpCurve(lerpTimeSize, &LerpCurveSize, dt,
                                                                     ForceSlowLerp ? ScaleTimeSlow : ScaleTime);
        if (f < 1) {
            SetCurrentSize(currentSize + tivra::Clamp01(f) * (goal - currentSize));
        } else {
            SetCurrentSize(goal);
            isLerpingSize = false;
        }
    }
    // As long as a mark change is waiting, even one held back, blockPregame is called on every
    // Tick, not just when the mark appears.
    if (currentAnimState != targetAnimState) {
        if (blockPregame) {
            blockPregame(2);
        }
        // The delay must have passed, the caller must allow animations, and movement, score and
        // slot must agree. A token that has had no OnChanged yet has no context to test, so that
        // last check is skipped.
        if (now > delayAnimUntil && !animsBlocked && !(hasContext && AnimHeldBack(lastContext))) {
            UpdateAnimState();
        }
    }
    // A mark that has just appeared grows to its full size.
    if (markPop < 1) {
        // The pop takes a quarter of a second: a dt of 0.05 adds 0.2. OutBack goes a little past 1
        // before settling, so the mark briefly overshoots its full size.
        markPop = std::min(1.0f, markPop + dt / 0.25f);
        const float s = 0.2f + 0.8f * tivra::Evaluate(tivra::Ease::OutBack, markPop);
        for (const auto* mark : {&CheckMark, &CashMark, &CrossMark}) {
            if (auto* o = mark->TryGet(); o && o->ActiveSelf()) {
                o->SetLocalScale(s * badgeGrow);
            }
        }
    }
    if (auto* emoji = Emoji.TryGet()) {
        emoji->Tick(dt);
    }
    // Carries out the refresh that OnChanged put off, now that the shown score has reached its
    // target; the view, the badge and the mark are then brought up to date together.
    if (isChangedPending && Player->UIScore == Player->UIScoreTarget && hasContext) {
        isChangedPending = false;
        OnChanged(lastContext);
    }
}

}  // namespace TivSuperTournament
