#pragma once
// The bubble shooter's screens and what they do: the start screen, the rules' pages, the settings and pause
// screen, the heads-up display with the clock, the score and the round's quota, the notices of the outro, the
// mode popup, the round summary and the end screen. They present the world's flow (`Presentation`) and wire the
// match's events to the board's view.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"
#include "games/bubbles/ui/bonus_messages.h"
#include "games/bubbles/ui/color_clear_counter.h"
#include "games/bubbles/ui/colors_panel.h"
#include "games/bubbles/ui/fireworks_effect.h"
#include "games/bubbles/ui/game_mode_popup.h"
#include "games/bubbles/ui/gameplay_panel.h"
#include "games/bubbles/ui/how_to_play_panel.h"
#include "games/bubbles/ui/main_menu_panel.h"
#include "games/bubbles/ui/menu_bubble_field.h"
#include "games/bubbles/ui/queued_message_handler.h"
#include "games/bubbles/ui/quota_panel.h"
#include "games/bubbles/ui/round_summary_panel.h"
#include "games/bubbles/ui/score_panel.h"
#include "games/bubbles/ui/summary_lines.h"
#include "games/bubbles/ui/time_panel.h"
#include "games/bubbles/ui/tutorial_input_panel.h"
#include "games/bubbles/ui/tutorial_pages.h"
#include "games/bubbles/world/board_view.h"
#include "games/bubbles/world/bubble_world.h"
#include "games/bubbles/world/camera_fit.h"
#include "games/bubbles/world/gameplay_music.h"
#include "games/bubbles/world/input_handler.h"
#include "games/bubbles/world/presentation.h"
#include "games/bubbles/world/score_flyout_factory.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "sdk/api/services.h"

