// Rounds of a tournament against a fake client that replays scripted rivals: the last penguin standing wins at
// the row it is shown, the cut ends an infinite dash four seconds after the second finisher, a frame that finds
// several of a rival's actions due applies what it skipped, and a fallen penguin's player watches the rivals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/penguin/tests/host_fixture.h"
#include "games/penguin/ui/penguin_screens.h"
#include "games/penguin/world/character_manager.h"
#include "games/penguin/world/models.h"
#include "games/penguin/world/playground_view.h"

namespace Tivra3PrimeGlaciby {
namespace {

using namespace Testing;
using TivProtoBroker::ESuperTournamentTimeSyncMode;
using TivProtoBroker::PlayerActionData;
using TivProtoBroker::PlayerData;
using TivProtoBroker::SuperTournamentData;
using TivProtoBroker::TournamentRoundData;
using Tivra3PrimeCommon::LiveRoundClient;

// A tournament of one round with players 7 (this one), 8 and 9; the server's clock runs with the engine's.
struct FakeClient : LiveRoundClient {
    FakeClient() {
        data.TimeSyncMode = ESuperTournamentTimeSyncMode::Hard;
        data.CurrentRound = 0;
        data.Rounds[0] = std::make_shared<TournamentRoundData>(0, data.Context);
        for (int id : {7, 8, 9}) {
            data.Players[id] = std::make_shared<PlayerData>(id, data.Context);
            data.Players[id]->Name = "P" + std::to_string(id);
            Round().Players.Add(id);
            Round().PlayerScores.Add(0);
        }
    }
    TournamentRoundData& Round() { return *data.Rounds.at(0); }
    float ServerTime() const override { return 100 + float(tivra::Time::Now()); }
    float GameTime() const override { return ServerTime() + offset; }
    void HardSyncGameTime(float start) override { offset = -start; }
    const SuperTournamentData& Data() const override { return data; }
    std::int32_t LocalPlayerId() const override { return 7; }
    void EnqueueHardSyncStartReady(std::int32_t) override {}
    void HandleLocalPlayerAction(std::int32_t action, float, const TivProtoBroker::PlayerActionPayload&) override {
        sent.push_back(action);
    }
    void SendEarlyCompletedGameMessage() override { ++early; }
    int AddUpdateListener(std::function<void(const SuperTournamentData&)> listener) override {
        listeners[++lastListener] = std::move(listener);
        return lastListener;
    }
    void RemoveUpdateListener(int id) override { listeners.erase(id); }
    void Update() {
        for (auto& [id, listener] : listeners) {
            listener(data);
        }
    }
    // A rival's action at a round time, standing at `from` (and for a move going to `to`).
    void Act(int player, int id, float time, ECharacterAction action, Vector2Int from, Vector2Int to = {}) {
        auto a = std::make_shared<PlayerActionData>(id, data.Players.at(player)->Context);
        a->ActionId = id;
        a->Time = time;
        a->Action = int(action);
        a->Vector1 = {float(from.x), 0, float(from.y)};
        a->Coord1 = {from.x, from.y, 0};
        a->Coord2 = {to.x, to.y, 0};
        data.Players.at(player)->Actions.Set(id, a);
    }

    SuperTournamentData data;
    float offset = 0;
    std::vector<int> sent;
    int early = 0;
    std::map<int, std::function<void(const SuperTournamentData&)>> listeners;
    int lastListener = 0;
};

struct PenguinRound : ::testing::Test {
    void SetUp() override { Register(); }
    void TearDown() override { LiveRoundClient::SetActive(nullptr); }

