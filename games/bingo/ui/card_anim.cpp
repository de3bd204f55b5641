/*
 * Plays the coin and card clips by hand from stepped frame time. A state change on the card starts
 * clips on its two coins; each step then advances the clocks, reports finished reveals back to the
 * card and writes the resulting scale, position, rotation and colour. The coins call back through
 * a pointer to their card, so stepping or settling the card sets that pointer before it steps a
 * coin. The card's own refresh, blackout and pop clocks run from 0 upwards, and -1 means stopped.
 */
#include "games/bingo/ui/card_anim.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;

namespace {

constexpr float kTau = 6.2831853f;
// One breath of a coin at speed 1.
constexpr float kIdleCycle = 2.4f;

// Runs from 0 at t = 0 to 1 at t = 1, overshooting on the way: the peak is about 1.1, near t =
// 0.58.
float EaseOutBack(float t) {
    const float c = 1.70158f, u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

}  // namespace

// ---- a coin

float AztecManPlayer::Draw() {
    // A small generator of the coin's own (xorshift), so that its looks take nothing from the game's draws.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    // The result lies from 0 up to 0.99999 and never reaches 1, which the index arithmetic in
    // RestartIdle counts on. The seed must not be 0: shifts and xors would keep it 0 and every
    // draw would be 0.
    return float(seed % 100000u) / 100000.0f;
}

// The scene object's own switch is the only record of whether the coin shows. A coin without an
// object counts as hidden, so Shock, Celebrate, Leave and Step do nothing for it.
bool AztecManPlayer::IsActive() const {
    const tivra::SceneObject* o = object.TryGet();
    return o && o->ActiveSelf();
}

void AztecManPlayer::RestartIdle() {
    const int n = int(idleStartPoints.size());
    // The last point is left out when there are several: with the six defaults the index runs from
    // 0 to 4, so a draw of 0.5 gives index 2 and a start at 0.4. Starting at 1 would end the
    // breath at the very next step.
    const int at = n > 1 ? std::min(n - 2, int(Draw() * float(n - 1))) : 0;
    idle = n > 0 ? idleStartPoints[size_t(at)] : 0;
    // Speeds from 0.8 to 1.2 make a full cycle of 2.4 s last between 3 s and 2 s.
    speed = 0.8f + 0.4f * Draw();
}

void AztecManPlayer::Reveal() {
    if (IsActive()) {
        _wasReveal = true;
        Shock();
        return;
    }
    tivra::SceneObject* o = object.TryGet();
    if (!o) {
        return;
    }
    _wasReveal = true;
    o->SetActive(true);
    // The gold coin rises inside the card's window; the silver one drops over the card.
    if (isGold) {
        EnableMasking();
    } else {
        DisableMasking();
    }
    RestartIdle();
    clip = Clip::Reveal;
    clipTime = 0;
    // Posed at once, so the coin does not show for a frame with the scale its last clip left; the
    // gold coin starts from size 0.
    Pose();
}

void AztecManPlayer::Shock() {
    if (numShockAnims <= 0 || !IsActive()) {
        return;
    }
    // A reveal under way ends first: the coin stands in full before it shakes, and tells its end at its next step.
    if (clip == Clip::Reveal) {
        DisableMasking();
        // Changing the clip below means Step no longer sees the reveal finish. This flag keeps the
        // report owed; without it the picture, or the silver coin, would stay shown under this
        // coin.
        revealPending = true;
    }
    // With two or more shakes known, each of the two clips has an even chance; with one, no draw
    // is taken.
    clip = numShockAnims > 1 && Draw() < 0.5f ? Clip::Shock2 : Clip::Shock1;
    clipTime = 0;
}

// Sets exactly one of the two flags. The glow itself changes at the next Pose.
void AztecManPlayer::ReadyForBuena(bool isCombo) {
    _isFresh = isCombo;
    _isStale = !isCombo;
}

void AztecManPlayer::ResetBuenaGlow() {
    _isFresh = _isStale = false;
}

void AztecManPlayer::EnableMasking() {
    if (tivra::SpriteRenderer* s = sprite.TryGet()) {
        s->maskInteraction = tivra::MaskInteraction::VisibleInsideMask;
    }
    if (tivra::SceneObject* m = mask.TryGet()) {
        m->SetActive(true);
    }
}

void AztecManPlayer::DisableMasking() {
    if (tivra::SpriteRenderer* s = sprite.TryGet()) {
        s->maskInteraction = tivra::MaskInteraction::None;
    }
    if (tivra::SceneObject* m = mask.TryGet()) {
        m->SetActive(false);
    }
}

// Hides at once, with no clip. The owed reveal report is dropped too, or it would fire when the
// coin is next shown. The glow flags stay until ResetBuenaGlow clears them.
void AztecManPlayer::Hide() {
    DisableMasking();
    revealPending = false;
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(false);
    }
    clip = Clip::None;
    clipTime = 0;
}

