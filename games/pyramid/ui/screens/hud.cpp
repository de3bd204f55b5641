// The HUD during play: the clock with its warnings and message line, the score with its fly-outs, praise for
// each match, match bursts, hint tooltips and fireworks.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/tool_tip.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/ui/pyramid_screens.h"
#include "games/pyramid/world/game_proto_world.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

// Turns game events into feedback on the HUD and over the table. Fly-outs, effects and fireworks
// are queued by the event methods and played out by UpdateFlyouts, UpdateEffects and
// UpdateFireworks, which must be called regularly for anything queued to appear and be removed.
// World, screen and canvas positions are converted through the camera and the canvas scale factor.
// Tooltips are pooled bubbles remembered per Tip, with their wording taken from one table and
// their anchors moved to suit the current layout.
struct TipText {
    Tip tip;
    const char* text;
    bool pointUp;
};
constexpr TipText kTips[] = {
    {Tip::Study, "Study the pyramid before play for up to one minute without time penalty.", true},
    {Tip::Play, "To begin play, draw new stones or make a match.", false},
    {Tip::HoldCell, "Temporarily Hold a stone to uncover the stone underneath!", false},
    {Tip::Stock, "Tap the pile to get new stones!", false},
    // Under a HUD along the foot of the screen the bubble stands above the end-game button.
    {Tip::Quit, "If there are no moves, END the game to maximize your time bonus", false},
    {Tip::Blocked, "Can't clear stacked stones when Hold Area is full", false},
};

// A tip without an entry falls back to the first row, so the returned reference is valid for any
// value.
const TipText& TipFor(Tip tip) {
    for (const TipText& t : kTips) {
        if (t.tip == tip) {
            return t;
        }
    }
    return kTips[0];
}

}  // namespace

// Projects to screen pixels, then divides by the canvas scale: pixel 540 at a scale of 2 is canvas
// 270. The floor of 0.001 keeps a zero scale from dividing by zero.
Vec2 PyramidScreens::CanvasAt(Vec3 world) const {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {0, 0};
    }
    return cam->WorldToScreen(world) / std::max(0.001f, c->ScaleFactor());
}

// Gives the centre of the object's rectangle in canvas units. A missing object, canvas or
// rectangle yields a fixed point, so callers get a usable position but cannot tell that the lookup
// failed.
Vec2 PyramidScreens::CanvasOf(tivra::Ref<tivra::SceneObject> object) const {
    tivra::SceneObject* o = object.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!o || !c) {
        return {270, 585};
    }
    auto* rect = o->GetComponent<tivra::RectTransform>();
    if (!rect) {
        return {270, 585};
    }
    const tivra::RectF r = rect->ScreenRect();
    return Vec2(r.x + r.width / 2, r.y + r.height / 2) / std::max(0.001f, c->ScaleFactor());
}

// --- clock

void PyramidScreens::UpdateTimer() {
    // A frozen clock is left exactly as it stands, which makes this call harmless after the
    // display has been frozen.
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet(); t && !t->frozen) {
        t->ShowAgain();
        t->Refresh();
    }
}

// Long and quick messages share one label and one countdown, so a newer message replaces the text,
// size and remaining time of the one before it.
void PyramidScreens::DisplayMessageLong(const std::string& text, float sizeFactor) {
    if (tivra::Label* label = message.TryGet()) {
        label->SetText(text);
        messageSize = sizeFactor;
        messageLeft = 1.6f;
        label->Owner().SetActive(true);
    }
}

void PyramidScreens::DisplayMessageQuick(const std::string& text) {
    if (tivra::Label* label = message.TryGet()) {
        label->SetText(text);
        messageSize = 1.5f;
        messageLeft = 0.8f;
        label->Owner().SetActive(true);
    }
}

void PyramidScreens::Message(std::string_view text, float sizeFactor) {
    DisplayMessageLong(std::string(text), sizeFactor);
}