    // Launches into the round, whose synchronised start is three seconds of server time away.
    GameProtoWorld* Join(Player& player, FakeClient& client, int mode) {
        LiveRoundClient::SetActive(&client);
        EXPECT_TRUE(Launched(player, kGame, Record({{"GM", mode}, {"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                             Record({{"Seed", 31}, {"PGI", 1}})));
        client.Round().HardSyncStartTime = client.ServerTime() + 3;
        client.Update();
        player.Step(30);
        GameProtoWorld* world = Find<GameProtoWorld>();
        if (!world || !world->currentGame) {
            ADD_FAILURE() << "no run in the round";
            return nullptr;
        }
        EXPECT_FALSE(world->currentGame->GameStarted());
        return world;
    }

    // Joins and waits for the synchronised start.
    GameProtoWorld* Start(Player& player, FakeClient& client, int mode) {
        GameProtoWorld* world = Join(player, client, mode);
        if (!world) {
            return nullptr;
        }
        // Before the start only sideways hops are taken.
        EXPECT_FALSE(world->currentGame->DoAction(ECharacterAction::MoveForward));
        for (int i = 0; i < 400 && !world->currentGame->GameStarted(); ++i) {
            player.Step(1);
        }
        EXPECT_TRUE(world->currentGame->GameStarted());
        return world;
    }

    // A last-penguin round started and running a moment: rival 8 is the first of the run's rivals.
    GameLogic* Underway(Player& player, FakeClient& client) {
        GameProtoWorld* world = Start(player, client, 3);
        if (!world) {
            return nullptr;
        }
        player.Step(150);
        return world->currentGame.get();
    }
};

// While the round waits for its synchronised start the player may step sideways along the start line by a swipe,
// and the step goes to the others; a tap forward is refused until the start.
TEST_F(PenguinRound, BeforeTheStartASwipeStepsSidewaysAndATapForwardWaits) {
    FakeClient client;
    Player player;
    GameProtoWorld* world = Join(player, client, 3);
    ASSERT_TRUE(world);
    const GameLogic& game = *world->currentGame;
    const Vector2Int start = game.Local().CurrentGridPosition();
    player.Drag({270, 640}, {330, 640}, 3);
    player.Step(20);
    EXPECT_EQ(game.Local().CurrentGridPosition(), (Vector2Int{start.x + 1, 0}));
    EXPECT_EQ(client.sent, std::vector<int>{int(ECharacterAction::MoveRight)});
    player.Tap(std::pair<float, float>{300, 640});
    player.Step(20);
    EXPECT_EQ(game.Local().CurrentGridPosition().y, 0);
    EXPECT_FALSE(game.GameStarted());
    EXPECT_EQ(client.sent.size(), 1u);
}

// The character manager starts each penguin of the round on its lane by its place in the round's list, the middle
// first and then zig-zagging out, and a player the round does not list on the middle lane.
TEST_F(PenguinRound, EachPenguinOfTheRoundStartsOnItsLaneByItsPlaceInTheList) {
    FakeClient client;
    Player player;
    GameProtoWorld* world = Join(player, client, 2);
    ASSERT_TRUE(world);
    const CharacterManager* characters = Find<CharacterManager>();
    ASSERT_TRUE(characters);
    GameLogic& game = *world->currentGame;
    EXPECT_EQ(characters->LocalCharacter(), &game.Local());
    const auto rivals = characters->RemoteCharacters();
    ASSERT_EQ(rivals.size(), 2u);
    const struct {
        int id, column;
    } lanes[] = {{7, 6}, {8, 5}, {9, 7}, {42, 6}};
    for (const auto& lane : lanes) {
        EXPECT_EQ(characters->StartColumnOf(lane.id), lane.column) << lane.id;
    }
    EXPECT_EQ(game.Local().CurrentGridPosition(), (Vector2Int{6, 0}));
    EXPECT_EQ(rivals[0]->CurrentGridPosition(), (Vector2Int{5, 0}));
    EXPECT_EQ(rivals[1]->CurrentGridPosition(), (Vector2Int{7, 0}));
}

// Until the player's penguin exists, sound is heard from the character manager; the penguin takes over the ears
// once the run makes it, and a rival reported with no run to hold it is an error, not a penguin.
TEST_F(PenguinRound, TheEarsMoveToThePlayersPenguinAndARivalWithoutARunIsAnError) {
    {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Characters");
        auto* manager = scene.CreateObject("CharacterManager")->AddComponent<CharacterManager>();
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        EXPECT_TRUE(manager->Owner().GetComponent<tivra::AudioListener>());
        tivra::LogCapture log;
        manager->CreateLocalCharacter(nullptr);
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        EXPECT_FALSE(manager->Owner().GetComponent<tivra::AudioListener>());
        EXPECT_TRUE(log.Contains("Missing PlayerCharacterController"));
    }
    FakeClient client;
    Player player;
    GameProtoWorld* world = Join(player, client, 2);
    ASSERT_TRUE(world);
    CharacterManager* characters = Find<CharacterManager>();
    ASSERT_TRUE(characters);
    EXPECT_FALSE(characters->Owner().GetComponent<tivra::AudioListener>());
    const auto* ears = Find<tivra::AudioListener>();
    ASSERT_TRUE(ears);
    EXPECT_EQ(ears->Owner().Name(), "Penguin");

    auto run = std::move(world->currentGame);
    tivra::LogCapture log;
    characters->CreateRemoteCharacter(*client.data.Players.at(8));
    EXPECT_TRUE(log.Contains("CreateRemoteCharacter: P8"));
    EXPECT_TRUE(log.Contains("Missing RemotePlayerCharacterController"));
    world->currentGame = std::move(run);
}

TEST_F(PenguinRound, TheLastPenguinStandingWinsAtTheRowItIsShown) {
    // The client outlives the round's scene, which leaves it as it goes.
    FakeClient client;
    Player player;
    GameProtoWorld* world = Start(player, client, 2);
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    ASSERT_EQ(game.Remotes().size(), 2u);
    EXPECT_EQ(game.TotalPlayerCount(), 3);
    // Lanes round the middle: this player first (column 6), then 5 and 7.
    EXPECT_EQ(game.Local().CurrentGridPosition().x, 6);
    EXPECT_EQ(game.Remotes()[0]->CurrentGridPosition().x, 5);
    // Rival 8 goes down on row 30, rival 9 on row 42.
    client.Act(8, 1, 1.0f, ECharacterAction::MoveForward, {5, 29}, {5, 30});
    client.Act(8, 2, 1.5f, ECharacterAction::DeathByCarCollision, {5, 30});
    client.Act(9, 1, 1.2f, ECharacterAction::MoveForward, {7, 41}, {7, 42});
    client.Act(9, 2, 1.6f, ECharacterAction::DeathByDrown, {7, 42});
    Hopper hopper{player, *world};
    while (game.AlivePlayerCount() > 1 && hopper.frames < 600) {
        hopper.Step(1);
    }
    ASSERT_EQ(game.AlivePlayerCount(), 1);
    EXPECT_EQ(game.Remotes()[1]->CurrentGridPosition().y, 42);
    while (!game.GameOverStarted() && hopper.forwardHops < 60) {
        hopper.Forward();
    }
    // The target is one past the furthest row a rival reached: 43, and the run is won there.
    EXPECT_EQ(hopper.forwardHops, 43);
    ASSERT_NE(player.Until("scoreUpdate", 10), nullptr);
    EXPECT_TRUE(game.GameWon());
    EXPECT_EQ(player.Score()["score"].AsInt(), 43);
    EXPECT_EQ(client.early, 1);
    EXPECT_FALSE(client.sent.empty());
    ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
}

// The banner that names the target comes up quick, half as large again as the banner's own size, and shrinks only
// as far as its box needs: on a tall and on a wide-ish phone it stands in three whole lines, the row's number on
// the line that asks for it, and larger than the two-fifths-smaller size it once had.
TEST_F(PenguinRound, TheLastPenguinsBannerPopsLargeAndKeepsItsLinesWhole) {
    for (const auto [width, height] : {std::pair{540, 1260}, std::pair{720, 960}}) {
        SCOPED_TRACE(tivra::Format("{0}x{1}", width, height));
        FakeClient client;
        Player player(Tivra3PrimeAPI::HostSession::Options{.width = width, .height = height});
        GameProtoWorld* world = Start(player, client, 2);
        ASSERT_TRUE(world);
        GameLogic& game = *world->currentGame;
        client.Act(8, 1, 0.5f, ECharacterAction::DeathByCarCollision, {5, 0});
        client.Act(9, 1, 0.6f, ECharacterAction::MoveForward, {7, 6}, {7, 7});
        client.Act(9, 2, 0.7f, ECharacterAction::DeathByDrown, {7, 7});
        for (int i = 0; i < 600 && game.AlivePlayerCount() > 1; ++i) {
            player.Step(1);
        }
        player.Step(30);
        const auto* screens = Find<PenguinScreens>();
        ASSERT_TRUE(screens && screens->banner.TryGet());
        tivra::Label& banner = *screens->banner.TryGet();
        ASSERT_TRUE(banner.Owner().ActiveInHierarchy());
        EXPECT_EQ(banner.Text(), "LAST PENGUIN STANDING\nMAKE IT TO ROW 8");
        const tivra::TextLayout& layout = banner.Layout();
        const tivra::RectF box = banner.Owner().GetComponent<tivra::RectTransform>()->Rect();
        EXPECT_LE(layout.extent.x, box.width + 0.5f);
        EXPECT_LE(layout.extent.y, box.height + 0.5f);
        EXPECT_GT(layout.size, 0.6f * PenguinScreens::kBannerSize);
        std::vector<std::string> lines(layout.lines.size());
        for (const tivra::LaidGlyph& g : layout.glyphs) {
            if (g.c != ' ' && g.line >= 0 && size_t(g.line) < lines.size()) {
                lines[size_t(g.line)] += char(g.c);
            }
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "MAKEITTOROW8");
        EXPECT_LE(lines.size(), 3u);
    }
}

// Where the view's corner rays meet the snow: top left, top right, bottom left, bottom right.
std::vector<tivra::Vec3> CornerPoints(const tivra::Camera& camera) {
    const tivra::Mat4 back = glm::inverse(camera.ViewProjection());
    std::vector<tivra::Vec3> points;
    for (const auto [x, y] :
         {std::pair{-1.0f, 1.0f}, std::pair{1.0f, 1.0f}, std::pair{-1.0f, -1.0f}, std::pair{1.0f, -1.0f}}) {
        const tivra::Vec4 a = back * tivra::Vec4(x, y, -1, 1), b = back * tivra::Vec4(x, y, 1, 1);
        const tivra::Vec3 from = tivra::Vec3(a) / a.w, to = tivra::Vec3(b) / b.w;
        points.push_back(from + (to - from) * (from.y / (from.y - to.y)));
    }
    return points;
}

// The rows the glacier has on the screen's corners.
std::vector<float> CornerRows(const tivra::Camera& camera) {
    std::vector<float> rows;
    for (const tivra::Vec3& p : CornerPoints(camera)) {
        rows.push_back(p.z);
    }
    return rows;
}

// In a low wide window the view is wider than the rows' ring of 42 columns; the rows' ground runs on to the
// corners, so that no sky shows beside the glacier.
TEST_F(PenguinRound, InAWideWindowTheGroundReachesTheViewsCorners) {
    FakeClient client;
    Player player(Tivra3PrimeAPI::HostSession::Options{.width = 1170, .height = 540});
    GameProtoWorld* world = Start(player, client, 3);
    ASSERT_TRUE(world);
    player.Step(120);
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view && view->camera.TryGet());
    const float left = 5.5f - Models::kGroundWidth / 2, right = 5.5f + Models::kGroundWidth / 2;
    for (const tivra::Vec3& corner : CornerPoints(*view->camera.TryGet())) {
        EXPECT_GE(corner.x, left) << "a corner sees past the ground's left end";
        EXPECT_LE(corner.x, right) << "a corner sees past the ground's right end";
    }
}

// The glacier lays out rows to 19 ahead of the furthest reached and keeps 16 behind. A tall phone sees more rows
// than a 9:16 one: its view draws back so that its far corners still end on rows laid out, and its foot, beyond
// the rows kept, shows the rows it showed before rather than the empty sky.
TEST_F(PenguinRound, OnATallPhoneTheViewsCornersStandOnTheGlacier) {
    FakeClient client;
    Player player(Tivra3PrimeAPI::HostSession::Options{.width = 540, .height = 1260});
    GameProtoWorld* world = Start(player, client, 3);
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    player.Step(120);
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view && view->camera.TryGet());
    const std::vector<float> corners = CornerRows(*view->camera.TryGet());
    const std::vector<int> live = game.Ground().LiveRows();
    ASSERT_FALSE(live.empty());
    EXPECT_LE(std::max(corners[0], corners[1]), float(live.back()) + 0.5f) << "the far corners pass the rows ahead";
    // The near corners lie behind the rows kept; the view draws rows there all the same.
    const float nearest = std::min(corners[2], corners[3]);
    EXPECT_LT(nearest, float(live.front()) - 0.5f);
    std::vector<int> drawn;
    const tivra::SceneObject* rows = view->Owner().Find("Rows");
    ASSERT_TRUE(rows);
    for (size_t k = 0; k < rows->ChildCount(); ++k) {
        const tivra::SceneObject* row = rows->Child(k);
        if (row->Name() == "Row" && row->ActiveInHierarchy()) {
            drawn.push_back(int(std::lround(row->LocalPosition().z)));
        }
    }
    for (int r = int(std::floor(nearest + 0.5f)); r <= live.back(); ++r) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), r), drawn.end()) << "no row drawn at " << r;
    }
}

// While the player watches a rival who lags far behind the leader, the rows round that rival are drawn as the
// level laid them out, though the glacier retired them long ago.
TEST_F(PenguinRound, TheRowsRoundALaggingRivalAreDrawnAsTheyWereLaidOut) {
    FakeClient client;
    Player player;
    GameProtoWorld* world = Start(player, client, 2);
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    float t = 0.3f;
    for (int i = 0; i < 40; ++i, t += 0.25f) {
        client.Act(8, i + 1, t, ECharacterAction::MoveForward, {5, i}, {5, i + 1});
    }
    for (int i = 0; i < 60 * 20 && !game.Spectating(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(game.Spectating());
    player.Step(60);
    EXPECT_EQ(game.SpectatedRemote(), 0) << "the leader first";
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(120);
    ASSERT_EQ(game.SpectatedRemote(), 1);
    const std::vector<int> live = game.Ground().LiveRows();
    ASSERT_GT(live.front(), 10) << "the rows round the start are retired";
    const PlaygroundView* view = Find<PlaygroundView>();
    ASSERT_TRUE(view);
    const tivra::SceneObject* rows = view->Owner().Find("Rows");
    ASSERT_TRUE(rows);
    std::vector<int> drawn;
    for (size_t k = 0; k < rows->ChildCount(); ++k) {
        const tivra::SceneObject* row = rows->Child(k);
        if (row->Name() == "Row" && row->ActiveInHierarchy()) {
            drawn.push_back(int(std::lround(row->LocalPosition().z)));
        }
    }
    for (int r = -6; r <= 8; ++r) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), r), drawn.end()) << "no row drawn at " << r;
    }
}