void AztecManPlayer::Celebrate() {
    if (!IsActive()) {
        return;
    }
    clip = Clip::Celebrate;
    clipTime = 0;
}

// Only starts the shrinking; Step hides the object when the clip's time is up.
void AztecManPlayer::Leave() {
    if (!IsActive()) {
        return;
    }
    clip = Clip::Leave;
    clipTime = 0;
}

void AztecManPlayer::AE_SilverRevealed() {
    DisableMasking();
    if (lCard) {
        lCard->HideArt();
    }
}

void AztecManPlayer::AE_GoldRevealed() {
    DisableMasking();
    if (lCard) {
        lCard->HideSilverCoin();
    }
}

void AztecManPlayer::AE_IdleBreakPoint() {
    if (IsActive()) {
        RestartIdle();
    }
}

// Clip ends are tested before Pose, so the frame in which a clip ends already shows the resting
// coin rather than a value past the clip's end.
void AztecManPlayer::Step(float dt) {
    if (!IsActive()) {
        return;
    }
    auto revealed = [this] {
        if (isGold) {
            AE_GoldRevealed();
        } else {
            AE_SilverRevealed();
        }
    };
    if (revealPending) {
        revealPending = false;
        revealed();
    }
    // `idle` is a fraction of the cycle, not seconds: 0.24 s at speed 1 adds 0.1.
    idle += dt * speed / kIdleCycle;
    if (idle >= 1) {
        // The breath's end point: a new one starts from one of its start points.
        AE_IdleBreakPoint();
    }
    clipTime += dt;
    const float revealTime = isGold ? kGoldRevealTime : kSilverRevealTime;
    // A single step as long as the reveal is enough to finish it, which Settle uses to skip the
    // clip.
    if (clip == Clip::Reveal && clipTime >= revealTime) {
        clip = Clip::None;
        // Standing in full, the coin is drawn whole again.
        revealed();
    } else if ((clip == Clip::Shock1 || clip == Clip::Shock2) && clipTime >= kCoinShockTime) {
        clip = Clip::None;
    } else if (clip == Clip::Celebrate && clipTime >= kCoinCelebrateTime) {
        clip = Clip::None;
    } else if (clip == Clip::Leave && clipTime >= kCardRefreshSwapAt) {
        // The card's refresh clock uses the same length, and the card steps its coins first, so
        // the coins are gone when the new card takes the face.
        Hide();
        return;
    }
    Pose();
}