namespace tivra {
class AudioSource;
class Button;
class Image;
class Label;
class RoundedBox;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class ConfirmPopup;
class EndScreen;
class Fireworks;
class GameTimerDisplay;
class HelpPageVideo;
class HowToPlayPager;
class PrizeMeter;
class ScoreDisplay;
class ScoreFlyouts;
class SettingsScreen;
class SkipOverlay;
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeBubblePopper {

// Marks a button that already buzzes lightly after its own action.
class ButtonHaptics : public tivra::Component {};

class BubblesScreens : public tivra::Component, public Presentation {
public:
    tivra::Ref<BubblePopperWorld> world;
    tivra::Ref<BoardView> board;
    tivra::Ref<InputHandler> input;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    // The layered music of play, and the mood that mixes it.
    tivra::Ref<GameplayMusicController> gameplayMusic;
    MusicController musicController;

    tivra::Ref<tivra::SpriteRenderer> backdrop;
    tivra::Ref<CameraController> cameraFit;
    tivra::Ref<tivra::SceneObject> hudTop;
    tivra::Ref<tivra::Image> logo;
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> proTipsButton;
    tivra::Ref<tivra::Button> settingsButton;
    tivra::Ref<tivra::Label> modeName;
    // The menu's demo, held while a window covers the menu.
    tivra::Ref<MenuBubbleField> menuField;
    // The start screen's buttons and body.
    tivra::Ref<UIMainMenuPanel> mainMenu;
    // Raised once the player has really started the game (the menu's buttons go dead with it).
    tivra::Event<> onStartedGame;
    // The start screen fades in as its logo settles, its buttons asleep until it stands; it fades out as the
    // game starts (the start record is asked for at once all the same).
    static constexpr float kMenuShowSeconds = 0.45f;
    static constexpr float kMenuHideSeconds = 0.3f;
    float menuShowClock = -1;  // below 0: not showing
    float menuHideClock = -1;  // below 0: not hiding
    void AnimateMenu(float dt);
    // The powerups' messages (a collected one's name, a stack's level, a full inventory's points) follow one another
    // on the notice, quicker as they queue up, each standing for a second at speed 1.
    struct PowerupMessage {
        std::string text;
        bool sound = true;
        // A full inventory's or the game end's announcement: it sounds as a powerup collected does, and its points
        // reach the score display as it goes. The game end's pops the powerups left in the slots as it shows.
        bool collected = false;
        int points = 0;
        bool popsInventory = false;
    };
    static constexpr float kPowerupMessageSeconds = 1.0f;
    QueuedMessageHandler PowerupMessageHandler;
    // The queue whose message the notice shows now; none for any other notice.
    const QueuedMessageHandler* noticeShownBy = nullptr;
    void EnqueuePowerupMessage(const PowerupMessage& m);
    void QueuePowerupMessage(const std::string& text, bool sound = true) {
        EnqueuePowerupMessage(PowerupMessage{text, sound});
    }
    // The announcement as it comes onto the notice: its sound, its feel, the inventory's pop.
    void ShowPowerupMessage(const PowerupMessage& m);
    // Announcements made while a collected powerup is still flying to its slot wait for it to land and follow its
    // own; they are queued when it lands (or when nothing flies any more).
    std::vector<PowerupMessage> delayedMessageAction;
    void ChainPowerupMessage(const PowerupMessage& m);
    void TriggerDelayedMessageAction();
    // A shot's powerups that found no slot: one announcement each, the prefix with each one's whole share of the
    // points ("FULL +33PTS"), or the bare prefix when the share is nothing; they wait behind a powerup in flight.
    void HandleOverflowMessages(int overflowCount, int points, const std::string& messagePrefix);
    // The grease's hiss loops while a greased shot glides up through the board and stops the moment it comes to
    // rest (or the game stands still); the loop's source while it plays.
    tivra::Ref<tivra::AudioSource> soundPoolRef;
    void SoundSlide(float dt);

    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<UIGameplayPanel> gameplayPanel;
    tivra::Ref<Tivra3PrimeCommon::GameTimerDisplay> timer;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> score;
    tivra::Ref<UIScorePanel> scorePanel;
    // The HUD's prize and its meter toward the next paying score, in entries that pay by score.
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> payoutDisplay;
    tivra::Ref<tivra::SceneObject> emblem;
    tivra::Ref<tivra::Label> quotaLabel;
    tivra::Ref<tivra::Label> quotaCaption;
    tivra::Ref<tivra::Label> roundLabel;
    // The clock's look, and beside it the seconds a frame's penalties and bonuses changed it by.
    tivra::Ref<UITimePanel> clockPanel;
    tivra::Ref<tivra::Button> pauseButton;
    // The quota panel and the pause button stand beside the rack, wherever the board's camera shows it.
    tivra::Ref<tivra::SceneObject> quotaSpot;
    tivra::Ref<UIQuotaPanel> quotaPanel;
    tivra::Ref<tivra::SceneObject> pauseSpot;

    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::ConfirmPopup> confirm;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    tivra::Ref<Tivra3PrimeCommon::ScoreFlyouts> flyouts;
    static constexpr size_t kFlyoutsWarmedUp = 128;
    tivra::Ref<Tivra3PrimeCommon::Fireworks> fireworks;
    tivra::Ref<FireworksEffect> fireworksEffect;
    // A loss's rockets still to go up, one a cleared colour, this far apart.
    tivra::Ref<UISkipOverlay> skipOverlay;
    tivra::Ref<UIOutroPanel> outroPanel;
    // The rules' window's clock, shown when it opens over the pause screen: the pause time left while the pause
    // holds, the game time once the pause has run out.
    // The game's own panel on the family's window: each opening's set-up, its page changes and its clock.
    tivra::Ref<UIHowToPlayPanel> howToPlayPanel;

    // The row of the board's colours above it, each struck out as its colour is cleared; the puzzle keeps the
    // panel without the row.
    tivra::Ref<UIColorsPanel> colorsPanel;
    // A time warning as the message line shows it: a single character alone and quickly, a longer one with a
    // smaller "seconds" under it. The seconds it stays up.
    static std::string TimeWarningText(const std::string& message, float* seconds = nullptr);
    // The puzzle family's score on the HUD: "87.3 %" for 873 tenths of a percent of the board cleared.
    static std::string PuzzleScoreText(int percentage10);
    // The whole seconds the HUD's clock shows: the time left to the nearest tenth (halves to even), then its whole
    // seconds, so 59.96 s reads 1:00 and 59.94 s 0:59.
    static int ClockSeconds(double remaining);
    // The time left that a display rounding up to whole seconds reads as ClockSeconds.
    static float ShownTimeLeft(double remaining) { return float(ClockSeconds(remaining)) - 0.5f; }

    // The notice in the middle of the board ("COLOR CLEAR BONUS") and the game-over line.
    tivra::Ref<tivra::SceneObject> notice;
    // The notice's glow: its frame, in a cleared colour's own colour while that colour's message shows, in its
    // own for every other notice.
    std::vector<tivra::Ref<tivra::RoundedBox>> glowImages;
    tivra::Color noticeGlow = tivra::Color::White();
    tivra::Ref<tivra::Label> noticeTitle;
    tivra::Ref<tivra::Label> noticeText;
    // The colours a bonus is for, under its number.
    tivra::Ref<tivra::SceneObject> noticeIcons;
    // The bonus cards the notice shows.
    tivra::Ref<UIColorBonusMessage> ColorBonusMessage;
    tivra::Ref<UITimeBonusMessage> TimeBonusMessage;
    // The shot's colour-clear counter over the notices.
    tivra::Ref<tivra::SceneObject> counterBox;
    tivra::Ref<tivra::Label> counterLabel;
    // The game-over line.
    tivra::Ref<tivra::SceneObject> primaryMessage;
    tivra::Ref<tivra::Label> primaryMessageText;

    // The mode's popup and the round summary, modal panels of their own.
    tivra::Ref<tivra::SceneObject> popup;
    tivra::Ref<UIGameModePopup> modePopup;
    // The tutorial's pages over a dimmed board, with rings round what a page is about and a pointer that shows
    // the move; the first powerup of each kind is explained on the same panel.
    tivra::Ref<tivra::SceneObject> tutorial;
    // The page's panel: its texts and buttons, placed beside what the page is about.
    tivra::Ref<tivra::SceneObject> textRoot;
    tivra::Ref<tivra::Label> tutorialCounter;
    tivra::Ref<tivra::Label> tutorialTitle;
    tivra::Ref<tivra::Label> tutorialText;
    // SKIP and CONTINUE under the page, asleep for the page's input delay.
    tivra::Ref<UITutorialInputPanel> inputPanel;
    // The rings round what a page is about: the launcher, the rack's slot, the first powerup slot or every bubble
    // that carries a powerup.
    std::vector<tivra::Ref<tivra::SceneObject>> highlights;
    // A new ring under the tutorial's dim, hidden; more are made as a page has more to ring.
    static tivra::SceneObject* MakeHighlight(tivra::SceneObject* dim);
    tivra::Ref<tivra::SceneObject> tutorialPointer;
    UITutorialPanel walk;
    tivra::Ref<UIRoundSummaryPanel> roundSummary;

    // Builds the rules' pages for the entry's mode, once the join record is known.
    std::function<void(BubblesScreens&, EGameMode)> buildHowToPlay;
    // Builds the pro tips' pages in the same window.
    std::function<void(BubblesScreens&, EGameMode)> buildProTips;
    // The clips of the pages the pager holds now, by page; empty where a page has none.
    std::vector<tivra::Ref<Tivra3PrimeCommon::HelpPageVideo>> helpPages;

    // Presentation
    void ShowMainMenu() override;
    // The menu's buttons, given their actions for this showing.
    void SetupMainMenu();
    void ShowSettingsWindow();
    void HideContent(std::function<void()> onHidden = nullptr) override;
    // Play begins: the menu, if it still stands, goes and lets go of its buttons.
    void HideBackgroundAndDisengage();
    void ShowTutorialWindow(std::function<void()> onPlay, bool didSkipStartScreen = false) override;
    void ShowProTipsWindow(std::function<void()> onPlay) override;
    void BoardReady(Match& match) override;
    void ShowGameplay(bool instantly, std::function<void()> onVisible) override;
    void HideGameplay() override;
    void HideLayout(std::function<void()> onHidden) override;
    void ShowModePopup(EGameMode mode, std::function<void()> onClose) override;
    void ShowTutorial(std::function<void()> onClose) override;
    void AddPoints(int points) override;
    void ShowNewScore(int score) override;
    // The notice in the middle of the board: a title, a line under it when there is one, for `seconds`.
    void ShowSecondary(const std::string& title, const std::string& text, float seconds);
    // The big line in the middle of the board, for `seconds`: the game's end.
    void ShowPrimary(const std::string& text, float seconds);
    void ShowGameOver(const std::string& message) override;
    void ShowColorBonus(int points, const std::vector<int>& colors) override;
    void ShowTimeBonus(int points, float seconds) override;
    void ShowDailyPoints(int points) override;
    // The bonus cards on the notice: a colour bonus's (or the daily board's) points over the icons of its colours,
    // and the time bonus's seconds with their points.
    void ShowColorBonusMessage(const ColorBonusData& data);
    void ShowTimeBonusMessage(const TimeBonusData& data);
    bool ColorMessageShowing() const override { return ColorMessageHandler.IsActive() || multiclearMessage.Visible(); }
    float PlayWinEffect(int score, const std::vector<int>& colors) override;
    float PlayLoseEffect(const std::vector<int>& colors) override;
    void PopInventory() override;
    void HandleRemainigPowerupsOnGameEnd(int points) override;
    void PowerupSelected() override;
    void PowerupReleased(PowerupRelease state) override;
    float TriggerFallingBubbles() override;
    void CoverWithSkipOverlay(std::function<void()> onTap) override;
    void HideSkipOverlay() override;
    void ShowRoundSummary(const GameScore& score, int round, std::function<void()> nextRound,
                          std::function<void()> submit) override;
    void ShowSummary(const GameScore& score, const std::vector<ResultSubScore>& subScores, std::function<void()> submit,
                     std::function<void()> playAgain) override;
    // The summary's buttons take touches again (the host let its offer of another entry go).
    void EnableSummaryButtons() override;
    void TimeChanged(double penalty) override;
    void OpenPause() override;
    void ClosePause() override;
    void RoundEnding() override;
    bool MenuOpen() const override;
    void PlaySound(const std::string& key, float delay = 0) override;
    void PlayMusic(const std::string& key) override;
    void ReadPlayMusicAhead(const tivra::Value& tracksRecord) override;
    void StopMusic() override;

    // Opens the rules' window (the tips' with `howToWin`) as `data` asks; false when it could not open.
    bool EngageHowToPlay(bool howToWin, UIHowToPlayPanelDM data);
    // The window as it closes: its play button, page turns and clock as a plain opening has them.
    void DisengageHowToPlay();
    // The pause screen's own buttons: the rules or the tips open over it, its body faded out until they close.
    void OpenInstructionsFromPause(bool tips);
    bool InstructionsOverPause() const { return pagerOverPause; }

    // The first collected powerup of a kind is explained, once for each player, unless the tutorials were
    // skipped or the entry skips the rules.
    void OnPowerupAquired(int definitionId);
    // The floating numbers of a shot's points, each in its style, now or after its delay.
    ScoreFlyoutFactory flyoutFactory;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    BubblePopperWorld* World() const { return world.TryGet(); }
    void Wire();
    // Wire's parts: the start screen's and HUD's buttons, the settings screen, the popups and counters around
    // it, the popup and tutorial buttons, the rounds' summary.
    void WireStartButtons();
    void WireSettings();
    void WireHelpers();
    void WirePopupAndTutorial();
    void WireRoundSummary();
    // The two message queues' times, and the powerup notice's end with its queue.
    void WireMessages();
    void PausePressed() override;
    void Flyouts(const std::vector<Flyout>& shown);
    void WireFlyouts();
    // A board point on the canvas, in its points.
    tivra::Vec2 OnCanvas(glm::vec2 world) const;
    void RefreshQuota();
    // BoardReady's parts: what the last round left queued, the match's events on the board and the player's
    // feel, the round's quota and messages, the score's count from 0.
    void ResetRoundMessages();
    void ListenToBoard(MatchEvents& e);
    void ListenToRound(MatchEvents& e);
    void ResetScore(const Match& m);
    void PrepareQuotaPanel(const Match& m);
    SummaryLines::Terms SummaryTerms() const;
    void PlaceBesideRack();
    // The entry's skin: the other backdrop and logo for the partner brand.
    void ApplySkin();

    bool timerStartedShown = false;
    std::string musicPlaying;
    // A page that comes into view plays its clip; closing the pager stops them.
    void FollowPager();
    // The page turned to plays its clip at once.
    void PlayHelpPage(int page);
    int shownHelpPage = -1;
    bool helpOpen = false;
    void TrackClock();
    // The countdown before the clock has run out: the clock starts and says so, unless the game is paused then
    // (the first pause ends it under the pause screen).
    void OnPregameTimeout(bool paused);
    // A time warning on the clock's message line, with its sound and a buzz.
    void OnTimeWarning(const std::string& message, const std::string& soundKey);

    void TrackMood();
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    // Every button of the game's screens, its own and the family's, buzzes lightly once its action has run; the
    // screens built or opened since the last look are looked over again.
    void GiveButtonsHaptics();
    float hapticsLookLeft = 1;

    void ShowTutorialPage();
    // The input bar's two actions: the next page (or the end after the last), and the end of every tutorial.
    void OnContinue();
    void OnSkip();
    void EndTutorial();
    void PlaceTutorialMarks(float dt);

public:
    // Where the tutorial's panel stands, its centre in the room's points from the lower left, and its scale: beside
    // the marks its page rings (canvas points), over the rack for a page about the whole board; in a wide window
    // beside the column, right of the board's frame; always whole in the room.
    struct TutorialPanelPlace {
        tivra::Vec2 centre;
        float scale = 1;
    };
    static TutorialPanelPlace PlaceTutorialPanel(TutorialTarget target, const std::vector<tivra::Vec2>& marks,
                                                 tivra::Vec2 room, tivra::Vec2 panel, tivra::Vec2 launcher,
                                                 tivra::Vec2 rackTop, float boardX, float boardRight);

private:
    // Where a page points, in world units: one point, or every bubble that carries a powerup.
    std::vector<glm::vec2> TutorialTargets(TutorialTarget target) const;
    UITutorialPanelDM tutorialModel;
    // A popup or tutorial page due while the pause screen is open waits for it to close, so that the two never
    // hold the clock at once (closing either lets it run). True when it was put off.
    bool PutOffWhilePaused(std::function<void()> show);
    std::function<void()> afterPause;
    // Who holds the game clock still: the pause screen, the tutorial, the mode's popup. The first to hold it
    // pauses it (spending one pause), and it runs again only when the last lets go, so the pause screen that focus
    // loss opens over the tutorial leaves the clock still when it closes.
    enum class ClockHolder { PauseScreen, Tutorial, Popup };
    // Each holder's part in the game clock's pause: a plain pointer back, since the parts live inside the screens.
    struct ClockPauser : IPauseInvoker {
        BubblesScreens* screens = nullptr;
        ClockHolder who = ClockHolder::PauseScreen;
        void OnForceUnpause() override;
    };
    ClockPauser clockPausers[3];
    ClockPauser& PauserOf(ClockHolder who);
    void HoldClock(ClockHolder who);
    void ReleaseClock(ClockHolder who);
    // Follows the game clock's stillness: a held powerup goes back to its slot at each change; the clock ran again
    // while someone still held it when its pause allowance ran out, and the tutorial and a powerup's explanation
    // then close and play goes on, the mode's popup staying until it is closed.
    void WatchForcedUnpause();
    void OnForceUnpause(ClockHolder who);
    bool clockWasPaused = false;
    // The pause screen's clock: it reads the game's and holds it as one holder among the others.
    struct PauseScreenClock : Tivra3PrimeCommon::ProtoTimerSettingsClock {
        // The screens this clock is a member of: a plain pointer, since the clock lives and dies inside them.
        BubblesScreens* screens = nullptr;
        // The game's time as the heads-up display reads it, so that the two agree to the second.
        float GameTimeLeft() const override;
        // The pauses left as this pause was asked for, before it used one up: the last pause reads 1.
        int PausesLeft() const override;
        void Pause() override;
        void Resume() override;
    };
    PauseScreenClock pauseScreenClock;
    // The pause screen opens over the tutorial and the popup only when focus loss opens it.
    void OpenPauseScreen(bool overHolders);
    bool pauseOverHolders = false;
    // Which pages the shared window holds now.
    enum class PagerPages { None, Rules, Tips } pagerPages = PagerPages::None;
    void FillPager(PagerPages pages);
    bool pagerOverPause = false;
    void FadePauseBody(bool shown);
    void FitPagerWithClock();
    float pointerPhase = 0;
    // A page just shown: its rings come in afresh, those it keeps too.
    bool ringsFresh = false;

    // A shot's cleared colours, one "COLOR CLEARED" message each in turn, the counter stepping through the
    // bonus table's running totals with them.
    struct ColorMessage {
        int id = 0;
        std::string name;
        int target = 0;
        bool counted = false;
        bool first = false;
        bool last = false;
        int count = 1;
        unsigned rgb = 0xffffff;  // the colour cleared
    };
    // One message a cleared colour, each standing 0.7 s at its speed; the strike-out of its colour keeps pace.
    QueuedMessageHandler ColorMessageHandler;
    void StartColorMessage(const ColorMessage& m);
    UIMulticlearMessage multiclearMessage;
    void HandleColorsCleared(const std::vector<int>& colors, int points);
    void RunColorMessages(float dt);

    // The round summary's lines count overlapping and share one tick loop, which stops once the last of them is
    // final.
    tivra::Ref<tivra::AudioSource> scoreLoop;
    int scoreLoopUsers = 0;
    std::function<void()> StartScoreLoop(const std::string& key);
    float noticeLeft = 0;
    // The notice's fades, in real seconds: in (time left, length), and out over its last `noticeFadeOut` seconds.
    std::pair<float, float> noticeFadeIn{0, 1};
    float noticeFadeOut = 0;
    void FadeNotice(float dt);
    float primaryMessageLeft = 0;
    bool wired = false;
};

}  // namespace Tivra3PrimeBubblePopper
