#pragma once
// What a board card shows of its state and how it moves between states. A daub drops a silver coin over the
// picture; a claimed line reveals a gold coin inside the card's window, which then takes the silver one's place;
// a blackout spins the gold coin; a refresh sends the coins away and brings the picture back for the new card. A
// coin shown breathes on its own time, shakes at a wrong daub or a miss and glows while its line waits for a Buena:
// brightly for a line of the current combo, softly otherwise. The picture itself pops as the card is daubed and
// takes its state's tint. Everything runs on the frame time it is stepped with.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/color.h"

namespace tivra {
class SceneObject;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class CardAnimation;

enum class ECardState : int {
    Reveal = 0,
    InstantReveal = 1,
    Unmarked = 2,
    Marked = 3,
    Completed = 4,
    Refresh = 5,
    Blackout = 6,
    _INVALID = 7,
};

// One coin of a card, silver or _GoldCoinAnim.
class AztecManPlayer {
public:
    enum class Clip { None, Reveal, Shock1, Shock2, Celebrate, Leave };

    tivra::Ref<tivra::SceneObject> object;  // moved and scaled by its clips
    tivra::Ref<tivra::SpriteRenderer> sprite, glow;
    // The card's window, switched on while the gold coin rises inside it.
    tivra::Ref<tivra::SceneObject> mask;
    // The card the coin belongs to, which its clips' moments reach: set by the card each time it steps its coins
    // (a card is a value that may move), so it always names the card doing the stepping.
    CardAnimation* lCard = nullptr;
    bool isGold = false;
    float baseY = 0;  // the coin's height on the card
    // Where the breathing may start in its cycle, and how many shakes the coin knows.
    std::vector<float> idleStartPoints{0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    int numShockAnims = 2;

    bool IsActive() const;
    // Shows the coin with its reveal, or shakes it if it already shows.
    void Reveal();
    void Shock();
    void ReadyForBuena(bool isCombo);
    void ResetBuenaGlow();
    void Hide();
    void Celebrate();
    // Sends the coin away: it shrinks and hides.
    void Leave();
    // A fresh start of the breathing, at one of its start points and a speed of its own.
    void RestartIdle();
    bool IsFresh() const { return _isFresh; }
    bool IsStale() const { return _isStale; }
    Clip Playing() const { return clip; }

    // Advances the clips, telling the card the moments of their ends.
    void Step(float dt);
    // The moments of the coin's clips: the silver coin has landed over the picture, the gold one has risen in
    // the card's window, the breath has reached its end point.
    void AE_SilverRevealed();
    void AE_GoldRevealed();
    void AE_IdleBreakPoint();

    // The coins' own draws for their breathing and shakes: the game's draws stay as they were.
    uint32_t seed = 1;

private:
    float Draw();
    void Pose();
    void EnableMasking();
    void DisableMasking();

    Clip clip = Clip::None;
    float clipTime = 0;
    float idle = 0, speed = 1;
    bool _isFresh = false, _isStale = false;
    bool _wasReveal = false;
    bool revealPending = false;  // a reveal cut short by a shake, its end still to tell
};

// The lengths of the cards' clips, in seconds of frame time.
inline constexpr float kSilverRevealTime = 0.22f;
inline constexpr float kGoldRevealTime = 0.32f;
inline constexpr float kCoinShockTime = 0.3f;
inline constexpr float kCoinCelebrateTime = 0.6f;
inline constexpr float kCardRefreshSwapAt = 0.15f;  // the refresh clip's moment the new card takes the face
inline constexpr float kCardBlackoutTime = 0.6f;
inline constexpr float kFacePopTime = 0.25f;
// The picture's sway: its cycle and its swing either way, at rest and cheering a blackout.
inline constexpr float kFaceIdleCycle = 3.2f;
inline constexpr float kFaceIdleSwing = 2.5f;
inline constexpr float kFaceHappyCycle = 0.8f;
inline constexpr float kFaceHappySwing = 8;

// A board card's state and its clips.
class CardAnimation {
public:
    tivra::Ref<tivra::SceneObject> _artContainer;  // the picture group, hidden while a coin covers it
    tivra::Ref<tivra::SpriteRenderer> picture;
    AztecManPlayer _SilverCoinAnim, _GoldCoinAnim;
    tivra::Color daubTint{1, 1, 1, 1}, buenaTint{1, 1, 1, 1};
    // The refresh clip's moment to take the new card; the card is then Unmarked.
    std::function<void()> onRefreshCard;
    // The daub's sound, as the silver coin drops.
    std::function<void()> onMarkedSound;

    // The picture's own idle: a gentle sway that starts at a random point of its cycle (within `_cardAnimOffset`,
    // on the face's own draws), wide and quick while the card cheers a blackout.
    tivra::Vec2 _cardAnimOffset{0.2f, 0.3f};
    void RandomizeOffset();
    uint32_t faceSeed = 0x2545f491u;
    float FaceOffset() const { return faceOffset; }
    // The sway's angle now, in degrees.
    float FaceAngle() const;

    ECardState State() const { return state; }
    void SetState(ECardState next);
    // Called by the coins as their reveals end: the picture goes under the silver coin, the silver coin under the
    // gold one.
    void HideArt();
    void HideSilverCoin();
    // The refresh clip's moment to take the new card, and the blackout clip's end.
    void RefreshCard_AE();
    void BlackoutEnd_AE();
    // The coins of a daubed card shake (a wrong daub, a missed card).
    void SetShockHighlight();
    void SetAztecCoinReadyForBuena(bool isCombo);
    void ResetBuenaGlow();
    // Puts the card in a state at once, without its clip: the coins and the picture as the state leaves them.
    void Settle(ECardState next);
    void Step(float dt);
    tivra::Color GetFaceColor() const;

private:
    void PopFace();

    ECardState state = ECardState::_INVALID;
    float refreshTime = -1, blackoutTime = -1, popTime = -1;
    float faceOffset = 0.25f, faceTime = 0;
};

}  // namespace Tivra3PrimeLoteria