// Works out the whole pose afresh from the clip and its time, adding nothing to the previous pose,
// so an interrupted clip leaves no trace. Height is rebuilt from `baseY`; x and z are kept as they
// stand.
void AztecManPlayer::Pose() {
    tivra::SceneObject* o = object.TryGet();
    if (!o) {
        return;
    }
    // The size swings between 0.97 and 1.03, and the clips multiply it so that breathing goes on
    // through them.
    const float breath = 1 + 0.03f * std::sin(idle * kTau);
    float sx = breath, sy = breath, angle = 0, lift = 0, bright = 1;
    const float t = clipTime;
    switch (clip) {
        case Clip::Reveal:
            if (isGold) {
                // Rising from nothing with a half turn, a little past its size before it settles.
                const float u = std::min(1.0f, t / kGoldRevealTime);
                sx = sy = breath * std::max(0.0f, EaseOutBack(u));
                angle = (1 - u) * -1.6f;
            } else {
                // Dropped on the card: from above and larger, landing with a squash.
                const float u = std::min(1.0f, t / kSilverRevealTime);
                // Falls from 1 to 0, faster towards the end. Halfway through it is 0.75, so the
                // coin is 1.45 times its size and 0.1875 above its place.
                const float fall = 1 - u * u;
                sx = sy = breath * (1 + 0.6f * fall);
                lift = 0.25f * fall;
                if (u > 0.8f) {
                    // Covers the last fifth of the drop: 0 at u = 0.8, 0.12 at 0.9 and back to 0
                    // at 1, so the coin passes to its resting pose without a jump.
                    const float squash = std::sin((u - 0.8f) / 0.2f * 3.14159f) * 0.12f;
                    sx += squash;
                    sy -= squash;
                }
            }
            break;
        // The swing starts at up to 0.35 radians and fades to 0 at 0.3 s. At 48 radians a second
        // that makes 14.4 radians, a little over two swings.
        case Clip::Shock1:
            // A shake from side to side, dying away.
            angle = std::sin(t * 48) * 0.35f * (1 - t / kCoinShockTime);
            break;
        // Lift goes up and back to 0 over the clip, while the height stretches to 1.12 in the
        // first half and shortens to 0.88 in the second.
        case Clip::Shock2: {
            // A startled hop.
            const float u = t / kCoinShockTime;
            lift = std::sin(u * 3.14159f) * 0.12f;
            sy = breath * (1 + 0.12f * std::sin(u * kTau));
            break;
        }
        case Clip::Celebrate: {
            // A full turn about its upright, flashing as it faces the player again.
            const float u = t / kCoinCelebrateTime;
            // The width passes through 0 at a quarter of the clip, is mirrored at -1 halfway and
            // returns to 1, which reads as a turn on a flat sprite.
            sx = breath * std::cos(u * kTau);
            sy = breath * (1 + 0.15f * std::sin(u * 3.14159f));
            bright = 1 + 0.35f * std::sin(u * 3.14159f);
            break;
        }
        // Reaches 0 just as Step hides the coin; the clamp keeps a late frame from turning it
        // inside out.
        case Clip::Leave:
            sx = sy = breath * std::max(0.0f, 1 - t / kCardRefreshSwapAt);
            break;
        case Clip::None:
            break;
    }
    o->SetLocalScale(tivra::Vec3(sx, sy, 1));
    const tivra::Vec3 at = o->LocalPosition();
    o->SetLocalPosition({at.x, baseY + lift, at.z});
    o->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, angle)));
    if (tivra::SpriteRenderer* s = sprite.TryGet()) {
        const float b = std::min(1.0f, bright);
        s->color = Color(b, b, b, 1);
    }
    if (tivra::SpriteRenderer* g = glow.TryGet()) {
        // A combo's coin glows bright and quick, a waiting line's softly and slowly.
        const bool on = _isFresh || _isStale;
        g->Owner().SetActive(on);
        if (on) {
            // A combo's pulse runs from 0.4 to 1 three times a breath, a waiting line's from 0.2
            // to 0.5 once a breath.
            const float pulse =
                _isFresh ? 0.7f + 0.3f * std::sin(idle * kTau * 3) : 0.35f + 0.15f * std::sin(idle * kTau);
            g->color = _isFresh ? Color(1, 0.92f, 0.45f, pulse) : Color(1, 0.78f, 0.4f, pulse);
        }
    }
}

// ---- the card

Color CardAnimation::GetFaceColor() const {
    // Refresh and Blackout take the plain white of the default, so a card leaving Blackout for
    // Completed gets its tint back through SetState.
    switch (state) {
        case ECardState::Reveal:
            return Color(0, 0, 0, 1);
        case ECardState::Marked:
            return daubTint;
        case ECardState::Completed:
            return buenaTint;
        default:
            return Color(1, 1, 1, 1);
    }
}

