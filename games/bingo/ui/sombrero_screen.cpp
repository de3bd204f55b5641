/*
 * Runs a round of the hats' game: the hats glide in, lift to show their rewards, close, trade
 * places and then wait for one pick. OnScreenOpened needs Prepare first; it builds the hats from
 * the rules' list and sets the countdowns, which Tick then works through on the time it is handed.
 * The order of _rewardSombreros is the link to the rules: an entry's index is its place in the
 * column, so a swap also reorders the list and a pick sends the index.
 */
#include "games/bingo/ui/sombrero_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/bingo_rules.h"
#include "games/bingo/ui/card_piece.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Ui;
using tivra::Vec2;

namespace {

// Ease in-out sine.
float Ease(float x) {
    return -(std::cos(3.14159265f * std::clamp(x, 0.0f, 1.0f)) - 1) / 2;
}

// A lifted hat rises by this share of its size, and reaches its height at this rate a second.
constexpr float kLiftShare = 0.62f;
constexpr float kLiftRate = 12;
// The first lift waits this long after the hats come in; the hats glide up from this far below their places.
constexpr float kIntroDelay = 0.5f;
constexpr float kRiseFrom = 80;

}  // namespace

// ---- a hat

void RewardSombrero::Initialize(const SombreroReward& reward, std::function<void(RewardSombrero&)> pointerDownAction) {
    PointerDownAction = std::move(pointerDownAction);
    CanBeInteracted = false;
    SetReward(reward);
}

void RewardSombrero::SetReward(const SombreroReward& reward) {
    _reward = reward;
    for (const auto& picture : {_freeImageGO, _instantCallsGO, _timeFreeze}) {
        if (tivra::SceneObject* o = picture.TryGet()) {
            o->SetActive(false);
        }
    }
    tivra::Label* label = scoreLabel.TryGet();
    if (label) {
        label->Owner().SetActive(false);
    }
    if (reward.RewardType == SombreroRewardType::PowerUp) {
        // A power-up type outside these three gives an empty reference, so no picture is shown.
        const tivra::Ref<tivra::SceneObject>& picture =
            reward.PowerUpType == PowerUpType::FREE_IMAGE      ? _freeImageGO
            : reward.PowerUpType == PowerUpType::INSTANT_CALLS ? _instantCallsGO
            : reward.PowerUpType == PowerUpType::TIME_FREEZE   ? _timeFreeze
                                                               : tivra::Ref<tivra::SceneObject>();
        if (tivra::SceneObject* o = picture.TryGet()) {
            o->SetActive(true);
        }
    } else if (reward.RewardType == SombreroRewardType::Score && label) {
        label->SetText(std::to_string(reward.Score));
        label->Owner().SetActive(true);
    }
}

// Both countdowns run side by side from now: a delay of 0.5 with a duration of 2 lifts the hat at
// 0.5 seconds and lowers it at 2.5.
void RewardSombrero::ShowReward(float delay, float duration) {
    showIn = delay;
    hideIn = delay + duration;
}

void RewardSombrero::SetPosition(Vec2 position, bool shouldTween, bool shouldTweenXAxis) {
    tivra::RectTransform* rt = _rt.TryGet();
    if (!rt) {
        return;
    }
    if (!shouldTween) {
        rt->anchoredPosition = position;
        from = to = position;
        glide = 1;
        swing = 0;
        return;
    }
    from = rt->anchoredPosition;
    to = position;
    glide = 0;
    const float offset = X_MOVEMENT_OFFSET * kUnit;
    // The swing is 300 * 0.5 = 150 units, to opposite sides for up and down, so two swinging hats
    // that trade places do not meet.
    swing = !shouldTweenXAxis ? 0.0f : position.y < from.y ? offset : -offset;
}

void RewardSombrero::SetSize(Vec2 size) {
    if (tivra::RectTransform* rt = _rt.TryGet()) {
        rt->sizeDelta = size;
    }
}