TEST_F(PenguinRound, TheCutEndsAnInfiniteDashFourSecondsAfterTheSecondFinisher) {
    // The client outlives the round's scene, which leaves it as it goes.
    FakeClient client;
    Player player;
    client.Round().CutTarget = 2;
    GameProtoWorld* world = Start(player, client, 3);
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    Hopper hopper{player, *world};
    for (int i = 0; i < 6; ++i) {
        hopper.Forward();
    }
    client.Round().PlayerScores[0] = 6;
    client.Round().PlayerScores[1] = 1200;
    client.Update();
    EXPECT_EQ(game.Rank(), std::make_pair(2, 3));
    EXPECT_FALSE(game.RankInDoubt());
    EXPECT_FALSE(game.MissedCut());
    hopper.Forward();
    // A final score of exactly the finish row is not a finish; one above it is.
    client.Round().PlayerScores[2] = 999;
    client.Update();
    EXPECT_FALSE(game.MissedCut());
    client.Round().PlayerScores[2] = 1001;
    client.Update();
    ASSERT_TRUE(game.MissedCut());
    const int64_t cut = player.Session().Frame();
    while (player.Called("scoreUpdate").empty() && player.Session().Frame() < cut + 600) {
        player.Step(1);
    }
    ASSERT_FALSE(player.Called("scoreUpdate").empty());
    EXPECT_NEAR(double(player.Session().Frame() - cut) / 60.0, 4.0, 2.5 / 60);
    EXPECT_FALSE(game.GameWon());
    EXPECT_EQ(player.Score()["score"].AsInt(), 7);
    // Coming back to the app after the run ended goes back at once, before the end sequence would have.
    const int64_t ended = player.Session().Frame();
    player.Session().Background(1);
    ASSERT_NE(player.Until("returnToContainer", 20), nullptr);
    EXPECT_LT(player.Session().Frame() - ended, 30);
}

