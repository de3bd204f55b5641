// A classic game played through the views' input messages, then its bonus round, scored by hand; a quick solve
// with its letters-left bonus.

#include <gtest/gtest.h>

#include "games/wordwheel/tests/wordwheel_fixture.h"

namespace RotawordTivra3Prime::Model::testing {
namespace {

class WordWheelClassic : public WordWheelFixture {
protected:
    const std::string main = "A PIECE OF CAKE";
    const std::string bonus = "BAKE SALE";

    void Begin(int gm) {
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = "7";
        record["M"] = Phrases::BuildDataBlock(main, "PHRASE");
        record["B"] = Phrases::BuildDataBlock(bonus, "EVENT");
        StartGame(gm, record);
    }

    // Spins 3 s into the turn and calls the consonant 1 s into the call; the wedge's value times its cells.
    int SpinAndCall(char consonant) {
        int turn = Await(turns, turnsSeen++);
        At(turn + 3000, std::make_shared<SpinInputMessage>());
        int call = Await(keyboards, keyboardsSeen++);
        At(call + 1000, Letter(consonant));
        return WedgeValue(spins.seen.back().second.EndIndex) * Count(main, consonant);
    }

    // Types every cell not yet shown, from the solve's start, and submits 4 s in.
    void Solve(const std::string& solution, const std::string& shown, int start) {
        int k = 1;
        for (auto [cell, letter] : Hidden(solution, shown)) {
            At(start + 100 * k++, Letter(letter, cell));
        }
        At(start + 4000, std::make_shared<SubmitInputMessage>());
    }

    void PlayUntilBonus() {
        while (!model->IsBonusPuzzle() && sdk->submissions.empty()) {
            Frame(20);
        }
    }

