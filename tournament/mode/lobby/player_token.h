#pragma once
// One player's figure in the lobby and between rounds: an avatar disc with a ring, the name, a score box, a rank
// badge and the mark of the round's result (a check, a cash check or a cross). The lobby screen binds it to the
// player's record and moves it from slot to slot; the token itself works out what it shows from the round, and
// holds a mark back until it has reached its slot (above the cut for a check, below it for a cross) and its score
// has stopped rolling.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"
#include "tournament/mode/profile_photos.h"
#include "tournament/mode/super_tournament_ui.h"

namespace tivra {
class Button;
class Image;
class Label;
class RectTransform;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace TivProtoBroker {
class PlayerData;
}

namespace Tivra3PrimeCommon {
class Fireworks;
}

namespace TivSuperTournament {

class PlayerTarget;
class PlayerTargetGrid;
class RollingNumberText;
class TokenEmoji;

// What the token reads of the tournament on each change; the lobby screen fills it.
struct TokenContext {
    EUIState uiState = EUIState::OpenLobby;
    bool inLobbyPregame = false;  // the client's pre-game of a round played from the lobby
    // The interface's round, when held: set afresh each refresh from the record, and read only within it.
    const TivProtoBroker::TournamentRoundData* round = nullptr;
    bool variablePrize = false;
    bool roundInTheMoney = false;
    bool finalRound = false;
    // The player's own round state before the server confirms it (a round state's number; 0 with none), taken for
    // the local token while the round's record still says idle or playing.
    std::int32_t localStateOverride = 0;
    float now = 0;  // the game clock, seconds
};

// The displayed score's box: rolls towards the score and flashes the way it went.
class PlayerTokenScoreBox : public tivra::Component {
public:
    // The box's own copy of the player's name, on a box that shows one.
    tivra::Ref<tivra::Label> NameTxt;
    tivra::Ref<tivra::Label> ScoreTxt;
    // Rolls the score's changed digits into place, on `ScoreTxt`; without it the score is simply written.
    tivra::Ref<RollingNumberText> RollingScore;
    tivra::Ref<tivra::Image> ColorFlashImg;
    tivra::Color ColorFlashImg_ColorUp = tivra::Color::Hex(0x3ccf7a),
                 ColorFlashImg_ColorDown = tivra::Color::Hex(0xff5d7a);
    float ColorFlashImg_Duration = 0.3f;
    // The score's own colour flashes too, from the way it went back to its base.
    tivra::Ref<tivra::Label> ColorFlashTxt;
    tivra::Color ColorFlashTxt_Base = tivra::Color::White(), ColorFlashTxt_ColorUp = tivra::Color::Hex(0x8dffb8),
                 ColorFlashTxt_ColorDown = tivra::Color::Hex(0xff9db0);
    float ColorFlashTxt_Duration = 0.3f;
    tivra::AnimationCurve ColorFlashImg_Curve = tivra::AnimationCurve::Linear(0, 1, 1, 0);
    tivra::AnimationCurve ColorFlashTxt_Curve = tivra::AnimationCurve::Linear(0, 1, 1, 0);
    int currentScore = -1;
    // The token's animations wait a little while the box flashes.
    std::function<void(float)> holdAnims;

    void UpdateScore(int score);
    void UpdateName(const std::string& name);
    // The box waits for a score: it shows a dash.
    void ShowNoScore();
    // True while the score's digits are still rolling.
    bool Rolling() const;
    void UpdateTextColor(tivra::Color color);
    void SetActive(bool active);
    bool IsActive() const;

protected:
    void OnUpdate() override;

private:
    float flashLeft = 0, textFlashLeft = 0;
    tivra::Color flashColor, textFlashColor;
};

class PlayerToken : public tivra::Component {
public:
    enum class EViewState : std::int32_t {
        Lobby = 0,
        LobbyPlaying = 1,
        LobbyPlayed = 2,
        LiveNoScore = 3,
        LiveScore = 4,
        LiveFinalScore = 5,
        LiveMadeCut = 6,
        MissedCut = 7,
        _INVALID = 8,
    };
    enum class EAnimState : std::int32_t {
        DEFAULT_ANIM_STATE = 0,
        PENDING_ANIM_STATE = 1,
        PASS_CHECK_ANIM_STATE = 2,
        PASS_CHECK_ANIM_STATE_SNAP = 3,
        RED_X_ANIM_STATE = 4,
        RED_X_ANIM_STATE_SNAP = 5,
        CASH_CHECK_ANIM_STATE = 6,
        CASH_CHECK_ANIM_STATE_SNAP = 7,
        INVALID = 1024,
    };
    enum class EMoveType : std::int32_t { Snap = 0, GrowOutAtTarget = 1, MoveToTarget = 2 };
    static constexpr float kLooseSwapFreq = 1;