// In a race round the HUD's panel shows the distance, the rank and the penguins still hopping (and a dash its time
// score) side by side: none of them covers another. The last penguin standing's panel counts the penguins alone.
TEST_F(PenguinRound, TheRacesPanelShowsEachOfItsNumbersClearOfTheOthers) {
    for (const int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        FakeClient client;
        Player player;
        GameProtoWorld* world = Start(player, client, mode);
        ASSERT_TRUE(world);
        client.Round().PlayerScores[1] = 5;
        client.Update();
        player.Step(10);
        std::vector<std::pair<std::string, std::vector<double>>> shown;
        for (const tivra::Value& node : player.Nodes()) {
            const std::string path = node["path"].StringOr("");
            if (path.find("Hud/Column/Top/") != std::string::npos && !node["text"].StringOr("").empty()) {
                const tivra::Value& r = node["rect"];
                shown.push_back({path, {r[0].AsDouble(), r[1].AsDouble(), r[2].AsDouble(), r[3].AsDouble()}});
            }
        }
        const auto has = [&shown](const char* part) {
            return std::any_of(shown.begin(), shown.end(),
                               [part](const auto& s) { return s.first.find(part) != std::string::npos; });
        };
        EXPECT_EQ(has("/Rank/"), mode != 2);
        EXPECT_EQ(has("/Penguins/"), mode != 2);
        EXPECT_EQ(has("/TimeScore/"), mode == 1);
        if (mode == 2) {
            const auto text = [&player](const std::string& part) {
                std::vector<std::string> texts;
                for (const tivra::Value& node : player.Nodes()) {
                    if (node["path"].StringOr("").find(part) != std::string::npos) {
                        texts.push_back(node["text"].StringOr(""));
                    }
                }
                return texts;
            };
            EXPECT_EQ(text("Top/DistanceCaption/"), std::vector<std::string>{"PENGUINS"});
            EXPECT_EQ(text("Top/Distance/"), std::vector<std::string>{"3/3"});
        }
        // The numbers' boxes, caption above number; no two of the groups meet.
        for (size_t a = 0; a < shown.size(); ++a) {
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const auto& [pa, ra] = shown[a];
                const auto& [pb, rb] = shown[b];
                // The group is what follows the panel in the path.
                const auto group = [](const std::string& path) {
                    const size_t at = path.find("/Top/") + 5;
                    return path.substr(at, path.find('/', at) - at);
                };
                const bool apart = ra[0] + ra[2] <= rb[0] || rb[0] + rb[2] <= ra[0] || ra[1] + ra[3] <= rb[1] ||
                                   rb[1] + rb[3] <= ra[1];
                EXPECT_TRUE(apart || group(pa) == group(pb)) << pa << " and " << pb;
            }
        }
    }
}

