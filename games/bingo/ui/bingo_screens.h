#pragma once
// Every screen of the bingo game on one canvas: the start screen with its rain of cards, the rules' pages, the
// settings and pause screen, the heads-up display (clock, score, prize meter, the called card with its timer and
// the cards called before it, the deck's count, the streak), the boards with their cards and the swipe between
// them, the skip and Buena buttons, callouts, fly-offs, the Buena, combo and blackout banners, and the end screen.
// It hears the rules through the world and sends the player's taps back.

#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/board_model.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/board_views.h"
#include "games/bingo/ui/card_revealer_manager.h"
#include "games/bingo/ui/flyoffs.h"
#include "games/bingo/ui/how_to_play.h"
#include "games/bingo/ui/sequences.h"
#include "games/bingo/ui/tooltips.h"
#include "games/bingo/ui/ui_delegates.h"
#include "games/bingo/world/presentation.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/launch_steps.h"

namespace tivra {
class AudioSource;
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class RoundedBox;
class SpriteRenderer;
class UiLine;
}  // namespace tivra

namespace Tivra3PrimeCommon {
struct ClockWarnings;
class EndScreen;
class FitHeight;
class Fireworks;
class GameTimerDisplay;
class HowToPlayPager;
class LoadingIcon;
class PrizeMeter;
class ScoreDisplay;
class SettingsScreen;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeLoteria {

class Callout;
class EndScreen;
class CalloutManager;

// One of the game clock's warnings: the whole seconds left at or below which it fires, whether its message shows
// the seconds as a number or as the long text, its sounds, the caller's lines and the clock's pulse from then on.
struct TimeWarning {
    int Time = 0;
    bool QuickMessage = false;
    bool LongMessage = false;
    std::vector<std::string> Sounds;
    std::vector<std::string> VOLocalized;
    int PulseAnimation = 0;
};
// The text of a long warning, with the seconds left as {0}.
inline constexpr const char* _longMessageLocalized = "clock_seconds_left";
// The game clock's warnings in the order they fire: a minute, thirty and ten seconds left in words with the caller
// saying them, then the last five counted.
const std::vector<TimeWarning>& TimeWarnings();
// The warning of exactly this many seconds, if any.
const TimeWarning* TimeWarningAt(int seconds);
// The same warnings as the family's clock takes them.
Tivra3PrimeCommon::ClockWarnings BingoClockWarnings();

class ActivePowerUpScreen;
class MatchLineButton;
class PowerUpButton;
class SkipButton;
class BingoWorld;
class ScoreDisplayPanel;
class BoardSwapContainer;
class CamResize;
class WorldElementContainer;
class CardPiece;
class CardReveal;
class BuenaBanner;
class ComboBanner;
class ComboDisplay;
class PerfectGamePanel;
class BlacoutPyramid;
class RainOfCards;
class HUDBonusAnimation;
class HUD;
class MiniGameContainerScreen;
class NewCardTimer;
class StartScreen;
class UIScreenAnimEvents;
class TutorialPopup;
class SwipeController;
class BulbLights;
class SearchLight;

// The game clock as the shared settings screen reads it: the rules' clock and pause allowance. There is no count
// of pauses, and the world pauses and resumes the rules with the menu itself.
class BingoSettingsClock : public Tivra3PrimeCommon::SettingsClock {
public:
    // Set to the screens' rules each time the settings screen asks for the clock, and read only while they play.
    const BingoRules* rules = nullptr;
    bool IsPaused() const override;
    float GameTimeLeft() const override;
    float PauseTimeLeft() const override;
    int PausesLeft() const override { return std::numeric_limits<int>::max(); }
    void Pause() override {}
    void Resume() override {}
};

// One card's face: its frame in the palette's colour, its picture, its number and its name, the daub and the
// glows laid over it.
struct CardFace {
    tivra::Ref<tivra::SceneObject> root;
    tivra::Ref<tivra::RoundedBox> frame;
    tivra::Ref<tivra::RoundedBox> inner;
    tivra::Ref<tivra::Image> picture;
    tivra::Ref<tivra::Label> number;
    tivra::Ref<tivra::Label> name;
    tivra::Ref<tivra::RoundedBox> plate;  // behind the name
    tivra::Ref<tivra::RoundedBox> glow;   // ready for a Buena, a wild card's cover, a miss
    tivra::Ref<tivra::SceneObject> daub;
    tivra::Ref<tivra::RoundedBox> daubBox;
    // A called wild card's highlight while it may still cover a card, and its mark once it has.
    tivra::Ref<tivra::RoundedBox> highlight;
    tivra::Ref<tivra::SceneObject> wildUsed;
    int cardID = -1;
    bool isWild = false;
    float highlightAge = 0;