    static bool IsCheck(EAnimState s);
    static bool IsCross(EAnimState s);

    // Parts, set by the scene's builder.
    tivra::Ref<tivra::RectTransform> RT;
    // Its drawn parts, switched off together while the token is scrolled out of the grid's view.
    tivra::Ref<TivSuperTournament::GraphicGroup> GraphicGroup;
    tivra::Ref<tivra::SceneObject> RankBadge, CheckMark, CashMark, CrossMark, PendingMark, PlayerHighlight,
        DisconnectedBadge, PerformanceCardAttachPointTop, PerformanceCardAttachPointBottom;
    tivra::Ref<tivra::Label> MainNameTxt, RankBadgeTxt;
    tivra::Ref<tivra::RoundedBox> BorderImg, img_RankBadge;
    // The rank badge's backgrounds (top and bottom of its fill): a final's first place is gold, its second silver,
    // every other place the normal one.
    struct RankBG {
        tivra::Color top, bottom;
    };
    RankBG spr_NormalRankBG{tivra::Color::Hex(0x4a55c8), tivra::Color::Hex(0x2c3490)},
        spr_GoldRankBG{tivra::Color::Hex(0xffd24a), tivra::Color::Hex(0xe0901a)},
        spr_SilverRankBG{tivra::Color::Hex(0xd8dde8), tivra::Color::Hex(0x8d95a8)};
    tivra::Ref<tivra::Image> ImageAvatar;
    // The face without a photo, worn in the player's wash colour; none draws a plain disc of that colour.
    tivra::SpritePtr BlankAvatarSprite;
    tivra::Ref<PlayerTokenScoreBox> ScoreBox;
    tivra::Ref<tivra::Button> TapButton;  // a tap opens the player's performance card
    tivra::Ref<TokenEmoji> Emoji;
    // The end of the tournament on a large token: stars that rain over it, and confetti.
    tivra::Ref<Tivra3PrimeCommon::Fireworks> fx_StarRain, fx_Confetti;
    tivra::Color RingColor_Neutral = tivra::Color::Hex(0x8c96d8), RingColor_HasFinalScore = tivra::Color::Hex(0xffd24a);
    tivra::Color TextColor_Player = tivra::Color::Hex(0xffe27a), TextColor_Default = tivra::Color::White();
    bool ShowRankBadgeLocal = true, ShowRankBadgeNonLocal = true;
    // The name and the rank badge take the player's or the others' text colour.
    bool colorizeName = true;
    // The player's own token wears its highlight.
    bool UsePlayerHighlight = true;
    // A box still waiting for its score shows (with a dash), rather than hiding until the score comes.
    bool ShowScoreBoxWithNoScore = true;
    // The token can show a cash check for a result in the money.
    bool SupportsInTheMoney = true;
    float NonLocalTokenScale = 1;
    float ScaleTime = 0.3f, ScaleTimeSlow = 0.5f;
    float Deadtime = 0;
    // Travel time by distance in points, and the glide's shape: a token going up or left eases along and hops over
    // the others; one going down or right waits a moment (so that the rising one leads), then dips under them; along
    // a row they swing over and under each other. The size eases to its slot.
    tivra::AnimationCurve DistanceToMoveTime = tivra::AnimationCurve::Linear(0, 0.25f, 1000, 0.7f);
    tivra::AnimationCurve LerpCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve LerpCurve_Padded = tivra::AnimationCurve({{0, 0}, {0.2f, 0.02f}, {0.85f, 0.97f}, {1, 1}});
    tivra::AnimationCurve LerpCurve_Hop = tivra::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    tivra::AnimationCurve LerpCurve_Drop = tivra::AnimationCurve({{0, 0}, {0.55f, -0.6f}, {1, 0}});
    tivra::AnimationCurve LerpCurveSize = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tivra::AnimationCurve SideLerpCurve_Over = tivra::AnimationCurve({{0, 0}, {0.5f, 0.25f}, {1, 0}});
    tivra::AnimationCurve SideLerpCurve_Under = tivra::AnimationCurve({{0, 0}, {0.5f, -0.18f}, {1, 0}});
    // The grid's points to the tokens' layer's units, for the hop's height.
    float ScaleDiv = 1;
    // Seen by the grid's layout tuning: the local token's size factor and every travel time's.
    // The grid is made with the screen before its tokens and goes with them.
    const PlayerTargetGrid* grid = nullptr;
    // Asked to hold the next round back while a mark waits.
    std::function<void(float)> blockPregame;
    // Wants its drawing order looked at again (the token moved).
    std::function<void(PlayerToken&)> sortRequested;