TEST_F(PenguinRound, SkippedActionsOfARivalAreAppliedBeforeTheLastOne) {
    // The client outlives the round's scene, which leaves it as it goes.
    FakeClient client;
    Player player;
    GameLogic* underway = Underway(player, client);
    ASSERT_TRUE(underway);
    GameLogic& game = *underway;
    // Three actions all due at once: lifted by a blow hole, set down, then a hop left.
    client.Act(8, 1, 0.5f, ECharacterAction::BlowHoleStart, {5, 0});
    client.Act(8, 2, 0.6f, ECharacterAction::BlowHoleEnd, {5, 0});
    client.Act(8, 3, 0.7f, ECharacterAction::MoveLeft, {5, 0}, {4, 0});
    player.Step(1);
    const RemotePlayerCharacterController& rival = *game.Remotes()[0];
    EXPECT_FALSE(rival.IsSuspendedOnAir());
    EXPECT_TRUE(rival.IsMoving());
    EXPECT_EQ(rival.ActionConsumptionProgress(), 3);
    player.Step(20);
    EXPECT_EQ(rival.CurrentGridPosition().x, 4);
    // An action at a position that is no number is refused.
    client.Act(8, 4, 3.0f, ECharacterAction::MoveForward, {4, 0}, {4, 1});
    client.data.Players.at(8)->Actions[4]->Vector1.x = std::numeric_limits<float>::quiet_NaN();
    player.Step(2);
    EXPECT_EQ(rival.ActionConsumptionProgress(), 3);
    EXPECT_EQ(rival.ActionCount(), 3);
    EXPECT_EQ(rival.RecordSizeRead(), 4u) << "the refused entry is read once, not again every frame";
}

