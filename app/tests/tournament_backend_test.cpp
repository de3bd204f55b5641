// The tournament's backend calls against the local services: each answers its record for the player's token only,
// an empty answer is an error, and the game session's transport failures get their own codes.

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/clock.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/container/backend_utils.h"
#include "services/local_services.h"
#include "tournament/mode/backend_calls.h"

using namespace TivSuperTournament;
using Container::BackendUtils;

namespace {

// Has no behaviour of its own; it is the component on which Run starts the backend routines.
class Owner : public tivra::Component {};

// A success fills only `ok`, a failure only `code` and `message`. All three are empty when no
// callback came, so a test that expects a text or a code fails then too.
struct Outcome {
    std::string ok;  // a text of the record on success
    std::string code;
    std::string message;
};

class TournamentBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        owner = tivra::Engine::Get().Scenes().CreateScene("Test").CreateObject("Owner")->AddComponent<Owner>();
        services.Start();
        services.SetTournamentServer("127.0.0.1", 40123);
        services.SetPlayerName("Ada");
        UseToken(services.PlayerToken());
    }
    // The tokens are set through a static call and would otherwise still be there for the next
    // test.
    void TearDown() override {
        tivra::Engine::Get().Reset();
        BackendUtils::SetLatestTokens("", "", "", "");
    }
    // Only the token differs between calls, so a refusal after a switch can be put down to the
    // token and not to the device or the host.
    void UseToken(const std::string& token) {
        BackendUtils::SetLatestTokens("7", "device", token, "https://" + services.HostName());
    }

    // `start` gets a success and a failure callback and returns the routine to run. The routine
    // moves on only while frames are stepped, so each turn waits for HTTP and then steps one
    // frame, up to 6000 turns. Without an answer the test is marked failed, but an empty Outcome
    // is returned so that the caller can go on.
    template <typename Start>
    Outcome Run(Start start) {
        std::optional<Outcome> outcome;
        auto fail = [&](const std::string& code, const std::string& message) { outcome = Outcome{"", code, message}; };
        owner->Start(start([&](std::string text) { outcome = Outcome{std::move(text), "", ""}; }, fail));
        for (int i = 0; i < 6000 && !outcome; ++i) {
            tivra::Http::Wait(2);
            tivra::Engine::Get().StepFrames(1);
        }
        EXPECT_TRUE(outcome.has_value());
        return outcome.value_or(Outcome{});
    }
    Outcome Session() {
        return Run([](auto ok, auto fail) {
            return APIGameSessionRequest::FetchGameSession(
                "fifty-1", [ok](const GameSession& s) { ok(s.ToString()); }, fail);
        });
    }
    Outcome Entry(const std::string& id) {
        return Run([id](auto ok, auto fail) {
            return APITournamentEntryInstanceStatus::FetchTournamentStatus(
                id, [ok](const EntryStatus& e) { ok(e.ToString()); }, fail);
        });
    }
    Outcome Me() {
        return Run([](auto ok, auto fail) {
            return APIUserData::FetchUserData([ok](const UserData& u) { ok(u.username); }, fail);
        });
    }

    tivra_services::LocalServices services;
    Owner* owner = nullptr;
};

}  // namespace

TEST_F(TournamentBackendTest, AnswersEachCallForThePlayersTokenOnly) {
    EXPECT_EQ(Session().ok, "(id: local-session) 127.0.0.1:40123 - localhost");
    services.SetEntryStatus("in_progress", "1200");
    EXPECT_EQ(Entry("entry-9").ok,
              "[TournamentInstanceEntryDetails] ID: entry-9 TournamentID local-tournament - "
              "Status IN_PROGRESS - Score 1200");
    EXPECT_EQ(Me().ok, "Ada");
    auto posted = services.Received("/api/public/tournaments/multiplayer/session");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].method, "POST");
    EXPECT_EQ(posted[0].body, R"({"tournament_instance_id":"fifty-1"})");

    UseToken("someone-else");
    // The three calls are all made before the first is checked, since the list is built before the
    // loop begins.
    for (const Outcome& refused : {Session(), Entry("entry-9"), Me()}) {
        EXPECT_EQ(refused.code, "UNAUTHORIZED");
        EXPECT_TRUE(refused.ok.empty());
    }
}

TEST_F(TournamentBackendTest, AnEmptyAnswerIsAnErrorNotASuccessWithoutARecord) {
    // Three empty answers are queued, one for each call below. A call that repeated itself on an
    // empty 200 would use up the answer meant for the next one.
    services.FailNext(200, 3, "");
    EXPECT_EQ(Session().code, kEmptyAnswerCode);
    EXPECT_EQ(Entry("entry-9").code, kEmptyAnswerCode);
    EXPECT_EQ(Me().code, kEmptyAnswerCode);
}