    // A face too small for its name shows its number and picture only: the name and its plate go.
    void HideName();
    // A wild card not yet used: its highlight fades in after a delay (a highlight already on runs on).
    void SetHighlighted(bool on);
    bool _isHighlighted = false;
    // The highlight shown exactly while `_isHighlighted`, fading in again from nothing when it comes on.
    void UpdateHighlighted();
    // A wild card used: its highlight goes and its mark shows; nothing for other cards.
    void SetWildUsed();
    // The highlight's fade, by the tuning's delay and length.
    void TickHighlight(float dt, float delay, float fade);
    // The picture cheers: it swells and settles (a called card daubed, a falling card coming in).
    static constexpr float kCelebrateSeconds = 0.35f;
    float celebrateAge = -1;
    void Celebrate() { celebrateAge = 0; }
    // The called card has been daubed: its picture cheers.
    void SetCardUsed() { Celebrate(); }
    void TickCelebrate(float dt);
};

// One power-up slot below the boards, its button, icon and short name, and what it last showed of its slot.
struct PowerUpSlotView {
    tivra::Ref<PowerUpButton> slot;
    tivra::Ref<tivra::Button> button;
    tivra::Ref<tivra::Image> icon;
    tivra::Ref<tivra::Label> name;
    PowerUpType shown = PowerUpType::_NUM;
    // Unlocked and lit; the fill its gauge last took; pressed into use.
    bool full = false;
    float heardFill = 0;
    bool inUse = false;
    // A power-up won for it is still on its way: its callout up (until the real time given, in case the callout is
    // cleared away) or its icon in the air.
    double awaitedUntil = -1;
    int flightsComing = 0;
};

class BingoScreens : public tivra::Component, public BingoPresentation, public PowerUpEvents {
public:
    tivra::Ref<BingoWorld> world;
    tivra::Ref<tivra::Canvas> canvas;
    // The player's requests from the controls, and who hears them (`ListenToUIDelegates`).
    UIDelegates uiDelegates;
    // The screens the shared wiring knows by these names.
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    BingoSettingsClock settingsClock;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlayAdvance;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    // The end screen's score card, which fills the shared screen's rows.
    tivra::Ref<EndScreen> scoreScreen;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;
    tivra::Ref<Tivra3PrimeCommon::Fireworks> fireworks;
    tivra::Ref<FlyoffManager> flyouts;