void PyramidScreens::ClockStarted() {
    if (Tivra3PrimeCommon::GameTimerDisplay* t = timer.TryGet()) {
        t->Pulse();
    }
    // A game ended during the study time starts its clock only to stop it: no banner for that.
    const GameLogic* game = GameWorld().currentGame.get();
    Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet();
    if (banner && !(game && game->gameEnded)) {
        banner->DisplayTimerStart();
    }
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->increaseOverTime = true;
        // Both start from the current excitement: at 0.5 the boost is 5 and the flash 0.425, while
        // at zero they are still 4 and 0.35.
        g->boost = g->excitement * 2 + 4;
        g->flash = g->excitement * 0.15f + 0.3f + 0.05f;
    }
}

// --- score and fly-outs

void PyramidScreens::ScoreFlyout(int points, Vec3 at, float delay, bool toHud) {
    // Nothing is spawned here. Even with no delay the entry waits for the next UpdateFlyouts, and
    // zero points are dropped so that no empty fly-out appears.
    if (points != 0) {
        pendingFlyouts.push_back({points, at, delay, toHud});
    }
}

void PyramidScreens::UndoFlyout(int points) {
    if (tivra::Button* b = undoButton.TryGet()) {
        const Vec2 at = CanvasOf(tivra::Ref<tivra::SceneObject>(&b->Owner()));
        tivra::Camera* cam = camera.TryGet();
        tivra::Canvas* c = canvas.TryGet();
        if (cam && c) {
            // CanvasOf divided by the scale factor, while ScreenToWorld takes pixels, so the
            // factor is multiplied back in. The small offset starts the points just below the
            // button's centre.
            ScoreFlyout(points, cam->ScreenToWorld(at * c->ScaleFactor(), 0) + Vec3(0, -0.25f, 0), 0, true);
            return;
        }
    }
    // Without a button, camera or canvas the points still show, from a fixed spot in the world.
    ScoreFlyout(points, {0, -4, 0}, 0, true);
}

void PyramidScreens::TimeBonusFlyout(int points) {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    // Unlike UndoFlyout there is no fallback position: with no camera or canvas the bonus simply
    // gets no fly-out.
    if (points == 0 || !cam || !c) {
        return;
    }
    const Vec2 at = CanvasOf(tivra::Ref<tivra::SceneObject>(&clock->Owner()));
    ScoreFlyout(points, cam->ScreenToWorld(at * c->ScaleFactor(), 0) + Vec3(0, -0.75f, 0), 0, true);
}

// Portrait and square displays keep a scale of 1. On a wide one the shorter canvas side decides:
// 1080 gives 2, and 400 would give 0.74 but is held at 1.
float PyramidScreens::FlyoutTextScale() const {
    const tivra::Canvas* c = canvas.TryGet();
    if (!c || tivra::Display::Width() <= tivra::Display::Height()) {
        return 1;
    }
    const Vec2 room = c->Size();
    return std::max(1.0f, std::min(room.x, room.y) / 540);
}

void PyramidScreens::UpdateFlyouts(float dt) {
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    const float scale = FlyoutTextScale();
    if (layer) {
        // Set before the loop, so fly-outs spawned below already rise by the scaled distance.
        layer->options.rise = kFlyoutRise * scale;
    }
    bool spawned = false;
    for (PendingFlyout& f : pendingFlyouts) {
        f.wait -= dt;
        // An entry that comes due while the layer is missing is not kept for later; the erase
        // below removes it all the same.
        if (f.wait <= 0 && layer) {
            layer->Spawn(f.points, CanvasAt(f.at + Vec3(0, 0.5f, 0)), f.toHud, true, scale);
            spawned = true;
        }
    }
    // A fly-out's box grows with its text, so that larger points never wrap onto a second line.
    if (spawned) {
        // Each box is computed from the base size in the options, not from its present size, so
        // running over older labels again does not make them grow. A label at twice
        // kFlyoutTextSize gets a box twice as large.
        for (tivra::Label* label : layer->Owner().GetComponentsInChildren<tivra::Label>()) {
            if (auto* rect = label->Owner().GetComponent<tivra::RectTransform>()) {
                rect->sizeDelta = layer->options.size * (label->style.size / kFlyoutTextSize);
            }
        }
    }
    // Removal waits until the loop is over, because erasing inside it would invalidate the
    // iteration.
    pendingFlyouts.erase(std::remove_if(pendingFlyouts.begin(), pendingFlyouts.end(),
                                        [](const PendingFlyout& f) { return f.wait <= 0; }),
                         pendingFlyouts.end());
}

