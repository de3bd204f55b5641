#pragma once
// The tournament's screens outside the rounds: the open lobby where players gather, the countdown before a round,
// the standings between rounds with the cut, and the end of the tournament. It follows the client and the
// replicated records and turns them into one interface state; it sends nothing but the player's choices.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "tournament/mode/client_states.h"
#include "tournament/mode/input_forwarders.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/token_swaps.h"
#include "tournament/mode/lobby_clock.h"
#include "tournament/mode/simple_pool.h"
#include "tournament/mode/tournament_settings.h"
#include "tournament/protocol/tournament_round_data.h"

namespace tivra {
class Button;
class Image;
class Label;
class RoundedBox;
}  // namespace tivra

namespace TivProtoBroker {
class PlayerData;
class SuperTournamentData;
class TournamentRoundData;
}  // namespace TivProtoBroker

namespace TivSuperTournament {

class STWorld;
class SuperTournamentClient;
class SuperTournamentErrorWindow;
class SuperTournamentSafeExitWindow;
class RoundStartAnimation;
class RoundStartCountdown;
class Gildburst_BubblePopper;
class Gildburst_Bubble;
class GildburstUI;
class LabelTournamentInstanceID;
class SuperTournamentBanner;
class EmojiPanel;
class DynamicHtpMgr;
class ProgressiveTicker;
class TextTickerValue;
class TokenEmoji;
class PlayerToken;
class PlayerPerformanceCard;
class SpinnyCoinBurst;
class LocalPlayerOffscreenIndicator;
struct TokenContext;

enum class EUIState : std::int32_t {
    QADebugMenu = 0,
    Connecting = 1,
    OpenLobby = 2,
    LobbyPlayed = 3,
    PreGame = 4,
    PreGameCountdown = 5,
    Off = 6,
    InterGame = 7,
    Aborted = 8,
    ServerError = 9,
};
std::string EnumName(EUIState state);

// The result banners, one of each in the scene; the in-the-money ones may be left out.
enum class EBanner : int {
    MadeCutCallout = 0,
    MadeCutCallout_Cash = 1,
    MissedCutCallout = 2,
    MadeCutCallout_Tie = 3,
    MadeCutCallout_Final = 4,
    MissedCutCallout_Final = 5,
    RoundComplete = 6,
    MadeCutCallout_Cash_Tie = 7,
};

class SuperTournamentUI : public tivra::Component {
public:
    // The screens, set by the scene's builder.
    tivra::Ref<tivra::SceneObject> RootUnsafe, MainContents, LoadingGameWindow, ConnectingWindow;
    tivra::Ref<tivra::RoundedBox> headerBox;
    tivra::Ref<tivra::Label> titleTxt, gameTxt, roundTxt, prizeTxt, loadingGameTxt, connectingTxt;
    // The players' tokens on their grid, the card a tap on one opens, and the template a token is made from.
    tivra::Ref<PlayerTargetGrid> targetGrid;
    // The standings' area: a rectangle of another size lays the grid out again.
    tivra::Ref<tivra::RectTransform> MainLayoutRT;
    tivra::Ref<PlayerPerformanceCard> performanceCard;
    // The touch catcher over the screen's background.
    tivra::Ref<STInputForwarder> BGInputForwarder;
    tivra::Ref<tivra::SceneObject> PlayerTokensRoot, CenterBar_Root, CenterBar_Capsule;
    tivra::Ref<tivra::Label> CenterBar_CutoffScoreTxt;
    tivra::Ref<SpinnyCoinBurst> CoinBurst;
    tivra::Ref<LocalPlayerOffscreenIndicator> offscreenIndicator;
    std::function<PlayerToken*(tivra::SceneObject& parent)> makeToken, makeLargeToken;
    LobbyTuning lobbyTuning;
    tivra::Ref<tivra::SceneObject> BottomBar_Lobby, BottomBar_RoundStarting, BottomBar_RoundCompleting, BottomBar_Final;
    tivra::Ref<tivra::Label> BottomBar_NumPlayersTxt, txt_RoundStarting, remainingTxt, finalTxt, missedCutTxt;
    // Between rounds, the player's place in the round's standings as shown ("3 / 12") and the player's shown score.
    tivra::Ref<tivra::Label> YourRankTxt, YourScoreTxt;
    // The round-completing bar's count of the players still at their game, or the round finishing once none is.
    tivra::Ref<tivra::SceneObject> BottomBar_RoundCompleting_PlayerCount_Root,
        BottomBar_RoundCompleting_FinishingRound_Root, BottomBar_RoundCompleting_YourRank_Root;
    // The lobby bar: its clock large (where nobody may play early) or small (over the play-now button), the time
    // left once the player has played a loose lobby, and the two fill bars of the wait gone (the second along the
    // play-now button).
    tivra::Ref<tivra::Label> BottomBar_Lobby_TimeTxt_Small, BottomBar_Lobby_TimeTxt_Big, BottomBar_LobbyPlayed_TimeTxt;
    tivra::Ref<tivra::Image> BottomBar_Lobbby_TimeBar, BottomBar_Lobbby_TimeBarPlayButton;
    tivra::Ref<tivra::SceneObject> BottomBar_LobbyTime_BigRoot, BottomBar_LobbyTime_SmallRoot,
        BottomBar_LobbyTime_PlayNowTxt_Root, BottomBar_Lobby_TimerBlock;
    tivra::Ref<tivra::RectTransform> BottomBar_Lobby_BelowClock;
    tivra::Ref<EmojiPanel> emojiPanel;
    // The lobby's downloadable how-to-play pages and the button that opens them again.
    tivra::Ref<DynamicHtpMgr> dynamicHtpMgr;
    tivra::Ref<tivra::Button> HtpButton;
    // The test console (shown only in its own state), and the testers' bot panel over the lobby with its button;
    // each is there only under the debug tools.
    tivra::Ref<tivra::SceneObject> QaDebugRoot, QaDebugInGameRoot;
    tivra::Ref<tivra::Label> OverrideTxt2;
    tivra::Ref<tivra::Button> QaDebugInGameButton;
    // A progressive tournament's pool on wheels, and the player's payout so far.
    tivra::Ref<ProgressiveTicker> PrizePoolTicker;
    tivra::Ref<tivra::SceneObject> prizePoolTickerRoot, TopRowPayoutBlock;
    tivra::Ref<TextTickerValue> YourPayoutTxt;
    tivra::Ref<tivra::Button> BottomBar_Lobbby_PlayNowBtn, BottomBar_RoundCompleting_CompleteButton,
        BottomBar_Final_CompleteButton;
    // Leaving: the quit button, and the window that asks first.
    tivra::Ref<tivra::Button> QuitBtn, QuitCancelBtn, QuitConfirmBtn;
    tivra::Ref<tivra::SceneObject> QuitWindowRoot;
    tivra::Ref<tivra::Label> QuitWindowDetails;
    // The scene's windows: the cancelled tournament's way out, and the error window (also the time-out warning).
    tivra::Ref<SuperTournamentSafeExitWindow> GameAbortedWindow;
    tivra::Ref<SuperTournamentErrorWindow> ErrorWindow;
    // The animation that counts the player into a round: the digits, or the prize reveal of a variable-prize
    // tournament, chosen when the screens start.
    tivra::Ref<RoundStartAnimation> RoundStartingCountdown;
    tivra::Ref<RoundStartCountdown> digitCountdown;
    tivra::Ref<Gildburst_BubblePopper> prizeReveal;
    tivra::Ref<GildburstUI> gildburst;
    tivra::Ref<LabelTournamentInstanceID> instanceIdLabel;
    tivra::Ref<Gildburst_Bubble> prizePoolBubble;
    std::vector<tivra::Ref<SuperTournamentBanner>> banners;  // by EBanner
    // Over the standings: a glow that grows as the round's players finish, and the light of the player's own
    // result (green made the cut, red missed it, yellow at the end of a final).
    tivra::Ref<tivra::RoundedBox> img_CutGradient;
    std::vector<tivra::Ref<tivra::RoundedBox>> RedScrims, GreenScrims, YellowScrims;
    float maxScrimOpacity = 1;
    bool UseLightDynamicBackground = true;
    tivra::Color clr_PassDefault = tivra::Color::Hex(0x3ccf7a), clr_PassCash = tivra::Color::Hex(0xffd24a);
    // The share of the round's players done, to which the glow eases over a second.
    void AdjustCutGradient(float value);
    // index 0 red, 1 green, any other yellow: shown fades them in over 2 s, else out.
    void ShowScrims(int index, bool show);
    // The cut line between rounds: it comes in where the round has a cut (not a final) and players on both of its
    // sides, and goes otherwise.
    void SetCenterCapsule(bool isFinalRound, bool bothSides = true);
    // The bottom bar's count of the round's players still at their game, or the round finishing.
    void UpdateBottomBarPlayerCount();
    void ShowRedScrim() { ShowScrims(0, true); }
    void ShowGreenScrim() { ShowScrims(1, true); }
    void ShowYellowScrim() { ShowScrims(2, true); }
    void HideScrims();
    // The player's payout text shows this many cents, rolling to it when animated (the delay is not used).
    void SetExpectedPayoutDisplayCents(std::int32_t payoutTotalCents, bool animate, float delay = 0);
    // How a shown score rolls to a new one over the tuning's time, from 0 to 1.
    tivra::AnimationCurve LerpCurveScore = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    static constexpr int kScoreUpdatesPerTick = 4;

