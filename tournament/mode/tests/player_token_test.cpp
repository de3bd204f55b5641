// A player's token: what it shows for each round state, marks held back until the token stands on its side of the
// cut and its score has landed, moves that do nothing twice, growing out a frame late, and the score box's flash.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "tournament/mode/lobby/offscreen_indicator.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/profile_photos.h"
#include "tournament/protocol/player_data.h"
#include "tournament/protocol/tournament_round_data.h"

namespace TivSuperTournament {
namespace {

using Anim = PlayerToken::EAnimState;
using View = PlayerToken::EViewState;
using RoundState = TivProtoBroker::TournamentRoundData::EPlayerRoundState;

// Each test gets one token in a real scene, a grid of four slots, and a round of two players whose
// first entry, id 7, is the token's player. The scene points at objects the fixture owns, so these
// have to outlive it.
struct TokenFixture : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        auto& scenes = tivra::Engine::Get().Scenes();
        // The builder captures nothing and runs inside LoadNow, so the grid and the token are
        // looked up in the loaded scene afterwards rather than handed out from here.
        scenes.Register("TokenTest", [](tivra::Scene& scene) {
            tivra::Ui canvas = tivra::Ui::Screen(scene);
            tivra::Ui view = canvas.Child("Viewport");
            view.At({0.5f, 0.5f}, {0, 0}, {480, 600});
            tivra::Ui content = view.Child("Content");
            auto* grid = view.Object()->AddComponent<PlayerTargetGrid>();
            grid->ViewportRT = tivra::Ref<tivra::RectTransform>(&view.Rect());
            grid->ContentRT = tivra::Ref<tivra::RectTransform>(&content.Rect());
            // The grid's own rect and the scrolled content are the same rect here.
            grid->GridRectRT = grid->ContentRT;
            tivra::Ui token = content.Child("Token");
            token.At({0, 0}, {0, 0}, {100, 100});
            auto* t = token.Object()->AddComponent<PlayerToken>();
            t->RT = tivra::Ref<tivra::RectTransform>(&token.Rect());
            tivra::Ui box = token.Child("ScoreBox");
            auto* scoreBox = box.Add<PlayerTokenScoreBox>().TryGet();
            tivra::Ui flash = box.Child("Flash");
            scoreBox->ColorFlashImg = flash.Add<tivra::Image>();
            scoreBox->ScoreTxt = box.Child("Score").Text("");
            scoreBox->NameTxt = box.Child("BoxName").Text("");
            t->ScoreBox = tivra::Ref(scoreBox);
            t->MainNameTxt = token.Child("Name").Text("");
            t->PlayerHighlight = tivra::Ref<tivra::SceneObject>(token.Child("Highlight").Object());
            tivra::Ui badge = token.Child("RankBadge");
            t->img_RankBadge = badge.Box(tivra::BoxLook{});
            t->RankBadgeTxt = badge.Child("Text").Text("");
            t->RankBadge = tivra::Ref<tivra::SceneObject>(badge.Object());
        });
        scene = &scenes.LoadNow("TokenTest", tivra::LoadMode::Additive);
        tivra::Engine::Get().StepFrames(2, 1.0f / 60);
        grid = scene->FindComponents<PlayerTargetGrid>().front();
        PackingTuning t;
        t.NarrowCount = t.WideCount = 2;
        t.HasCenterBar = true;
        t.MaxSize = {100, 100};
        t.TargetMax = 100;
        // The tuning has to be filled before the grid gets its address and UpdateLayout runs,
        // because the layout reads the counts from it.
        tuning.PackingTunings.push_back(t);
        grid->lobbyTuning = &tuning;
        grid->UpdateLayout(EGridMode::Intergame, 2, 2, false);  // slots 0 and 1 above the bar, 2 and 3 below
        token = scene->FindComponents<PlayerToken>().front();
        token->grid = grid;
        player = std::make_shared<TivProtoBroker::PlayerData>(7, 0);
        round = std::make_unique<TivProtoBroker::TournamentRoundData>(0, 0);
        // Players, scores and states are parallel lists: index 0 is player 7 in all three, and
        // that is the entry State() writes.
        round->Players.Add(7);
        round->Players.Add(8);
        round->PlayerScores.Add(0);
        round->PlayerScores.Add(0);
        round->PlayerStates.Add(RoundState::Idle);
        round->PlayerStates.Add(RoundState::Idle);
        round->PlayerRanks = {0, 1};
        // The last argument is the id of the player at this device. It equals the token's player
        // id, 7, which makes this the player's own token.
        token->Initialize(1, player, 7);
        context.uiState = EUIState::InterGame;
        // The context keeps a plain pointer to the round, so a test can edit the round in place
        // and the next OnChanged sees it.
        context.round = round.get();
    }
    void TearDown() override {
        // The scene goes while the tuning, the round and the player it was given still exist:
        // gtest destroys the fixture's members only after TearDown returns.
        tivra::Engine::Get().Scenes().Unload("TokenTest");
        tivra::Engine::Get().StepFrames(2);
        tivra::Engine::Get().Reset();
    }
    // Sets the recorded state and score together with the shown score, which starts out already at
    // its target, so no rolling score holds the change back. Nothing reaches the token until the
    // next OnChanged or Frames.
    void State(RoundState state, int score) {
        round->PlayerStates[0] = state;
        round->PlayerScores[0] = score;
        player->UIScore = player->UIScoreTarget = score;
    }
    // Frames of the token's own update, the clock moving with them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0f / 60;
            context.now = now;
            // The change is applied before the tick of the same frame, and both get the same time.
            // The engine frame after them drives whatever the components run by themselves, such
            // as the score box's flash.
            token->OnChanged(context);
            token->Tick(1.0f / 60, now, false);
            tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        }
    }
    tivra::Scene* scene = nullptr;
    PlayerTargetGrid* grid = nullptr;
    LobbyTuning tuning;
    PlayerToken* token = nullptr;
    std::shared_ptr<TivProtoBroker::PlayerData> player;
    std::unique_ptr<TivProtoBroker::TournamentRoundData> round;
    TokenContext context;
    // The test's own time in seconds, passed to MoveToTarget, the context and Tick alike, so that
    // the times the token stores can be compared with each other.
    float now = 10;
};