void PyramidScreens::CleanupFlyouts() {
    // Both halves have to go: entries still waiting would otherwise spawn onto the layer after it
    // was cleared.
    pendingFlyouts.clear();
    if (Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet()) {
        layer->Clear();
    }
}

void PyramidScreens::ShowFinalScore(int total) {
    // The total is recorded even if there is no score display to show it.
    finalKnown = true;
    finalTotal = total;
    if (Tivra3PrimeCommon::ScoreDisplay* display = score.TryGet()) {
        display->SetTarget(total);
        display->UpdateScoreNow(total);
    }
}

// --- praise, bursts and fireworks

void PyramidScreens::MatchPraise(float intensity) {
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->BoostExcitement(intensity);
    }
    if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
        banner->DisplayFlyoutMsg(intensity);
    }
}

// Creates the sprite and hands its motion to UpdateEffects through effectList. The life must be
// above zero, since the ageing there divides by it. Velocity is in world units per second, and a
// grow below 1 makes the sprite shrink.
void PyramidScreens::SpawnEffect(const std::string& picture, Vec3 at, Color color, float delay, float life, float scale,
                                 float grow, Vec2 velocity, int order) {
    tivra::SceneObject* layer = effects.TryGet();
    if (!layer) {
        return;
    }
    tivra::SceneObject* object = layer->CreateChild(picture);
    object->SetLocalPosition(at);
    object->SetLocalScale(scale);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    renderer->sprite = ArtLibrary::World(picture);
    renderer->color = color;
    renderer->sortingOrder = order;
    // A delayed effect stays hidden until UpdateEffects has counted its wait down.
    object->SetActive(delay <= 0);
    effectList.push_back({tivra::Ref<tivra::SceneObject>(object), delay, 0, life, velocity, grow, false});
}

// Stacks burst, ring, the matched stone's picture and shards by rising sorting order, all with the
// same delay so that they start together.
void PyramidScreens::MatchEffect(int artIndex, bool king, Vec3 at, float delay) {
    const Color color = king ? Color::Hex(0xffd54a) : BoardView::PairColor(artIndex);
    SpawnEffect("burst", at, Color(color.r, color.g, color.b, 0.9f), delay, 0.5f, 0.5f, 2.6f, {0, 0}, 5000);
    SpawnEffect("ring", at, Color(1, 1, 1, 0.9f), delay, 0.4f, 0.3f, 2.4f, {0, 0}, 5001);
    SpawnEffect(king ? BoardView::KingName(artIndex) : BoardView::GlyphName(artIndex, false), at, Color::White(), delay,
                0.6f, 1.2f, 1.8f, {0, 0.6f}, 5002);
    for (int k = 0; k < 8; ++k) {
        // Steps of 0.785 radians spread eight shards over a full turn; shard 2 heads about
        // straight up at 1.57. The jitter of 0.3 either way is less than half a step, so
        // neighbours never swap places.
        const float a = float(k) * 0.785f + tivra::UnseededRandom::Range(-0.3f, 0.3f);
        const float speed = tivra::UnseededRandom::Range(1.5f, 3.0f);
        SpawnEffect("shard", at, Color::White(), delay, 0.55f, 0.9f, 0.3f, {std::cos(a) * speed, std::sin(a) * speed},
                    5003);
    }
}

void PyramidScreens::StoneDeath(int stone, float delay) {
    if (BoardView* b = board.TryGet()) {
        b->Crumble(stone, delay);
        const Vec3 at = GameWorld().currentGame ? GameWorld().currentGame->StoneAt(stone).target : Vec3(0, 0, 0);
        // Order 4990 keeps the dust beneath the match effects, which begin at 5000.
        SpawnEffect("dust", at, Color(1, 1, 1, 0.45f), delay, 0.45f, 0.6f, 1.6f, {0, 0.3f}, 4990);
    }
}

void PyramidScreens::StoneFailed(int stone) {
    if (BoardView* b = board.TryGet()) {
        b->FailShake(stone);
    }
}