void RewardSombrero::OnPointerDown() {
    if (CanBeInteracted && PointerDownAction) {
        PointerDownAction(*this);
    }
}

void RewardSombrero::Tick(float dt) {
    // Below zero means no countdown is running. One set to 0 still fires, on the next tick, and
    // firing puts it back to -1 so that it reports once.
    auto due = [dt](float& left) {
        if (left < 0) {
            return false;
        }
        left -= dt;
        if (left > 0) {
            return false;
        }
        left = -1;
        return true;
    };
    if (due(showIn)) {
        shown = true;
    }
    // Checked after showIn: if one long tick ends both countdowns, the hat stays down.
    if (due(hideIn)) {
        shown = false;
    }
    tivra::RectTransform* rt = _rt.TryGet();
    if (!rt) {
        return;
    }
    if (glide < 1) {
        glide = std::min(1.0f, glide + dt / std::max(shuffleDuration, 0.01f));
        // Without a swing only y is eased, and x is at its goal from the first tick. With from.x
        // and to.x at 0 and a swing of 150, x is 75 at a quarter of the glide, 150 at the half and
        // 75 at three quarters.
        Vec2 at{to.x, from.y + (to.y - from.y) * Ease(glide)};
        if (swing != 0) {
            // Out to the side over the first half of the glide, back over the second.
            at.x = glide < 0.5f ? from.x + (to.x + swing - from.x) * Ease(glide * 2)
                                : to.x + swing * (1 - Ease(glide * 2 - 1));
        }
        rt->anchoredPosition = at;
    }
    // Each tick covers a share of what is left: at 60 ticks a second that is 0.2, so the lift goes
    // 0, 0.2, 0.36 and so on. The cap of 1 stops ticks longer than 1/12 second from overshooting.
    lift += ((shown ? 1.0f : 0.0f) - lift) * std::min(1.0f, dt * kLiftRate);
    if (tivra::RectTransform* hat = _scaleTransform.TryGet()) {
        // Only the picture moves; the root and the prize stay in place, which uncovers the reward.
        // A hat of 250 rises by 155 units at full lift.
        hat->anchoredPosition = {0, lift * rt->sizeDelta.y * kLiftShare};
    }
}

// ---- the screen

void SombreroMinigameScreenBase::Prepare(const SombreroMiniGameTuning& tuning) {
    Tuning = &tuning;
    _rect = tivra::Ref(Owner().GetComponent<tivra::RectTransform>());
}

Vec2 SombreroMinigameScreenBase::GetSize(int count) const {
    // The field keeps one size (it is anchored at a point), which holds before its first layout too.
    const tivra::RectTransform* rect = _rect.TryGet();
    const float height = rect ? rect->sizeDelta.y : 640;
    // A hat gets an equal slice of the usable height less one gap, capped at _baseSize. With the
    // default fields and a height of 640, three hats give 550.4 / 3 - 14, about 169, and two give
    // 261, cut to 250.
    const float s = std::min(_safeZone.y * height / float(std::max(count, 1)) - _spacing.y, _baseSize.y);
    return {s, s};
}

Vec2 SombreroMinigameScreenBase::GetPosition(int index, int count, Vec2 size) const {
    const float step = size.y + _spacing.y;
    // Index 0 is the lowest place. Three hats stand at -1, 0 and 1 steps from the middle; four
    // would stand at -2 to 1, so an even count is moved up half a step to run from -1.5 to 1.5.
    Vec2 at = _safeZoneOffset + Vec2{_spacing.x, 0} + Vec2{0, step * float(index - count / 2)};
    if (count % 2 == 0) {
        at.y += step / 2;
    }
    return at;
}