    tivra::Ref<tivra::SceneObject> hud, boardsArea, calledArea, bottomBar;
    // The game's column and its rows that a tall screen spreads apart.
    tivra::Ref<tivra::SceneObject> column, topBar, swapRow, overArea;
    tivra::Ref<HUD> hudView;
    // The boards in the world, placed over the area the column keeps for them, and the sky behind everything.
    tivra::Ref<tivra::SceneObject> boardsRoot, sky;
    tivra::Ref<WorldElementContainer> boardsContainer;
    tivra::Ref<tivra::SpriteRenderer> stage;
    tivra::Ref<CamResize> camResize;
    BoardLayout boardLayout;
    tivra::Ref<tivra::SceneObject> banner, countdownObject, rain;
    tivra::Ref<StartScreen> startScreen;
    // The start screen's moments that reach the rain of cards and the sounds.
    tivra::Ref<UIScreenAnimEvents> startScreenEvents;
    tivra::Ref<tivra::Button> skipButton, buenaButton;
    tivra::Ref<MatchLineButton> matchLineButton;
    tivra::Ref<SkipButton> skipRule;
    tivra::Ref<BoardSwapContainer> boardSwap;
    tivra::Ref<tivra::Label> bannerTitle, bannerPoints, callout, boardCaption;
    // The caption's fade while a grade stands over it.
    tivra::Ref<tivra::CanvasGroup> boardCaptionGroup;
    tivra::Ref<ScoreDisplayPanel> scoreDisplayPanel;
    tivra::Ref<tivra::Label> buenaCount;
    tivra::Ref<CalloutManager> callouts;
    tivra::Ref<tivra::RoundedBox> bannerBox;
    tivra::Ref<ComboBanner> comboBanner;
    tivra::Ref<BuenaBanner> buenaBanner;
    tivra::Ref<BlacoutPyramid> pyramid;
    // The Buena, combo and end blackout presentations.
    SequenceManager sequenceManager;
    // The first-time popup discards close taps for this long after it opens (real seconds).
    static constexpr float kTutorialCloseGuard = 0.4f;
    tivra::Ref<ComboDisplay> comboDisplay;
    tivra::Ref<PerfectGamePanel> perfectGamePanel;
    tivra::Ref<HUDBonusAnimation> timeBonus;
    // The count's loop of the time bonus, while it runs.
    std::string SoundCountUpLoop = "SoundScoreSubtotal";
    tivra::Ref<tivra::AudioSource> ScoreCountPrimary;
    tivra::Ref<SwipeController> swipe;
    // Each board's moves: by a swap button, a horizontal swipe and a vertical one.
    SwipeableBoard::BoardAnimTuning boardCycleTuning, boardHorizontalTuning, boardVerticalTuning;
    // The called-card conveyor: the card, its wheel, the history, the card power-ups' cover and the belt's lights.
    CardRevealerManager cardRevealerManager;
    // The called card's timer wheel; the scene switches it on.
    tivra::Ref<NewCardTimer> newCardTimer;
    // Where the card just called stands, which the hints point at.
    tivra::Ref<tivra::SceneObject> currentCardSpot;
    std::vector<BoardView> boards;
    std::vector<CardFace> rainCards;  // the cards fanned over the title
    tivra::Ref<RainOfCards> rainOfCards;
    std::vector<PowerUpSlotView> slots;
    // The slot bar's own object, which holds the slots: hidden until a game is set up (its slots' draws need the
    // seed), its canvas group taking the bar's presses as a whole, and the canvas that draws it and takes its presses
    // above a power-up's first-time popup, there only while the rules lift the bar.
    tivra::Ref<tivra::SceneObject> powerUpBar;
    tivra::Ref<tivra::CanvasGroup> powerUpBarGroup;
    tivra::Ref<tivra::Canvas> powerUpBarLift;
    // The layer the won power-ups fly on, over the mini-games too, with its icons kept for use again.
    tivra::Ref<tivra::SceneObject> powerUpFlights;
    std::vector<tivra::Ref<tivra::Image>> idleFlights;
    int flightsInAir = 0;
    tivra::Ref<MiniGameContainerScreen> miniGame;
    // The hints' bubbles, and the one open now with the number of its opening (a bubble reports its own closing
    // only while it is the latest).
    tivra::Ref<TooltipManager> tooltips;
    TivProto::PoolRef<UIToolTip> hint;
    int hintSerial = 0;
    // The finger under a press, in a development window.
    tivra::Ref<PointyFingerCursor> pointer;
    const tivra::SceneObject* HintTargetObject(HintTarget target) const;
    tivra::Ref<ActivePowerUpScreen> powerUpScreen;
    tivra::Ref<TutorialPopup> tutorialPopup;
    // The hints' finger.
    tivra::Ref<tivra::SceneObject> finger;
    tivra::Ref<tivra::Label> shelfCaption;