void PyramidScreens::UpdateEffects(float dt) {
    for (Effect& e : effectList) {
        tivra::SceneObject* object = e.object.TryGet();
        if (!object) {
            // A negative life is the mark for removal by the erase at the end, used both for
            // objects already gone and for effects that have run out.
            e.life = -1;
            continue;
        }
        if (e.wait > 0) {
            e.wait -= dt;
            object->SetActive(e.wait <= 0);
            // The step that ends the wait only shows the object; its age starts to count on the
            // next call.
            continue;
        }
        e.age += dt;
        const float t = std::min(1.0f, e.age / e.life);
        object->SetLocalPosition(object->LocalPosition() + Vec3(e.velocity.x, e.velocity.y, 0) * dt);
        e.velocity.y -= 3 * dt;
        const float base = object->LocalScale().y;
        // Each step multiplies the current scale, so growth compounds. With grow 2.6, life 0.5 and
        // a dt of 0.05 the factor for that step is 1.16.
        object->SetLocalScale(base * (1 + (e.grow - 1) * dt / e.life));
        if (auto* r = object->GetComponent<tivra::SpriteRenderer>()) {
            // The fade is a ceiling of 1 - t * t: 0.75 at half life, zero at the end. Taking the
            // minimum lets a sprite that began at 0.45 keep that alpha until the ceiling drops
            // below it.
            r->color.a = std::min(r->color.a, 1 - t * t);
        }
        if (e.age >= e.life) {
            tivra::Destroy(object);
            e.life = -1;
        }
    }
    effectList.erase(std::remove_if(effectList.begin(), effectList.end(), [](const Effect& e) { return e.life < 0; }),
                     effectList.end());
}

// Calls add to the rockets still pending. A count of zero or less adds none and plays no sound,
// but still resets the timing and speed.
void PyramidScreens::Fireworks(int count) {
    if (count > 0) {
        Play("FireworksBkd");
    }
    pendingFireworks += std::max(0, count);
    nextFirework = tivra::Time::UnscaledNow();
    fireworkSpeed = 1;
}

// Takes a canvas position. The scale enlarges the sprites and their speed but not their life, and
// the sparks leave at even angles, 0.449 radians apart for 14.
void PyramidScreens::Burst(Vec2 at, Color color, int sparks, float scale) {
    tivra::Camera* cam = camera.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return;
    }
    const Vec3 world = cam->ScreenToWorld(at * c->ScaleFactor(), 0);
    SpawnEffect("burst", world, Color(color.r, color.g, color.b, 0.8f), 0, 0.6f, 0.6f * scale, 3.0f, {0, 0}, 6000);
    for (int k = 0; k < sparks; ++k) {
        const float a = float(k) / float(sparks) * 6.2832f;
        const float speed = tivra::UnseededRandom::Range(2.0f, 3.4f) * scale;
        SpawnEffect("spark", world, color, 0, 0.9f, 0.5f * scale, 0.6f, {std::cos(a) * speed, std::sin(a) * speed},
                    6001);
    }
}

void PyramidScreens::UpdateFireworks() {
    while (pendingFireworks >= 1 && tivra::Time::UnscaledNow() >= nextFirework) {
        const int c = pendingFireworks;
        const Vec2 centre{270, 700};
        // Around the centre this gives x from 140 to 400 and y from 530 to 930 in canvas units.
        const Vec2 at = centre + Vec2(tivra::UnseededRandom::Range(-1.3f, 1.3f) * 100,
                                      (tivra::UnseededRandom::Range(-2.0f, 2.0f) + 0.3f) * 100);
        static const uint32_t kColors[] = {0xffd54a, 0x5ff2e4, 0xff6b7d, 0x8affb0, 0xc89bff, 0xffa35a};
        Play("FireworksPop");
        Burst(at, Color::Hex(kColors[tivra::UnseededRandom::Range(0, 6)]), 14,
              tivra::UnseededRandom::Range(0.7f, 1.2f));
        pendingFireworks = c - 1;
        // The gap widens as the supply runs down: at speed 1, ten or more pending wait 0.05
        // seconds, five wait 0.5 and the last one counted 0.86.
        nextFirework = tivra::Time::UnscaledNow() + (std::max(0.0, (1 - double(c) / 10) * 0.9) + 0.05) / fireworkSpeed;
    }
}

// --- tooltips