TEST_F(TournamentBackendTest, AGetTriesAServerFailureThreeTimesASecondApartAndARefusalOnce) {
    struct Case {
        int status;
        std::size_t tries;
    };
    // As many failures are queued as tries are expected, so the call uses them all up and the one
    // after it succeeds. A 404 that was tried twice would be answered the second time and show no
    // code.
    for (const Case& c : {Case{503, 3}, Case{404, 1}}) {
        const std::size_t before = services.Received("/api/public/me").size();
        const double startedAt = tivra::Clock::Get().MonotonicSeconds();
        services.FailNext(c.status, static_cast<int>(c.tries));
        const Outcome outcome = Me();
        EXPECT_EQ(outcome.code, std::to_string(c.status));
        EXPECT_TRUE(outcome.ok.empty());
        // Requests pile up over the cases, including the successful call at the end of each, so
        // only the difference from the count before is compared.
        EXPECT_EQ(services.Received("/api/public/me").size() - before, c.tries) << c.status;
        // Three tries have two waits between them, so at least 2 seconds pass; a single try has
        // none and the bound is 0.
        EXPECT_GE(tivra::Clock::Get().MonotonicSeconds() - startedAt, static_cast<double>(c.tries - 1)) << c.status;
        EXPECT_EQ(Me().ok, "Ada") << "the next call is answered";
    }
}

TEST_F(TournamentBackendTest, AnEntryIdStaysOneSegmentOfItsPath) {
    // Unescaped, the question mark would end the path and ask for another entry.
    EXPECT_EQ(Entry("entry-9?x=1").ok,
              "[TournamentInstanceEntryDetails] ID: entry-9?x=1 TournamentID "
              "local-tournament - Status IN_PROGRESS - Score ");
}

TEST_F(TournamentBackendTest, TheGameSessionsFailuresGetTheirCodesAndAreNotRepeated) {
    // Only one failure is queued: had the session request been repeated, the second try would have
    // succeeded and the code would be empty.
    services.FailNext(503, 1,
                      R"({"general_error":{"code":"GAMELIFT_FLEET_CAPACITY_EXCEEDED","message":"at capacity"}})");
    Outcome capacity = Session();
    EXPECT_EQ(capacity.code, "GAMELIFT_FLEET_CAPACITY_EXCEEDED");
    EXPECT_EQ(capacity.message, "at capacity");
    EXPECT_EQ(services.Received("/api/public/tournaments/multiplayer/session").size(), 1u) << "tried once";

    struct Case {
        std::string message;
        std::string code;
    };
    // The mapping goes by the text of the message, since the code passed in is the same each time.
    // A text that fits none of the patterns keeps the code it came with.
    for (const Case& c : {Case{"Request timed out (30 sec) for x", "NGS003"},
                          Case{"Request failed. Cannot connect to destination host for x", "NGS002"},
                          Case{"Generic HTTP error: reset for x", "NGS001"}, Case{"anything else", "HTTP error"}}) {
        std::string code;
        APIGameSessionRequest::ErrorWrapper("HTTP error", c.message,
                                            [&](const std::string& mapped, const std::string&) { code = mapped; });
        EXPECT_EQ(code, c.code) << c.message;
    }
}

TEST(TournamentEntryStatus, ReadsItsStatusWithoutRegardToCaseAndItsScoreStrictly) {
    struct Case {
        std::string status;
        EntryStatus::EInstanceStatus read;
        bool playable;
    };
    // A status that is empty or, like PAUSED, not one of the known names counts as OPEN and so as
    // playable; only the closed and refunded entries here are not.
    for (const Case& c :
         {Case{"in_progress", EntryStatus::EInstanceStatus::IN_PROGRESS, true},
          Case{"PAUSED", EntryStatus::EInstanceStatus::OPEN, true}, Case{"", EntryStatus::EInstanceStatus::OPEN, true},
          Case{"Closed", EntryStatus::EInstanceStatus::CLOSED, false},
          Case{"refund", EntryStatus::EInstanceStatus::REFUND, false}}) {
        EntryStatus entry;
        entry.tournament_instance_status = c.status;
        EXPECT_EQ(entry.TournamentInstanceStatus(), c.read) << c.status;
        EXPECT_EQ(entry.IsPlayable(), c.playable) << c.status;
    }
    struct Score {
        std::string text;
        bool ok;
        std::int32_t value;
    };
    // The value starts at 99 to show that it is written on failure too: -1 for no text and 0 for a
    // text that is not wholly a number. "12a" still counts as having a score.
    for (const Score& s : {Score{"", false, -1}, Score{"12a", false, 0}, Score{"1200", true, 1200}}) {
        EntryStatus entry;
        entry.score = s.text;
        std::int32_t value = 99;
        EXPECT_EQ(entry.TryGetScore(value), s.ok) << s.text;
        EXPECT_EQ(value, s.value) << s.text;
        EXPECT_EQ(entry.HasScore(), !s.text.empty());
    }
}