// A rival's line of babies is replayed as its player's was: two join, one leaves, the one left takes the rival's
// hop a follower's delay behind it; a cash-out starts and is called off; at the rival's death its baby falls half a
// second after it. The babies are drawn beside the rival.
TEST_F(PenguinRound, ARivalsBabiesAndCashOutAreReplayed) {
    FakeClient client;
    Player player;
    GameLogic* underway = Underway(player, client);
    ASSERT_TRUE(underway);
    GameLogic& game = *underway;
    const float t = game.Now();
    client.Act(8, 1, t + 0.1f, ECharacterAction::AddFollower, {5, 0});
    player.Step(3);
    client.Act(8, 2, t + 0.15f, ECharacterAction::AddFollower, {5, 0});
    player.Step(6);
    const RemotePlayerCharacterController& rival = *game.Remotes()[0];
    ASSERT_EQ(rival.FollowerCount(), 2);
    client.Act(8, 3, t + 0.3f, ECharacterAction::RemoveFollower, {5, 0});
    player.Step(12);
    EXPECT_EQ(rival.FollowerCount(), 1);
    EXPECT_EQ(rival.Leaving().size(), 1u) << "the baby that left is still on the ground a while";
    const float babyBefore = rival.Followers()[0].Position().z;
    client.Act(8, 4, t + 0.6f, ECharacterAction::MoveForward, {5, 0}, {5, 1});
    player.Step(20);
    EXPECT_TRUE(rival.IsMoving() || rival.Followers()[0].IsMoving());
    player.Step(40);
    EXPECT_EQ(rival.CurrentGridPosition(), (Vector2Int{5, 1}));
    EXPECT_FALSE(rival.Followers()[0].IsMoving());
    EXPECT_NEAR(rival.Followers()[0].Position().z, babyBefore + 1, 0.01f) << "the baby took the hop a slot behind";
    EXPECT_LT(rival.Followers()[0].Position().z, rival.Position().z);
    client.Act(8, 5, game.Now() + 0.05f, ECharacterAction::ExtractionStart, {5, 1});
    player.Step(6);
    EXPECT_TRUE(rival.IsExtracting());
    client.Act(8, 6, game.Now() + 0.05f, ECharacterAction::ExtractionCancel, {5, 1});
    player.Step(6);
    EXPECT_FALSE(rival.IsExtracting());
    // Drawn: the rival's baby stands beside it.
    int shown = 0;
    tivra::Scene* scene = Find<PlaygroundView>()->Owner().GetScene();
    for (size_t k = 0; k < scene->RootCount(); ++k) {
        const tivra::SceneObject* o = scene->Root(k);
        shown += o->Name() == "Baby" && o->ActiveInHierarchy() &&
                         glm::length(o->Position() - rival.Followers()[0].Position()) < 0.5f
                     ? 1
                     : 0;
    }
    EXPECT_GE(shown, 1);
    client.Act(8, 7, game.Now() + 0.05f, ECharacterAction::DeathByCarCollision, {5, 1});
    player.Step(6);
    ASSERT_TRUE(rival.IsDead());
    EXPECT_EQ(rival.FollowerCount(), 0);
    ASSERT_FALSE(rival.Leaving().empty());
    EXPECT_FALSE(rival.Leaving().back().DeathShown()) << "the baby falls after its leader";
    player.Step(40);
    EXPECT_TRUE(rival.Leaving().back().DeathShown());
}