tivra::SceneObject* PyramidScreens::TipTarget(Tip tip) {
    const GlobalConfig& g = GameWorld().globalConfig;
    // The table's spots follow the layout of the game being played.
    auto spot = [&g](tivra::Ref<tivra::SceneObject>& anchor, Vec3 at) {
        if (tivra::SceneObject* o = anchor.TryGet()) {
            // Placed at every opening rather than once, raised by 0.55 of a stone's height: a
            // height of 2 lifts the anchor by 1.1.
            o->SetPosition(at + Vec3(0, g.stoneSize.y * 0.55f, 0));
        }
        return anchor.TryGet();
    };
    switch (tip) {
        case Tip::Study:
            return clockHintAnchor.TryGet();
        case Tip::Quit:
            return endGameHintAnchor.TryGet();
        case Tip::HoldCell:
        case Tip::Blocked:
            return spot(cellHintAnchor, g.cellLocation);
        default:
            return spot(deckHintAnchor, g.deckLocation);
    }
}

// On a wide screen the canvas holds a phone's height in points, so the hint bubbles are drawn larger to read as they
// do on a phone; their layer keeps the screen's size, so a bubble still stays on the screen.
void PyramidScreens::PlaceHints() {
    Tivra3PrimeCommon::HintFXManager* hints = hintFX.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    auto* rect = hints ? hints->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !c) {
        return;
    }
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    const float scale = wide ? 1.8f : 1.0f;
    if (scale == 1) {
        rect->Stretch();
    } else {
        // The rectangle is shrunk by the same factor that then enlarges it, so a canvas 1800 wide
        // gives 1000 here and covers 1800 again once scaled.
        rect->Place({0.5f, 0.5f}, {0, 0}, c->Size() / scale);
    }
    hints->Owner().SetLocalScale(scale);
}

bool PyramidScreens::OpenTip(Tip tip) {
    Tivra3PrimeCommon::HintFXManager* hints = hintFX.TryGet();
    if (!hints) {
        return false;
    }
    // An open bubble for the same tip is sent away first, so that its entry in tips can be
    // replaced without leaving the old bubble up.
    CloseTip(tip);
    const float duration = tip == Tip::Play ? 999.0f : GameWorld().globalConfig.toolTipTime;
    std::function<bool()> early;
    if (tip == Tip::Blocked) {
        // Nothing is blocked once the hold cell is empty.
        early = [this] {
            const GameLogic* game = GameWorld().currentGame.get();
            // With no game this is false, and the tip then stays for its ordinary duration.
            return game && game->CellStone() < 0;
        };
    }
    const TipText& text = TipFor(tip);
    TivProto::PoolRef<Tivra3PrimeCommon::UIToolTip> ref =
        hints->OpenToolTip(TipTarget(tip), text.text, duration, {}, {0, 0}, text.pointUp, std::move(early));
    // The manager may hand back no bubble; tips is then left untouched and the caller learns that
    // nothing opened.
    if (!ref.poolObject()) {
        return false;
    }
    tips[tip] = ref;
    return true;
}

// An entry in tips outlives its bubble, so finding one is not enough: the pooled object must still
// be there, active and not already closing.
bool PyramidScreens::TipOpen(Tip tip) const {
    auto found = tips.find(tip);
    if (found == tips.end()) {
        return false;
    }
    const Tivra3PrimeCommon::UIToolTip* t = found->second.poolObject();
    return t && t->lifeCycle != TivProto::LifeCycle::inactive && !t->Closing();
}

void PyramidScreens::CloseTip(Tip tip) {
    // The check also guards the lookup below, where operator[] would otherwise add an empty entry
    // for a tip never opened.
    if (TipOpen(tip)) {
        tips[tip]->PoolDespawnStart();
    }
}

void PyramidScreens::CloseAllTips() {
    // They shrink and fade away.
    if (Tivra3PrimeCommon::HintFXManager* hints = hintFX.TryGet()) {
        // The entries in tips stay behind; TipOpen is what tells a live bubble from a finished
        // one.
        hints->CleanupToolTips(false);
    }
}

void PyramidScreens::ExtendTip(Tip tip, float seconds) {
    // A bubble already on its way out is not brought back by a longer time.
    if (TipOpen(tip)) {
        tips[tip]->IncreaseCloseTimeTo(seconds);
    }
}

}  // namespace Tivra3PrimeStonerise