// The token stands still in slot 0 throughout, so the view can follow only from the round's data
// and the UI state.
TEST_F(TokenFixture, EachRoundStateHasItsViewAndAPlayerOutsideTheRoundIsCut) {
    token->MoveToTarget(grid->GetTarget(0), PlayerToken::EMoveType::Snap, now);
    const std::vector<std::pair<RoundState, View>> cases = {
        {RoundState::Idle, View::LiveNoScore},
        {RoundState::Playing, View::LiveScore},
        {RoundState::Complete_Indeterminate, View::LiveFinalScore},
        {RoundState::Complete_MadeCut, View::LiveMadeCut},
        {RoundState::Complete_MissedCut, View::MissedCut},
    };
    for (const auto& [state, view] : cases) {
        State(state, 100);
        // One OnChanged is enough for a view to change, with no frame run, because State() leaves
        // the shown score on its target.
        token->OnChanged(context);
        EXPECT_EQ(token->ViewState, view) << static_cast<int>(state);
    }
    // In the lobby the view is the lobby's whatever the round holds.
    context.uiState = EUIState::OpenLobby;
    token->OnChanged(context);
    EXPECT_EQ(token->ViewState, View::Lobby);
    context.uiState = EUIState::InterGame;
    round->Players[0] = 99;
    token->OnChanged(context);
    EXPECT_EQ(token->ViewState, View::MissedCut);
}

// The token's own switches: the name in the colours or not, the highlight on the player's own token or not, a box
// waiting for its score shown or hidden, and no cash check on a token that has none. A name reaches both texts.
TEST_F(TokenFixture, TheTokensSwitchesShapeWhatItShows) {
    token->OnNameChanged("ADA");
    EXPECT_EQ(token->MainNameTxt->Text(), "ADA");
    EXPECT_EQ(token->ScoreBox->NameTxt->Text(), "ADA");
    // An empty name is ignored instead of clearing the text, so the name set before stays.
    token->OnNameChanged("");
    EXPECT_EQ(token->MainNameTxt->Text(), "ADA");

    token->MoveToTarget(grid->GetTarget(0), PlayerToken::EMoveType::Snap, now);
    // Idle gives the view without a score, the one in which ShowScoreBoxWithNoScore decides
    // whether the box is seen.
    State(RoundState::Idle, 0);
    token->OnChanged(context);
    EXPECT_TRUE(token->PlayerHighlight->ActiveSelf());
    EXPECT_TRUE(token->ScoreBox->IsActive());
    EXPECT_EQ(token->MainNameTxt->color, token->TextColor_Player);
    EXPECT_EQ(token->ScoreBox->NameTxt->color, token->TextColor_Player);

    // A colour set by hand tells a name that is left alone from one painted again: with
    // colorizeName off, the black has to survive OnChanged.
    token->MainNameTxt->color = tivra::Color::Black();
    token->colorizeName = false;
    token->UsePlayerHighlight = false;
    token->ShowScoreBoxWithNoScore = false;
    // Neither the state nor the score has changed since the last call, so the highlight and the
    // box have to follow their switches even when the view stays the same.
    token->OnChanged(context);
    EXPECT_EQ(token->MainNameTxt->color, tivra::Color::Black());
    EXPECT_FALSE(token->PlayerHighlight->ActiveSelf());
    EXPECT_FALSE(token->ScoreBox->IsActive());

    token->SetInTheMoneyStateEnabled(true);
    EXPECT_TRUE(token->inTheMoneyStateEnabled);
    token->SupportsInTheMoney = false;
    // The flag is still true from the call above, so a token without support has to clear it, not
    // just ignore the request.
    token->SetInTheMoneyStateEnabled(true);
    EXPECT_FALSE(token->inTheMoneyStateEnabled);
}

