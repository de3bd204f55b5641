// The tutorial by touches: its six lessons from the title's TUTORIAL button back to the title, each tooltip closed
// by a tap, the aim dragged into each lesson's ring, the handle pulled into each lesson's zone and flicked, with no
// start record asked of the host and nothing submitted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "games/common/ui/tool_tip.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/tests/throw_hands.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/tutorial_controller.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using TState = ETutorialState;

TutorialController* Tutorial() {
    CHWorld* w = World();
    return w ? w->tutorial.TryGet() : nullptr;
}

// A place's centre in pixels from the top left.
std::pair<float, float> PlaceCentre(CHWorld& world, ETutorialLocation key) {
    TutorialController* t = Tutorial();
    auto at = t->Locations.find(key);
    EXPECT_NE(at, t->Locations.end()) << int(key);
    const tivra::RectF r = at->second->Bounds->ScreenRect();
    return {r.Center().x, ScreenHeight(world) - r.Center().y};
}

// Taps the tooltip that waits for a tap; false when none shows.
bool TapContinue(Player& player) {
    for (const Value& node : player.Nodes()) {
        if (node["label"].StringOr("") == "Close hint" &&
            node["path"].StringOr("").find("ContinueTips") != std::string::npos) {
            player.Tap(Player::Centre(node));
            player.Step(2);
            return true;
        }
    }
    return false;
}

ThrowHands HandsOf(Player& player) {
    return {[&player](const std::string& phase, float x, float y) { player.Session().Touch(phase, x, y); },
            [&player](int frames) { player.Step(frames); }};
}

// Plays the tutorial as a player would, noting every state it passes, until it reaches `until` or ends: each
// tooltip that waits for a tap is tapped, and each lesson's aim, throw button, pull and flick done in its zones.
void PlayTutorial(Player& player, std::vector<TState>& seen, TState until = TState::_INVALID) {
    CHWorld& world = *World();
    TutorialController* tutor = Tutorial();
    // Each lesson's aim, throw button, pull and flick states, and where its ring and pull zone are.
    struct Lesson {
        TState aim, press, pull;
        ETutorialLocation aimZone, pullZone;
        bool spin;
    };
    const Lesson lessons[] = {
        {TState::T0102b, TState::T0103, TState::T0104, ETutorialLocation::T01AimPoint, ETutorialLocation::T01PullTarget,
         false},
        {TState::T0202, TState::T0203, TState::T0204, ETutorialLocation::T02AimPoint, ETutorialLocation::T02PullTarget,
         false},
        {TState::T0302, TState::T0303, TState::T0304, ETutorialLocation::T03AimPoint, ETutorialLocation::T03PullTarget,
         false},
        {TState::T0402, TState::T0403, TState::T0404, ETutorialLocation::T04AimPoint, ETutorialLocation::T04PullTarget,
         false},
        {TState::T0502, TState::T0503, TState::T0504, ETutorialLocation::T05AimPoint, ETutorialLocation::T05PullTarget,
         true},
        {TState::T0602, TState::T0603, TState::T0604, ETutorialLocation::T06AimPoint, ETutorialLocation::T06PullTarget,
         false},
    };
    ThrowHands hands = HandsOf(player);
    CornholeUI* ui = Tivra3PrimeCommon::Testing::Find<CornholeUI>();
    // Steps the game and does what each state asks, for at most ten minutes of play.
    for (int frame = 0; frame < 36000 && Controller()->IsInTutorial; ++frame) {
        const TState s = tutor->State();
        if (s == until) {
            return;
        }
        if (seen.empty() || seen.back() != s) {
            seen.push_back(s);
        }
        if (!tutor->LiveTooltips.empty() && tutor->LiveTooltips.begin()->second.Tuning->ClickToContinue &&
            TapContinue(player)) {
            continue;
        }
        // The camera settles on the state's view before the finger goes down.
        const EState flow = Controller()->State();
        const bool settled = Controller()->stateTimeAccum > 0.6f;
        bool acted = false;
        if (s == TState::T0102 && flow == EState::AimingIdle && settled) {
            // The first drag only shows that the aim moves; the lesson's ring comes next.
            const auto from = ControlCentre(world, *ui->aimMarker);
            player.Drag(from, {from.first + 20, from.second - 20}, 6);
            acted = true;
        }
        for (const Lesson& l : lessons) {
            if (s == l.aim && flow == EState::AimingIdle && settled) {
                player.Drag(ControlCentre(world, *ui->aimMarker), PlaceCentre(world, l.aimZone), 12);
                acted = true;
            } else if (s == l.press && flow == EState::AimingIdle && settled) {
                acted = player.Tap("THROW");
            } else if (s == l.pull && flow == EState::ThrowIdle && settled) {
                const auto handle = ControlCentre(world, *ui->pullHandle);
                const auto zone = PlaceCentre(world, l.pullZone);
                PerfectThrow(hands, world, (zone.second - handle.second) / 200, 0, l.spin ? 1.0f : 0.0f);
                acted = true;
            }
        }
        if (!acted) {
            player.Step(1);
        }
    }
}

