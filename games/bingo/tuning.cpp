// The shipped tuning of the bingo game: calm enough on one board to clear it, tighter as boards are added.
#include <algorithm>
#include <cctype>
#include <iterator>

#include "games/bingo/rules/callout_tuning.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/rules/hints.h"
#include "games/bingo/rules/mini_games.h"
#include "games/bingo/rules/mood.h"
#include "games/bingo/rules/power_ups.h"
#include "games/bingo/rules/tuning.h"
#include "games/bingo/ui/flyoffs.h"
#include "games/bingo/world/haptics_debug_library.h"

namespace Tivra3PrimeLoteria {

namespace {

// Every board count deals from the whole deck of 74 cards: a refreshed line draws card IDs below the deck size.
GameBoardTuning Board(int perfectBonus, float daubTimer, float perfect1, float perfect2, float perfect3) {
    GameBoardTuning t;
    t.CardAmount_Min = 74;
    t.CardAmount_Max = 74;
    t.PerfectScoreBonus = perfectBonus;
    t.DaubTimer = daubTimer;
    t.DaubTimerStartDelayInSec = 0.5f;
    t.Daud1PerfectTimeInSec = perfect1;
    t.Daud2PerfectTimeInSec = perfect2;
    t.Daub3PerfectTimeInSec = perfect3;
    t.SkipPerfectTimeInSec = 1.0f;
    t.SkipPerfectWithAllDaubsTimeInSec = 1.5f;
    return t;
}

GameTuning Make() {
    GameTuning t;
    // Three, two, one: long enough to hold GO! through the first counts.
    t.CountdownTimeInSec = 3;
    t.ConfigBoard_1 = Board(2000, 5.0f, 1.0f, 1.0f, 1.0f);
    t.ConfigBoard_2 = Board(3000, 6.0f, 1.0f, 1.75f, 1.75f);
    t.ConfigBoard_3 = Board(4000, 7.0f, 1.0f, 1.75f, 2.5f);
    // Each board's backdrop: its own colour in front, half as bright behind.
    const tivra::Color fronts[] = {tivra::Color::Hex(0x4a2a7a), tivra::Color::Hex(0x1f5566),
                                   tivra::Color::Hex(0x6a2448)};
    GameBoardTuning* configs[] = {&t.ConfigBoard_1, &t.ConfigBoard_2, &t.ConfigBoard_3};
    for (int i = 0; i < 3; ++i) {
        const tivra::Color f = fronts[i];
        configs[i]->ColorPalette = {.DefaultColor = f,
                                    .HideColor = tivra::Color(f.r * 0.5f, f.g * 0.5f, f.b * 0.5f, 1)};
    }
    t.StreakScores = {{2, 250}, {4, 500}, {7, 750}, {99, 1000}};
    t.TutorialMaxTimeInSec = 6;
    // A daubed card cools to a pale blue; a card of a claimed line warms to gold.
    const float daub[4] = {0.78f, 0.82f, 0.9f, 1};
    const float buena[4] = {1, 0.86f, 0.5f, 1};
    std::copy(std::begin(daub), std::end(daub), t.CardDaubColor);
    std::copy(std::begin(buena), std::end(buena), t.CardBuenaColor);
    // A missed call shows where the card lay.
    t.HighlightMissedCards = true;
    t.VisualFeedbackOnWrongDaub = true;
    t.VisualFeedbackOnWrongSkip = true;
    return t;
}

// A slot fills from about eight quick daubs on one board; more boards score faster and need more. The free image
// and instant calls run longer with more boards to look over; the freeze holds the called card a few seconds.
PowerUpTuning PowerUp(PowerUpType type, const char* name, const char* small, const char* display, const char* tutorial,
                      const char* picture, uint32_t color, PowerUpBoardTuning b1, PowerUpBoardTuning b2,
                      PowerUpBoardTuning b3) {
    PowerUpTuning t;
    t.Name = name;
    t.Type = type;
    t.SmallDisplayName = small;
    t.DisplayName = display;
    t.TutorialDescription = tutorial;
    t.IconSprite = t.ReadySprite = picture;
    t.BackgroundSprite = t.FillSprite = "pu_slot_gauge";
    t.BaseColor = color;
    t.SkipDelayInSecOnEnter = 0.5f;
    t.SkipDelayInSecAfterComplete = 0.25f;
    t.Board_1 = b1;
    t.Board_2 = b2;
    t.Board_3 = b3;
    return t;
}

PowerUpTuningLibrary MakePowerUps() {
    PowerUpTuningLibrary library;
    library.PointsToUnlockPowerUp_Board1 = 1500;
    library.PointsToUnlockPowerUp_Board2 = 2000;
    library.PointsToUnlockPowerUp_Board3 = 2500;
    library.InstantCallCardsAmount = 3;
    library.PowerUpTunings = {
        PowerUp(PowerUpType::FREE_IMAGE, "FreeImage", "power_free_image_small", "power_free_image",
                "power_free_image_tutorial", "pu_free_image", 0xFF4FB3FF, {40, 8}, {35, 10}, {30, 12}),
        PowerUp(PowerUpType::INSTANT_CALLS, "InstantCalls", "power_instant_calls_small", "power_instant_calls",
                "power_instant_calls_tutorial", "pu_instant_calls", 0xFFFFA726, {35, 6}, {35, 7}, {35, 8}),
        PowerUp(PowerUpType::TIME_FREEZE, "TimeFreeze", "power_time_freeze_small", "power_time_freeze",
                "power_time_freeze_tutorial", "pu_time_freeze", 0xFF5AD2FF, {25, 5}, {30, 6}, {35, 7}),
    };
    return library;
}

}  // namespace

// The meter fills from about as many points as a power-up slot; each game lasts a few seconds and pays a little
// score and, when played well, a power-up. Whack-a-mole quickens as it goes; a chili ends it.
static MiniGamesTuningLibrary MakeMiniGames() {
    MiniGamesTuningLibrary library;
    library.Board1_PointsToUnlockMiniGame = 2500;
    library.Board2_PointsToUnlockMiniGame = 3500;
    library.Board3_PointsToUnlockMiniGame = 4500;
    library.MiniGameMaxDuration = 24;
    library.OutroMiniGameMaxDuration = 8;
    library.NextCardDelayAfterMiniGameInSec = 1;

    PinataMiniGameTuning& pinata = library.PinataMiniGameTuning;
    pinata.Type = EMiniGameType::Pinata;
    pinata.Name = "PIÑATA PARTY";
    pinata.Description = "Tap the piñatas before they reach the ground. Break three shiny ones for a power-up!";
    pinata.MinStandardPinataCount = 10;
    pinata.MaxStandardPinataCount = 14;
    pinata.StandardPinataScore = 25;
    pinata.ShinyPinataScore = 50;
    pinata.MinShinyCount = 3;
    pinata.MaxShinyCount = 5;
    // Three to three and a half field units (50 px) a second, at eight to eleven tenths of a 100 px piñata.
    pinata.MinPinataFallingSpeed = 3;
    pinata.MaxPinataFallingSpeed = 3.5f;
    pinata.MinPinataSize = 0.8f;
    pinata.MaxPinataSize = 1.1f;

    SombreroMiniGameTuning& sombrero = library.SombreroMiniGameTuning;
    sombrero.Type = EMiniGameType::Sombrero;
    sombrero.Name = "HAT TRICK";
    sombrero.Description = "Watch the prize under the hats, follow them as they shuffle, then lift one.";
    sombrero.ShuffleCount = 8;
    // Slow enough to follow a hat with the eye.
    sombrero.ShuffleDurationInSec = 0.3f;
    sombrero.TimeBetweenShufflesInSec = 0.4f;
    using R = SombreroRewardType;
    sombrero.RewardPatterns = {
        {{{R::PowerUp, 0, PowerUpType::INSTANT_CALLS}, {R::Score, 250}, {R::Score, 100}}},
        {{{R::PowerUp, 0, PowerUpType::TIME_FREEZE}, {R::Score, 300}, {R::None}}},
        {{{R::PowerUp, 0, PowerUpType::FREE_IMAGE}, {R::Score, 200}, {R::Score, 100}, {R::None}}},
    };

    WhacAMoleMiniGameTuning& mole = library.WhacAMoleMiniGameTuning;
    mole.Type = EMiniGameType::WhackAMole;
    mole.Name = "WHACK-A-MOLE";
    mole.Description = "Tap the moles as they pop up. Shiny ones earn a power-up, but leave the chili alone!";
    mole.InitDelay = 1;
    mole.MinTotalMoles = 10;
    mole.MaxTotalMoles = 12;
    mole.MinMoleTimeInScreenInSec = tivra::AnimationCurve::Linear(0, 1.3f, 1, 0.8f);
    mole.MaxMoleTimeInScreenInSec = tivra::AnimationCurve::Linear(0, 1.6f, 1, 1.0f);
    mole.MinNextMoleTimeInSec = tivra::AnimationCurve::Linear(0, 0.6f, 1, 0.3f);
    mole.MaxNextMoleTimeInSec = tivra::AnimationCurve::Linear(0, 0.9f, 1, 0.5f);
    mole.MaxMolesAtTime = tivra::AnimationCurve::Linear(0, 1, 1, 3);
    mole.ChiliChanceOverTime = tivra::AnimationCurve::Linear(0, 0.02f, 1, 0.25f);
    mole.ShinyChanceOverTime = tivra::AnimationCurve::Linear(0, 0.15f, 1, 0.3f);
    mole.StandardMoleScore = 25;
    mole.ShinyMoleScore = 50;
    return library;
}

const PowerUpTuningLibrary& ShippedPowerUpLibrary() {
    static const PowerUpTuningLibrary kLibrary = MakePowerUps();
    return kLibrary;
}

// A hint comes after a habit repeats a few times, at most twice a game, in a player's first games of a board
// count only; one the player has shown they know (three good uses) is not shown again.
static HintTuningLibrary MakeHints() {
    auto hint = [](EHintType type, const char* name, const char* text, int attempts, bool autoClose) {
        HintTuning t;
        t.name = name;
        t.Type = type;
        t.TooltipTuning.Label = text;
        // The words shown are the menu language's, under the hint's own key; the label stays for a missing one.
        std::string key = "hint_";
        for (const char* c = name; *c; ++c) {
            if (std::isupper(static_cast<unsigned char>(*c)) && c != name) {
                key += '_';
            }
            key += char(std::tolower(static_cast<unsigned char>(*c)));
        }
        t.TooltipTuning.LocalizedLabel = key;
        t.TooltipTuning.AutoClose = autoClose;
        t.TooltipTuning.AutoCloseTime = 4;
        t.MinTimeToClose = 0.5f;
        t.QuickTimeAfterAttemptToClose = 0.5f;
        t.AttemptsRequiredBeforeShowingHint = attempts;
        t.DelayBeforeCheckingHintAgain = attempts * 2;
        t.MaxHintsPerGame = 2;
        t.SuccessAmountToIgnoreHint = 3;
        t.MaxGamesToShowHint = {8, 8, 8};
        t.MinGamesToShowHint = {0, 0, 0};
        // The finger points too where a gesture is new: claiming a line and swiping between boards.
        t.ShowFingerPoint = type == EHintType::Buena || type == EHintType::SwipeBoard;
        // The bubble stands where it hides least: below the caller's table for a called card, above and towards
        // the middle for the buttons at the screen's edges, over the boards for a swipe.
        t.TooltipTuning.Orientation = type == EHintType::DaubCardFromHistory ? 1
                                      : type == EHintType::PowerUp           ? 5
                                      : type == EHintType::SwipeBoard        ? 0
                                                                             : 6;
        return t;
    };
    HintTuningLibrary library;
    library.Hints = {
        hint(EHintType::Buena, "Buena", "A line is ready: tap BUENA! to claim it.", 1, false),
        hint(EHintType::Skip, "Skip", "Not on your boards? Tap SKIP for the next card.", 3, true),
        hint(EHintType::SkipAfterDaub, "SkipAfterDaub", "Daubed it everywhere? SKIP calls the next card sooner.", 4,
             true),
        hint(EHintType::SwipeBoard, "SwipeBoard", "Swipe the board to check your other boards.", 4, true),
        hint(EHintType::DaubCardFromHistory, "DaubCardFromHistory",
             "Missed one? The cards called before can still be daubed.", 2, true),
        hint(EHintType::PowerUp, "PowerUp", "Your power-up is ready: tap it to use it.", 5, true),
        hint(EHintType::Streak, "Streak", "Lines made close together build a streak bonus!", 1, true),
    };
    return library;
}

const HintTuningLibrary& ShippedHintLibrary() {
    static const HintTuningLibrary kLibrary = MakeHints();
    return kLibrary;
}

const MiniGamesTuningLibrary& ShippedMiniGamesLibrary() {
    static const MiniGamesTuningLibrary kLibrary = MakeMiniGames();
    return kLibrary;
}

const GameTuning& ShippedGameTuning() {
    static const GameTuning kTuning = Make();
    return kTuning;
}

// The keys the game's own sounds and the caller's lines go by (the sounds' recipes are the table below); a role the
// game gives no sound of its own stays empty.
const GlobalConfig& ShippedGlobalConfig() {
    static const GlobalConfig kConfig = [] {
        GlobalConfig c;
        // A release after a drag of more than a third of a card, or a quarter of a second, is no tap.
        c.SwipeDragWorldThreshold = 0.3f;
        c.SwipeDragTimeThreshold = 0.25f;
        c.SoundHowToPlayButton = "SoundHowToPlayButton";
        c.SoundStartButton = "SoundStartButton";
        c.SoundSettingsMenuOpen = "SoundSettingsMenuOpen";
        c.SoundSettingsMenuClose = "SoundSettingsMenuClose";
        c.SoundGeneralButtonSound = "SoundGeneralButtonSound";
        c.SoundSoundFXSlider = "SoundSoundFXSlider";
        c.SoundSettingsToggleOn = "SoundSettingsToggleOn";
        c.SoundSettingsToggleOff = "SoundSettingsToggleOff";
        c.SoundResultsScreenMenuSounds = "SoundResultsScreenMenuSounds";
        c.SoundNewDailyHighScoreReached = "SoundNewDailyHighScoreReached";
        c.SoundNewLifetimeHighScoreReached = "SoundNewLifetimeHighScoreReached";
        c.SoundSwitchBoards = "SwipeBoard";
        c.SoundFireworks = "Fireworks";
        c.SoundFireworksLoop = "SoundFireworksLoop";
        c.SoundComboBonus1 = "SoundComboBonus1";
        c.SoundComboBonus2 = "SoundComboBonus2";
        c.SoundComboBonus3 = "SoundComboBonus3";
        c.SoundComboBonus4 = "SoundComboBonus4";
        c.SoundComboBonus5 = "SoundComboBonus5";
        c.SoundComboBonus6 = "SoundComboBonus6";
        c.SoundComboBonus7 = "SoundComboBonus7";
        c.SoundComboBonus8 = "SoundComboBonus8";
        c.SoundComboBonus9 = "SoundComboBonus9";
        c.SoundComboBonus10 = "SoundComboBonus10";
        c.SoundComboBonus11 = "SoundComboBonus11";
        c.SoundComboBonus12 = "SoundComboBonus12";
        c.SoundStreakBonusChance = "SoundStreakBonusChance";
        c.SoundStreakBonusAcitve = "SoundStreakBonusAcitve";
        // The caller's shouts as the streak climbs.
        c.SoundGrito1 = "shout_1";
        c.SoundGrito2 = "shout_2";
        c.SoundGrito3 = "shout_3";
        c.SoundGrito4 = "shout_4";
        c.SoundWildCardAppear = "SoundWildCardAppear";
        c.NewCardAppear = "CardCalled";
        c.SoundBuenaButton = "SoundBuenaButton";
        c.SoundWrongCard = "SoundWrongCard";
        c.SoundPerfectDaub = "SoundPerfectDaub";
        c.SoundGoodDaub_1 = "SoundGoodDaub_1";
        c.SoundGoodDaub_2 = "SoundGoodDaub_2";
        c.SoundGoodDaub_3 = "SoundGoodDaub_3";
        c.SoundGoodDaub_4 = "SoundGoodDaub_4";
        c.SoundLateDaub = "SoundLateDaub";
        c.SoundSkipButton = "SoundSkipButton";
        c.SoundWrongSkip = "SoundWrongSkip";
        c.SoundPerfectSkip = "SoundPerfectSkip";
        c.SoundGoodSkip_1 = "SoundGoodSkip_1";
        c.SoundGoodSkip_2 = "SoundGoodSkip_2";
        c.SoundGoodSkip_3 = "SoundGoodSkip_3";
        c.SoundGoodSkip_4 = "SoundGoodSkip_4";
        c.SoundGoodSkip_5 = "SoundGoodSkip_5";
        c.SoundBuena = "Buena";
        c.SoundBoardBlackout = "Blackout";
        c.SoundGameEnd = "SoundGameEnd";
        c.SoundPowerupGained = "SoundPowerupGained";
        c.SoundTriggerGenericPowerup = "SoundTriggerGenericPowerup";
        c.SoundFreezeActive = "SoundFreezeActive";
        c.SoundCardSelection = "SoundCardSelection";
        c.SoundFreeCardSelection = "SoundFreeCardSelection";
        c.SoundFreeCardLoop = "SoundFreeCardLoop";
        // The sample the vibration switch gives as it is turned on.
        c.HapticsONToggle = "Success";
        c.VOTitleScreen = "title";
        c.VOTitleScreen_Zorwick = "title_zw";
        c.VOStartOne = "one";
        c.VOStartTwo = "two";
        c.VOStartThree = "three";
        c.VOLetsGo = "lets_go";
        c.VOPick1PowerUp = "free_pick";
        c.VOQuick3PowerUp = "quick_three";
        c.VOFreezePowerUp = "freeze";
        c.VOBuena = "buena";
        c.VOGood = "good";
        c.VOFantastic = "fantastic";
        c.VOExcellent = "excellent";
        c.VOBlackout = "blackout";
        c.VOBlackout_Zorwick = "blackout_zw";
        c.VOPerfectGame = "perfect_game";
        c.time_up_callout = "time_up";
        c.GameEndCalloutLocalize = "game_end";
        c.TimeUpCalloutLocalize = "time_up";
        c.CardsOutCalloutLocalize = "cards_out";
        return c;
    }();
    return kConfig;
}

}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {

// The music grows tense in the last two minutes and fuller as the score climbs; more boards score faster.
const CalloutTuningLibrary& ShippedCalloutLibrary() {
    // A daub's or skip's grade comes up under the called card, quick and short, each replacing the last; the
    // words of the game's moments stand over the boards, pushing the next ones down; the freeze's stays while it
    // runs.
    using L = ECalloutLayout;
    static const CalloutTuningLibrary kLibrary = [] {
        CalloutTuningLibrary library;
        for (int i = 0; i < int(ECalloutType::_NUM); ++i) {
            const auto type = ECalloutType(i);
            CalloutTuning t;
            t.OnValidate(type);
            switch (type) {
                case ECalloutType::OkayDaub:
                case ECalloutType::GoodDaub:
                case ECalloutType::PerfectDaub:
                case ECalloutType::MissDaub:
                case ECalloutType::SlowSkip:
                case ECalloutType::OkaySkip:
                case ECalloutType::FastSkip:
                case ECalloutType::WrongDaub:
                case ECalloutType::LateDaub:
                    t.Prefab = "Grade";
                    t.LayoutType = L::Custom;
                    t.Lifespan = 0.75f;
                    t.EnterSeconds = 0.14f;
                    t.ExitSeconds = 0.2f;
                    t.BlockTime = 0;
                    t.IgnorePushDown = true;
                    break;
                case ECalloutType::PowerUpUnlock:
                    t.Prefab = "PowerUpUnlocked";
                    t.LayoutType = L::Upper;
                    t.Lifespan = 1.3f;
                    t.EnterSeconds = 0.22f;
                    t.ExitSeconds = 0.25f;
                    t.PushDown = true;
                    break;
                case ECalloutType::Buena:
                    // It stands as long as the Buena's sequence holds the play, and again whenever lines join.
                    t.Prefab = "Buena";
                    t.LayoutType = L::Middle;
                    t.Lifespan = 1.4f;
                    t.EnterSeconds = 0.22f;
                    t.ExitSeconds = 0.25f;
                    t.BlockTime = 0;
                    t.PushDown = true;
                    break;
                case ECalloutType::FreezeTimePowerUpActive:
                    t.Prefab = "TimeFreeze";
                    t.LayoutType = L::Upper;
                    t.Lifespan = -1;
                    t.EnterSeconds = 0.22f;
                    t.ExitSeconds = 0.3f;
                    t.PushDown = true;
                    break;
                case ECalloutType::MiniGameUnlock:
                    // The mini-game opens as it leaves. It and the end's blackout take the Buena's big word.
                    t.Prefab = "BigWord";
                    t.LayoutType = L::Middle;
                    t.Lifespan = 1.2f;
                    t.EnterSeconds = 0.25f;
                    t.ExitSeconds = 0.3f;
                    t.BlockTime = 0;
                    t.PushDown = true;
                    break;
                case ECalloutType::Blackout:
                    // The end's blackout sends it away as its points fly; it never outstays that by much.
                    t.Prefab = "BigWord";
                    t.LayoutType = L::Middle;
                    t.Lifespan = 3;
                    t.EnterSeconds = 0.3f;
                    t.ExitSeconds = 0.3f;
                    t.PushDown = true;
                    break;
                case ECalloutType::GameEnd:
                    t.Prefab = "Word";
                    t.LayoutType = L::Middle;
                    t.Lifespan = 1.6f;
                    t.EnterSeconds = 0.25f;
                    t.ExitSeconds = 0.3f;
                    t.PushDown = true;
                    break;
                default:
                    t.Prefab = "Word";
                    t.LayoutType = L::Middle;
                    t.Lifespan = 1.4f;
                    t.EnterSeconds = 0.25f;
                    t.ExitSeconds = 0.3f;
                    t.PushDown = true;
                    break;
            }
            library.CalloutTunings.push_back(t);
        }
        return library;
    }();
    return kLibrary;
}

const MoodTuning& ShippedMoodTuning() {
    static const MoodTuning kTuning{
        {{120, 60, 20}, {0, 3000, 8000, 15000}},
        {{120, 60, 20}, {0, 4000, 10000, 20000}},
        {{120, 60, 20}, {0, 5000, 12000, 25000}},
    };
    return kTuning;
}

// The fly-offs, kind by kind. Points wait a moment where they were won, then arc to the score: across quickly at
// first, up late, so the path bulges towards the top of the screen. Bigger wins wait longer and travel slower, with
// a landing note; a mini-game's hit stays where it was won and fades; a power-up won flies its icon to its slot.
const FlyoffTuningLibrary& ShippedFlyoffTuning() {
    static const FlyoffTuningLibrary kTuning = [] {
        const tivra::AnimationCurve across = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
        tivra::AnimationCurve up({{0, 0, 0, 0}, {0.6f, 0.25f, 0.9f, 0.9f}, {1, 1, 2.4f, 0}});
        auto score = [&](EFlyoffType type, float delay, float duration, float linger, tivra::Vec2 bulge,
                         std::string land) {
            return FlyoffTuning{.Type = type,
                                .Duration = duration,
                                .LingerTime = linger,
                                .MoveStartDelay = delay,
                                .MovementPattern = EFlyoffMovementPattern::ToUIElement,
                                .DriftVel = bulge,
                                .LerpXCurve = across,
                                .LerpYCurve = up,
                                .FinishSound = std::move(land)};
        };
        FlyoffTuningLibrary library;
        library.Flyoffs = {
            score(EFlyoffType::Generic, 0.45f, 0.35f, 0, {0, 40}, ""),
            score(EFlyoffType::ScoreNegative, 0.45f, 0.35f, 0, {0, 20}, ""),
            score(EFlyoffType::ScoreGeneric, 0.45f, 0.35f, 0, {0, 40}, ""),
            score(EFlyoffType::ScoreBuena, 0.35f, 0.5f, 0, {-30, 70}, "SoundFlyoffLand"),
            score(EFlyoffType::ScoreBuenaLowIntensity, 0.35f, 0.45f, 0, {0, 40}, ""),
            score(EFlyoffType::ScoreCombo, 0.2f, 0.55f, 0, {40, 90}, "SoundFlyoffLand"),
            score(EFlyoffType::RemainCardBonus, 0.15f, 0.6f, 0, {-40, 80}, "SoundFlyoffLand"),
            score(EFlyoffType::MiniGameUnlock, 0.2f, 0.5f, 0, {0, 60}, ""),
            // A hit's points stand where they were won, rise a little and fade.
            FlyoffTuning{.Type = EFlyoffType::ScorePinata,
                         .Duration = 0.35f,
                         .LingerTime = 0.4f,
                         .MovementPattern = EFlyoffMovementPattern::DriftFromWorldPos,
                         .DriftVel = {0, 90}},
        };
        for (EFlyoffType type :
             {EFlyoffType::Freeze_PowerUpUnlock, EFlyoffType::Quick3_PowerUpUnlock, EFlyoffType::Free_PowerUpUnlock}) {
            library.Flyoffs.push_back(FlyoffTuning{.Type = type,
                                                   .Duration = 0.55f,
                                                   .MovementPattern = EFlyoffMovementPattern::ToUIElement,
                                                   .DriftVel = {0, -60},
                                                   .LerpXCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1),
                                                   .LerpYCurve = tivra::AnimationCurve::Linear(0, 0, 1, 1),
                                                   .FinishSound = "SoundFlyoffPowerUp"});
        }
        library.ignored = EFlyoffType::_INVALID;
        return library;
    }();
    return kTuning;
}

}  // namespace Tivra3PrimeLoteria