    static BingoScreens* Build(tivra::Ui canvas, BingoWorld& world);
    // Who hears each request of the interface's hub: the game, the boards' swipe, the popups and screens.
    void ListenToUIDelegates();

    // BingoPresentation.
    void Configured(const DataLockerConfig& config) override;
    void ShowStartScreen() override;
    void GameCreated(const BingoRules& rules) override;
    void StartFailed() override;
    void OnDestroy() override;
    bool IsMenuOpen() const override;
    PowerUpEvents* PowerUpListener() override { return this; }
    void PauseOnFocusLoss() override;

    void StateChanged(EGameState from, EGameState to) override;
    void AccelActivated() override;
    // An accelerate button became engaged or was let go: the rules take the hold when their state allows it.
    void AccelButtonActive(bool engaged);
    void CardDisplayed(const DisplayCardData& card) override;
    void CardHidden() override;
    void CardWithdrawn() override;
    void CardMarked(int board, int cell, bool late) override;
    void WrongDaub(int board, int cell) override;
    void ConveyorFlashGood() override { cardRevealerManager.ConveyorBeltFlashGood(); }
    void CardMissed(int cardID) override;
    void WrongSkip(int cardID) override;
    // The open cells of a missed card flash on every board (where the tuning asks for it), the daubed ones shake.
    void TrySetCardMissHighlight(int cardID);
    void DaubCallout(EDaubType type, int points) override;
    void SkipCallout(ESkipType type, int points) override;
    void ScoreFlyoff(int points, const std::function<void()>& land) override;
    void BoardRefreshed(int board, const std::vector<std::pair<int, int>>& cells) override;
    void MatchLinesUpdated() override;
    void StreakUpdated(EStreakState state) override;
    void WildCardsUpdated() override;
    SequencePlay PlayBuenaSequence(const BuenaSequenceBlob& blob, std::function<void()> onComplete) override;
    SequencePlay PlayComboSequence(int points, int streak, std::function<void()> onComplete) override;
    void PlayBlackoutSequence(int blackoutScore) override;
    bool HasSequenceActive() const override;
    void TimeBonus(int seconds, int points, const std::function<void()>& land) override;
    void PerfectGame(int points, const std::function<void()>& land) override;
    void EndCallout(EEndgameType type, bool atStart) override;
    void GameEnded(int submitted, const std::vector<SubScore>& subs, bool aborted, const ScoreReport& report) override;
    // The end's presentations over: the heads-up display leaves, the callouts, boards and called card staying.
    void PlayOver() override;
    void TimeFreezeStart() override;
    void TimeFreezeEnds() override;
    void PowerUpStarted(PowerUpType type) override;
    void PowerUpEnded(PowerUpType type) override;
    // A power-up selected for use, as the interface's hub tells it (a freeze has the clock write its time again).
    void PowerUpClicked(PowerUpType type) override { uiDelegates.EmitPowerUpClicked(type); }
    void InstantCardsShown(const std::vector<int>& cards) override;
    void ShowTutorialPopup(const GameTutorialData& data) override;
    void CloseTutorialPopup() override;
    void MiniGameCallout(EMiniGameType type) override;
    void OpenHint(const HintTooltipSpec& spec) override;
    void CloseHint() override;
    void HintAutoCloseTime(float seconds) override;
    void FingerPointer(bool shown) override;
    void MiniGameLeft() override;