    // State.
    int TokenId = 0;  // given by the lobby screen, from 1
    std::shared_ptr<TivProtoBroker::PlayerData> Player;
    bool IsLocal = false;
    EViewState ViewState = EViewState::_INVALID;
    bool ViewIsDisconnected = false;
    bool Touched = false;
    std::uint32_t CurrentTokenSortKey = 0;
    EAnimState targetAnimState = EAnimState::INVALID, currentAnimState = EAnimState::INVALID;
    float delayAnimUntil = 0;
    tivra::Ref<PlayerTarget> Target;
    bool ForceSlowLerp = false;
    bool inTheMoneyStateEnabled = false;
    int CurrentRank = -1;
    bool isLerpingPos = false, isLerpingSize = false;
    float lerpTime = 0, lerpMoveTime = 0, lerpTimeSize = 0;
    tivra::Vec2 lerpStartPos{0};
    int deferSizeLerpUntilFrame = -1;
    tivra::Vec2 currentSize{0};
    // The name's own sizes, before a small drawing of the token raised them.
    float nameBaseSize = -1, nameBaseMinSize = -1;
    // The score box as built: its place and height, and its score's size.
    float scoreBoxBaseY = 0, scoreBoxBaseHeight = 0, scoreBaseSize = -1;
    // The shoulder badges (the place and the result marks) drawn larger on a small token, so that the place reads.
    float badgeBaseSize = -1, badgeGrow = 1;
    // The name's box and the badges' places as built, which a small drawing of the token moves.
    float nameBoxBaseY = 0, nameBoxBaseHeight = 0;
    tivra::Vec2 rankBadgeBasePos{0}, markBasePos{0};
    std::vector<std::pair<tivra::Ref<tivra::Label>, float>> badgeLabels;  // and their texts' own sizes
    bool layoutKept = false;
    void PlaceBadges(float textGrow);
    void KeepNameReadable(float scale);
    bool isChangedPending = false;
    float LastSwapTime = -3.4e38f;
    tivra::Event<EAnimState> AnimStateChanged;

    void Initialize(int id, std::shared_ptr<TivProtoBroker::PlayerData> player, std::int32_t localPlayerId);
    void SetInTheMoneyStateEnabled(bool enabled) { inTheMoneyStateEnabled = enabled && SupportsInTheMoney; }
    // Works the view out of the round again (every refresh of the screen).
    void OnChanged(const TokenContext& context);
    void MoveToTarget(PlayerTarget* target, EMoveType moveType, float now);
    void ClearTarget(bool detach);
    void RefreshTarget();
    // Glides to wherever its slot is laid out next, from where it stands, over `seconds`.
    void GlideFromHere(float seconds);
    void Release();
    // Stands at its slot at once, shows its score as it is and closes its emoji.
    void Reset();
    // The end's effects: the stars always, the confetti for a winner or the player's own token.
    void TriggerEndGameFX(bool showConfetti);
    void SetTargetAnimState(EAnimState state, float delay, float now);
    void BlockAnim(float delay, float now);
    // Whether the token is on its way to its slot.
    bool IsLerping() const { return isLerpingPos && Deadtime <= 0; }
    bool ShowRankBadge() const { return IsLocal ? ShowRankBadgeLocal : ShowRankBadgeNonLocal; }
    float Scale() const;
    tivra::Vec2 Position() const;
    void SetPosition(tivra::Vec2 p);
    void SetCurrentSize(tivra::Vec2 size);
    // The grid moved its slots: a resting token follows its slot at once.
    void OnLayoutRebuild();
    // One frame of gliding, growing and marks; the lobby screen passes whether token animations are held.
    void Tick(float deltaTime, float now, bool animsBlocked);
    // The player's name came or changed: the token and its score box show it.
    void OnNameChanged(const std::string& name);
    // The player's displayed score moved: the score box follows it.
    void OnUIScoreChanged();

private:
    void UpdateView(const TokenContext& context, bool enabling);
    // The round state the token shows for its player: the record's, or for the local player the client's own.
    TivProtoBroker::TournamentRoundData::EPlayerRoundState OwnState(
        TivProtoBroker::TournamentRoundData::EPlayerRoundState st, const TokenContext& context) const;
    void UpdateAnimState();
    bool AnimHeldBack(const TokenContext& context) const;
    // The performance card's arrow below the token points under the score box, or under the name without it.
    void PlaceCardAttachBottom();
    TokenContext lastContext;
    bool hasContext = false;
    int frameCount = 0;
    float markPop = 1;  // 0 to 1 while a mark that has just appeared grows

public:
    std::string profilePhotoUrl;  // the address the avatar shows or waits for
    bool faceDressed = false;     // the face shows the player's photo or wash
    tivra::Color avatarWash = tivra::Color::White();
    // The photo manager's answer: the photo's tile, or without one the blank face in the player's wash.
    void OnProfilePhotoLoaded(const std::optional<ProfilePhotoData>& photo);
};

}  // namespace TivSuperTournament