// The rank badge reads the slot's place; in a final the first place's background is gold and the second's silver,
// in other rounds every place has the normal one.
TEST_F(TokenFixture, TheRankBadgeIsGoldAndSilverOnlyForAFinalsFirstTwoPlaces) {
    struct Case {
        bool finalRound;
        int slot;
        // Points at the token's own field, so the expected colours follow whatever the token is
        // set to and none are written out here.
        const PlayerToken::RankBG* bg;
    };
    const std::vector<Case> cases = {
        {true, 0, &token->spr_GoldRankBG},    {true, 1, &token->spr_SilverRankBG},  {true, 2, &token->spr_NormalRankBG},
        {false, 0, &token->spr_NormalRankBG}, {false, 1, &token->spr_NormalRankBG},
    };
    State(RoundState::Playing, 100);
    for (const Case& c : cases) {
        token->MoveToTarget(grid->GetTarget(c.slot), PlayerToken::EMoveType::Snap, now);
        // No slot has the place -1, so the rank kept from the case before can never equal the new
        // one and pass for an unchanged badge.
        token->CurrentRank = -1;
        context.finalRound = c.finalRound;
        token->OnChanged(context);
        // Places are shown from 1: slot 2 reads "3". The round's PlayerRanks stay {0, 1} through
        // all cases, so the number comes from the slot and not from the record.
        EXPECT_EQ(token->RankBadgeTxt->Text(), std::to_string(c.slot + 1));
        EXPECT_EQ(token->img_RankBadge->look.top, c.bg->top) << c.finalRound << " " << c.slot;
        EXPECT_EQ(token->img_RankBadge->look.bottom, c.bg->bottom) << c.finalRound << " " << c.slot;
    }
}

// Two sources compete for the view: the state in the round's record and the player's own state in
// localStateOverride. The steps below change one at a time to show which wins.
TEST_F(TokenFixture, ThePlayersOwnTokenShowsItsGameOverBeforeTheServerSaysSo) {
    token->MoveToTarget(grid->GetTarget(0), PlayerToken::EMoveType::Snap, now);
    // Between rounds: the record still says playing, the player's game is over.
    State(RoundState::Playing, 40);
    context.localStateOverride = static_cast<std::int32_t>(RoundState::Complete_Indeterminate);
    // Half a second, the time in which a token whose record says playing gets its pending mark in
    // the test of the check and the cross, so a mark that is still missing here is not merely
    // late.
    Frames(30);
    EXPECT_EQ(token->ViewState, View::LiveFinalScore);
    EXPECT_EQ(token->currentAnimState, Anim::DEFAULT_ANIM_STATE) << "no pending mark once the game is over";
    // The server's result stands over it.
    State(RoundState::Complete_MadeCut, 40);
    // The override still says Complete_Indeterminate and the score is still 40; only the record
    // has moved on, and a made cut in it wins.
    token->OnChanged(context);
    EXPECT_EQ(token->ViewState, View::LiveMadeCut);
    // In the lobby after a game played from it: the record has nothing yet, the player's own state shows.
    context.uiState = EUIState::LobbyPlayed;
    // The record has to go back to Idle first, since a result left in it would win over the
    // override as it just did.
    State(RoundState::Idle, 0);
    const std::vector<std::pair<RoundState, View>> lobby = {{RoundState::Playing, View::LobbyPlaying},
                                                            {RoundState::Complete_Indeterminate, View::LobbyPlayed}};
    for (const auto& [own, view] : lobby) {
        context.localStateOverride = static_cast<std::int32_t>(own);
        token->OnChanged(context);
        EXPECT_EQ(token->ViewState, view) << static_cast<int>(own);
        // The record is idle with a score of 0, yet the box shows, because the player's own state
        // says that a game is running or over.
        EXPECT_TRUE(token->ScoreBox->IsActive());
    }
    // Another player's token never takes the player's own state.
    token->Initialize(2, std::make_shared<TivProtoBroker::PlayerData>(8, 0), 7);
    token->OnChanged(context);
    EXPECT_EQ(token->ViewState, View::Lobby);
    EXPECT_FALSE(token->ScoreBox->IsActive());
}