    size_t turnsSeen = 0;
    size_t keyboardsSeen = 0;
};

// What the player may do between letters: a vowel from $250 while vowels are left, a spin while consonants are left
// (always before the first), a solve only once the wheel has turned; the toss-up only solves.
TEST(WordWheelTurnChoice, TheOptionsFollowTheCashTheLettersLeftAndTheFirstSpin) {
    using O = TurnOption;
    struct Case {
        GameModes mode;
        bool spun;
        int cash;
        bool consonantsFound, vowelsFound;
        std::vector<O> options;
    };
    const Case cases[] = {
        {GameModes::Classic, false, 0, false, false, {O::Spin}},
        {GameModes::QuickSolve, false, 0, false, false, {O::Spin}},
        {GameModes::Classic, true, 249, false, false, {O::Spin, O::SolvePuzzle}},
        {GameModes::Classic, true, 250, false, false, {O::BuyVowel, O::Spin, O::SolvePuzzle}},
        {GameModes::Daily, true, 900, false, true, {O::Spin, O::SolvePuzzle}},
        {GameModes::Classic, true, 900, true, false, {O::BuyVowel, O::SolvePuzzle}},
        {GameModes::Classic, true, 100, true, false, {O::SolvePuzzle}},
        {GameModes::TossUp, false, 5000, false, false, {O::SolvePuzzle}},
    };
    for (const Case& c : cases) {
        TurnOptions options(c.mode);
        if (c.spun) {
            options.OnFirstSpin();
        }
        options.OnCashUpdate(c.cash);
        options.AllConsonantsFound(c.consonantsFound);
        options.AllVowelsFound(c.vowelsFound);
        EXPECT_EQ(options.GetValidOptions(), c.options)
            << "mode " << int(c.mode) << ", spun " << c.spun << ", cash " << c.cash << ", consonants found "
            << c.consonantsFound << ", vowels found " << c.vowelsFound;
    }
}

TEST_F(WordWheelClassic, IsWonWithSpinsAVowelAndASolveThenTheBonusRoundIsSolved) {
    Begin(0);
    // What the heads-up display is told: the total, as the results will give it.
    Stamped<UpdateScoreEvent> shown;
    shown.Listen(*runtime);
    int cash = SpinAndCall('P');
    cash += SpinAndCall('C');
    int turn = Await(turns, turnsSeen++);
    At(turn + 3000, std::make_shared<BuyVowelInputMessage>());
    int call = Await(keyboards, keyboardsSeen++);
    EXPECT_EQ(keyboards.seen.back().second.Type, KeyboardType::Vowel);
    At(call + 1000, Letter('E'));
    cash -= 250;
    turn = Await(turns, turnsSeen++);
    At(turn + 3000, std::make_shared<SolveInputMessage>());
    ASSERT_EQ(Current(), &model->GetSolveState());
    Solve(main, "PCE", turn + 3000);

    // The speed bonus counted only while the player chose or acted: 3 s in the first turn (it starts with it),
    // 2 s in every later turn (it resumes a second in), 1 s in each call and 4 s of solving.
    int seconds = 3 + 1 + (2 + 1) + (2 + 1) + 2 + 4;
    int speed = 5000 - 25 * seconds;
    EXPECT_EQ(model->GetScoreModel().SpeedScore(), speed);
    EXPECT_EQ(model->GetScoreModel().Score(), cash);
    ASSERT_FALSE(shown.seen.empty());
    EXPECT_EQ(shown.seen.back().second.Cash, cash + speed) << "the solve brings the speed bonus in at once";

    // The bonus round: R S T L N E given; three consonants and a vowel that are not there, then a solve.
    int choice = Await(bonusMessages, 0);
    while (Current() != &model->GetBonusRoundState() && sdk->submissions.empty()) {
        Frame(20);
        choice = Time();
    }
    ASSERT_EQ(Current(), &model->GetBonusRoundState());
    At(choice + 500, Letter('Z'));
    At(choice + 1000, Letter('Q'));
    At(choice + 1500, Letter('X'));
    At(choice + 2000, Letter('I'));
    int solveStart = Await(solves, 1);
    ASSERT_GT(solveStart, 0);
    Solve(bonus, "RSTLNE", solveStart);
    PlayToEnd();

    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(sdk->submissions[0].score, cash + speed + 1000);
    EXPECT_EQ(shown.seen.back().second.Cash, cash + speed + 1000);
    EXPECT_FALSE(sdk->submissions[0].aborted);
    EXPECT_EQ(SubScore("MAIN\nROUND"), cash);
    EXPECT_EQ(SubScore("SPEED\nBONUS"), speed);
    EXPECT_EQ(SubScore("BONUS\nROUND"), 1000);
    EXPECT_TRUE(words->errors.empty());
}

TEST_F(WordWheelClassic, QuickSolveEarnsAThousandForEveryConsonantCellFilledBySolving) {
    Begin(1);
    Stamped<UnusedLetterScoreDisplayEvent> floating;
    Stamped<QuickSolvePuzzleCompleteEvent> complete;
    floating.Listen(*runtime);
    complete.Listen(*runtime);
    int cash = SpinAndCall('P');
    int turn = Await(turns, turnsSeen++);
    At(turn + 3000, std::make_shared<SolveInputMessage>());
    Solve(main, "P", turn + 3000);
    // Consonant cells typed: C twice, F and K.
    int lettersLeft = 1000 * 4;
    int speed = 5000 - 25 * (3 + 1 + 2 + 4);
    PlayUntilBonus();
    EXPECT_EQ(model->GetScoreModel().LettersLeftBonus(), lettersLeft);
    EXPECT_EQ(model->GetScoreModel().TotalScore(), cash + speed + lettersLeft);
    // Each typed consonant's thousand floats off its cell, 100 ms apart from 9 s after the solve; the completion
    // is announced a millisecond after the solve.
    ASSERT_EQ(complete.seen.size(), 1u);
    EXPECT_EQ(complete.seen[0].second.LettersLeftScore, lettersLeft);
    ASSERT_EQ(floating.seen.size(), 4u);
    for (size_t k = 0; k < floating.seen.size(); ++k) {
        const auto& [t, e] = floating.seen[k];
        EXPECT_EQ(t - complete.seen[0].first, 9000 - 1 + 100 * int(k));
        EXPECT_EQ(e.Score, 1000);
        char letter = main[size_t(e.LetterIndex)];
        EXPECT_TRUE(letter == 'C' || letter == 'F' || letter == 'K') << letter;
    }
    // The bonus puzzle given up.
    while (Current() != &model->GetBonusRoundState() && sdk->submissions.empty()) {
        Frame(20);
    }
    int solveStart = Await(solves, 1);
    At(solveStart + 1000, std::make_shared<GiveUpInputMessage>());
    PlayToEnd();
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_EQ(sdk->submissions[0].score, cash + speed + lettersLeft);
    EXPECT_EQ(SubScore("UNUSED\nCONSONANTS"), lettersLeft);
    EXPECT_EQ(SubScore("BONUS\nROUND"), 0);
}

// Turns left to run out lose the puzzle. The last one's message still leaves 2 s later, while the completion, current
// from that moment, shows every hidden letter 700 ms apart and announces the loss 1.7 s after the last; the bonus
// round takes over 11.5 s after that, less the time the app was away meanwhile.
TEST_F(WordWheelClassic, TurnsThatRunOutRevealTheRestAndHandOverToTheBonusRound) {
    tivra::Value record = tivra::Value::MakeObject();
    record["ST"] = "1";
    record["M"] = Phrases::BuildDataBlock(main, "PHRASE");
    record["B"] = Phrases::BuildDataBlock(bonus, "EVENT");
    StartGame(0, record);
    Stamped<RevealBoardLetterEvent> reveals;
    Stamped<PuzzleCompleteEvent> completes;
    Stamped<MessageVisibilityEvent> messages;
    Stamped<RoundTypeChangeEvent> rounds;
    reveals.Listen(*runtime);
    completes.Listen(*runtime);
    messages.Listen(*runtime);
    rounds.Listen(*runtime);

    int lost = Await(turnChanges, 7);
    ASSERT_EQ(turnChanges.seen[7].second.Turns, 0);
    EXPECT_EQ(Current(), &model->GetPuzzleCompleteState());
    // Time away now does not hurry the completion: it waits for the next countdown, the score's.
    runtime->DispatchEvent(Tivra3PrimeLegacy::ReduceGameDurationEvent(3000));
    EXPECT_EQ(model->GetReducedTime(), 3000);
    int done = Await(completes, 0);
    ASSERT_GT(done, 0);
    EXPECT_FALSE(completes.seen[0].second.IsPuzzleSolved);
    EXPECT_FALSE(completes.seen[0].second.IsBonusPuzzle);
    ASSERT_EQ(reveals.seen.size(), Hidden(main, "").size());
    for (size_t i = 1; i < reveals.seen.size(); ++i) {
        EXPECT_EQ(reveals.seen[i].first - reveals.seen[i - 1].first, 700);
    }
    for (const auto& [t, e] : reveals.seen) {
        EXPECT_EQ(e.Letter, std::string(1, main[size_t(e.OcurrenceIndexes.at(0))]));
    }
    EXPECT_EQ(done - reveals.seen.back().first, 1700);
    bool hidden = false;
    for (const auto& [t, e] : messages.seen) {
        hidden = hidden || (t == lost + 2000 && !e.Visible);
    }
    EXPECT_TRUE(hidden);
    PlayUntilBonus();
    ASSERT_FALSE(rounds.seen.empty());
    EXPECT_EQ(rounds.seen.back().second.roundType, ERoundType::BONUS_ROUND);
    EXPECT_EQ(rounds.seen.back().first, done + 11500 - 3000);
    EXPECT_EQ(model->GetReducedTime(), 0);
}

TEST_F(WordWheelClassic, TheModelScoresAUsedConsonantAgainAndIgnoresInputItsStateDoesNotTake) {
    Begin(0);
    int cash = SpinAndCall('C');
    // A second spin while the wheel turns changes nothing; the views keep a used key from being pressed, but a
    // used consonant that reaches the model is scored again.
    int turn = Await(turns, turnsSeen++);
    At(turn + 3000, std::make_shared<SpinInputMessage>());
    At(turn + 3100, std::make_shared<SpinInputMessage>());
    At(turn + 3200, std::make_shared<BuyVowelInputMessage>());
    EXPECT_EQ(Current(), &model->GetWheelRotatingState());
    int call = Await(keyboards, keyboardsSeen++);
    At(call + 1000, Letter('C'));
    cash += WedgeValue(spins.seen.back().second.EndIndex) * 2;
    RunTo(call + 2000);
    EXPECT_EQ(model->GetScoreModel().Score(), cash);
    EXPECT_EQ(model->GetScoreModel().Turns(), 7);
    EXPECT_EQ(spins.seen.size(), 2u);
}

// The call that finds the last consonant while vowels are left: its cells show, and half a second after the display
// the strip says only vowels remain; the turn choice comes back 2.5 s after the display, with no spin left to offer.
// A vowel that is not there then costs its price and a turn.
TEST_F(WordWheelClassic, TheLastConsonantIsAnnouncedBeforeTheTurnComesBackAndAMissedVowelCostsATurn) {
    tivra::Value record = tivra::Value::MakeObject();
    record["Seed"] = "7";
    record["M"] = Phrases::BuildDataBlock("BAA BAA", "PHRASE");
    record["B"] = Phrases::BuildDataBlock(bonus, "EVENT");
    StartGame(0, record);
    Stamped<MessageChangeEvent> messages;
    messages.Listen(*runtime);
    int turn = Await(turns, turnsSeen++);
    At(turn + 3000, std::make_shared<SpinInputMessage>());
    int call = Await(keyboards, keyboardsSeen++);
    At(call + 1000, Letter('B'));
    const int cash = WedgeValue(spins.seen.back().second.EndIndex) * 2;
    // The verdict shows 833 ms after the call, the reveal 2 s later, for two cells at 500 ms each and 850 ms more.
    const int displayEnd = call + 1000 + 833 + 2000 + 2 * 500 + 850;
    int back = Await(turns, turnsSeen++);
    EXPECT_NEAR(back, displayEnd + 2500, 20);
    int announced = -1;
    for (const auto& [t, m] : messages.seen) {
        if (m.MessageType == RotawordMessageType::NO_MORE_CONSONANTS_LEFT) {
            announced = t;
        }
    }
    EXPECT_NEAR(announced, displayEnd + 500, 20);
    EXPECT_EQ(turns.seen.back().second.Options,
              (std::vector<TurnOption>{TurnOption::BuyVowel, TurnOption::SolvePuzzle}));
    EXPECT_EQ(model->GetScoreModel().Score(), cash);

    At(back + 1000, std::make_shared<BuyVowelInputMessage>());
    int vowel = Await(keyboards, keyboardsSeen++);
    At(vowel + 1000, Letter('E'));
    int next = Await(turns, turnsSeen++);
    EXPECT_NEAR(next, vowel + 1000 + 833 + 3000, 20);
    EXPECT_EQ(model->GetScoreModel().Score(), cash - 250);
    EXPECT_EQ(model->GetScoreModel().Turns(), 6);
}

}  // namespace
}  // namespace RotawordTivra3Prime::Model::testing