void CardAnimation::RandomizeOffset() {
    // The face's own generator (xorshift), as the coins have theirs: the game's and the mini-games' draws stay as
    // they were.
    faceSeed ^= faceSeed << 13;
    faceSeed ^= faceSeed >> 17;
    faceSeed ^= faceSeed << 5;
    const float u = float(faceSeed % 10000u) / 10000.0f;
    // Spreads the draw over the range from x to y: with 0.2 and 0.3 a draw of 0.5 gives 0.25,
    // where the sine peaks and the sway starts at its full 2.5 degrees.
    faceOffset = _cardAnimOffset.x + (_cardAnimOffset.y - _cardAnimOffset.x) * u;
    faceTime = 0;
}

// Offset and time add up as fractions of a cycle: an offset of 0.25 and 0.8 s of the 3.2 s cycle
// give 0.5, where the picture stands upright.
float CardAnimation::FaceAngle() const {
    const bool happy = state == ECardState::Blackout;
    const float cycle = happy ? kFaceHappyCycle : kFaceIdleCycle;
    return (happy ? kFaceHappySwing : kFaceIdleSwing) * std::sin(kTau * (faceOffset + faceTime / cycle));
}

void CardAnimation::PopFace() {
    popTime = 0;
}

void CardAnimation::SetState(ECardState next) {
    const ECardState before = state;
    // The gold coin normally shows already, so Reveal shakes it instead of raising it again.
    if (next == ECardState::Completed && before == ECardState::Completed) {
        // Claimed again: the card replays its completion and the picture cheers; the tint stays.
        _GoldCoinAnim.ResetBuenaGlow();
        _GoldCoinAnim.Reveal();
        PopFace();
        return;
    }
    // Stored before the clips start, so the sound callback already reads the new state.
    state = next;
    switch (next) {
        case ECardState::Unmarked:
            PopFace();
            break;
        case ECardState::Marked:
            PopFace();
            _SilverCoinAnim.Reveal();
            if (onMarkedSound) {
                onMarkedSound();
            }
            break;
        case ECardState::Completed:
            _GoldCoinAnim.ResetBuenaGlow();
            _GoldCoinAnim.Reveal();
            break;
        // Only the leaving starts here; the card becomes Unmarked when the refresh clock in Step
        // runs out.
        case ECardState::Refresh:
            _SilverCoinAnim.ResetBuenaGlow();
            _GoldCoinAnim.ResetBuenaGlow();
            _SilverCoinAnim.Leave();
            _GoldCoinAnim.Leave();
            refreshTime = 0;
            break;
        case ECardState::Blackout:
            _GoldCoinAnim.Celebrate();
            PopFace();
            blackoutTime = 0;
            break;
        default:
            break;
    }
    if (tivra::SpriteRenderer* p = picture.TryGet()) {
        p->color = GetFaceColor();
    }
}

void CardAnimation::Settle(ECardState next) {
    // Needed before the coins are stepped below: their reveal ends reach the card through this
    // pointer, and the card itself may not have been stepped yet.
    _SilverCoinAnim.lCard = _GoldCoinAnim.lCard = this;
    state = next;
    // Stops clips under way, so an earlier refresh or blackout cannot change the settled state
    // later.
    refreshTime = blackoutTime = popTime = -1;
    const bool covered = next == ECardState::Marked || next == ECardState::Completed || next == ECardState::Blackout;
    const bool golden = next == ECardState::Completed || next == ECardState::Blackout;
    if (tivra::SceneObject* a = _artContainer.TryGet()) {
        a->SetActive(!covered);
    }
    if (!covered) {
        _SilverCoinAnim.Hide();
    } else if (!golden && !_SilverCoinAnim.IsActive()) {
        _SilverCoinAnim.Reveal();
        // One step of the full reveal time ends the clip at once, and its report hides the
        // picture. Reveal is called only for a hidden coin, since a showing one would shake.
        _SilverCoinAnim.Step(kSilverRevealTime);
    }
    if (!golden) {
        _GoldCoinAnim.Hide();
    } else {
        _SilverCoinAnim.Hide();
        if (!_GoldCoinAnim.IsActive()) {
            _GoldCoinAnim.Reveal();
            _GoldCoinAnim.Step(kGoldRevealTime);
        }
    }
    if (tivra::SpriteRenderer* p = picture.TryGet()) {
        p->color = GetFaceColor();
    }
}