    // PowerUpEvents: the slot bar.
    void SlotUnlockPlayed(int index) override;
    void PowerUpUnlocked(PowerUpType type, bool setDisplayTutorialState, bool triggerCallout) override;
    void Sound(const std::string& key) override { PlaySound(key.c_str()); }
    void BarShown() override;
    void BarInteractable(bool interactable) override;
    void BarHighlighted(bool lifted) override;
    // A won power-up's icon flies from a point of the canvas to its slot, which holds its lit look until the icon
    // lands and then plays its unlock.
    void FlyPowerUpToSlot(PowerUpType type, tivra::Vec2 from, int slot, float delay = 0,
                          EFlyoffType kind = EFlyoffType::Free_PowerUpUnlock);
    // The fly-off kind of the unlock of a power-up won from points.
    static EFlyoffType UnlockFlyoffOf(PowerUpType type);
    // Icons on their way to the slots.
    int PowerUpFlightsInAir() const { return flightsInAir; }
    // The middle of a canvas object, a point of the canvas.
    tivra::Vec2 CanvasPointOf(const tivra::SceneObject& object) const;

    // A skip, a touch on the boards or a power-up starting cuts the running presentations short where they allow it.
    void AbortAllSequence(bool byCard);
    // A touch on the boards only hurries the presentation while the combo banner or the end's blackout plays.
    bool MustAbortCardProcess() const;
    // A finger came down on the boards.
    void PressBoards();
    // The board in focus, moved to by a swipe or a swap button.
    void FocusBoard(int index, bool animate = true);
    // The camera's fitting moves the boards by this much.
    void RepositionGameElements(tivra::Vec3 movement);
    int FocusedBoard() const { return focused; }

    // The wait popup, with its message only as a game starts.
    void ShowWaitPopup(bool on, bool startGame);
    // The basic and the advanced rules' pages, with what runs once as they close (see OpenRules).
    bool OpenHowToPlay(std::function<void()> onClosed = {});
    bool OpenAdvancedHowToPlay(std::function<void()> onClosed = {});

