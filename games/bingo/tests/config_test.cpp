// The configuration's keys and bad values, the stored languages, the seed, the clocks and the rules' own mends.
#include "games/bingo/rules/hints.h"
#include "games/bingo/rules/power_ups.h"
#include "games/bingo/tests/rules_fixture.h"
#include "games/bingo/world/game_data.h"
#include "games/bingo/world/localization.h"

namespace Tivra3PrimeLoteria {
namespace {

// Settings come in through two records: the first carries BOARDAMOUNT and SK here, the second
// BOARDSIZE and the rule switches. With both empty the defaults show, and the bad values below
// must fall back on the 3 boards of size 4 seen here.
TEST(BingoConfig, DefaultsAndBoardValuesOutsideTheGameKeepTheDefault) {
    TestSdk sdk;
    auto defaults = MakeConfig({}, {});
    EXPECT_EQ(int(defaults->BoardsAmount), 3);
    EXPECT_EQ(int(defaults->BoardSize), 4);
    EXPECT_TRUE(defaults->IsDefaultSkin());
    EXPECT_TRUE(bool(defaults->UseWildCard));
    EXPECT_TRUE(bool(defaults->ExtendedComboTime));
    EXPECT_FALSE(bool(defaults->NegativeScoreEnabled));
    EXPECT_EQ(std::string(defaults->MiniGames), "None");
    EXPECT_DOUBLE_EQ(double(defaults->MaxTimeSeconds), 300);
    struct Case {
        tivra::Value boards, size;
        int wantBoards, wantSize;
    };
    // The bad numbers lie on both sides of the accepted ones. 0 boards gives 3, not 1, and size 6
    // gives 4, not 5, so a bad value is replaced by the default and not clamped to the nearest
    // bound. Text that is no number ends the same way.
    for (const Case& c : {Case{1, 5, 1, 5}, Case{2, 4, 2, 4}, Case{0, 3, 3, 4}, Case{4, 6, 3, 4}, Case{-1, 0, 3, 4},
                          Case{"x", "y", 3, 4}}) {
        auto config = MakeConfig({{"BOARDAMOUNT", c.boards}}, {{"BOARDSIZE", c.size}});
        EXPECT_EQ(int(config->BoardsAmount), c.wantBoards);
        EXPECT_EQ(int(config->BoardSize), c.wantSize);
        // Every per-board lookup the game makes answers.
        EXPECT_NO_THROW(ShippedGameTuning().GetBoardTuning(config->BoardsAmount));
    }
    // A switch is not on merely for being nonzero: NEGATIVESCORE 2 leaves its default of false,
    // while ENABLEBUENABUTTON 1 turns its switch on.
    auto partner = MakeConfig({{"SK", "skinZW"}}, {{"NEGATIVESCORE", 2}, {"ENABLEBUENABUTTON", 1}});
    EXPECT_FALSE(partner->IsDefaultSkin());
    EXPECT_FALSE(bool(partner->NegativeScoreEnabled));
    EXPECT_TRUE(bool(partner->EnableBuenaButton));
}

TEST(BingoConfig, AStartRecordWithoutAUsableSeedIsAnErrorNotAThrow) {
    TestSdk sdk;
    auto config = MakeConfig({}, {});
    // Zero as a number, zero as text, a negative number and a word all give the one error text,
    // though only two of them are literally zero.
    for (const tivra::Value& seed : {tivra::Value(0), tivra::Value("0"), tivra::Value(-4), tivra::Value("seed")}) {
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = seed;
        record["BOARDSIZE"] = 5;
        uint32_t out = 7;
        std::string error;
        EXPECT_NO_THROW(error = ApplyStartRecord(*config, record, out));
        EXPECT_EQ(error, "iSeed cannot be zero");
        // The refused record also asked for size 5. The size stays 4, so a start that fails leaves
        // the board as it was configured.
        EXPECT_EQ(int(config->BoardSize), 4);
    }
    tivra::Value good = tivra::Value::MakeObject();
    // Digits in text count as a seed: "1234" arrives as 1234. With the seed accepted, the same
    // BOARDSIZE of 5 now takes effect.
    good["Seed"] = "1234";
    good["BOARDSIZE"] = 5;
    uint32_t seed = 0;
    EXPECT_EQ(ApplyStartRecord(*config, good, seed), "");
    EXPECT_EQ(seed, 1234u);
    EXPECT_EQ(int(config->BoardSize), 5);
}

TEST(BingoLanguages, StoredValuesWithoutATableReadAsEnglish) {
    EXPECT_EQ(LocaleFromStored(1), ELocaleType::Spanish);
    // Of the stored numbers tried only 1 gives Spanish. 0, 2, a negative and a far too large
    // number must all land on a language that has texts.
    for (int stored : {0, 2, -1, 99}) {
        EXPECT_EQ(LocaleFromStored(stored), ELocaleType::English) << stored;
    }
    EXPECT_EQ(VoiceFromStored(1), EVOVariationType::Male);
    // The voice has its own fallback: a stored number outside the known voices reads as the female
    // one.
    EXPECT_EQ(VoiceFromStored(5), EVOVariationType::Female);
    struct Case {
        const char* stored;
        const char* code;
        const char* play;
    };
    // "fr" has no table, so English stands in. "ES" also ends in English: a stored code is matched
    // with its letters' case, unlike two LocaleIdentifiers, for which "EN" and "en" are the same.
    for (const Case& c : {Case{"es", "es", "JUGAR"}, Case{"en", "en", "PLAY"}, Case{"fr", "en", "PLAY"},
                          Case{"", "en", "PLAY"}, Case{"ES", "en", "PLAY"}}) {
        LocalizationService service;
        // The hook must be set before Initialize, which takes the starting locale from it.
        service.readStoredCode = [&] { return std::string(c.stored); };
        service.Initialize();
        EXPECT_EQ(service.CurrentCode(), c.code) << c.stored;
        EXPECT_EQ(service.GetStringLocalized("play"), c.play);
    }
    LocalizationService service;
    service.Initialize();
    // An unknown key comes back in angle brackets, so a missing text shows on screen and can be
    // found. Tests further down compare with "<key>" to tell whether a text exists.
    EXPECT_EQ(service.GetStringLocalized("no_such_text"), "<no_such_text>");
    EXPECT_EQ(service.GetStringLocalized(""), "<empty>");
    // The arguments fill the gaps in the text: "10" becomes "10 seconds left!".
    EXPECT_EQ(service.GetStringLocalized("time_left", {"10"}), "10 seconds left!");
}

TEST(BingoLanguages, AChangeOfLocaleIsStoredAndHeardInOrder) {
    LocalizationService service;
    std::vector<std::string> stored, heard;
    service.storeCode = [&](const std::string& code) { stored.push_back(code); };
    // The listeners are attached before Initialize because the first choice of a locale is raised
    // like any later change.
    service.OnLocaleChanged.Add(
        [&](const LocaleIdentifier& locale) { heard.push_back("changed " + locale.ToString()); });
    service.OnLocaleTableUpdated.Add([&] { heard.push_back("table"); });
    service.Initialize();
    // With no stored code to read, Initialize settles on English, stores it and raises two events.
    // The locale's change comes first and the table's second, so a listener to the table already
    // finds the new locale set.
    EXPECT_EQ(stored, std::vector<std::string>{"en"});
    EXPECT_EQ(heard, (std::vector<std::string>{"changed Locale English(en)", "table"}));
    // The same locale in other letters changes nothing.
    service.SetLocale(LocaleIdentifier("EN"));
    // Still one stored code and two events, those of Initialize: a repeated locale returns early,
    // without writing the setting or redrawing texts.
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(heard.size(), 2u);
    // A locale without a table is stored and heard, and the texts stay those of the one before.
    heard.clear();
    service.SetLocale(LocaleIdentifier("de", "German"));
    EXPECT_EQ(stored.back(), "de");
    // The table event comes even though no German table was there to swap in. Listeners that
    // redraw on it get the English texts again, as the next line shows.
    EXPECT_EQ(heard, (std::vector<std::string>{"changed Locale German(de)", "table"}));
    EXPECT_EQ(service.GetStringLocalized("play"), "PLAY");
    EXPECT_EQ(service.GetAudioLocalized("one").id, "vo_en_one");
    // Spanish swaps the texts and the caller's lines together.
    service.SetLocale(LocaleIdentifier("es"));
    // The identifier was given as a bare "es", yet the current locale carries its full name.
    EXPECT_EQ(service.CurrentLocale().LocaleName(), "Spanish");
    EXPECT_EQ(service.GetStringLocalized("play"), "JUGAR");
    EXPECT_EQ(service.GetAudioLocalized(LocalizedAudioDataKey{"lets_go"}).id, "vo_es_lets_go");
    // A line that does not exist gives a key without a value, which callers can test, and not a
    // bracketed text as the strings do.
    EXPECT_FALSE(service.GetAudioLocalized("no_such_line").HasValue());
    // Which line is picked can differ from call to call, so only its start is checked: rfind with
    // position 0 finds "vo_es_" only at the very beginning.
    EXPECT_EQ(service.GetRandomAudioKey().id.rfind("vo_es_", 0), 0u);
}

TEST(BingoLanguages, LocaleIdentifiersCompareByCodeAlone) {
    struct Case {
        LocaleIdentifier a, b;
        bool same;
    };
    // The pairs vary name and code apart. "en" with a name equals a bare "EN", since neither the
    // name nor the letters' case counts, while "en" and "es" differ even when the second is named
    // English. Two empty codes are equal, but an empty code named English is not "en".
    for (const Case& c : {Case{{"en", "English"}, {"EN"}, true}, Case{{""}, {""}, true},
                          Case{{"en"}, {"es", "English"}, false}, Case{{"", "English"}, {"en"}, false}}) {
        EXPECT_EQ(c.a == c.b, c.same) << c.a.ToString() << " " << c.b.ToString();
    }
    // The display form is the name with the code in brackets. A code with no known name, such as
    // "pt", stands in for its own name.
    EXPECT_EQ(LocaleIdentifier("es", "Spanish").DisplayName(), "Spanish(es)");
    EXPECT_EQ(LocaleIdentifier("es").GetDefaultName(), "Spanish");
    EXPECT_EQ(LocaleIdentifier("pt").GetDefaultName(), "pt");
    EXPECT_EQ(LocalizationKey{"play"}.ToString(), "LocalizationKey[play]");
    EXPECT_FALSE(LocalizationKey{}.HasValue());
    // Before the service starts there are no entries to look in.
    LocalizationService service;
    // Until Initialize has run, even a key of the shipped tables reads as missing, so texts
    // fetched too early show in brackets.
    EXPECT_EQ(service.GetStringLocalized("play"), "<play>");
    EXPECT_FALSE(service.GetAudioLocalized("one").HasValue());
}

TEST(BingoLanguages, ATextFollowsTheLocaleWhileEnabled) {
    LocalizationService service;
    bool partner = false;
    // The skin is asked for through a function that reads the local flag by reference, so the test
    // can switch it after the text was made.
    LocalizeStringEvent text(service, "play", [&] { return partner; });
    text.ZorwickStringKey = "end_final";
    std::vector<std::string> shown;
    text.OnLocaleEvent.Add([&](const std::string& t) { shown.push_back(t); });
    // Enabled before the service starts, it waits for the first table.
    text.OnEnable();
    EXPECT_TRUE(shown.empty());
    service.Initialize();
    service.SetLocale(LocaleIdentifier("es"));
    // Exactly two texts: one from the table that Initialize brought in, one from the change to
    // Spanish. Enabling the text earlier added none.
    EXPECT_EQ(shown, (std::vector<std::string>{"PLAY", "JUGAR"}));
    // The partner's key is used only when asked for and that skin is on.
    partner = true;
    // Flipping the flag tells nobody, so the text has to be refreshed by hand. The skin is on now,
    // but the override is still off and the ordinary key is used.
    text.RefreshString();
    EXPECT_EQ(shown.back(), "JUGAR");
    // With both conditions met, the text is looked up under "end_final", still in the current
    // Spanish.
    text._overrideForZorwick = true;
    text.RefreshString();
    EXPECT_EQ(shown.back(), "PUNTUACIÓN FINAL");
    // An empty partner key falls back on the ordinary one, even with the skin and the override
    // both on.
    text.ZorwickStringKey.clear();
    text.RefreshString();
    EXPECT_EQ(shown.back(), "JUGAR");
    // Disabled, it hears no more changes.
    text.OnDisable();
    // The service does move to English here, but the last text shown stays the Spanish one.
    service.SetLocale(LocaleIdentifier("en"));
    EXPECT_EQ(shown.back(), "JUGAR");
}

TEST(BingoLanguages, BothTablesHoldTheSameTexts) {
    // A service has one current locale at a time, so two of them are needed to read the languages
    // side by side.
    LocalizationService english, spanish;
    english.Initialize();
    spanish.Initialize();
    spanish.SetLocale(LocaleIdentifier("es"));
    // Every text of one table is in the other, and is translated: only the combo's count, the Buenas and the Buena's
    // callout read the same.
    EXPECT_EQ(english.Keys("en"), english.Keys("es"));
    // Two empty tables would also be equal, and the loop below would then check nothing. The lower
    // bound rules that out.
    EXPECT_GT(english.Keys("en").size(), 70u);
    for (const std::string& key : english.Keys("en")) {
        EXPECT_FALSE(spanish.GetStringLocalized(key).empty()) << key;
        // A new text that rightly reads the same in both languages has to be added to these
        // exceptions, or the comparison below fails.
        if (key != "combo" && key != "end_buenas" && key != "callout_buena") {
            EXPECT_NE(spanish.GetStringLocalized(key), english.GetStringLocalized(key)) << key;
        }
    }
    for (const char* key :
         {"play", "buena", "callout_buena", "blackout", "blackout_callout_pn", "blackout_callout_zw", "time_up",
          "cards_out", "game_end", "bonus", "ready", "go", "shelf_called", "shelf_quick_three", "time_freeze",
          "popup_power_up_ending", "rules_call_text", "rules_bonus_text"}) {
        // Equal tables may still lack the same key. These are therefore asked for by name, and a
        // key found in neither would come back in its brackets.
        EXPECT_NE(english.GetStringLocalized(key), "<" + std::string(key) + ">");
    }
    // The power-ups' names and popup texts are keys of both tables, not texts shown as they stand.
    for (const PowerUpTuning& t : ShippedPowerUpLibrary().PowerUpTunings) {
        // Plain words put into one of these three fields would find no entry and come back
        // bracketed. The last check also asks for a real translation, so a power-up whose name
        // reads the same in both languages fails here.
        for (const std::string& key : {t.SmallDisplayName, t.DisplayName, t.TutorialDescription}) {
            EXPECT_NE(english.GetStringLocalized(key), "<" + key + ">");
            EXPECT_NE(spanish.GetStringLocalized(key), "<" + key + ">");
            EXPECT_NE(spanish.GetStringLocalized(key), english.GetStringLocalized(key)) << key;
        }
    }
}

TEST(BingoLanguages, TheKeyCataloguesHoldEveryKeyOnceAndTablesAreNamedByLocale) {
    // The first set of tables holds texts, the second the caller's lines. "quit" is only in the
    // English table and "more" only in the Spanish one, so neither alone gives the full catalogue.
    LocalizationService service(
        {{"en", {{"play", "PLAY"}, {"quit", "QUIT"}}}, {"es", {{"play", "JUGAR"}, {"more", "MAS"}}}},
        {{"en", {{"vo_one", "uno_en"}}}, {"es", {{"vo_one", "uno_es"}}}});
    std::vector<std::string> keys;
    // Initialize has not been called: the catalogue is filled when the service is made.
    for (const auto& d : service.StringSharedKeys()._entries) {
        keys.push_back(d->id);
    }
    // The catalogue is the union of the tables in order of first appearance. English gives "play"
    // and "quit", then Spanish adds "more", and its own "play" is not entered again.
    EXPECT_EQ(keys, (std::vector<std::string>{"play", "quit", "more"}));
    ASSERT_EQ(service.AudioSharedKeys()._entries.size(), 1u);
    // The catalogue holds the shared key, not the recordings "uno_en" and "uno_es" that each
    // language gives for it.
    EXPECT_EQ(service.AudioSharedKeys()._entries[0]->id, "vo_one");

    SharedLocaleKeyLibrary library;
    library.Add("a");
    library.Add("b");
    // Removing by key closes the gap, so "b" moves to index 0.
    library.Remove("a");
    ASSERT_EQ(library.GetProtoDatas().size(), 1u);
    EXPECT_EQ(library.GetProtoDatas()[0]->id, "b");

    LocaleStringTable table;
    table.localeIdentifier = LocaleIdentifier("en", "English");
    table.LocaleEntryTable = {{"play", "PLAY"}, {"quit", "QUIT"}};
    table.Remove("play");
    ASSERT_EQ(table.LocaleEntryTable.size(), 1u);
    EXPECT_EQ(table.LocaleEntryTable[0].ID, "quit");
    // The file name uses the identifier's display form, "English(en)", and not ToString, which
    // would put "Locale " in front.
    EXPECT_EQ(GetFileName(table), "StringTable_English(en)");

    // The shipped menu languages cover every key of the catalogue.
    LocalizationService shipped;
    for (const auto& d : shipped.StringSharedKeys()._entries) {
        for (const char* code : {"en", "es"}) {
            const auto k = shipped.Keys(code);
            // This looks from the catalogue into each table and names the language and the key
            // that are missing, where comparing the two key lists only tells that they differ.
            EXPECT_NE(std::find(k.begin(), k.end(), d->id), k.end()) << code << " " << d->id;
        }
    }
}

TEST(BingoClock, AnAbsenceIsChargedOnce) {
    TestSdk sdk;
    struct Case {
        double away;
        double gameTime;  // charged to the game clock
        double pauseTime;
    };
    // An allowance of 10 s: within it the clock stands; beyond it only the overshoot runs the clock, once, though
    // the frame after the return still carries the whole absence in its wall delta.
    for (const Case& c : {Case{4, 0, 4}, Case{10, 0, 10}, Case{25, 15, 25}}) {
        // Each case starts from a fresh state, since the pause time used so far would eat into the
        // next case's allowance.
        DataLockerState state;
        state.MaxTime.Set(300);
        state.MaxPauseTime.Set(10);
        GameClock clock(state);
        clock.Advance(1, false, false);
        // The absence is charged first, and the paused frame after it brings the same seconds
        // again. For 25 s away the game clock gets 25 - 10 = 15 and ends at 1 + 15 + 0.5 = 16.5.
        // The pause time stays at 25, where counting both calls would give 50.
        clock.ChargeAbsence(c.away);
        clock.Advance(c.away, true, false);
        clock.Advance(0.5, false, false);
        EXPECT_DOUBLE_EQ(state.ElapsedGameTime.Get(), 1 + c.gameTime + 0.5) << c.away;
        EXPECT_DOUBLE_EQ(state.ElapsedPauseTime.Get(), c.pauseTime) << c.away;
    }
    // A second absence once the allowance is overspent runs the clock by that absence, not by it and the overspend.
    {
        DataLockerState state;
        state.MaxPauseTime.Set(10);
        GameClock clock(state);
        clock.ChargeAbsence(15);
        clock.Advance(15, true, false);
        // 15 s away with 10 allowed: 5 s run the clock.
        EXPECT_DOUBLE_EQ(state.ElapsedGameTime.Get(), 5);
        clock.ChargeAbsence(4);
        clock.Advance(4, true, false);
        // The 4 s are added whole, 5 + 4 = 9. Charging the total overspend again, 19 - 10 = 9,
        // would have given 14.
        EXPECT_DOUBLE_EQ(state.ElapsedGameTime.Get(), 9);
    }
    // With the allowance spent, a paused frame runs the clock by all of it.
    DataLockerState state;
    state.MaxPauseTime.Set(2);
    GameClock clock(state);
    // Here no absence is charged beforehand, so the paused frame itself uses up the allowance: 3 -
    // 2 = 1 s reaches the game clock. The next frame finds nothing left and adds its full 3,
    // giving 4.
    clock.Advance(3, true, false);
    EXPECT_DOUBLE_EQ(state.ElapsedGameTime.Get(), 1);
    clock.Advance(3, true, false);
    EXPECT_DOUBLE_EQ(state.ElapsedGameTime.Get(), 4);
    // With the third argument set, even a frame that is not paused adds nothing.
    clock.Advance(3, false, true);
    EXPECT_DOUBLE_EQ(state.ElapsedGameTime.Get(), 4);
}

TEST(BingoClock, WallTimeNeverRunsBackwards) {
    double now = 1000;
    // The clock is passed in as a function, so the test moves time by changing the variable. The
    // start time is read once, on construction.
    TimeHandler handler([&] { return now; });
    EXPECT_EQ(handler.StartTime(), 1000);
    // The system's clock reads seconds since 1970: well past 2020 (1.58e9).
    EXPECT_GT(TimeHandler::GetUnixTimeStamp(), 1.58e9);
    handler.Update();
    EXPECT_EQ(handler.DeltaTime(), 0);
    now = 1002.5;
    handler.Update();
    EXPECT_DOUBLE_EQ(handler.DeltaTime(), 2.5);
    // The clock jumps back 12.5 s. The step is held at 0 and the total keeps its 2.5, so nothing
    // timed by it can be undone.
    now = 990;
    handler.Update();
    EXPECT_DOUBLE_EQ(handler.DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(handler.TotalTime(), 2.5);
    now = 1010;
    // This total is read straight from the clock, without an Update: 1010 - 1000 = 10 since the
    // start, whatever the summed steps say.
    EXPECT_DOUBLE_EQ(handler.TotalTimeNoCached(), 10);
}

TEST(BingoRun, TalliesAndTheStreakTimer) {
    GameState s;
    std::vector<int> seen;
    // Two good daubs count up to 2, and the okay one then lowers the count to 1 without clearing
    // it.
    for (EDaubType t : {EDaubType::Good, EDaubType::Good, EDaubType::Okay}) {
        s.UpdateDaubInARow(t);
        seen.push_back(s.GoodDaubInARow);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
    // An okay skip counts upwards, unlike an okay daub, and the tally stops at 5 although six were
    // made.
    for (int i = 0; i < 6; ++i) {
        s.UpdateSkipInARow(ESkipType::Okay);
    }
    EXPECT_EQ(s.GoodSkipsInARow, 5);
    // The first line only opens the chance of a streak and gives two cards to follow it up. The
    // second line makes it a streak, and one step of the timer is then enough to bring it to its
    // ending.
    s.IncreaseStreakAmount(1, true, true);
    EXPECT_EQ(s.StreakState, EStreakState::BonusChance);
    EXPECT_EQ(s.RemainingCardsToLoseStreak, 2);
    s.IncreaseStreakAmount(1, true, true);
    EXPECT_EQ(s.StreakState, EStreakState::Streaking);
    s.DecreaseSteakTimer();
    EXPECT_EQ(s.StreakState, EStreakState::StreakEnding);
    // The flags tell, board by board, where the wild card has been daubed already. Both are set,
    // so it counts as done on all boards and is no longer active on board 0.
    s.AddActiveWildcard(100, ECardCategory::Animal, {true, true});
    EXPECT_TRUE(s.IsActiveWildCardDaubOnAllBoards(ECardCategory::Animal));
    EXPECT_FALSE(s.IsWildCardActive(ECardCategory::Animal, 0));
    // A wild card used on every board moves to the used ones.
    s.AddActiveWildcard(101, ECardCategory::Food, {false, true});
    EXPECT_TRUE(s.GetUsedWildCards().empty());
    // Board 0 was the one still open for card 101, so this daub completes it. Card 100, added with
    // both boards done, is not among the used ones: the move is made by this update, not on
    // adding.
    s.UpdateActiveWildCardDaub(ECardCategory::Food, 0);
    EXPECT_EQ(s.GetUsedWildCards(), (std::set<int>{101}));
}

TEST(BingoRun, LinesReadyFollowTheBoardInFocusUnlessBuenaTakesEveryBoard) {
    GameState s;
    s.BoardsTotalAmount = 2;
    // The lines lie on board 1 while the focus is on board 0. Asking with false looks at the board
    // in focus, asking with true at all boards. The total is set by hand here and has to agree
    // with the sum of the boards.
    s.MatchLinesPerBoard = {0, 2};
    s.TotalMatchLinesCount = 2;
    EXPECT_FALSE(s.HasMatchLinesOnCurrentBoard());
    EXPECT_FALSE(s.HasMatchLines(false));
    EXPECT_TRUE(s.HasMatchLines(true));
    s.CurrentBoardIndexOnFocus = 1;
    EXPECT_TRUE(s.HasMatchLines(false));
    // The defaults of a new game: the first board in focus, no card called, no lines ready.
    s.CardDisplayTimer = 3;
    // These values differ from the defaults on purpose, so that the checks show ApplyDefaults
    // overwriting them.
    s.CurrentDisplayCardIndex = 7;
    s.PendingEndGameType = EEndgameType::Abort;
    s.ApplyDefaults();
    EXPECT_EQ(s.CurrentBoardIndexOnFocus, 0);
    EXPECT_EQ(s.CurrentDisplayCardIndex, -1);
    EXPECT_EQ(s.CardDisplayTimer, -1);
    EXPECT_EQ(s.PendingEndGameType, EEndgameType::None);
    EXPECT_FALSE(s.HasMatchLinesOnCurrentBoard());
}

TEST(BingoRun, ValuesTellTheirListenersOfEverySetInTheOrderTheyListened) {
    GameState s;
    std::vector<std::string> heard;
    // The number returned is what removes the listener later. The expected texts end in "2.500000"
    // because to_string writes a float with six decimals.
    const int first = s.CardDisplayTimerSignal.AddListener([&](float v) { heard.push_back("a" + std::to_string(v)); });
    s.CardDisplayTimerSignal.AddListener([&](float v) { heard.push_back("b" + std::to_string(v)); });
    s.CardDisplayTimer = 2.5f;
    s.CardDisplayTimer = 2.5f;  // the same value still dispatches
    EXPECT_EQ(heard, (std::vector<std::string>{"a2.500000", "b2.500000", "a2.500000", "b2.500000"}));
    EXPECT_FLOAT_EQ(s.CardDisplayTimer.UnprotectedValue(), 2.5f);
    s.CardDisplayTimerSignal.RemoveListener(first);
    heard.clear();
    // Set tells the listeners just as an assignment does, and only "b" is left to hear it.
    s.CardDisplayTimer.Set(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"b1.000000"}));

    // A new game's defaults are heard: the focus back on the first board, the timer at -1, no power-up.
    std::vector<int> focus;
    std::vector<PowerUpType> powerUps;
    s.CurrentBoardIndexOnFocusSignal.AddListener([&](int b) { focus.push_back(b); });
    s.CurrentPowerUp.AddListener([&](PowerUpType t) { powerUps.push_back(t); });
    s.CurrentBoardIndexOnFocus = 2;
    // The power-up is moved off its default first. Two calls are then expected, one for this line
    // and one for the reset.
    s.CurrentPowerUp = PowerUpType(0);
    s.ApplyDefaults();
    EXPECT_EQ(focus, (std::vector<int>{2, 0}));
    ASSERT_EQ(powerUps.size(), 2u);
    EXPECT_EQ(powerUps.back(), PowerUpType::_INVAlID);
    EXPECT_EQ(heard.back(), "b-1.000000");
    EXPECT_EQ(s.CardDisplayTimerNormalize.Value(), 0);
}

TEST(BingoLanguages, EscapesDecodeAsRegularExpressionsWriteThem) {
    struct Case {
        const char* written;
        const char* decoded;
    };
    for (const Case& c : std::vector<Case>{{"two\\nlines", "two\nlines"},
                                           {"tab\\tand\\rreturn", "tab\tand\rreturn"},
                                           {"\\u00a1Buena!", "¡Buena!"},
                                           {"\\x41\\101", "AA"},
                                           {"a \\\\ b \\q", "a \\ b q"},
                                           {"\\u00zz", "u00zz"},
                                           {"end\\", "end\\"}}) {
        EXPECT_EQ(LocalizationService::Unescape(c.written), c.decoded) << c.written;
    }
    // Every hint has its words in both menu languages.
    LocalizationService english, spanish;
    english.Initialize();
    spanish.Initialize();
    spanish.SetLocale(LocaleIdentifier("es"));
    for (const HintTuning& hint : ShippedHintLibrary().Hints) {
        const std::string& key = hint.TooltipTuning.LocalizedLabel;
        // Each hint holds its English words as well as a key. The table's entry must decode to
        // exactly those words, so a change to one has to be made in the other.
        EXPECT_EQ(english.GetUnescapeStringLocalized(key), hint.TooltipTuning.Label) << key;
        EXPECT_NE(spanish.GetUnescapeStringLocalized(key), "<" + key + ">") << key;
    }
}

TEST(BingoGameData, TheDecksBundlesFollowTheHostsListWithoutATrailingComma) {
    LGameData data;
    // The two decks are identical, to show that repeated bundles are kept and not merged.
    // AssetName "a" does not appear in the expected names.
    DeckTuning first{.AssetName = "a", .Locales = {{.Type = ELocaleType::English}, {.Type = ELocaleType::Spanish}}};
    DeckTuning second = first;
    data.DeckLibrary.AllDecks = {first, second};
    struct Case {
        tivra::Value listed;
        std::string expected;
    };
    const std::string decks =
        "loteria_default_deck,loteria_default_deck_english_vo,loteria_default_deck_spanish_vo,"
        "loteria_default_deck,loteria_default_deck_english_vo,loteria_default_deck_spanish_vo";
    for (const Case& c : std::vector<Case>{{tivra::Value("host_skin"), "host_skin," + decks},
                                           {tivra::Value(), decks},
                                           // An empty list counts as none, rather than an empty name to load.
                                           {tivra::Value(""), decks}}) {
        tivra::Value join = tivra::Value::MakeObject();
        // A null case leaves BUNDLES out altogether, which keeps a missing list apart from the
        // empty one tried next.
        if (!c.listed.IsNull()) {
            join["BUNDLES"] = c.listed;
        }
        data.AppendJoinRecord(join);
        EXPECT_EQ(join["BUNDLES"].StringOr(""), c.expected);
    }
    // A list that is no text stays for the loader to refuse.
    tivra::Value join = tivra::Value::MakeObject();
    join["BUNDLES"] = 3;
    data.AppendJoinRecord(join);
    // The number is left as it was, and no deck names are put after it.
    EXPECT_EQ(join["BUNDLES"].IntOr(0), 3);
    // The shipped game names its one deck in both languages.
    tivra::Value shipped = tivra::Value::MakeObject();
    LGameData().AppendJoinRecord(shipped);
    EXPECT_EQ(shipped["BUNDLES"].StringOr(""),
              "loteria_default_deck,loteria_default_deck_english_vo,loteria_default_deck_spanish_vo");
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