// A rival's hop that came without a destination lands where a hop from the cell it left leads: onto a row of
// moving water, the column in front of it once the water's drift is counted.
TEST_F(PenguinRound, ARivalsHopWithoutADestinationCountsTheWatersDrift) {
    FakeClient client;
    Player player;
    LiveRoundClient::SetActive(&client);
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", 3}, {"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 31}, {"PGI", 0}})));
    client.Round().HardSyncStartTime = client.ServerTime() + 1;
    client.Update();
    player.Step(200);
    GameProtoWorld* world = Find<GameProtoWorld>();
    ASSERT_TRUE(world && world->currentGame && world->currentGame->GameStarted());
    GameLogic& game = *world->currentGame;
    int water = -1;
    for (int row : game.Ground().LiveRows()) {
        const RowLayout* r = game.Ground().Row(row);
        const RowLayout* before = game.Ground().Row(row - 1);
        if (water < 0 && row > 1 && r && r->kind == RowKind::MovingWater && before &&
            game.Ground().GetRowSpeed(row - 1, 0) == 0) {
            water = row;
        }
    }
    ASSERT_GT(water, 0) << "a row of moving water behind a still one among the live rows";
    const float at = game.Now() + 0.5f;
    client.Act(8, 1, at, ECharacterAction::MoveForward, {5, water - 1});
    player.Step(40);
    const float drift = game.Ground().GetRowSpeed(water, at);
    const int k = int(std::nearbyint(-drift));
    const int column = ((5 + k) % 42 + 42) % 42;
    EXPECT_EQ(game.Remotes()[0]->CurrentGridPosition(), (Vector2Int{column, water})) << "drift " << drift;
    EXPECT_NE(column, 5) << "the water had drifted";
}