    // Texts in the player's language.
    std::string Text(const std::string& key) const;
    // A label that shows the text of a key, again whenever the menu language changes.
    void Localize(tivra::Ref<tivra::Label> label, std::string key);
    static void BuildFace(tivra::Ui parent, CardFace& face, tivra::Vec2 size, bool touchable);
    void ShowFace(CardFace& face, int cardID) const;
    // A card of `deck` on a face, in the deck's language; a card the deck lacks hides the face.
    static void ShowFaceOf(CardFace& face, const DeckManager& deck, int cardID);

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    friend class CardRevealerManager;
    friend class RevealerCard;
    friend class BuenaSequenceHandler;
    friend class ComboSequenceHandler;
    friend class BlackoutSequenceHandler;
    BingoWorld* World() const;
    const BingoRules* Rules() const;
    void PlaySound(const char* key);
    void BuildRulesPages();
    void BuildAdvancedRulesPages();
    // The pages of what everything pays, from the tuning in play: daubs, skips, lines and blackouts, then the
    // streaks' bands, the perfect game's bonus and the time bonus.
    void BuildPointsPages(Tivra3PrimeCommon::HowToPlayPager& pager);
    // Opens the basic or the advanced rules, over the settings when they are open; false when they could not open.
    // `onClosed` runs once as they close, in place of the last page's play outside a game.
    bool OpenRules(bool advanced, std::function<void()> onClosed);
    // The settings' caller slider and voice choice, after the other one changed the caller.
    void ShowVoiceVolume();
    void ShowVoiceChoice(size_t index);

public:
    // The settings' handlers, as the player's presses reach them.
    // The menu's language: a word of the new language is heard, picked from `_previewLocalizeAudios`.
    void OnLocaleButtonPressed(const char* code);
    // The cards' language, then a card called in it.
    void OnGameplayLocaleButtonPressed(ELocaleType localeType);
    // A caller's voice chosen (it turns the caller on), or none.
    void OnVoiceStylePressed(std::optional<EVOVariationType> voStyle);
    // The caller's switch: applied, shown on the slider and the voice choice, and clicked.
    void VoiceToggleValueChanged(bool on);
    // Any card of the deck, called in the cards' language and the caller's voice.
    void PlayGameplayVOPreview();
    // The voice lines of which one is heard after the menu's language changed.
    static constexpr const char* _previewLocalizeAudios[] = {"buena", "good", "excellent"};

private:
    size_t settingsVoiceChoice = 0;  // the voice's place among the settings' choices
    void BuildBoards(const BingoRules& rules);
    void LayoutBoards();
    void ShapeColumn();
    void ShapeEndScreen();
    void ShapeStartColumn();
    void ShapeMiniGameColumn();
    // The called wild cards' highlights and their marks once used.
    void UpdateWildMarks(float dt);
    void SpreadColumn();
    void RefreshBoards();
    // The cards' names in the cards' language, after it changed.
    void UpdateCardsLocale();
    void ShakeCoins();
    void SyncCardState(BoardView& view, int cell, EBoardCardState state);
    void RefreshCell(int board, int cell);
    void RefreshHud();
    // The Buena button: whether it takes a press, the lines it would claim and its caption.
    void RefreshBuenaButton();
    // The Buena button's caption: its name, or the combo that waiting lines would pay; it bumps as either grows.
    void RefreshSlots();
    // The run state's values the screens follow as they change: the shown score, the called card's timer, its
    // fraction, delay and hold, the wait to the next card, every board done, the power-up in use and its time.
    void ListenToRunState(const BingoRules& rules);
    // A new game's mini-games: the container's meter on the heads-up display, empty.
    void InitializeMiniGameContainer(const BingoRules& rules);
    // No power-up in use any more: its overlay closes.
    void OnPowerUpChanged(PowerUpType type);
    // The shelf's caption: the instant calls' while they deal, otherwise the called cards'.
    void RefreshShelfCaption();
    static void BuildSlotBar(tivra::Ui bottom, BingoScreens& screens, bool buenaButton);
    static void BuildPowerUpScreens(tivra::Ui over, BingoScreens& screens);
    static void BuildTutorialPopup(tivra::Ui canvas, BingoScreens& screens);
    // Build's steps, in the order the canvas stacks what they make (ui/screens/, one panel a file).
    static void BuildBackdrop(tivra::Ui canvas, BingoScreens* screens);
    static tivra::Ui BuildGameColumn(tivra::Ui canvas, BingoScreens* screens);
    static void BuildTopBar(tivra::Ui g, BingoScreens* screens);
    static void BuildCallerTable(tivra::Ui g, BingoScreens* screens);
    static void BuildBoardSwap(tivra::Ui g, BingoScreens* screens);
    static void BuildBoardsStage(tivra::Ui canvas, tivra::Ui g, BingoScreens* screens);
    static void BuildButtons(tivra::Ui g, BingoScreens* screens);
    static void BuildOverBoards(tivra::Ui g, BingoScreens* screens);
    static void BuildCallouts(tivra::Ui over, BingoScreens* screens);
    static void BuildBanners(tivra::Ui over, BingoScreens* screens);
    static void BuildStart(tivra::Ui canvas, BingoScreens* screens);
    static void BuildOverlays(tivra::Ui canvas, BingoScreens* screens);
    static void BuildRulesPagers(tivra::Ui canvas, BingoScreens* screens);
    static void BuildSettings(tivra::Ui canvas, BingoScreens* screens);
    static void BuildEnd(tivra::Ui canvas, BingoScreens* screens);
    void TapCell(int board, int cell, tivra::Vec2 screen);
    // A tap whose finger slid a little, so that it began a drag: the card of the board in front under the press.
    void TapAfterShortDrag(tivra::Vec2 press, tivra::Vec2 release);
    // As a Buena's callout leaves, the points of every line it showed fly to the score.
    // A claimed line's cells play their completion on their board, one after another; a covered board's cheer
    // waits for its lines.
    void TriggerNextCompleteCards(int boardIndex, const std::vector<int>& cardIndex);
    void MarkBlackoutPending(int boardIndex);
    void ShowCallout(const std::string& text, tivra::Color color);
    // Where a grade's callout comes up, in the points of the callouts' custom region.
    tivra::Vec2 GradeCalloutPosition() const;
    // The swap row stands where the grades come up (several boards, one column).
    bool GradeOverSwapRow() const;
    void FadeBoardCaption(float dt);
    void UpdateRain(float dt);
    // Moves the countdown to the height of the caller's table.
    void PlaceCountdown();
    // The start screen's intro, on real time; a tap during it, or opening the start screen again, ends it.
    void UpdateIntro(float dt);
    void SkipIntro();
    static constexpr float kIntroSeconds = 0.8f;
    float introTime = -1;  // negative: no intro plays
    bool introLogoShown = false;
    tivra::Ref<tivra::SceneObject> introSkip;
    void UpdateFinger(float dt);
    void UpdateBoardsAnimation(float dt);
    // A completed line's streak of light, from the pools, along the line's cells.
    void TriggerVFX(BoardView& view, const std::vector<int>& line);
    void ShowEndScreen();
    // The join record offers another entry of the same tournament ("FRS" "1"): the end screen's play-again.
    void OfferPlayAgain();
    // The captions that follow the menu language.
    void RefreshTexts();
    // The shared settings and end screens' words in the menu language.
    void LocalizeMenus();
    // Points flying from a point of the canvas to the shown score, which takes them as they land.
    // Points flown to the score as a fly-off of `kind`, at `fontSize` (0: by the points); `land` on arrival,
    // adding them to the shown score when none is given.
    // `skipStartDelay`: it moves off at once, without its kind's wait. Given `fromObject`, an interface object, it
    // starts from the object's middle and follows it (`from` stands in while the object is gone).
    void FlyToScore(int points, tivra::Vec2 from, std::function<void()> land = {},
                    EFlyoffType kind = EFlyoffType::Generic, float fontSize = 0, bool skipStartDelay = false,
                    tivra::Ref<tivra::SceneObject> fromObject = {});
    // A world point on the canvas.
    tivra::Vec2 CanvasPointOfWorld(tivra::Vec3 world) const;
    // The boards stand in the world under the interface: the end screen hides them.
    void SetBoardsVisible(bool shown);
    void PlaceSky();
    tivra::Vec2 ScoreOnCanvas() const;