void SombreroMinigameScreenBase::OnScreenOpened(BingoRules& game) {
    if (running || !Tuning) {
        return;
    }
    running = true;
    currentRules = &game;
    const std::vector<SombreroReward>& rewards = game.Sombrero().Hats();
    _sombreroCount = int(rewards.size());
    _sombreroSize = GetSize(_sombreroCount);
    _rewardSombreros.clear();
    Ui field(&Owner());
    for (int j = 0; j < _sombreroCount; ++j) {
        using namespace Style;
        Ui root = field.Child("Hat" + std::to_string(j));
        const Vec2 place = GetPosition(j);
        // Starts kRiseFrom below its place; the SetPosition call further down reads this as the
        // start of the glide, which needs _rt set by then.
        root.At({0.5f, 0.5f}, place - Vec2{0, kRiseFrom}, _sombreroSize);
        auto* hat = root.Object()->AddComponent<RewardSombrero>();
        hat->_rt = tivra::Ref(&root.Rect());
        hat->shuffleDuration = Tuning->ShuffleDurationInSec;
        // Under the hat: the points, or a power-up's picture.
        Ui prize = root.Child("Prize");
        prize.At({0.5f, 0.5f}, {0, -_sombreroSize.y * 0.18f}, {_sombreroSize.x * 1.6f, _sombreroSize.y * 0.34f});
        hat->scoreLabel = Tivra3PrimeCommon::TextLabel(prize.Child("Score"), "Label", "", _sombreroSize.y * 0.2f, kGold,
                                                       tivra::TextAlign::Center);
        hat->scoreLabel->style.autoSize = true;
        hat->scoreLabel->style.minSize = 15;
        for (const PowerUpType type : {PowerUpType::FREE_IMAGE, PowerUpType::INSTANT_CALLS, PowerUpType::TIME_FREEZE}) {
            Ui icon = prize.Child(PowerUpPicture(type));
            icon.At({0.5f, 0.5f}, {0, 0}, {_sombreroSize.y * 0.34f, _sombreroSize.y * 0.34f});
            auto image = icon.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerUpPicture(type));
            image->preserveAspect = true;
            image->raycastTarget = false;
            (type == PowerUpType::FREE_IMAGE      ? hat->_freeImageGO
             : type == PowerUpType::INSTANT_CALLS ? hat->_instantCallsGO
                                                  : hat->_timeFreeze) = tivra::Ref(icon.Object());
        }
        Ui picture = root.Child("Picture");
        picture.Fill();
        auto image = picture.Add<tivra::Image>();
        image->sprite = hatPicture;
        image->preserveAspect = true;
        image->raycastTarget = false;
        hat->_scaleTransform = tivra::Ref(&picture.Rect());
        Box(root, {.top = tivra::Color(1, 1, 1, 0), .bottom = tivra::Color(1, 1, 1, 0), .radius = 0}, true);
        auto piece = root.Add<CardPiece>();
        piece->name = "Hat " + std::to_string(j + 1);
        // The press holds a Ref instead of the bare pointer, so a press after the hat has been
        // destroyed finds nothing.
        piece->onPress = [ref = tivra::Ref(hat)](Vec2) {
            if (RewardSombrero* h = ref.TryGet()) {
                h->OnPointerDown();
            }
        };
        hat->Initialize(rewards[size_t(j)], [this](RewardSombrero& picked) {
            if (pointerDownAction) {
                pointerDownAction(picked);
            } else {
                HandleSombreroPointerDown(picked);
            }
        });
        hat->SetPosition(place, true, false);
        hat->SetSize(_sombreroSize);
        hat->ShowReward(kIntroDelay, Tuning->IntroRewardShowDurationInSec);
        _rewardSombreros.push_back(tivra::Ref(hat));
    }
    // The hats begin to lower at kIntroDelay plus the show duration; the second kIntroDelay gives
    // them half a second to close before the first swap.
    shuffleIn = kIntroDelay * 2 + Tuning->IntroRewardShowDurationInSec;
    swapsLeft = Tuning->ShuffleCount;
    endIn = -1;
}

void SombreroMinigameScreenBase::OnScreenClosed() {
    if (!running) {
        return;
    }
    running = false;
    currentRules = nullptr;
    for (const tivra::Ref<RewardSombrero>& hat : _rewardSombreros) {
        if (RewardSombrero* h = hat.TryGet()) {
            tivra::Destroy(&h->Owner());
        }
    }
    _rewardSombreros.clear();
    shuffleIn = endIn = -1;
}