// targetAnimState is the mark the result calls for; currentAnimState is the mark on show. The test
// keeps the two apart by slot and by movement, and then lets them meet.
TEST_F(TokenFixture, ACheckWaitsUntilItsTokenStandsAboveTheCutAndACrossUntilBelow) {
    // Made the cut while still below the line: no check until the token has moved up.
    token->MoveToTarget(grid->GetTarget(2), PlayerToken::EMoveType::Snap, now);
    // Slot 2 has to lie below the bar, or the wait that follows would prove nothing.
    ASSERT_TRUE(grid->GetTarget(2)->AfterCenter);
    State(RoundState::Playing, 50);
    Frames(30);
    ASSERT_EQ(token->currentAnimState, Anim::PENDING_ANIM_STATE);
    State(RoundState::Complete_MadeCut, 50);
    // Twice as long as the pending mark was given to appear, so a check that is still missing is
    // being held back.
    Frames(60);
    EXPECT_EQ(token->targetAnimState, Anim::PASS_CHECK_ANIM_STATE);
    EXPECT_EQ(token->currentAnimState, Anim::PENDING_ANIM_STATE) << "a check below the line";
    // The token glides to slot 0, which lies above the bar.
    token->MoveToTarget(grid->GetTarget(0), PlayerToken::EMoveType::MoveToTarget, now);
    // After two frames the token already belongs to slot 0 but has not arrived. Its slot alone
    // does not release the check; the glide has to end too.
    Frames(2);
    EXPECT_EQ(token->currentAnimState, Anim::PENDING_ANIM_STATE) << "a check while the token glides";
    // A second and a half, enough for both the glide to end and the mark to change after it.
    Frames(90);
    EXPECT_FALSE(token->isLerpingPos);
    EXPECT_EQ(token->currentAnimState, Anim::PASS_CHECK_ANIM_STATE);
    // Cut while above the line: the cross waits for the way down.
    State(RoundState::Complete_MissedCut, 50);
    Frames(60);
    EXPECT_EQ(token->targetAnimState, Anim::RED_X_ANIM_STATE);
    EXPECT_EQ(token->currentAnimState, Anim::PASS_CHECK_ANIM_STATE);
    // A snap has no glide to wait for, so these frames are only for the mark to change.
    token->MoveToTarget(grid->GetTarget(3), PlayerToken::EMoveType::Snap, now);
    Frames(30);
    EXPECT_EQ(token->currentAnimState, Anim::RED_X_ANIM_STATE);
}

TEST_F(TokenFixture, AChangeWaitsWhileTheShownScoreRollsAndComesWhenItLands) {
    token->MoveToTarget(grid->GetTarget(0), PlayerToken::EMoveType::Snap, now);
    State(RoundState::Playing, 40);
    Frames(2);
    ASSERT_EQ(token->ViewState, View::LiveScore);
    // Written directly, because State() would also put the shown score on its target and end the
    // very wait under test.
    round->PlayerStates[0] = RoundState::Complete_Indeterminate;
    // The shown score is 40 and its target 60. While the two differ, the view stays LiveScore
    // although the record is already complete.
    player->UIScoreTarget = 60;  // still rolling
    Frames(5);
    EXPECT_EQ(token->ViewState, View::LiveScore);
    // Nothing in this test rolls the score, so it is landed by hand. The next OnChanged, one frame
    // later, lets the waiting view through.
    player->UIScore = 60;
    Frames(1);
    EXPECT_EQ(token->ViewState, View::LiveFinalScore);
}