TEST(CornholeTutorial, SixLessonsByTouchesGoBackToTheTitleWithNoStartRecord) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 3}})));
    ASSERT_TRUE(AtTheTitle(player));
    player.Step(30);
    ASSERT_TRUE(IntoTheTutorial(player));
    TutorialController* tutor = Tutorial();
    ASSERT_NE(tutor, nullptr);
    std::vector<TState> seen;
    PlayTutorial(player, seen);
    std::string trail;
    for (TState s : seen) {
        trail += std::to_string(int(s)) + " ";
    }
    SCOPED_TRACE("the tutorial's states: " + trail);
    ASSERT_TRUE(AtTheTitle(player));
    EXPECT_FALSE(Controller()->IsInTutorial);
    EXPECT_EQ(tutor->State(), TState::Off);
    // Every lesson's first and last state was reached, in order.
    const TState marks[] = {TState::T0101, TState::T0107, TState::T0201, TState::T0207, TState::T0301,
                            TState::T0307, TState::T0401, TState::T0407, TState::T0408, TState::T0501,
                            TState::T0508, TState::T0601, TState::T0607, TState::T0608};
    size_t at = 0;
    for (TState s : seen) {
        if (at < std::size(marks) && s == marks[at]) {
            ++at;
        }
    }
    EXPECT_EQ(at, std::size(marks)) << "stopped before state " << (at < std::size(marks) ? int(marks[at]) : -1);
    EXPECT_TRUE(player.Called("startGame").empty());
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
    player.Step(30);
    EXPECT_TRUE(player.Find("PLAY").IsObject());
}

// Pulls into the zone and flicks at once, long before the marker reaches its line: a release graded Bad.
void EarlyFlick(Player& player, CHWorld& world, ETutorialLocation zone) {
    CornholeUI* ui = Tivra3PrimeCommon::Testing::Find<CornholeUI>();
    const auto [x, y] = ControlCentre(world, *ui->pullHandle);
    const float depth = PlaceCentre(world, zone).second - y;
    player.Session().Touch("down", x, y);
    player.Step(2);
    for (int i = 1; i <= 10; ++i) {
        player.Session().Touch("move", x, y + depth * float(i) / 10);
        player.Step(1);
    }
    player.Step(4);
    player.Session().Touch("move", x, y - 30);
    player.Step(1);
    player.Session().Touch("move", x, y - 320);
    player.Step(1);
    player.Session().Touch("up", x, y - 320);
    player.Step(2);
}

// Lesson 1 refuses a release graded Bad, with its Try Again callout, four times; the fifth is thrown as graded.
TEST(CornholeTutorial, BadReleasesAreRefusedUpToTheLimitThenThrown) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 3}})));
    ASSERT_TRUE(AtTheTitle(player));
    player.Step(30);
    ASSERT_TRUE(IntoTheTutorial(player));
    std::vector<TState> seen;
    PlayTutorial(player, seen, TState::T0104);
    TutorialController* tutor = Tutorial();
    ASSERT_EQ(tutor->State(), TState::T0104);
    GameController* c = Controller();
    const int limit = tutor->library->BadThrowLimit;
    for (int attempt = 0; attempt <= limit; ++attempt) {
        for (int frame = 0; frame < 600 && !(c->State() == EState::ThrowIdle && c->stateTimeAccum > 0.3f); ++frame) {
            player.Step(1);
        }
        ASSERT_EQ(c->State(), EState::ThrowIdle) << "attempt " << attempt;
        EarlyFlick(player, *World(), ETutorialLocation::T01PullTarget);
        if (attempt < limit) {
            EXPECT_EQ(c->State(), EState::BadThrow) << "attempt " << attempt;
            EXPECT_EQ(c->badThrowCount, attempt + 1);
        } else {
            EXPECT_TRUE(c->State() == EState::PreThrow || c->State() == EState::LiveThrow) << int(c->State());
            EXPECT_EQ(c->badThrowCount, limit);
            EXPECT_EQ(tutor->State(), TState::T0107);
        }
    }
}

// A tip's background by its text: more than three lines (16 characters a line beside the target, 20 above or below)
// or a tip closed by a tap takes the tall one; the frame opened on the screen has that height.
TEST(CornholeTutorial, TipsTakeTheTallBackgroundForLongTextsAndForTapToContinue) {
    using O = EToolTipOrientation;
    const std::string sixty(60, 'a');
    const struct {
        size_t length;
        O orientation;
        bool tap;
        bool tall;
    } cases[] = {{60, O::Above, false, false}, {61, O::Above, false, true},  {60, O::Below, false, false},
                 {60, O::Tall, false, false},  {48, O::Right, false, false}, {49, O::Right, false, true},
                 {60, O::Left, false, true},   {10, O::Above, true, true},   {0, O::Above, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CornholeUI::TallTipBackground(std::string(c.length, 'a'), c.orientation, c.tap), c.tall)
            << c.length << " " << int(c.orientation) << " " << c.tap;
    }
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    CornholeUI* ui = Find<CornholeUI>();
    tivra::SceneObject* target = ui->startScreen.TryGet();
    ASSERT_NE(target, nullptr);
    // The one bubble standing in the tips' holder.
    auto height = [ui](int) {
        float found = -1;
        for (auto* tip : ui->tutorialTips->Owner().GetComponentsInChildren<Tivra3PrimeCommon::UIToolTip>(false)) {
            found = tip->obj_ToolTipFrame->sizeDelta.y;
        }
        return found;
    };
    const int beside = ui->OpenTutorialTip(sixty, target, O::Left, {0, 0}, false, 5, nullptr);
    ASSERT_NE(beside, 0);
    EXPECT_EQ(height(beside), CornholeUI::kTallTipHeight);
    ui->CloseTutorialTip(beside, true);
    // The same bubble from the pool, now short.
    const int above = ui->OpenTutorialTip(sixty, target, O::Above, {0, 0}, false, 5, nullptr);
    ASSERT_NE(above, 0);
    EXPECT_EQ(height(above), CornholeUI::kShortTipHeight);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