#include "bundles/bingotivra3prime_scene.h"
#include "games/bingo/world/bingo_world.h"
#include "games/bingo/world/gameplay_music.h"

namespace Tivra3PrimeLoteria {

namespace sounds = tivra::bundles::bingotivra3prime_scene::sounds;

// The game's own sound keys, searched before the card games' shared ones.
constexpr Tivra3PrimeCommon::SoundKey kOwnSounds[] = {
    {"CardCalled", sounds::card_called.name},
    {"Daub", sounds::daub.name},
    {"DaubLate", sounds::daub_late.name},
    {"WrongDaub", sounds::wrong_daub.name},
    {"Skip", sounds::skip.name},
    // The press of the BUENA! and SKIP buttons, each its own.
    {"SoundBuenaButton", sounds::button_buena.name},
    {"SoundSkipButton", sounds::button_skip.name},
    {"Buena", sounds::buena.name},
    {"Blackout", sounds::blackout.name},
    {"Combo", sounds::combo.name},
    // The streak readout on the skip button: a bonus chance opens, a streak begins.
    {"SoundStreakBonusChance", sounds::streak_chance.name},
    {"SoundStreakBonusAcitve", sounds::streak_active.name},
    // The combo banner: its fanfare as it comes in, then a note a tone higher at each line it counts.
    {"SoundComboBonus1", sounds::combo.name},
    {"SoundComboBonus2", sounds::combo_bump.name, 1.0f},
    {"SoundComboBonus3", sounds::combo_bump.name, 1.122462f},
    {"SoundComboBonus4", sounds::combo_bump.name, 1.259921f},
    {"SoundComboBonus5", sounds::combo_bump.name, 1.414214f},
    {"SoundComboBonus6", sounds::combo_bump.name, 1.587401f},
    {"SoundComboBonus7", sounds::combo_bump.name, 1.781797f},
    {"SoundComboBonus8", sounds::combo_bump.name, 2.0f},
    {"SoundComboBonus9", sounds::combo_bump.name, 2.244924f},
    {"SoundComboBonus10", sounds::combo_bump.name, 2.519842f},
    {"SoundComboBonus11", sounds::combo_bump.name, 2.828427f},
    {"SoundComboBonus12", sounds::combo_bump.name, 3.174802f},
    {"PerfectGame", sounds::perfect_game.name},
    // The crackle under a show of fireworks, played round until the show is over.
    {"SoundFireworksLoop", sounds::fireworks_loop.name},
    {"TimeUp", sounds::time_up.name},
    {"Countdown", sounds::countdown.name},
    {"CountdownGo", sounds::countdown_go.name},
    {"SwipeBoard", sounds::swipe_board.name},
    // The results sweeping in over the game.
    {"SoundResultsScreenMenuSounds", sounds::swipe_board.name, 0.85f},
    // A board card's silver coin dropping on a daub.
    {"SoundNewLifetimeHighScoreReached", sounds::coin_drop.name},
    {"SoundHowToPlayButton", sounds::how_to_play.name},
    {"SoundPowerupGained", sounds::powerup_gained.name},
    {"SoundTriggerGenericPowerup", sounds::powerup_use.name},
    {"SoundFreezeActive", sounds::freeze.name},
    // A card picked while a power-up has the boards: a light tick, and the free pick's chime when it lands.
    {"SoundCardSelection", sounds::swipe_board.name, 1.5f},
    {"SoundFreeCardSelection", sounds::powerup_use.name, 1.25f},
    // The free pick's twinkle, round and round until a card is picked or its time runs out.
    {"SoundFreeCardLoop", sounds::free_pick_loop.name},
    {"SoundClockWarning30s", sounds::countdown.name},
    {"SoundClockWarning10s", sounds::countdown.name, 1.5f},
    {"SoundWildCardAppear", sounds::powerup_gained.name, 1.25f},
    {"SoundGameEnd", sounds::countdown_go.name, 0.75f},
    // A graded daub or skip: the perfect one brightest, the good and okay ones climbing a tone with each in a row,
    // the late one dull, the wrong and missed ones a buzz.
    {"SoundPerfectDaub", sounds::daub.name, 1.5f},
    {"SoundGoodDaub_1", sounds::daub.name, 1.0f},
    {"SoundGoodDaub_2", sounds::daub.name, 1.122462f},
    {"SoundGoodDaub_3", sounds::daub.name, 1.259921f},
    {"SoundGoodDaub_4", sounds::daub.name, 1.334840f},
    {"SoundLateDaub", sounds::daub_late.name},
    {"SoundWrongCard", sounds::wrong_daub.name},
    {"SoundPerfectSkip", sounds::skip.name, 1.5f},
    {"SoundGoodSkip_1", sounds::skip.name, 1.0f},
    {"SoundGoodSkip_2", sounds::skip.name, 1.122462f},
    {"SoundGoodSkip_3", sounds::skip.name, 1.189207f},
    {"SoundGoodSkip_4", sounds::skip.name, 1.259921f},
    {"SoundGoodSkip_5", sounds::skip.name, 1.334840f},
    {"SoundWrongSkip", sounds::wrong_daub.name, 0.9f},
    // Big points reaching the score, and a won power-up reaching its slot.
    {"SoundFlyoffLand", sounds::combo_bump.name, 2.0f},
    {"SoundFlyoffPowerUp", sounds::powerup_gained.name, 1.5f},
};

std::span<const Tivra3PrimeCommon::SoundKey> OwnSounds() {
    return kOwnSounds;
}

namespace music = tivra::bundles::bingotivra3prime_scene::music;

// Three tunes of the same groove, faster as the clock runs down (the tension past the last tune keeps the last).
// Layers: bass and drums always; the guitar's chords, the marimba's tune and the trumpets with a shaker come in as
// the excitement climbs. The bells sparkle while a bonus chance is open, a xylophone runs while a streak lasts.
const std::vector<DynamicMusicTune>& ShippedMusicTunes() {
    static const std::vector<DynamicMusicTune> kTunes = [] {
        const std::string fill(sounds::music_fill.name);
        using Key = std::string_view;
        auto tune = [&](int bpm, Key l0, Key l1, Key l2, Key l3, Key streak, Key active) {
            return DynamicMusicTune{bpm,
                                    {{std::string(l0), 1.0f, 0.5f, 1.2f},
                                     {std::string(l1), 0.55f, 1.5f, 1.2f},
                                     {std::string(l2), 0.6f, 1.5f, 1.2f},
                                     {std::string(l3), 0.5f, 1.5f, 1.2f}},
                                    {std::string(streak), 0.45f, 0.6f, 0.8f},
                                    {std::string(active), 0.5f, 0.4f, 0.8f},
                                    fill};
        };
        return std::vector<DynamicMusicTune>{
            tune(112, music::play_0_layer_0.name, music::play_0_layer_1.name, music::play_0_layer_2.name,
                 music::play_0_layer_3.name, music::play_0_streak.name, music::play_0_streak_active.name),
            tune(122, music::play_1_layer_0.name, music::play_1_layer_1.name, music::play_1_layer_2.name,
                 music::play_1_layer_3.name, music::play_1_streak.name, music::play_1_streak_active.name),
            tune(132, music::play_2_layer_0.name, music::play_2_layer_1.name, music::play_2_layer_2.name,
                 music::play_2_layer_3.name, music::play_2_streak.name, music::play_2_streak_active.name),
        };
    }();
    return kTunes;
}

// The phone plays the layered tunes with both streak tracks. The single tracks, one a board count, play each tune's
// layers at once; the title's tune stands in for the pause music.
const MusicTuning& ShippedMusicTuning() {
    static const MusicTuning kMusic = [] {
        MusicTuning t;
        t.MusicStartScreen = "MusicStartScreen";
        t.MusicCountdownScreen = "Countdown";
        t.MusicResultsScreen = "MusicResultsScreen";
        t.MusicBlackoutEndGame = std::string(music::blackout.name);
        t.MusicIngame = ShippedMusicTunes();
        t.MusicInGameSimulation_Board1 = {std::string(music::single_board_1.name), 1.0f, 0.5f, 1.2f};
        t.MusicInGameSimulation_Board2 = {std::string(music::single_board_2.name), 1.0f, 0.5f, 1.2f};
        t.MusicInGameSimulation_Board3 = {std::string(music::single_board_3.name), 1.0f, 0.5f, 1.2f};
        t.MusicPauseScreen = std::string(music::start_screen.name);
        t.MobileMusicTuning = {.UseMultiTrack = true, .UseStreakMusic = true, .UseStreakActiveMusic = true};
        t.DesktopMusicTuning = t.MobWebMusicTuning = t.MobileMusicTuning;
        return t;
    }();
    return kMusic;
}

// A daub taps back lightly, a wrong card or skip buzzes, a Buena rewards and a board's blackout thumps; the
// rest of the sounds vibrate with nothing.
constexpr SoundHaptics kSoundHaptics[] = {
    {"SoundPerfectDaub", "Light"}, {"SoundGoodDaub_1", "Light"},  {"SoundGoodDaub_2", "Light"},
    {"SoundGoodDaub_3", "Light"},  {"SoundGoodDaub_4", "Light"},  {"SoundLateDaub", "Light"},
    {"SoundWrongCard", "Failure"}, {"SoundWrongSkip", "Failure"}, {"Buena", "Success"},
    {"Blackout", "Heavy"},
};

std::span<const SoundHaptics> ShippedSoundHaptics() {
    return kSoundHaptics;
}

// One record for each vibration the game's keys and sounds name.
std::shared_ptr<HapticsDebugLibrary> ShippedHapticsLibrary() {
    auto library = std::make_shared<HapticsDebugLibrary>();
    for (const char* id : {"Success", "Failure", "Light", "Heavy"}) {
        auto record = std::make_shared<TivProto::HapticsData>();
        record->id = id;
        library->hapticsData.push_back(record);
    }
    return library;
}

}  // namespace Tivra3PrimeLoteria