    tivra::Event<EUIState> UIStateChanged;
    // The player's token changed the result it shows (a PlayerToken::EAnimState).
    tivra::Event<std::int32_t> LocalPlayerAnimStateChanged;

    // The world chose this interface.
    void Initialize(STWorld& world);
    // The host's loading screen is gone: the lobby opens.
    void OnLoadScreenHide();
    // The client exists: the screens follow it from now on.
    void Attach(SuperTournamentClient& client);

    EUIState UIState() const { return uiState; }
    void SetUIState(EUIState state);
    // The round's game is ready: the screens go.
    void HideUI() { SetUIState(EUIState::Off); }
    // The server's estimate of the lobby's time left, given as a join (or a rejoin) is accepted: the clock counts
    // down from it until a server time is known.
    void SetApproxLobbyTime(float seconds) { lobbyClock.SetApprox(seconds); }
    // The large clock where nobody may play early; the small one and the play-now caption otherwise.
    bool BottomBar_Lobby_Time_UseBig() const { return bottomBar_Lobby_Time_UseBig; }
    void SetBottomBar_Lobby_Time_UseBig(bool big);
    // The lobby time text in use: the big one when it is used and there, else the small one.
    tivra::Label* BottomBar_Lobby_TimeTxt() const;
    // The time the lobby bar shows of `timeRemaining` seconds left (never below 0, never up by less than a second).
    float GetLobbyTimeRemainingForDisplay(float timeRemaining) { return lobbyClock.ForDisplay(timeRemaining); }
    // Both complete buttons; the cancelled tournament's window; the error window's Quit; the way back to the host.
    void OnCompleteButtonClicked();
    void GameAbortedWindow_ConfirmBtnClicked();
    void OnErrorWindowQuitPressed(const std::string& errorMsg, const std::string& errorCode);
    void CompleteTournamentAndReturnToContainer(bool isError, const std::string& errorMsg);
    // The play-now button: the player plays the round's game before the lobby closes.
    void PlayNowClicked();
    // The lobby's "?": the how-to-play pages again, seen or not.
    void HtpButtonClicked();
    // Who may play now, and which clock the lobby bar shows.
    void UpdatePlayNowButtonVisibility();
    // The test console, before the link is made.
    void ShowQaDebugMenu() { SetUIState(EUIState::QADebugMenu); }
    // A round's result for the local player, and what its banner shows.
    enum class ECalloutType {
        MadeCut = 0,
        MadeCut_Final = 1,
        MadeCut_FinalTie = 2,
        MissedCut = 3,
        MissedCut_Final = 4
    };
    struct CalloutParams {
        int Rank = 0;
        float Delay = 0;
        bool IsTie = false;
    };
    // Every result banner closed at once, and any waiting one dropped.
    void HardCloseAll();
    // The banner of the scene, if it has it.
    SuperTournamentBanner* Banner(EBanner kind) const;
    // From the join record's setting, read once the assets are ready: a survivor's made cut may say it is paid.
    bool _inTheMoneyStateEnabled = true;
    // The setting allows it and the shown round's survivors are paid.
    bool isInTheMoney() const;
    // The banner a callout opens: a paid made cut or tie takes its cash banner where the scene has one.
    EBanner CalloutBanner(ECalloutType type, bool inTheMoney) const;
    // The world's hub says a round's game starts loading: the banners close, the quit window hides and the
    // time-out warning may show again for this round.
    void OnStartPlaying();
    // Every normal token let go and hidden.
    void FlushEverything();
    void UpdateCalloutDescriptionForTie();
    // A missed-cut banner is open.
    bool IsLoseCalloutEnabled() const;
    void ShowLoadingGame(bool show);
    float GetRoundStartAnimationLength();
    float GetRoundStartAnimationOverrun();
    // The end of the tournament settles the tokens: the last swaps after `delay`, their marks held for
    // `animBlockTime`.
    void StartWrapItUp(float delay, float animBlockTime);
    bool GetWrapItUpMinor() const { return wrapItUp; }
    bool GetWrapIpUpMajor() const;
    bool BlockTokenAnims() const;
    // Hands the pool the server sent to the prize reveal, once it is there (and again when it changes).
    void FeedPrizeData();
    bool IsTournamentComplete() const { return isTournamentComplete; }
    // The bars of the state are shown again for it; a result already shown completes it for the player at once.
    void SetIsTournamentComplete(bool complete);
    bool ShowQuitWindow() const { return _showQuitWindow; }
    int UIRound() const;
    // The record's round of UIRound, or none while the record holds no such round.
    const TivProtoBroker::TournamentRoundData* UIRoundData() const;
    // The standings as shown, best first.
    const std::vector<std::int32_t>& SortedPlayerIds() const { return sortedPlayers; }
    // A player's place in the shown standings, ascending: the higher shown score first; among equal scores the local
    // player first (last in a variable-prize tournament), the others in the round's player order.
    static std::int64_t StandingsKey(std::int32_t uiScore, bool isLocal, bool variablePrize, std::size_t roundIndex);
    // The round's players in the shown standings, by StandingsKey.
    const std::map<std::int64_t, std::shared_ptr<TivProtoBroker::PlayerData>>& SortedPlayers() const {
        return sortedPlayersByKey;
    }
    // A player's shown score sets off towards `target`: over the range's time at `random` (0..1) between its ends,
    // or at once with snap or a range that ends at 0.
    static void AimUIScore(TivProtoBroker::PlayerData& player, std::int32_t target, float now, tivra::Vec2 range,
                           float random, bool snap);
    // One step of that roll along the curve, truncated toward zero; `land` (and a token off screen) lands it at once.
    static void RollUIScore(TivProtoBroker::PlayerData& player, float now, const tivra::AnimationCurve& curve,
                            bool land);
    // The rank and cut texts, at most every updateRanksInterval and only after a shown score moved.
    void UpdateUIRanks();
    static constexpr float updateRanksInterval = 0.05f, updateTokenTargetsInterval = 0.0f;
    // A progressive tournament's lobby grows by this schedule of sizes; the join record may give its own.
    bool UseProgressiveLobby = false;
    std::vector<int> ProgressiveLobbySchedule{8, 16, 32, 64, 128, 256, 512, 1024};
    int lobbyLastPlayerCount = 0;
    // A schedule's comma-separated sizes: empty entries dropped, and any that is no whole 32-bit number skipped.
    static std::vector<int> ParseProgressiveLobbySchedule(const std::string& text);
    // The local player's token has shown its result of the current round; and, once complete, of the tournament.
    bool _localPlayerFinalAnimStateReached = false, _localPlayerTournamentAnimComplete = false;
    // The payout the player won in the round just played, with coins from the player's token when asked.
    void UpdatePayoutAfterRound(bool triggerCoinBurst);
    // The player's place in the standings as shown; the last place when the player is not among them.
    int GetLocalPlayerSortedRank() const;
    // The last few players of a final stand as large tokens; everyone else, always, as normal ones.
    enum class ELayoutPattern { Normal = 0, MVP = 1 };
    static ELayoutPattern DetermineLayoutPattern(const TivProtoBroker::TournamentRoundData& round);
    // The local player's normal token.
    PlayerToken* GetLocalPlayerToken();
    // The local player's token as the grid shows it: the large one while it stands, else the normal one.
    PlayerToken* ShownLocalPlayerToken();
    // The player's token of the pattern, made when missing; the player's token of the other pattern steps off its
    // slot and hides, so that one player never shows twice. Snapped into the first free slot when asked and it has
    // none.
    PlayerToken* GetPlayerToken(std::int32_t playerId, ELayoutPattern pattern, bool ensureHasTarget);
    // The lobby's size for a progressive tournament: the smallest step of the schedule above the count (the count
    // itself when none is), at most the maximum.
    static int GetProgressiveLobbySizeForPlayerCount(const std::vector<int>& schedule, int playerCount, int maxPlayers);
    // How the tokens take their slots: from the lobby's seats to the standings after playing in the lobby, from a
    // played round to the next standings, the swap passes between rounds (every tick), and nothing at the end.
    enum class EUpdateTokenTargetsMode : int {
        LobbyToLobbyPlayed = 0,
        LiveToIntergame = 1,
        IntergameContinual = 2,
        IntergameFinal = 3,
    };
    // Throws std::out_of_range for a mode outside the four; does nothing without the interface's round.
    void UpdateTokenTargets(EUpdateTokenTargetsMode mode);
    // Tokens draw in this order: resting under moving, lower under higher, the player's own on top.
    static std::uint32_t TokenSortKey(bool isLocal, bool gliding, float y, float height, int id);
    // A token moved (or its layout was rebuilt): it takes its new key in the drawing order, applied after the frame.
    void UpdateTokenSort(PlayerToken& token);
    // The tokens by drawing key, and whether their order is to be applied again.
    std::map<std::uint32_t, tivra::Ref<PlayerToken>> SortedTokens;
    bool TokenSortRequested = false;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void RunEntryActions();
    // The bottom bar of the state: at the end of the tournament the round-completing bar until the player's last
    // result has shown on its token, then the final bar.
    void RefreshBottomBars();
    bool LocalResultComplete();
    void OnClientStateChanged(EClientState state);
    void RefreshConnectingWindow();
    // The player's round ran out (or the server moved on without the player): the warning, once a game start.
    void ShowTimeoutWarningOnce();
    void RefreshHeader();
    void RefreshStandings();
    // Moves each player's shown score towards the round's, a few players a frame; snap lands them all at once.
    void UpdateUIScores(bool snap);
    // Whether the shown scores roll now (between rounds, or in the lobby after playing), else they follow at once.
    bool ScoresRoll() const;
    // Every shown score, place and standings entry cleared; told to the tokens when `notify`.
    void ClearUIScores(bool notify = false);
    // A player enters the shown standings again under its key, taking its place as its rank.
    void SortPlayer(TivProtoBroker::PlayerData& player, std::size_t index);
    void OnLocalPlayerAnimState(std::int32_t state);
    void OnLocalEarnedPayoutChanged();
    void OnTournamentTypeChanged();
    void SetPrizePoolTickerLarge(bool large);
    std::map<std::int64_t, std::shared_ptr<TivProtoBroker::PlayerData>> sortedPlayersByKey;
    bool areRanksDirty = false;
    float updateRanksLast = -1e9f, updateTokenTargetsLast = -1e9f;
    bool typeSeen = false;
    std::shared_ptr<TivProtoBroker::PlayerData> payoutListenedPlayer;
    int payoutListener = 0;
    int updateUIScoreProgress = -1;
    bool wrapItUp = false;
    // The round whose payout the screens show (taken as a round is set up), and the 2 s count to the next look at
    // whether a tie on its line has changed that payout.
    int _currentPayoutRoundIndex = 0;
    float _timeToCheckRoundCompletionPayout = 0;
    void CheckCompletedRoundPayout();
    float currentCutGradientTarget = 0;
    float wrapItUpMajorTime = 0, wrapItUpBlockAnimsTime = 0;
    void RefreshLobbyBar();
    void RefreshCompletingBar();
    void CheckCountdownTrigger();
    // The round-starting bar's caption, with the seconds left when the prize reveal stands in for the digits.
    void RefreshRoundStartingText();
    void CheckResults();
    void ShowBanner(EBanner banner, int rank, bool isTie, float delay);
    // The result's callout: decided with the round's result, triggered once the player's token shows its mark,
    // shown once the client has been between rounds (or in the lobby) for 2 s.
    void TriggerCallout(ECalloutType type, CalloutParams params);
    void DisplayPendingCallout();