void CardAnimation::SetShockHighlight() {
    _SilverCoinAnim.Shock();
    _GoldCoinAnim.Shock();
}

// While both coins show, the silver one takes the glow; the gold one takes it once the silver is
// hidden.
void CardAnimation::SetAztecCoinReadyForBuena(bool isCombo) {
    if (_SilverCoinAnim.IsActive()) {
        _SilverCoinAnim.ReadyForBuena(isCombo);
    } else if (_GoldCoinAnim.IsActive()) {
        _GoldCoinAnim.ReadyForBuena(isCombo);
    }
}

void CardAnimation::ResetBuenaGlow() {
    _SilverCoinAnim.ResetBuenaGlow();
    _GoldCoinAnim.ResetBuenaGlow();
}

void CardAnimation::HideArt() {
    if (tivra::SceneObject* a = _artContainer.TryGet()) {
        a->SetActive(false);
    }
}

void CardAnimation::HideSilverCoin() {
    _SilverCoinAnim.Hide();
}

void CardAnimation::RefreshCard_AE() {
    // The coins have gone: the picture comes back for the new card, which is open to a daub.
    _SilverCoinAnim.Hide();
    _GoldCoinAnim.Hide();
    if (tivra::SceneObject* a = _artContainer.TryGet()) {
        a->SetActive(true);
    }
    // Runs before SetState, so the white tint and the pop are applied to whatever picture the
    // callback puts in place.
    if (onRefreshCard) {
        onRefreshCard();
    }
    SetState(ECardState::Unmarked);
}

void CardAnimation::BlackoutEnd_AE() {
    // The card may have moved on before the clock ran out, and then its newer state stands.
    // Otherwise a gold coin still showing gives a shake as the card returns to Completed.
    if (state == ECardState::Blackout) {
        SetState(ECardState::Completed);
    }
}

void CardAnimation::Step(float dt) {
    // The silver coin covers the picture once it has landed; the gold one takes the silver's place.
    _SilverCoinAnim.lCard = _GoldCoinAnim.lCard = this;
    _SilverCoinAnim.Step(dt);
    _GoldCoinAnim.Step(dt);
    if (refreshTime >= 0) {
        refreshTime += dt;
        if (refreshTime >= kCardRefreshSwapAt) {
            // Cleared before the call, so a clock started during the call is not wiped afterwards.
            refreshTime = -1;
            RefreshCard_AE();
        }
    }
    if (blackoutTime >= 0) {
        blackoutTime += dt;
        if (blackoutTime >= kCardBlackoutTime) {
            blackoutTime = -1;
            BlackoutEnd_AE();
        }
    }
    faceTime += dt;
    if (tivra::SpriteRenderer* p = picture.TryGet()) {
        // FaceAngle is in degrees and the rotation in radians: 2.5 degrees become about 0.044.
        p->Owner().SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, FaceAngle() * kTau / 360)));
    }
    if (popTime >= 0 && _artContainer.TryGet()) {
        popTime += dt;
        // Clamped so that a long frame ends the pop at its normal size; the peak of 1.12 comes
        // halfway, at 0.125 s.
        const float u = std::min(1.0f, popTime / kFacePopTime);
        _artContainer->SetLocalScale(1 + 0.12f * std::sin(u * 3.14159f));
        if (u >= 1) {
            popTime = -1;
        }
    }
}

}  // namespace Tivra3PrimeLoteria