    Tivra3PrimeCommon::EndHandOver endHandOver;
    // Where the perfect-game bonus goes when its fly-off lands.
    std::function<void()> perfectLanding, timeBonusLanding;
    // The blackout's time bonus under the clock: the clock swells while the seconds left count into points, with
    // the count's loop running until they fly off to the score.
    void PlayTimeBonusAnim(int amount, int bonusPerSecond);
    void EndTimeBonusLoop();
    int heardCountdown = -1;
    // The marks of the rules' pages kept for this game, in order.
    std::vector<HowToPlayPage> rulesPages;
    // The grade whose points fly off next: the callout that shows them gives them up.
    tivra::Ref<Callout> flyFromCallout;
    float calloutLeft = 0;
    int focused = 0;
    // The ending after the last card: from the score's last count to the end screen, on the game's time.
    static constexpr float kEndingCinematicWait = 0.15f;
    float endingWait = -1;  // negative: no ending runs
    void EndingCinematic(float dt);
    float fingerClock = 0;
    tivra::Vec2 fingerAt{0, 0};
    bool fingerSwipes = false;
    HintTarget hintTarget = HintTarget::SkipButton;
    ScoreReport finalReport;
    tivra::Vec2 lastTap{270, 480};
    float spreadFor = -1;
    // The column's shape: the portrait column of the design, or on a wide screen its two halves side by side (the
    // clock, the caller's table and the buttons on the left, the boards on the right) at full height.
    bool wideColumn = false, endWide = false, startWide = false, miniGameWide = false;
    float endScale = 1;
    tivra::Ref<tivra::SceneObject> bunting;
    tivra::Ref<Tivra3PrimeCommon::FitHeight> columnFit;
};

}  // namespace Tivra3PrimeLoteria