    std::optional<ECalloutType> awaitedCallout, PendingCalloutType;
    CalloutParams awaitedParams, PendingCalloutParams;
    float calloutWait = 0;
    void CloseBanners();
    void OnCountdownFinished();
    enum class EQuitSource { CompleteBtn = 0, QuitBtn = 1 };
    void CompleteOrQuitClicked(EQuitSource quitSource);
    void QuitConfirmClicked();
    void QuitCancelClicked();
    void RecordEndReasonForQuit();
    void SetShowQuitWindow(bool show);
    void PlayButtonSFX();
    // The token's face: the photo at `url`, or until (or unless) it comes a blank face in the player's wash.
    void ShowPhoto(PlayerToken& token, const std::string& url, const TivProtoBroker::PlayerData& player);
    struct StandingsEntry {
        std::int32_t id;
        int reached;
        std::int32_t score;
        TivProtoBroker::TournamentRoundData::EPlayerRoundState state;
    };
    // Every frame outside a round: the tokens' shown scores, their grid (the lobby's or the round's) and their
    // glides. It runs each frame rather than on the record's updates, as the shown scores roll each frame.
    void UpdateTokens(const std::vector<StandingsEntry>& entries, bool inLobby);
    // A viewport of another size lays the grid out again and the standing tokens glide to their new places.
    void HandleLayoutChanges();
    // The lobby's seats: a token grows out at the next free seat as its player joins, and a player gone from the
    // record has its token hidden.
    void OnSuperTournamentUpdated_Lobby();
    // A new round's standings start empty: slots, the grid's following and the shown scores cleared.
    void ResetForNextRound();
    // The standings' order taken from the shown standings after a snap of every score.
    void FollowShownStandings();
    void HideTokensNotInRound(const TivProtoBroker::TournamentRoundData& round);
    void SetupPlayerTargetGrid_Lobby();
    // A relayout, for a view of another size, keeps a grid that fitted its old view fitting the new one.
    void SetupPlayerTargetGrid_InterGame(const TivProtoBroker::TournamentRoundData& round, bool isRelayout = false);
    void ClearTokenTargetAssignment();
    PlayerToken* AddPlayerToken(const std::shared_ptr<TivProtoBroker::PlayerData>& player);
    PlayerToken* AddMVPPlayerToken(const std::shared_ptr<TivProtoBroker::PlayerData>& player);
    PlayerToken* MakeToken(const std::shared_ptr<TivProtoBroker::PlayerData>& player, bool large);
    void InitializePools();
    // Once the tournament is live no more players come: the spare tokens and slots made ahead go, once.
    void TryCleanUnusedPools();
    bool _arePoolsCleaned = false;
    // Tokens outside the grid's view switch their pictures off, and their scores jump rather than roll.
    void CullPlayerTokens();
    // The end of the tournament on the large tokens: a winner's stars and confetti.
    void TriggerLargeTokenEndFX(const TivProtoBroker::TournamentRoundData& round, bool finalRound);
    void RemovePlayerToken(PlayerToken& token);
    void DressToken(PlayerToken& token, const TivProtoBroker::PlayerData& player, bool isLocal);
    TokenContext MakeTokenContext() const;
    void UpdateTokenOrdering();
    void OnLayoutRebuild();