TEST_F(TokenFixture, MovingToItsOwnSlotDoesNothingAndGrowingOutStartsAFrameLate) {
    token->MoveToTarget(grid->GetTarget(1), PlayerToken::EMoveType::GrowOutAtTarget, now);
    // Growing out puts the token on its slot at once and starts it at size zero; only the size
    // changes over time. The slot records its token in the same call.
    EXPECT_EQ(token->currentSize, tivra::Vec2(0, 0));
    EXPECT_EQ(token->Position(), grid->GetTarget(1)->CenterPosition());
    EXPECT_EQ(grid->GetTarget(1)->HeldToken(), token);
    // Tick is called directly, without OnChanged or an engine frame, to look at the first tick
    // alone.
    token->Tick(1.0f / 60, now, false);
    EXPECT_EQ(token->currentSize, tivra::Vec2(0, 0)) << "the first frame waits";
    Frames(60);
    EXPECT_EQ(token->currentSize, grid->GetTarget(1)->CenterSize());
    const float swapped = token->LastSwapTime;
    // Time moves on so that a swap stamped now would differ from the time kept above.
    now += 5;
    token->MoveToTarget(grid->GetTarget(1), PlayerToken::EMoveType::MoveToTarget, now);
    EXPECT_FALSE(token->isLerpingPos);
    EXPECT_EQ(token->LastSwapTime, swapped);
    // Another slot frees the old one.
    token->MoveToTarget(grid->GetTarget(2), PlayerToken::EMoveType::MoveToTarget, now);
    // A move releases the slot that was left, so no two slots hold the same token.
    EXPECT_EQ(grid->GetTarget(1)->HeldToken(), nullptr);
    EXPECT_TRUE(token->isLerpingPos);
}

TEST_F(TokenFixture, AResetTokenStandsAtItsSlotAtOnceRatherThanHalfWayThere) {
    token->MoveToTarget(grid->GetTarget(0), PlayerToken::EMoveType::Snap, now);
    token->MoveToTarget(grid->GetTarget(3), PlayerToken::EMoveType::MoveToTarget, now);
    // Three frames are 0.05 s, which leaves the token between slots 0 and 3. The two asserts make
    // sure of that, as Reset would otherwise have nothing to finish.
    Frames(3);
    ASSERT_TRUE(token->isLerpingPos);
    ASSERT_NE(token->Position(), grid->GetTarget(3)->CenterPosition());
    // Reset ends the glide at the slot the token was heading for, slot 3, not at the one it came
    // from, and ends any change of size with it.
    token->Reset();
    EXPECT_FALSE(token->isLerpingPos);
    EXPECT_FALSE(token->isLerpingSize);
    EXPECT_EQ(token->Position(), grid->GetTarget(3)->CenterPosition());
    EXPECT_EQ(token->currentSize, grid->GetTarget(3)->CenterSize());
}

// The box is driven directly, without the token's update, so each flash follows from a single
// UpdateScore call.
TEST_F(TokenFixture, TheFirstScoreFlashesUpAndTheSameScoreTwiceDoesNothing) {
    PlayerTokenScoreBox* box = token->ScoreBox.TryGet();
    // A first score of 0 still counts as a change: the box does not treat it as equal to having no
    // score, and it flashes in the colour for going up.
    box->UpdateScore(0);
    EXPECT_TRUE(box->ColorFlashImg->Enabled());
    EXPECT_EQ(box->ColorFlashImg->color, box->ColorFlashImg_ColorUp);
    EXPECT_EQ(box->ScoreTxt->Text(), "0");
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(box->ColorFlashImg->Enabled());
    // The flash from the first call has ended by now, so an image that is on again could only come
    // from this call.
    box->UpdateScore(0);
    EXPECT_FALSE(box->ColorFlashImg->Enabled());
    box->UpdateScore(1250);
    EXPECT_EQ(box->ScoreTxt->Text(), "1,250");
    // 900 is less than the 1,250 on show, so the flash takes the colour for going down.
    box->UpdateScore(900);
    EXPECT_EQ(box->ColorFlashImg->color, box->ColorFlashImg_ColorDown);
}