// A plough knocks a rival back a row as it knocked its player's penguin: easing in, slow at first. With nothing
// behind it (the row before the first) the rival stays where it stands.
TEST_F(PenguinRound, ARivalIsKnockedBackEasingInOrStaysWhenTheRowBehindIsBlocked) {
    FakeClient client;
    Player player;
    GameLogic* underway = Underway(player, client);
    ASSERT_TRUE(underway);
    GameLogic& game = *underway;
    const RemotePlayerCharacterController& rival = *game.Remotes()[0];
    client.Act(8, 1, game.Now() + 0.02f, ECharacterAction::PushBackward, {5, 0});
    player.Step(40);
    EXPECT_EQ(rival.ActionConsumptionProgress(), 1);
    EXPECT_EQ(rival.CurrentGridPosition(), (Vector2Int{5, 0}));
    EXPECT_NEAR(rival.Position().z, 0, 1e-3f) << "pushed off the first row";
    client.Act(8, 2, game.Now() + 0.02f, ECharacterAction::MoveForward, {5, 0}, {5, 1});
    player.Step(30);
    ASSERT_EQ(rival.CurrentGridPosition(), (Vector2Int{5, 1}));
    client.Act(8, 3, game.Now() + 0.02f, ECharacterAction::PushBackward, {5, 1});
    for (int i = 0; i < 10 && !rival.Pushing(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(rival.Pushing());
    // A fifth of a second into the 0.4 s knock-back an ease-in has gone about a third of the way, not a half.
    player.Step(12);
    EXPECT_GT(rival.Position().z, 0.62f);
    EXPECT_LT(rival.Position().z, 0.8f);
    player.Step(20);
    EXPECT_FALSE(rival.Pushing());
    EXPECT_EQ(rival.CurrentGridPosition(), (Vector2Int{5, 0}));
}

// A rival that drowns bobs and sinks over its fall as the player's penguin would, rather than lying flat at once,
// and a ring stays on the ground where it went down; one that the server bursts goes down where it stood.
TEST_F(PenguinRound, ARivalsFallPlaysOutAndARingMarksWhereItWentDown) {
    FakeClient client;
    Player player;
    GameLogic* underway = Underway(player, client);
    ASSERT_TRUE(underway);
    GameLogic& game = *underway;
    const RemotePlayerCharacterController& rival = *game.Remotes()[0];
    client.Act(8, 1, game.Now() + 0.02f, ECharacterAction::DeathByDrown, {5, 0});
    player.Step(4);
    ASSERT_TRUE(rival.IsDead());
    tivra::Scene* scene = Find<PlaygroundView>()->Owner().GetScene();
    const tivra::SceneObject* drawn = nullptr;
    for (size_t k = 0; k < scene->RootCount() && !drawn; ++k) {
        const tivra::SceneObject* o = scene->Root(k);
        if (o->Name() == "Rival" && glm::length(o->Position() - rival.Position()) < 1) {
            drawn = o;
        }
    }
    ASSERT_TRUE(drawn);
    const tivra::SceneObject* ring = drawn->Find("DeathMarker");
    ASSERT_TRUE(ring);
    EXPECT_GT(drawn->Position().y, -0.3f) << "the fall has only begun";
    EXPECT_TRUE(ring->ActiveInHierarchy());
    player.Step(90);
    EXPECT_LT(rival.DeathCompleteIn(), 0.0f);
    EXPECT_LT(drawn->Position().y, -0.8f) << "sunk";
    EXPECT_TRUE(ring->ActiveInHierarchy());
    EXPECT_NEAR(ring->Position().y, 0.02f, 0.01f) << "on the ground";
    // The server's feather burst for a player who left carries no place: that rival goes where it stands.
    const RemotePlayerCharacterController& left = *game.Remotes()[1];
    const tivra::Vec3 stood = left.Position();
    ASSERT_GT(stood.x, 0.5f);
    client.Act(9, 1, game.Now() + 0.02f, ECharacterAction::DeathByPoof, {0, 0});
    player.Step(4);
    ASSERT_TRUE(left.IsDead());
    EXPECT_NEAR(glm::length(left.Position() - stood), 0, 1e-3f);
}

// An action that comes while a rival's hop is on the way (a cash-out pressed mid-hop) lets the hop land: the rival
// is not snapped back to the cell it was leaving.
TEST_F(PenguinRound, ARivalsHopLandsThroughAnActionSentOnTheWay) {
    FakeClient client;
    Player player;
    GameLogic* underway = Underway(player, client);
    ASSERT_TRUE(underway);
    GameLogic& game = *underway;
    const RemotePlayerCharacterController& rival = *game.Remotes()[0];
    const float t = game.Now() + 0.02f;
    client.Act(8, 1, t, ECharacterAction::MoveForward, {5, 0}, {5, 1});
    player.Step(3);
    ASSERT_TRUE(rival.IsMoving());
    client.Act(8, 2, game.Now(), ECharacterAction::ExtractionStart, {5, 0});
    player.Step(1);
    EXPECT_TRUE(rival.IsExtracting());
    EXPECT_TRUE(rival.IsMoving()) << "the hop goes on";
    player.Step(20);
    EXPECT_EQ(rival.CurrentGridPosition(), (Vector2Int{5, 1}));
    EXPECT_NEAR(rival.Position().z, 1, 1e-3f);
}

// Out of a last-penguin round with two rivals still hopping, the player watches them: Next and Prev step from one
// to the other, and Leave returns to the host.
TEST_F(PenguinRound, TheSpectatorsButtonsStepBetweenTheLivingRivalsAndLeave) {
    Player player;
    FakeClient client;
    GameProtoWorld* world = Start(player, client, 2);
    ASSERT_TRUE(world);
    GameLogic& game = *world->currentGame;
    ASSERT_EQ(game.Remotes().size(), 2u);
    // Standing still, the blizzard takes the penguin; two seconds later the view is the spectator's.
    for (int i = 0; i < 60 * 20 && !game.Spectating(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(game.Local().IsDead());
    ASSERT_TRUE(game.Spectating());
    player.Step(10);
    EXPECT_EQ(game.SpectatedRemote(), 0) << "both stand on row 0: the first in the list";
    for (const tivra::Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        EXPECT_TRUE(path.find("DeathCallout") == std::string::npos && path.find("DeathTip") == std::string::npos)
            << path << " still shows over the rivals";
    }
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(4);
    EXPECT_EQ(game.SpectatedRemote(), 1);
    ASSERT_TRUE(player.Tap("Next"));
    player.Step(4);
    EXPECT_EQ(game.SpectatedRemote(), 0) << "Next wraps round";
    ASSERT_TRUE(player.Tap("Prev"));
    player.Step(4);
    EXPECT_EQ(game.SpectatedRemote(), 1) << "Prev wraps round the other way";
    EXPECT_TRUE(player.Called("returnToContainer").empty());
    ASSERT_TRUE(player.Tap("Leave"));
    ASSERT_NE(player.Until("returnToContainer", 10), nullptr);
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