void SombreroMinigameScreenBase::SwapSombreros(int i, int j) {
    const int n = int(_rewardSombreros.size());
    if (i < 0 || j < 0 || i >= n || j >= n) {
        return;
    }
    if (RewardSombrero* a = _rewardSombreros[size_t(i)].TryGet()) {
        // Goals come from place numbers rather than from where the hats stand, so repeated swaps
        // do not drift. For neighbours, the hat from i goes straight while the other swings round
        // it.
        a->SetPosition(GetPosition(j), true, std::abs(i - j) > 1);
    }
    if (RewardSombrero* b = _rewardSombreros[size_t(j)].TryGet()) {
        b->SetPosition(GetPosition(i), true, true);
    }
    // Keeps an entry's index equal to its place. HandleSombreroPointerDown hands that index to the
    // rules, so without this a pick would name the wrong hat.
    std::swap(_rewardSombreros[size_t(i)], _rewardSombreros[size_t(j)]);
}

void SombreroMinigameScreenBase::HandleSombreroPointerDown(RewardSombrero& hat) {
    BingoRules* game = currentRules;
    const auto found = std::find_if(_rewardSombreros.begin(), _rewardSombreros.end(),
                                    [&hat](const tivra::Ref<RewardSombrero>& h) { return h.TryGet() == &hat; });
    if (!game || found == _rewardSombreros.end()) {
        return;
    }
    // Read before Pick, which can change the score; the difference afterwards is what this hat
    // won.
    const int before = game->MiniGameState().Rewards().Score;
    if (!game->Sombrero().Pick(int(found - _rewardSombreros.begin()))) {
        return;
    }
    hat.RevealReward();
    for (const tivra::Ref<RewardSombrero>& h : _rewardSombreros) {
        if (RewardSombrero* other = h.TryGet()) {
            other->CanBeInteracted = false;
        }
    }
    if (playSound) {
        playSound("Buena");
    }
    if (const int won = game->MiniGameState().Rewards().Score - before; won > 0 && onPointsWon) {
        onPointsWon(won, hat.Owner());
    }
    endIn = SombreroGame::kPickEndDelay;
}

void SombreroMinigameScreenBase::Tick(BingoRules& game, float dt) {
    for (const tivra::Ref<RewardSombrero>& hat : _rewardSombreros) {
        if (RewardSombrero* h = hat.TryGet()) {
            h->Tick(dt);
        }
    }
    if (shuffleIn >= 0) {
        shuffleIn -= dt;
        // At most one swap is made per tick. Three swaps 0.6 seconds apart come at 0, 0.6 and 1.2,
        // and picking opens at 1.8, so the last one gets its full time too. A count of 0 goes
        // straight to picking.
        if (shuffleIn <= 0 && swapsLeft > 0) {
            const auto [i, j] = game.Sombrero().NextSwap();
            if (i >= 0) {
                SwapSombreros(i, j);
                if (playSound) {
                    playSound("SwipeBoard");
                }
            }
            --swapsLeft;
            shuffleIn = Tuning ? Tuning->TimeBetweenShufflesInSec : 0;
        } else if (shuffleIn <= 0) {
            // The last swap has played out: every hat can be picked.
            shuffleIn = -1;
            game.Sombrero().FinishShuffle();
            for (const tivra::Ref<RewardSombrero>& hat : _rewardSombreros) {
                if (RewardSombrero* h = hat.TryGet()) {
                    h->CanBeInteracted = game.Sombrero().CanBeInteracted();
                }
            }
            if (onPickable) {
                onPickable();
            }
        }
    }
    if (endIn >= 0) {
        endIn -= dt;
        if (endIn <= 0) {
            // Cleared before End is called, so one pick ends the game once.
            endIn = -1;
            game.Sombrero().End();
        }
    }
}

}  // namespace Tivra3PrimeLoteria