// The marker of a token scrolled out of view carries the token's result, following the token it is bound to.
TEST_F(TokenFixture, TheOffscreenMarkerShowsTheResultOfTheTokenItFollows) {
    tivra::SceneObject* marker = scene->CreateObject("Marker");
    auto* indicator = marker->AddComponent<LocalPlayerOffscreenIndicator>();
    indicator->CheckMark = tivra::Ref<tivra::SceneObject>(marker->CreateChild("Check"));
    indicator->CashMark = tivra::Ref<tivra::SceneObject>(marker->CreateChild("Cash"));
    indicator->CrossMark = tivra::Ref<tivra::SceneObject>(marker->CreateChild("Cross"));
    // Reads the three marks in the order check, cash, cross, which is the order of the expected
    // lists below.
    const auto shown = [&] {
        return std::vector<bool>{indicator->CheckMark->ActiveSelf(), indicator->CashMark->ActiveSelf(),
                                 indicator->CrossMark->ActiveSelf()};
    };
    indicator->Bind(token);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    // The order of the cases matters: pending follows the cross, so it has to clear a mark that is
    // on. The SNAP states show the same kind of mark as the states they belong to.
    const std::vector<std::pair<Anim, std::vector<bool>>> cases = {
        {Anim::PASS_CHECK_ANIM_STATE, {true, false, false}},
        {Anim::CASH_CHECK_ANIM_STATE_SNAP, {false, true, false}},
        {Anim::RED_X_ANIM_STATE, {false, false, true}},
        {Anim::PENDING_ANIM_STATE, {false, false, false}},
        {Anim::PASS_CHECK_ANIM_STATE_SNAP, {true, false, false}},
    };
    for (const auto& [state, marks] : cases) {
        // The event is raised by hand, so the marker has to act on the state it is given, with no
        // need for the token to reach that state.
        token->AnimStateChanged.Raise(state);
        EXPECT_EQ(shown(), marks) << static_cast<int>(state);
    }
    // Bound to nothing, it follows the old token no more.
    indicator->Bind(nullptr);
    token->AnimStateChanged.Raise(Anim::RED_X_ANIM_STATE);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(TokenFixture, TheFaceWearsThePhotoThatCameAndTheBlankInTheWashWithoutOne) {
    // The fixture builds no avatar, so this test hangs one under the token itself.
    tivra::Ui face(token->Owner().CreateChild("Avatar"));
    token->ImageAvatar = face.Add<tivra::Image>();
    auto blank = std::make_shared<tivra::Sprite>();
    token->BlankAvatarSprite = blank;
    token->avatarWash = tivra::Color(0.9f, 0.2f, 0.1f, 1);
    // Red alone tells the two looks apart: 0.9 is the wash over the blank face, 1 a photo without
    // any tint.
    const auto wears = [&](const tivra::SpritePtr& sprite, float red) {
        EXPECT_EQ(token->ImageAvatar->sprite, sprite);
        EXPECT_FLOAT_EQ(token->ImageAvatar->color.r, red);
    };
    token->OnProfilePhotoLoaded(std::nullopt);
    wears(blank, 0.9f);

    // A wide photo is cropped to a square tile of the shared page; the same address asks for no second tile.
    ProfilePhotoAtlas atlas;
    // A page of 64 with tiles of 8 has room for the two photos added here, so a second page would
    // mean that tiles are wasted.
    atlas._atlasSize = 64;
    atlas._tileSize = 8;
    // 16 by 8 pixels of four bytes each are 512 bytes, all set to 200.
    tivra::DecodedImage wide{16, 8, std::vector<std::uint8_t>(16 * 8 * 4, 200)};
    const ProfilePhotoData photo = atlas.Add("https://photos.example/a.png", wide);
    EXPECT_EQ(atlas.Add("https://photos.example/a.png", wide).uvRect.x, photo.uvRect.x);
    EXPECT_NE(atlas.Add("https://photos.example/b.png", wide).uvRect.x, photo.uvRect.x);
    EXPECT_EQ(atlas.PageCount(), 1u);
    token->OnProfilePhotoLoaded(photo);
    ASSERT_NE(token->ImageAvatar->sprite, nullptr);
    // The sprite uses the atlas page itself as its texture and picks its photo out by the rect, so
    // tokens can share one texture.
    EXPECT_EQ(token->ImageAvatar->sprite->texture, photo.Texture);
    // The photo was 16 by 8; the tile is 8 by 8, measured in pixels of the page.
    EXPECT_FLOAT_EQ(token->ImageAvatar->sprite->rect.width, 8);
    EXPECT_FLOAT_EQ(token->ImageAvatar->sprite->rect.height, 8);
    EXPECT_FLOAT_EQ(token->ImageAvatar->color.r, 1);

    // No photo for a later address: the blank face again.
    token->OnProfilePhotoLoaded(std::nullopt);
    wears(blank, 0.9f);
}

}  // namespace
}  // namespace TivSuperTournament