    tivra::Ref<STWorld> world;
    // The client is no component: it lives in the world's client component, which the screens never outlive.
    SuperTournamentClient* superTournamentClient = nullptr;
    // Held while the connecting window shows, so that it stays in sight over a round's game.
    STActivationContext connectingActivationContext{"connectingActivationContext"};
    void InitializeCountdownAndPrizes(STWorld& w);
    void InitializeButtons(STWorld& w);
    void InitializeEmojis(STWorld& w);
    void InitializeHtp(STWorld& w);
    void InitializeQaDebug(STWorld& w);
    tivra::Routine InitHtp();
    tivra::RoutineHandle htpRoutine;
    void RefreshEmojis();
    void RefreshTickers();
    EUIState uiState = EUIState::Off;
    LobbyClock lobbyClock;
    bool bottomBar_Lobby_Time_UseBig = true;
    EUIState UIStateLast = EUIState::QADebugMenu;
    EUIState lastUiState = EUIState::QADebugMenu;
    bool isTournamentComplete = false;
    bool IsSpectating = false;
    bool _timeoutWarningShownSinceLastGameStart = false;
    std::vector<std::int32_t> sortedPlayers;
    int resultShownForRound = -1;
    int roundCompleteShownFor = -1;
    bool finalShown = false;
    int lastPlayerCount = 0;
    std::map<std::int32_t, tivra::Ref<PlayerToken>> PlayerTokens, PlayerMVPTokens;
    // The tokens made ahead, waiting for players: one a seat, and three large ones.
    SuperTournamentSimplePool<PlayerToken> _playerTokenPool, _playerTokenMVPPool;
    bool poolsMade = false;
    int playerTokenCounter = 0;
    enum class EGridState { None, Lobby, Intergame };
    EGridState GridState = EGridState::None;
    int GridRound = -1;
    tivra::RectF lastMainLayoutRect;
    TokenSwaps swaps;
    int localPlayerGridIndex = -1;  // the slot the player's token was last seen on
    void HandleLocalPlayerChanges(const TivProtoBroker::TournamentRoundData& round);
    bool layoutListened = false;
    bool prizesFed = false;
    std::size_t fedPrizeCount = 0;
    std::string fedPrize;
    bool _showQuitWindow = false;
    EQuitSource QuitWindowSource = EQuitSource::CompleteBtn;
};

}  // namespace TivSuperTournament
