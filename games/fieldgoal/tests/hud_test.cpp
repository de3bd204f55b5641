// The HUD's counters as a player reads them: the strikes panel by the game's limit, the kick number's colour by
// the kicks left, the clock's two formats and its warnings, each driven by the run state's own announcements.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/color.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui_line.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/ui/fieldgoal_screens.h"
#include "games/fieldgoal/ui/hud.h"
#include "games/fieldgoal/ui/hud_panels.h"
#include "games/fieldgoal/ui/input_forwarder.h"
#include "games/fieldgoal/ui/input_handler.h"
#include "games/fieldgoal/ui/layout_widgets.h"
#include "games/fieldgoal/ui/position_as_uv1.h"
#include "games/fieldgoal/ui/powerup_panel.h"
#include "games/fieldgoal/ui/shot_hud.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/presentation.h"
#include "games/fieldgoal/world/sequence_manager.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// Checks the field-goal HUD by building small scenes by hand, changing the run state or raising
// its announcements, and reading back label texts, colours, sizes and active flags. HudScene is
// the setting several tests share: an FGWorld, a strikes panel and a kicks panel, both listening
// to the world's delegates. A change made through gameState reaches the panels by those delegates
// within the call, so many checks need no frame; glides, waits and layout do need StepFrames. The
// engine is one shared instance, and building or destroying a HudScene resets it, so the pointers
// of an earlier HudScene must not be used once a later one exists.
struct HudScene {
    FGWorld* world = nullptr;
    StrikePanel* strikes = nullptr;
    KicksRemainingPanel* kicks = nullptr;
    tivra::Label* index = nullptr;
    tivra::Label* count = nullptr;

    HudScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hud");
        tivra::SceneObject* root = scene.CreateObject("World");
        world = root->AddComponent<FGWorld>();
        tivra::SceneObject* s = scene.CreateObject("Strikes");
        strikes = s->AddComponent<StrikePanel>();
        strikes->Background = tivra::Ref(s->AddComponent<tivra::RectTransform>());
        // Five slots match the highest strike limit the cases use. The slot and its "Miss" child
        // are switched separately: the slot shows that the game allows this strike, the child that
        // the strike has been taken. IconsShown counts the former and Checked the latter.
        for (int i = 0; i < 5; ++i) {
            tivra::SceneObject* slot = s->CreateChild("Slot");
            auto* single = slot->AddComponent<StrikePanelSingle>();
            single->icon = tivra::Ref(slot->CreateChild("Miss"));
            strikes->StrikeIcons.push_back(tivra::Ref(single));
        }
        tivra::SceneObject* k = scene.CreateObject("Kicks");
        kicks = k->AddComponent<KicksRemainingPanel>();
        index = k->CreateChild("Index")->AddComponent<tivra::Label>();
        count = k->CreateChild("Count")->AddComponent<tivra::Label>();
        kicks->kickIndexTxt = tivra::Ref(index);
        kicks->kickCountTxt = tivra::Ref(count);
        tivra::Engine::Get().StepFrames(1);
        // The world is handed over before Listen, so no announcement can reach a panel that still
        // has none. A panel added to this fixture needs the same order, with its labels and icons
        // filled in first.
        strikes->world = kicks->world = tivra::Ref(world);
        strikes->Listen(world->Delegates());
        kicks->Listen(world->Delegates());
    }
    ~HudScene() { tivra::Engine::Get().Reset(); }

    // What the start of play writes, then its announcement that play has begun.
    void Start(int kickCount, int strikeLimit) {
        // The kick count and strike limit are written before the announcement, because a panel
        // that lays itself out when play begins reads them then. Emitting first would let it draw
        // the values of a game not yet set up. The kick index counts from 0, so play starts on the
        // kick shown as 1.
        GameState& s = world->gameState;
        s.SetKickCount(kickCount);
        s.SetStrikeLimit(strikeLimit);
        s.SetKickIndex(0);
        s.SetStrikes(0);
        s.HasGameStarted = true;
        world->Delegates().EmitGameStarted();
    }
    // Counts the slots whose own switch is on, whether or not the panel above them is showing.
    // That is why a limit of 1 can expect one icon although the whole panel is hidden.
    int IconsShown() const {
        int n = 0;
        for (const auto& i : strikes->StrikeIcons) {
            n += i->Owner().ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // Looks only at the strike marks, not at whether their slots are switched on, so a mark left
    // on in a hidden slot would still be counted.
    int Checked() const {
        int n = 0;
        for (const auto& i : strikes->StrikeIcons) {
            n += i->icon->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST(FieldGoalHud, TheStrikePanelCountsOnlyAGameThatAllowsMoreThanOneMiss) {
    struct Case {
        int limit;
        bool shown;
        int icons;
        float length;
    };
    // The length shrinks by 38 for each slot dropped, an icon of 30 and a gap of 8: limit 3 drops
    // two of five, and 200 - 76 = 124. Limits 1 and 0 hide the panel, and their length is expected
    // to stay at 200. With 0, none of the five slots is switched off.
    for (const Case c :
         {Case{1, false, 1, 200}, Case{3, true, 3, 124}, Case{5, true, 5, 200}, Case{0, false, 5, 200}}) {
        HudScene hud;
        EXPECT_FALSE(hud.strikes->Owner().ActiveSelf()) << "hidden before play";
        hud.Start(16, c.limit);
        EXPECT_EQ(hud.strikes->Owner().ActiveSelf(), c.shown) << c.limit;
        EXPECT_EQ(hud.IconsShown(), c.icons) << c.limit;
        EXPECT_EQ(hud.strikes->Background->sizeDelta.x, c.length) << c.limit;
    }
    HudScene hud;
    hud.Start(16, 5);
    // Setting the strikes is enough to redraw the marks; no frame is stepped between the change
    // and the check. Going back to 0 must take marks away again, so the panel cannot merely add
    // one for each miss.
    hud.world->gameState.SetStrikes(2);
    EXPECT_EQ(hud.Checked(), 2);
    hud.world->gameState.SetStrikes(0);  // the bird or a power-up cleared them
    EXPECT_EQ(hud.Checked(), 0);
}

TEST(FieldGoalHud, TheKickNumberTurnsColourAsTheKicksRunOut) {
    HudScene hud;
    EXPECT_FALSE(hud.kicks->Owner().ActiveSelf());
    hud.Start(16, 5);
    EXPECT_TRUE(hud.kicks->Owner().ActiveSelf());
    EXPECT_EQ(hud.count->Text(), "of 16");
    struct Case {
        int index;
        std::string shown;
        tivra::Color color;
    };
    const KicksRemainingPanel& k = *hud.kicks;
    // The colour follows count minus index. With 16 kicks, index 10 leaves 6 and is high, 11
    // leaves 5 and is mid, 14 leaves 2 and is still mid, 15 leaves 1 and is low. The rows sit on
    // both sides of each change. The number shown is index + 1 but stops at the count: index 16,
    // after the last kick, reads "16" and not "17".
    for (const Case& c : {Case{10, "11", k.KicksLeftHighColor}, Case{11, "12", k.KicksLeftMidColor},
                          Case{14, "15", k.KicksLeftMidColor}, Case{15, "16", k.KicksLeftLowColor},
                          Case{16, "16", k.KicksLeftLowColor}}) {
        hud.world->gameState.SetKickIndex(c.index);
        EXPECT_EQ(hud.index->Text(), c.shown) << c.index;
        EXPECT_EQ(hud.index->color, c.color) << c.index;
    }
    // The index is still 16 from the last row, so 19 - 16 = 3 kicks are left and the colour climbs
    // back from low to mid. The count changes alone here, which proves that the panel recolours on
    // a new count as well as on a new index.
    hud.world->gameState.SetKickCount(19);  // three kicks more
    EXPECT_EQ(hud.count->Text(), "of 19");
    EXPECT_EQ(hud.index->color, k.KicksLeftMidColor) << "3 left";

    // A kick count of 0 means no limit, so the panel stays hidden even after play starts. Building
    // this second scene resets the engine under the first, so hud and the reference k must not be
    // read from here on.
    HudScene unlimited;
    unlimited.Start(0, 5);
    EXPECT_FALSE(unlimited.kicks->Owner().ActiveSelf()) << "a game without a kick limit";
}

TEST(FieldGoalHud, TheWindPanelShowsTheSpeedItsWayAndTheStreakOncePlayBegins) {
    HudScene hud;
    tivra::SceneObject* w = hud.world->Owner().CreateChild("Wind");
    auto* panel = w->AddComponent<WindPanel>();
    panel->WindTxt = tivra::Ref(w->CreateChild("Speed")->AddComponent<tivra::Label>());
    panel->StreakTxt = tivra::Ref(w->CreateChild("Streak")->AddComponent<tivra::Label>());
    panel->WindArrows = tivra::Ref(w->CreateChild("Arrows")->AddComponent<tivra::RectTransform>());
    panel->Background = tivra::Ref(w->AddComponent<tivra::RoundedBox>());
    // This panel is not part of HudScene, so the test gives it the world and calls Listen itself,
    // after its labels, arrows and background are in place. It has to listen before Start, or it
    // would miss the announcement that switches it on.
    panel->world = tivra::Ref(hud.world);
    GameDelegates& hub = hud.world->Delegates();
    panel->Listen(hub);
    EXPECT_FALSE(w->ActiveSelf()) << "hidden before play";
    hud.Start(16, 5);
    EXPECT_TRUE(w->ActiveSelf());
    hub.EmitWindChanged({0, 0, 0});
    EXPECT_EQ(panel->WindTxt->Text(), "0.0 mph");
    EXPECT_FLOAT_EQ(panel->WindArrows->Owner().LocalScale().x, 0.75f);
    EXPECT_EQ(panel->Background->look.top, panel->LowWindSpeedBg);
    // The wind vector is in metres per second and the label in miles per hour: 13.4112 / 0.44704 =
    // 30. The arrows grow from 0.75 in still air to 1.2 at this speed, and the background moves
    // from the low to the high colour. The scale is compared with a tolerance, since the
    // conversion rounds.
    hub.EmitWindChanged({0, 0, 13.4112f});  // 30 mph
    EXPECT_EQ(panel->WindTxt->Text(), "30.0 mph");
    EXPECT_NEAR(panel->WindArrows->Owner().LocalScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(panel->Background->look.top, panel->HighWindSpeedBg);
    EXPECT_EQ(panel->StreakTxt->Text(), "");
    hud.world->gameState.SetCurrentStreak(3);
    EXPECT_EQ(panel->StreakTxt->Text(), "3 Kick Streak");
    // A streak of 0 must empty the label rather than read "0 Kick Streak", the same as before the
    // first streak.
    hud.world->gameState.SetCurrentStreak(0);
    EXPECT_EQ(panel->StreakTxt->Text(), "");
}

TEST(FieldGoalHud, TheClockReadsMinutesUntilTenSecondsAndFiresOneWarningAChange) {
    // Exactly 10 seconds still uses minutes and seconds; anything below uses one decimal. The
    // decimal is rounded, so 9.99 reads "10.0", and a clock running down can show "0:10" and then
    // "10.0".
    EXPECT_EQ(FieldGoalHud::ClockText(120), "2:00");
    EXPECT_EQ(FieldGoalHud::ClockText(10.0f), "0:10");
    EXPECT_EQ(FieldGoalHud::ClockText(9.99f), "10.0");
    EXPECT_EQ(FieldGoalHud::ClockText(9.5f), "9.5");

    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Clock");
    auto* clock = scene.CreateObject("Clock")->AddComponent<FieldGoalHud>();
    std::vector<std::string> heard;
    // Records each banner with its quick flag as a prefix, so one comparison checks the text, the
    // kind and the order. No time label is set on this HUD, so the warnings have to work without
    // one.
    clock->banner = [&](const std::string& text, bool quick) { heard.push_back((quick ? "quick " : "long ") + text); };
    clock->OnTimeRemainingChanged(40);  // the first reading fires nothing
    // From 40 to 31 no warning row is crossed, so the list stays empty. A warning belongs to the
    // crossing between two readings, which is why the first reading, with nothing before it,
    // cannot fire one.
    clock->OnTimeRemainingChanged(31);
    EXPECT_TRUE(heard.empty());
    clock->OnTimeRemainingChanged(29.6f);
    clock->OnTimeRemainingChanged(4.5f);  // passes 10 and 5 at once: only the later row
    // The expected texts do not come from one rounding of the time: 29.6 gives 29, while 4.5 gives
    // 5. Change them only together with the warning rows.
    EXPECT_EQ(heard, (std::vector<std::string>{"long 29 Seconds Left!", "quick 5"}));
    // The reset comes while the list is still alive, because the banner callback holds a reference
    // to it.
    tivra::Engine::Get().Reset();
}

// A key that names no sound in the game's bundle plays nothing and says nothing: every key the game plays, from its
// configuration, its streak rows and its clock's warnings, must name one (the tunes a tune).
TEST(FieldGoalHud, EverySoundAndTuneTheGameNamesIsInItsBundle) {
    // The folder must be set before Require, which looks the bundle up there. The test therefore
    // depends on the bundles having been built into the binary directory.
    tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
    const auto bundle = tivra::Bundles::Require("fieldgoaltivra3prime_scene");
    const GlobalConfig& g = ShippedGlobalConfig();
    // Pointers to members let the list name fields of GlobalConfig and read them from the shipped
    // configuration in one loop below. The list is kept by hand: a sound field added to the
    // configuration is not checked until it is added here too. The streak and warning rows are
    // read from their own tables, so new rows there are covered at once.
    const std::string GlobalConfig::* sounds[] = {&GlobalConfig::SoundHowToPlayButton,
                                                  &GlobalConfig::SoundGeneralButtonSound,
                                                  &GlobalConfig::SoundStartScreenEnter,
                                                  &GlobalConfig::SoundStartButton,
                                                  &GlobalConfig::SoundStingerEndGame_OutOfKicks,
                                                  &GlobalConfig::SoundStingerEndGame_OutOfTime,
                                                  &GlobalConfig::SoundStingerEndGame_OutOfStrikes,
                                                  &GlobalConfig::SoundStingerEndGame_AbortGame,
                                                  &GlobalConfig::SoundStingerResultMenuEnter,
                                                  &GlobalConfig::SoundResultsScreenMenuSounds,
                                                  &GlobalConfig::SoundSubmitScoreButton,
                                                  &GlobalConfig::Sound_EndScreen_CountClick_DailyLifetime1,
                                                  &GlobalConfig::Sound_EndScreen_CountClick_FinalScore1,
                                                  &GlobalConfig::Sound_EndScreen_CountClick_Points1,
                                                  &GlobalConfig::SoundSettingsMenuOpen,
                                                  &GlobalConfig::SoundSettingsMenuClose,
                                                  &GlobalConfig::SoundSoundFXSlider,
                                                  &GlobalConfig::ShotPullSound,
                                                  &GlobalConfig::ShotReleaseSound,
                                                  &GlobalConfig::ShotKickSound,
                                                  &GlobalConfig::ShotCleanKickSound,
                                                  &GlobalConfig::GameAmbient,
                                                  &GlobalConfig::SoundStartScreenLoop,
                                                  &GlobalConfig::SoundDoink,
                                                  &GlobalConfig::MadeShot,
                                                  &GlobalConfig::MissShot,
                                                  &GlobalConfig::PowerupCollect,
                                                  &GlobalConfig::PowerupInSlot,
                                                  &GlobalConfig::PowerupUse,
                                                  &GlobalConfig::PigeonHit,
                                                  &GlobalConfig::PigeonScared,
                                                  &GlobalConfig::PigeonSpawn,
                                                  &GlobalConfig::GoldenBallActivate,
                                                  &GlobalConfig::GoldenBallLoop,
                                                  &GlobalConfig::SoundPayoutUp,
                                                  &GlobalConfig::SoundPayoutDown,
                                                  &GlobalConfig::SoundPayoutMax};
    std::vector<std::string> keys;
    for (auto field : sounds) {
        keys.push_back(g.*field);
    }
    for (const StreakData& row : ShippedTuning().StreakDatas) {
        keys.push_back(row.Sound);
    }
    // The temporary HUD lives for the whole loop because the loop binds directly to its data
    // member. If TimeWarnings became a function returning a reference, that would no longer hold
    // before C++23, and the HUD would need a name.
    for (const TimeWarning& w : FieldGoalHud{}.TimeWarnings) {
        keys.push_back(w.Sound);
    }
    for (const std::string& key : keys) {
        // A key is turned into the bundle's asset name before the lookup, and a failure prints
        // both, since either the key or the conversion may be wrong. EXPECT rather than ASSERT
        // lets one run list all the missing sounds.
        EXPECT_TRUE(bundle->HasSound(SoundAssetName(key))) << key << " as " << SoundAssetName(key);
    }
    for (const std::string& key : {g.MusicStartScreen, g.MusicInGame, g.MusicResultsScreen}) {
        EXPECT_TRUE(bundle->HasMusic(SoundAssetName(key))) << key;
    }
}

// The kick's display follows the controller's states: what each of its states shows, a drag that keeps a live pull
// live, the needle's perfect marker at exactly 0, the guides at thirds of the longest pull, and the release's glide
// back, after which it says every frame that the kick may go, until the controller leaves the release.
TEST(FieldGoalHud, TheKickDisplayShowsItsPartsByStateAndReleasesTheKickAfterItsGlide) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("ShotHud");
    auto* world = scene.CreateObject("World")->AddComponent<FGWorld>();
    auto* controller = scene.CreateObject("Controller")->AddComponent<GameController>();
    tivra::SceneObject* layer = scene.CreateObject("ShotHUD");
    auto* hud = layer->AddComponent<ShotHUD>();
    hud->world = tivra::Ref(world);
    hud->controller = tivra::Ref(controller);
    auto rect = [&](const char* name) { return layer->CreateChild(name)->AddComponent<tivra::RectTransform>(); };
    tivra::RectTransform* area = rect("PullArea");
    // The height of 420 is used twice below: it sets the longest pull, from which the guides'
    // radii follow, and it is where the released handle has to end.
    area->anchoredPosition = {270, 420};
    hud->PullArea = tivra::Ref(area);
    tivra::RectTransform* handle = rect("PullIndicator");
    hud->PullIndicator = tivra::Ref(handle);
    hud->Football2 = tivra::Ref(handle->Owner().CreateChild("Football2"));
    hud->band = tivra::Ref(rect("PullLink"));
    hud->PullAreaView = tivra::Ref(layer->CreateChild("View"));
    hud->RainbowRoot = tivra::Ref(layer->CreateChild("Aim"));
    hud->PerfectIndicator = tivra::Ref(layer->CreateChild("Perfect"));
    hud->Needle = tivra::Ref(rect("Needle"));
    tivra::RectTransform* guides = rect("Guides");
    hud->GuideRoot = tivra::Ref(guides);
    for (int i = 0; i < 3; ++i) {
        hud->Guides.push_back(tivra::Ref(guides->Owner().CreateChild("Guide")->AddComponent<tivra::UiLine>()));
    }
    int releases = 0;
    // Counts how often the display says that the kick may go. The total runs through the whole
    // test and is never cleared, so the later checks rely on nothing before the release having
    // raised it.
    world->Delegates().PreShotComplete().Add(layer, [&releases] { ++releases; });
    tivra::Engine::Get().StepFrames(1);

    using H = ShotHUD::EState;
    struct Look {
        H state;
        bool view, indicator, rainbow, band, football, guides;
    };
    // Only Ready shows the view. The handle appears from HalfLive on, while the aim, the band, the
    // ball and the guides wait for Live and stay through PreShot. Idle shows none of them.
    const Look looks[] = {{H::Idle, false, false, false, false, false, false},
                          {H::Ready, true, false, false, false, false, false},
                          {H::HalfLive, false, true, false, false, false, false},
                          {H::Live, false, true, true, true, true, true},
                          {H::PreShot, false, true, true, true, true, true}};
    // No frame is stepped inside this loop, so the PreShot row checks only what is switched on;
    // its glide gets no time and the release count stays at 0. Football2 is a child of the handle,
    // but its own switch is what is read.
    for (const Look& l : looks) {
        hud->SetState(l.state);
        EXPECT_EQ(hud->PullAreaView->ActiveSelf(), l.view) << int(l.state);
        EXPECT_EQ(handle->Owner().ActiveSelf(), l.indicator) << int(l.state);
        EXPECT_EQ(hud->RainbowRoot->ActiveSelf(), l.rainbow) << int(l.state);
        EXPECT_EQ(hud->band->Owner().ActiveSelf(), l.band) << int(l.state);
        EXPECT_EQ(hud->Football2->ActiveSelf(), l.football) << int(l.state);
        EXPECT_EQ(guides->Owner().ActiveSelf(), l.guides) << int(l.state);
    }

    // A drag reported while live stays live; the half-live touch goes live and back with the pull.
    hud->OnControlStateChanged(EControlState::ReadyToShoot);
    // A drag begun from Ready gives only HalfLive; it takes the separate notice below to reach
    // Live. The second Dragging, sent while Live, must not drop the display back to HalfLive, or
    // the aim and the band would vanish in the middle of a pull.
    hud->OnControlStateChanged(EControlState::Dragging);
    EXPECT_EQ(hud->State(), H::HalfLive);
    hud->OnShotHudActiveChanged();
    EXPECT_EQ(hud->State(), H::Live);
    hud->OnControlStateChanged(EControlState::Dragging);
    EXPECT_EQ(hud->State(), H::Live);
    // Unknown values are refused before anything changes, so after both throws the state is still
    // Live.
    EXPECT_THROW(hud->OnControlStateChanged(EControlState(13)), std::out_of_range);
    EXPECT_THROW(hud->SetState(H(5)), std::out_of_range);
    EXPECT_EQ(hud->State(), H::Live);

    // The guides: 33 points each, 45 degrees either side of straight down, at thirds of the longest pull (the
    // controller's ratio without a kick, 0.5, of the pull area's height).
    for (int g = 0; g < 3; ++g) {
        // With a height of 420 and a ratio of 0.5 the longest pull is 210, so the radii are 70,
        // 140 and 210. Of the 33 points the middle one, 16, lies straight down at (0, -radius);
        // point 0 is the right end and point 32 the left, each at radius times sin 45. For the
        // first guide that is about 49.5 either way. The size is asserted first because the later
        // lines index up to 32.
        const std::vector<tivra::Vec2>& points = hud->Guides[size_t(g)]->points;
        ASSERT_EQ(points.size(), size_t(ShotHUD::kGuidePoints));
        const float radius = 420 * 0.5f * float(g + 1) / 3;
        EXPECT_NEAR(points[16].x, 0, 1e-3f);
        EXPECT_NEAR(points[16].y, -radius, 1e-3f);
        EXPECT_NEAR(points[0].x, radius * 0.70710678f, 1e-3f);
        EXPECT_NEAR(points[32].x, -radius * 0.70710678f, 1e-3f);
    }
    // The points are measured from the guides' own origin, so that origin has to sit on the pull
    // area for the arcs to be centred on it.
    EXPECT_EQ(guides->anchoredPosition, area->anchoredPosition);

    // The marker tests for exactly 0, with no tolerance: a millionth to either side already hides
    // it. Rounding on the way to this value would therefore make the marker disappear.
    for (float needle : {-1.0f, 1e-6f, 0.0f, -1e-6f}) {
        hud->OnNeedleProgressChanged(needle);
        EXPECT_EQ(hud->PerfectIndicator->ActiveSelf(), needle == 0) << needle;
    }

    // The release: the handle glides from where it was let go back to the pull area over 0.333 s of frames, and
    // from then on every frame says the kick may go.
    handle->anchoredPosition = {300, 200};
    // The handle is moved before the state changes, because the glide starts from wherever it
    // stands on entering PreShot. Ten frames at 60 a second are 0.1667 s, about half of 0.333 s,
    // so the height is near 200 + 220 * 0.5 = 310.
    hud->OnControlStateChanged(EControlState::PreShot);
    tivra::Engine::Get().StepFrames(10);
    EXPECT_NEAR(handle->anchoredPosition.y, 200 + 220 * (10.0f / 60) / 0.333f, 0.5f);
    EXPECT_EQ(releases, 0);
    // After 19 frames 0.3167 s have passed, just short of 0.333; the twentieth brings 0.3333 and
    // is the first to finish. On that frame the handle stands exactly on the pull area and the
    // first announcement comes. Three more frames give three more, so a listener must put up with
    // being told repeatedly.
    tivra::Engine::Get().StepFrames(9);
    EXPECT_EQ(releases, 0);
    tivra::Engine::Get().StepFrames(1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(handle->anchoredPosition, area->anchoredPosition);
    tivra::Engine::Get().StepFrames(3);
    EXPECT_EQ(releases, 4);
    // Any state that ends the release must silence it: the display goes to Idle and the count
    // stays at 4 over three further frames.
    hud->OnControlStateChanged(EControlState::ShotA);
    tivra::Engine::Get().StepFrames(3);
    EXPECT_EQ(releases, 4);
    EXPECT_EQ(hud->State(), H::Idle);
    tivra::Engine::Get().Reset();
}

// What hears the tool-tips' clearing.
struct TipsHeard : tivra::Component, Presentation {
    int cleared = 0;
    void CleanupToolTips(bool) override { ++cleared; }
};

// The hint sequence waits a second and a half; with points already on the board it ends there, otherwise it clears
// the tool-tips as soon as points show. The HUD's clock, once stopped, pulses no more and no longer changes.
TEST(FieldGoalHud, TheHintSequenceClearsTipsWhenPointsComeAndAStoppedClockStandsStill) {
    for (const int pointsAtOnce : {0, 250}) {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Hints");
        tivra::SceneObject* root = scene.CreateObject("World");
        auto* world = root->AddComponent<FGWorld>();
        auto* heard = root->AddComponent<TipsHeard>();
        world->presentation = heard;
        tivra::Engine::Get().StepFrames(1);
        world->gameState.SetScoreDisplayed(pointsAtOnce);
        world->Sequence().PlayHintSequence();
        // A hundred frames are about 1.67 s, just past the wait of a second and a half. By now the
        // run that began with 250 points has ended, while the one that began with 0 is waiting for
        // points and has cleared nothing yet.
        tivra::Engine::Get().StepFrames(100);
        EXPECT_EQ(heard->cleared, 0) << pointsAtOnce;
        // Both runs gain 100 points here, but only the sequence still waiting reacts, within two
        // frames. The 60 frames after that show that it clears the tips once and does not repeat
        // it, and that the ended sequence stays quiet.
        world->gameState.SetScoreDisplayed(pointsAtOnce + 100);
        tivra::Engine::Get().StepFrames(2);
        EXPECT_EQ(heard->cleared, pointsAtOnce == 0 ? 1 : 0) << pointsAtOnce;
        tivra::Engine::Get().StepFrames(60);
        EXPECT_EQ(heard->cleared, pointsAtOnce == 0 ? 1 : 0) << pointsAtOnce;
    }

    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Clock");
    tivra::SceneObject* clock = scene.CreateObject("Clock");
    auto* hud = clock->AddComponent<FieldGoalHud>();
    auto* text = clock->CreateChild("Time")->AddComponent<tivra::Label>();
    hud->txt_TimeLeft = tivra::Ref(text);
    hud->OnTimeRemainingChanged(40);
    // Going from 40 to 25 crosses the 30-second row and starts the pulse at once, without a frame.
    // No banner is set on this HUD, so a warning has to manage without one.
    hud->OnTimeRemainingChanged(25);
    EXPECT_EQ(text->Text(), "0:25");
    EXPECT_GT(hud->PulseLevel(), 0);
    hud->StopAnimation();
    EXPECT_EQ(hud->PulseLevel(), 0);
    // On a running clock this reading would change the text and cross further warning rows. After
    // StopAnimation it does neither: the label keeps "0:25" and the pulse stays at 0.
    hud->OnTimeRemainingChanged(4);
    EXPECT_EQ(text->Text(), "0:25");
    EXPECT_EQ(hud->PulseLevel(), 0);
    tivra::Engine::Get().Reset();
}

// The strike panel's row is laid out only for a moment after its icons change: switched on for two frames, then off
// again, with the icons the limit allows packed from the left. A circle line of 4 points of radius 2 stands on the
// axes; a shape it does not know is refused.
TEST(FieldGoalHud, TheRowIsLaidOutBrieflyWhenItsIconsChangeAndTheCircleLineHasItsPoints) {
    HudScene hud;
    // The interface system goes in after HudScene, whose constructor resets the engine, and comes
    // out at the end of the body, before the destructor resets it again.
    tivra::InterfaceSystem::Install();
    tivra::SceneObject* canvas = hud.world->Owner().GetScene()->CreateObject("Canvas");
    canvas->AddComponent<tivra::Canvas>();
    tivra::SceneObject& panel = hud.strikes->Owner();
    panel.SetParent(canvas);
    tivra::RectTransform* rect = hud.strikes->Background.TryGet();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->sizeDelta = {200, 52};
    auto* row = panel.AddComponent<tivra::LayoutGroup>();
    row->kind = tivra::LayoutGroup::Kind::Row;
    row->gap = 8;
    // The sizes fit together: 11 + 30 + 11 gives the height of 52, and five icons of 30 with four
    // gaps of 8 and 9 at each end give the width of 200.
    row->padding = {.left = 9, .right = 9, .top = 11, .bottom = 11};
    row->stretchChildren = false;
    // The row starts switched off, so finding it enabled after Start can only be the refresher's
    // doing.
    row->SetEnabled(false);
    for (const auto& icon : hud.strikes->StrikeIcons) {
        auto* r = icon->Owner().AddComponent<tivra::RectTransform>();
        r->sizeDelta = {30, 30};
        auto* size = icon->Owner().AddComponent<tivra::LayoutElement>();
        size->preferredWidth = size->preferredHeight = 30;
    }
    auto* refresh = panel.AddComponent<LayoutGroupRefresh>();
    refresh->layoutGroup = tivra::Ref(row);
    hud.strikes->layoutRefresh = tivra::Ref(refresh);
    hud.Start(10, 3);
    tivra::Engine::Get().StepFrames(1);
    EXPECT_TRUE(row->Enabled());
    tivra::Engine::Get().StepFrames(2);
    EXPECT_FALSE(row->Enabled());
    for (size_t i = 0; i < 3; ++i) {
        const tivra::RectTransform* r = hud.strikes->StrikeIcons[i]->Owner().GetComponent<tivra::RectTransform>();
        // The first icon's middle is at 9 + 15 = 24 and each next one 30 + 8 = 38 further, giving
        // 24, 62 and 100; downwards it is -(11 + 15) = -26. The positions are read after the row
        // has gone off again, so they must outlast it.
        EXPECT_FLOAT_EQ(r->anchoredPosition.x, 24 + 38.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(r->anchoredPosition.y, -26) << i;
    }
    refresh->RefreshLayoutGroup();
    // A ForceHide called straight after a refresh, before any frame, does not cancel it: the row
    // is still on after the next frame. Called once the row is on, it switches it off at once.
    refresh->ForceHide();
    tivra::Engine::Get().StepFrames(1);
    EXPECT_TRUE(row->Enabled());
    refresh->ForceHide();
    EXPECT_FALSE(row->Enabled());

    tivra::SceneObject* rim = canvas->CreateChild("Rim");
    auto* line = rim->AddComponent<tivra::UiLine>();
    auto* circle = rim->AddComponent<AutoLine>();
    // Four points stand a quarter turn apart, starting on the positive x axis and going towards
    // positive y. The first point is not repeated at the end, so the count equals Resolution.
    circle->Resolution = 4;
    circle->Radius = 2;
    circle->Init();
    ASSERT_EQ(line->points.size(), 4u);
    const tivra::Vec2 expected[] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(line->points[i].y, expected[i].y, 1e-5f) << i;
    }
    circle->Pattern = AutoLine::EPattern(1);
    EXPECT_THROW(circle->Init(), std::out_of_range);
    tivra::InterfaceSystem::Uninstall();
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// Each vertex's second coordinate is its place in the graphic's bounds, its colour the grey of its height; a
// graphic of no height puts every vertex at the bottom, and one of no vertices is left alone.
TEST(FieldGoalHud, PositionAsUV1LaysTheGraphicsOwnBoundsOverItsVertices) {
    PositionAsUV1 effect;
    std::vector<tivra::Vertex> none;
    effect.ModifyVertices(none);
    EXPECT_TRUE(none.empty());
    std::vector<tivra::Vertex> quad(4);
    // The bounds run from 10 to 110 across and from 20 to 70 up. The last point lies inside them
    // on purpose: (35 - 10) / 100 = 0.25 and (45 - 20) / 50 = 0.5. Its grey is 0.5 * 255 = 127.5,
    // cut down to 127 and not rounded up.
    const tivra::Vec2 corners[4] = {{10, 20}, {110, 20}, {110, 70}, {35, 45}};
    for (int i = 0; i < 4; ++i) {
        quad[size_t(i)].position = {corners[i], 0};
    }
    effect.ModifyVertices(quad);
    const struct {
        tivra::Vec2 uv1;
        int grey;
    } expected[4] = {{{0, 0}, 0}, {{1, 0}, 0}, {{1, 1}, 255}, {{0.25f, 0.5f}, 127}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[size_t(i)].uv1.x, expected[i].uv1.x) << i;
        EXPECT_FLOAT_EQ(quad[size_t(i)].uv1.y, expected[i].uv1.y) << i;
        const int g = expected[i].grey;
        EXPECT_EQ(quad[size_t(i)].color, tivra::PackColor(tivra::Rgba8(g, g, g, 255))) << i;
    }
    // Both points have height 5, so the bounds have no height to divide by, and the second
    // coordinate and the grey must come out as 0. The width is still 8, so the first coordinate
    // works as usual and reaches 1.
    std::vector<tivra::Vertex> flat(2);
    flat[0].position = {0, 5, 0};
    flat[1].position = {8, 5, 0};
    effect.ModifyVertices(flat);
    EXPECT_FLOAT_EQ(flat[1].uv1.x, 1);
    EXPECT_FLOAT_EQ(flat[1].uv1.y, 0);
    EXPECT_EQ(flat[1].color, tivra::PackColor(tivra::Rgba8(0, 0, 0, 255)));
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// The pull area hands presses, drags and releases on to the game whether it logs or not; with its switch on it
// writes one line an event, clicks and hovering included, and none with it off.
TEST(FieldGoalHud, ThePullAreasForwarderPassesItsEventsOnAndLogsThemOnlyWhenAsked) {
    struct Sink : Tivra3PrimeCommon::PointerSink {
        std::vector<std::string> got;
        void OnPointerDown(tivra::PointerEvent&) override { got.push_back("down"); }
        void OnPointerUp(tivra::PointerEvent&) override { got.push_back("up"); }
        void OnBeginDrag(tivra::PointerEvent&) override { got.push_back("begin"); }
        void OnDrag(tivra::PointerEvent&) override { got.push_back("drag"); }
        void OnEndDrag(tivra::PointerEvent&) override { got.push_back("end"); }
    };
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Pull");
    tivra::SceneObject* area = scene.CreateObject("PullArea");
    auto* sink = area->AddComponent<Sink>();
    auto* forwarder = area->AddComponent<InputForwarder>();
    forwarder->sink = tivra::Ref<Tivra3PrimeCommon::PointerSink>(sink);
    std::vector<std::string> lines;
    // The sink receives every line logged while it is registered, so any other logging in that
    // stretch would break the comparisons. It refers to a local list and is removed by its id
    // before the test ends.
    const int id = tivra::Log::AddSink([&lines](tivra::LogLevel, const std::string& line) { lines.push_back(line); });
    tivra::PointerEvent e;
    e.finger = 0;
    e.position = {120, 300};
    auto everything = [&] {
        forwarder->OnPointerEnter(e);
        forwarder->OnPointerDown(e);
        forwarder->OnBeginDrag(e);
        forwarder->OnDrag(e);
        forwarder->OnPointerUp(e);
        forwarder->OnEndDrag(e);
        forwarder->OnPointerClick(e);
        forwarder->OnPointerExit(e);
    };
    everything();
    EXPECT_TRUE(lines.empty());
    forwarder->dbgLogEvents = true;
    everything();
    tivra::Log::RemoveSink(id);
    const std::string at = InputForwarder::EventText(e);
    // The press line is expected without the "PullArea." that starts the other seven; the
    // comparison is exact, so that difference is part of what is checked. The event's own text
    // comes from EventText for the same event, so its format is not fixed here.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"PullArea.OnPointerEnter(" + at + ")", "OnPointerDown(" + at + ")",
                                        "PullArea.OnBeginDrag(" + at + ")", "PullArea.OnDrag(" + at + ")",
                                        "PullArea.OnPointerUp(" + at + ")", "PullArea.OnEndDrag(" + at + ")",
                                        "PullArea.OnPointerClick(" + at + ")", "PullArea.OnPointerExit(" + at + ")"}));
    // Entering, clicking and leaving are logged but are not among the events the sink records. One
    // pass gives five entries, with the release before the end of the drag, and the silent and the
    // logged pass together give ten.
    const std::vector<std::string> once = {"down", "begin", "drag", "up", "end"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(sink->got, twice);
    tivra::Engine::Get().Reset();
}

TEST(FieldGoalHud, ThePressAreaRaisesItsClickOnEachPressAndNothingWithoutAListener) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Press");
    tivra::SceneObject* area = scene.CreateObject("PressArea");
    auto* handler = area->AddComponent<InputHandler>();
    tivra::PointerEvent e;
    // Pressed before anything listens: nothing happens and nothing breaks.
    static_cast<tivra::PointerDownHandler*>(handler)->OnPointerDown(e);
    int clicks = 0;
    handler->OnClick.Add([&clicks] { ++clicks; });
    // Two different fingers each raise a click, so the area does not keep to the first touch. The
    // total is 2 and not 3 because the press made before anything listened is lost, not held back
    // for a later listener.
    for (int finger : {0, 1}) {
        e.finger = finger;
        static_cast<tivra::PointerDownHandler*>(handler)->OnPointerDown(e);
    }
    EXPECT_EQ(clicks, 2);
    tivra::Engine::Get().Reset();
}

TEST(FieldGoalHud, ThePowerupPanelShowsOncePlayBeginsAndTakesTouchesOnlyWhileKicking) {
    using S = EControlState;
    struct Case {
        bool daily, started;
        S state;
        bool hideWhileDragging;
        PowerupPanel::Look look;
    };
    // The look's first flag is whether the panel shows and its third whether it takes touches; the
    // third is off in Idle and Fini although play has begun. A daily game shows nothing even once
    // started. The hide switch turns off only the second flag, and only during a drag: the
    // DraggingLastShot row loses it, while the PreShot row with the same switch keeps it.
    const Case cases[] = {
        {false, false, S::ReadyToShoot, false, {false, false, false}},
        {true, true, S::ReadyToShoot, false, {false, false, false}},
        {false, true, S::Idle, false, {true, true, false}},
        {false, true, S::Fini, false, {true, true, false}},
        {false, true, S::BeforeFirstAction, false, {true, true, true}},
        {false, true, S::ShotCDrop, false, {true, true, true}},
        {false, true, S::Dragging, false, {true, true, true}},
        {false, true, S::DraggingLastShot, true, {true, false, true}},
        {false, true, S::PreShot, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        // LookFor works from its four arguments alone, so the table needs no engine or scene, and
        // a new control state can be covered by adding a row.
        EXPECT_EQ(PowerupPanel::LookFor(c.daily, c.started, c.state, c.hideWhileDragging), c.look)
            << "state " << int(c.state) << " daily " << c.daily << " started " << c.started;
    }
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
