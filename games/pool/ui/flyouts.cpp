/*
 * Puts short-lived score figures and hearts on the heads-up canvas and hands them back to their
 * pools when they have run. A factory queues a request, counts its delay down on the game's clock,
 * then picks a free spot, takes a pooled player and gives it its references before displaying it.
 * The player runs on by itself in OnUpdate: a score holds still for two counts, a heart holds and
 * then flies. The heart factory borrows camera, canvas, offsets and stacking from the score
 * factory. Points pass between canvas units, viewport fractions and the world, where lengths are
 * measured so that a speed gives a duration.
 */
#include "games/pool/ui/flyouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/pool/rules/score.h"
#include "games/pool/table/neon_styles.h"
#include "games/pool/ui/hud_displays.h"

namespace Tivra3PrimePool {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;
using tivra::Vec4;

namespace {

// Both flyouts stand on the heads-up canvas, which faces the camera: turning to it is done already. Their canvas
// sizes:
constexpr Vec2 kScoreBox{200, 60};
constexpr Vec2 kHeartBox{64, 58};
// How near the screen's side a flyout's middle may stand (canvas units).
constexpr float kEdgeRoom = 56;

tivra::RectTransform* RectOf(tivra::SceneObject& o) {
    return o.GetComponent<tivra::RectTransform>();
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Blends channel by channel, alpha included. The weight is not clamped here, so callers keep it
// between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A soft white oval, tinted by the image's colour: the glow behind a score's figures.
tivra::TexturePtr GlowTexture() {
    // Built on the first call and kept, so later flyouts share one texture.
    static tivra::TexturePtr glow;
    if (glow) {
        return glow;
    }
    constexpr int kWide = 128, kHigh = 48;
    // Every byte starts at 255, so the colour is already white and the loop writes alpha alone.
    std::vector<uint8_t> px(size_t(kWide * kHigh * 4), 255);
    for (int y = 0; y < kHigh; ++y) {
        for (int x = 0; x < kWide; ++x) {
            // Pixel centres run from -1 to 1 on each axis by its own size, which turns the round
            // falloff into an oval. Column 0 gives 0.5 / 128 * 2 - 1, about -0.99.
            const float u = (float(x) + 0.5f) / kWide * 2 - 1, v = (float(y) + 0.5f) / kHigh * 2 - 1;
            const float r2 = u * u + v * v;
            // Taking 0.04 off brings the falloff to nothing at the oval's edge: exp(-3.2) is about
            // 0.041, which rounds to alpha 0, so the image's border does not show. The middle
            // keeps about 0.96.
            px[size_t((y * kWide + x) * 4 + 3)] = uint8_t(std::lround(Clamp01(std::exp(-r2 * 3.2f) - 0.04f) * 255));
        }
    }
    glow = tivra::Texture::FromPixels(kWide, kHigh, tivra::TextureFormat::Rgba8, std::move(px), "pool_flyout_glow");
    return glow;
}

}  // namespace

// Turns a viewport point (0 to 1 across and up) into a world point whose z is the distance in
// front of the camera, measured along its forward axis and not along the slanted ray. It casts a
// ray from the near plane to the far plane through the point and walks along it.
Vec3 ViewportToWorldPoint(const tivra::Camera& camera, Vec3 viewport) {
    const tivra::Mat4 inverse = glm::inverse(camera.ViewProjection());
    const auto unproject = [&](float ndcZ) {
        // Viewport 0 to 1 becomes clip space -1 to 1, so 0.5 lands on 0, the middle. The division
        // by w undoes the perspective.
        const Vec4 p = inverse * Vec4(viewport.x * 2 - 1, viewport.y * 2 - 1, ndcZ, 1);
        return Vec3(p) / p.w;
    };
    const Vec3 nearPoint = unproject(-1);
    const Vec3 ray = glm::normalize(unproject(1) - nearPoint);
    const tivra::Mat4 toWorld = glm::inverse(camera.ViewMatrix());
    const Vec3 eye = Vec3(toWorld * Vec4(0, 0, 0, 1));
    const Vec3 forward = glm::normalize(Vec3(toWorld * Vec4(0, 0, -1, 0)));
    // How much of each step along the ray goes forward. With the near plane at 0.1, z = 1 and a
    // share of 0.8, the point lies (1 - 0.1) / 0.8 = 1.125 along the ray.
    const float along = glm::dot(ray, forward);
    // A ray square to the view direction never gains depth, and the division below would blow up.
    if (std::fabs(along) < 1e-6f) {
        return nearPoint;
    }
    // Along the ray to where it stands `z` in front of the camera.
    return nearPoint + ray * ((viewport.z - glm::dot(nearPoint - eye, forward)) / along);
}

// Canvas units times the scale factor are pixels, which are then taken relative to the camera's
// rectangle. With scale 2 and a rectangle 1080 wide from 0, x = 270 is pixel 540 and viewport 0.5.
// A rectangle without size gives 0 instead of a division by zero; z passes through unchanged.
Vec3 CanvasToViewport(const tivra::Camera& camera, const tivra::Canvas& canvas, Vec2 point, float z) {
    const tivra::RectF px = camera.PixelRect();
    const Vec2 screen = point * canvas.ScaleFactor();
    return {px.width > 0 ? (screen.x - px.x) / px.width : 0, px.height > 0 ? (screen.y - px.y) / px.height : 0, z};
}

// The way back from CanvasToViewport, with the depth dropped. The floor under the scale factor
// keeps a canvas of scale 0 from dividing by zero.
Vec2 ViewportToCanvas(const tivra::Camera& camera, const tivra::Canvas& canvas, Vec3 viewport) {
    const tivra::RectF px = camera.PixelRect();
    const Vec2 screen(px.x + viewport.x * px.width, px.y + viewport.y * px.height);
    return screen / std::max(canvas.ScaleFactor(), 1e-6f);
}

tivra::TexturePtr HeartTexture() {
    static tivra::TexturePtr heart;
    if (heart) {
        return heart;
    }
    constexpr int kSize = 96;
    // Starts fully transparent, so the pixels the loop skips outside the heart need no writing.
    std::vector<uint8_t> px(size_t(kSize * kSize * 4), 0);
    // The heart's outline: (x² + y² - 1)³ - x²y³ = 0, wider than tall by a little, with a soft edge.
    const auto inside = [](float x, float y) {
        // The left side of the outline's equation: zero or less means inside.
        const float a = x * x + y * y - 1;
        return a * a * a - x * x * y * y * y;
    };
    // Coverage of the heart and of its inside within the rim, four by four samples a pixel.
    const auto cover = [&](int i, int j, float grow) {
        // Counts the samples inside, so 8 of 16 give an edge pixel half coverage. A larger `grow`
        // pushes the samples outwards and so tests against a smaller heart.
        int in = 0;
        for (int sy = 0; sy < 4; ++sy) {
            for (int sx = 0; sx < 4; ++sx) {
                // One heart unit is 96 * 0.4 = 38.4 pixels, so the image spans about -1.25 to
                // 1.25. The y below is turned over, because rows count down while the formula's y
                // points up, and shifted by 0.12 to place the heart in the image.
                const float x = (float(i) + (float(sx) + 0.5f) / 4 - kSize / 2.0f) / (kSize * 0.4f);
                const float y = (kSize / 2.0f - float(j) - (float(sy) + 0.5f) / 4) / (kSize * 0.4f) + 0.12f;
                in += inside(x * 1.05f * grow, y * 1.1f * grow) <= 0;
            }
        }
        return float(in) / 16;
    };
    for (int j = 0; j < kSize; ++j) {
        for (int i = 0; i < kSize; ++i) {
            const float outer = cover(i, j, 1.0f);
            if (outer <= 0) {
                continue;
            }
            // Coverage of the slightly smaller heart: 1 well inside, 0 in the band along the edge.
            // It is the weight of the last mix, so the band takes the dark colour.
            const float rim = cover(i, j, 1.09f);
            const float x = (float(i) + 0.5f - kSize / 2.0f) / (kSize * 0.4f);
            const float y = (kSize / 2.0f - float(j) - 0.5f) / (kSize * 0.4f) + 0.12f;
            // A dark rim, then the red from light at the top left to deep at the point, and a shine.
            const float shade = Clamp01(0.5f + 0.35f * y - 0.15f * x);
            Color c = Mix(Color::Hex(0xb0103a), Color::Hex(0xff5a72), shade);
            // The shine is an oval round (-0.42, 0.38), fading to nothing about 0.41 to the side
            // and 0.27 up or down. White takes at most 70% of the colour there.
            const float sx = x + 0.42f, sy = y - 0.38f;
            const float shine = Clamp01(1 - (sx * sx * 6 + sy * sy * 14));
            c = Mix(c, Color::White(), shine * 0.7f);
            c = Mix(Color::Hex(0x3a0614), c, rim);
            uint8_t* p = &px[size_t((j * kSize + i) * 4)];
            p[0] = uint8_t(std::lround(Clamp01(c.r) * 255));
            p[1] = uint8_t(std::lround(Clamp01(c.g) * 255));
            p[2] = uint8_t(std::lround(Clamp01(c.b) * 255));
            // Only the outer coverage goes into alpha, which softens the edge. The colour is
            // stored without being multiplied by it.
            p[3] = uint8_t(std::lround(outer * 255));
        }
    }
    heart = tivra::Texture::FromPixels(kSize, kSize, tivra::TextureFormat::Rgba8, std::move(px), "pool_heart");
    return heart;
}

// --- UIImageGlowEffect, AnimatorEventCallback

float UIImageGlowEffect::AlphaAt(float minVal, float maxVal, float timeScale, float time) {
    // Moves the sine from -1..1 into minVal..maxVal. With 0.25 and 0.55, a sine of 0 gives 0.4; a
    // timeScale of 9 makes a pulse last about 0.7 seconds.
    return minVal + (maxVal - minVal) * (std::sin(time * timeScale) + 1) / 2;
}

void UIImageGlowEffect::OnUpdate() {
    tivra::Image* i = image.TryGet();
    if (i && i->Enabled()) {
        // Writes alpha alone, so the tint that DisplayScore gives the same image stays.
        i->color.a = AlphaAt(minVal, maxVal, timeScale, float(tivra::Time::Now()));
    }
}

void AnimatorEventCallback::AnimationIsFinished() {
    if (animatorEvent) {
        animatorEvent();
    }
}

// --- ScoreFlyoutPlayer

ScoreFlyoutPlayer* ScoreFlyoutPlayer::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("ScoreFlyout");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    // Anchored to the parent's bottom left corner, so a canvas point from StackedPoint can be
    // stored as anchoredPosition as it is.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = kScoreBox;
    // The glow behind the figures, which pulses.
    tivra::SceneObject* glowObject = o->CreateChild("Glow");
    auto* glowRect = glowObject->AddComponent<tivra::RectTransform>();
    glowRect->anchorMin = {0, 0};
    glowRect->anchorMax = {1, 1};
    glowRect->sizeDelta = {40, 40};
    auto* glow = glowObject->AddComponent<tivra::Image>();
    glow->sprite = tivra::Sprite::FromTexture(GlowTexture());
    // Neither the glow nor the figures take part in pointer hits, so a flyout does not catch
    // presses meant for what lies under it.
    glow->raycastTarget = false;
    auto* pulse = glowObject->AddComponent<UIImageGlowEffect>();
    pulse->image = tivra::Ref(glow);
    pulse->minVal = 0.25f;
    pulse->maxVal = 0.55f;
    pulse->timeScale = 9;
    // The figures over their glow.
    tivra::SceneObject* words = o->CreateChild("Text");
    auto* wordsRect = words->AddComponent<tivra::RectTransform>();
    wordsRect->anchorMin = {0, 0};
    wordsRect->anchorMax = {1, 1};
    wordsRect->sizeDelta = {0, 0};
    auto* label = words->AddComponent<tivra::Label>();
    label->style.family = "League Spartan";
    label->style.weight = tivra::FontWeight::Black;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.size = 44;
    label->effects.outlineWidth = 3;
    label->effects.shadow = true;
    label->raycastTarget = false;
    auto* player = o->AddComponent<ScoreFlyoutPlayer>();
    player->text = tivra::Ref(label);
    player->glowImage = tivra::Ref(glow);
    player->neonTextColorsLibrarySO = &NeonTextColorsLibrarySO::Pool();
    player->anim = tivra::Ref(o->AddComponent<AnimatorEventCallback>());
    o->SetLocalScale({1, 1, 1});
    return player;
}

// A null camera clears the reference; DisplayScore then has no flight to measure.
void ScoreFlyoutPlayer::SetCamera(tivra::Camera* camera) {
    cameraController = camera ? tivra::Ref(camera) : tivra::Ref<tivra::Camera>();
}

const std::string& ScoreFlyoutPlayer::Text() const {
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string kNone;
    const tivra::Label* l = text.TryGet();
    return l ? l->Text() : kNone;
}

// Fills and shows the flyout and starts its two counts. The caller sets worldPosition, the camera
// and the callbacks first, since the duration is worked out here. Of the target only x and y are
// used; the depth is fixed at 1.
void ScoreFlyoutPlayer::DisplayScore(int score, Vec3 target, bool /*flyToHud*/) {
    const NeonTextColorsLibrarySO& neon =
        neonTextColorsLibrarySO ? *neonTextColorsLibrarySO : NeonTextColorsLibrarySO::Pool();
    const ScoreSO* s = scoreSORef;
    // The counter plus one: a counter of 1 is a streak of 2, the first that gets a streak colour.
    // Zero or negative points never do.
    const int streak = s ? int(s->StreakBonusCounterValue) + 1 : 1;
    NeonTextColour style = (score < 0 ? neon.GetNegativeNeonColor(false) : neon.GetPositiveNeonColor(false)).colour;
    if (streak >= 2 && score >= 1) {
        style = StreakNeonColour(streak);
    }
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(std::to_string(score));
        l->style.color = style.text;
        l->color = style.text;
        l->effects.outlineColor = style.glow;
    }
    if (tivra::Image* g = glowImage.TryGet()) {
        // Keeps the present alpha, which belongs to the pulse.
        g->color = Color(style.glow.r, style.glow.g, style.glow.b, g->color.a);
    }
    display = Vec3(target.x, target.y, 1);
    isOnScene = true;
    Owner().SetActive(true);
    duration = 0;
    if (const tivra::Camera* cam = cameraController.TryGet()) {
        // World distance over speed: 1.5 at a speed of 3 takes 0.5 seconds. The floor guards
        // against a speed of 0. Without a camera the duration stays 0 and the flyout leaves right
        // after its hold.
        duration = glm::distance(worldPosition, ViewportToWorldPoint(*cam, display)) / std::max(moveSpeed, 1e-3f);
    }
    currDuration = 0;
    shownFor = 0;
    goToScore = false;
}

// First holds for lifeTime, then waits out the time a flight to the score would take, without
// moving, and only then goes back to the pool.
void ScoreFlyoutPlayer::OnUpdate() {
    if (!isOnScene) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    // Its second is counted on the engine's clock, the count that follows on the game's.
    if (!goToScore) {
        shownFor += dt;
        if (shownFor >= lifeTime) {
            goToScore = true;
        }
        return;
    }
    if (currDuration < duration) {
        // Without a clock source the scale is 1. A scale of 0 stops this count, and the flyout
        // stays up.
        currDuration += dt * float(timeScaleRef ? timeScaleRef() : 1.0);
        return;
    }
    currDuration = 0;
    goToScore = false;
    ReturnToPool();
}

void ScoreFlyoutPlayer::ObjectCreated() {
    // Its pop: it comes in a little large and settles, then nothing more is asked of it.
    if (AnimatorEventCallback* a = anim.TryGet()) {
        a->InitializeEvent([] {});
    }
}

void ScoreFlyoutPlayer::ObjectDeactivated() {
    // Read before the flag is cleared: the total is updated once for a flyout that was on show,
    // and not when an idle one is deactivated. The alive list is told in both cases.
    const bool wasShown = isOnScene;
    isOnScene = false;
    goToScore = false;
    if (wasShown && scoreTracker) {
        scoreTracker();
    }
    if (onDisable) {
        onDisable(this);
    }
}

// --- LiveFlyoutPlayer

LiveFlyoutPlayer* LiveFlyoutPlayer::Build(tivra::SceneObject* parent) {
    tivra::SceneObject* o = parent->CreateChild("LiveFlyout");
    auto* rect = o->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = kHeartBox;
    tivra::SceneObject* heartObject = o->CreateChild("Heart");
    auto* heartRect = heartObject->AddComponent<tivra::RectTransform>();
    heartRect->anchorMin = {0, 0};
    heartRect->anchorMax = {1, 1};
    heartRect->sizeDelta = {0, 0};
    auto* heart = heartObject->AddComponent<tivra::Image>();
    heart->sprite = tivra::Sprite::FromTexture(HeartTexture());
    heart->preserveAspect = true;
    heart->raycastTarget = false;
    auto* player = o->AddComponent<LiveFlyoutPlayer>();
    player->liveImage = tivra::Ref(heart);
    // Up first and across late, so the heart swings round in an arc; it shrinks as it comes in.
    player->xCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    player->yCurve = tivra::AnimationCurve();
    player->yCurve.AddKey({.time = 0, .value = 0, .inTangent = 2.4f, .outTangent = 2.4f});
    player->yCurve.AddKey({.time = 1, .value = 1, .inTangent = 0, .outTangent = 0});
    player->scaleCurve = tivra::AnimationCurve();
    player->scaleCurve.AddKey({.time = 0, .value = 0, .inTangent = 0, .outTangent = 0});
    // Ends at 0.6, so the heart arrives at 1 - 0.6 = 40% of its starting size.
    player->scaleCurve.AddKey({.time = 1, .value = 0.6f, .inTangent = 1.2f, .outTangent = 1.2f});
    return player;
}

void LiveFlyoutPlayer::SetCameraController(tivra::Camera* camera) {
    cameraController = camera ? tivra::Ref(camera) : tivra::Ref<tivra::Camera>();
}

Vec2 LiveFlyoutPlayer::CanvasPosition() const {
    // The cast only reaches the non-const GetComponent; nothing is changed through it.
    const tivra::RectTransform* r = const_cast<LiveFlyoutPlayer*>(this)->GetComponent<tivra::RectTransform>();
    return r ? r->anchoredPosition : Vec2(0);
}

// Must run before DisplayFlyout, which takes this position and depth as the start of the flight.
void LiveFlyoutPlayer::Place(Vec2 canvasPoint, float depthInFront) {
    if (tivra::RectTransform* r = RectOf(Owner())) {
        r->anchoredPosition = canvasPoint;
    }
    depth = depthInFront;
    Owner().SetLocalScale({1, 1, 1});
}

void LiveFlyoutPlayer::DisplayFlyout(Vec3 target) {
    const Vec2 at = CanvasPosition();
    startPosition = Vec3(at, depth);
    startScale = liveImage.TryGet() ? liveImage.TryGet()->Owner().LocalScale() : Vec3(1);
    // The target gets the heart's own depth, so the flight keeps one distance in front of the
    // camera whatever z the caller passed.
    targetPosition = Vec3(target.x, target.y, depth);
    isOnScene = true;
    Owner().SetActive(true);
    duration = 0;
    const tivra::Camera* cam = cameraController.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (cam && c) {
        const Vec3 from = ViewportToWorldPoint(*cam, CanvasToViewport(*cam, *c, at, depth));
        duration = glm::distance(from, ViewportToWorldPoint(*cam, targetPosition)) / std::max(moveSpeed, 1e-3f);
    }
    currDuration = 0;
    goToScore = false;
    waitLeft = lifeTime;
}

void LiveFlyoutPlayer::OnUpdate() {
    if (!isOnScene) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    const float scale = float(timeScaleRef ? timeScaleRef() : 1.0);
    tivra::RectTransform* rect = RectOf(Owner());
    if (!goToScore) {
        // Its second where the life went, on the game's clock.
        waitLeft -= dt * scale;
        if (keepClear && rect) {
            rect->anchoredPosition = keepClear(rect->anchoredPosition);
            // The start moves along with the heart; otherwise the flight would begin with a jump
            // back to the old spot.
            startPosition = Vec3(rect->anchoredPosition, depth);
        }
        if (waitLeft <= 0) {
            goToScore = true;
        }
        return;
    }
    const tivra::Camera* cam = cameraController.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    // A flight cannot be worked out without these, so the heart goes back instead of hanging on
    // the screen.
    if (!rect || !cam || !c) {
        ReturnToPool();
        return;
    }
    // The target is read again each frame, so the heart follows a camera that moves; the nearer it comes the
    // shorter its duration, so it speeds up towards the end.
    const Vec3 target = ViewportToWorldPoint(*cam, targetPosition);
    const Vec3 here = ViewportToWorldPoint(*cam, CanvasToViewport(*cam, *c, rect->anchoredPosition, depth));
    duration = glm::distance(here, target) / std::max(moveSpeed, 1e-3f);
    // Time flown over time still needed from here: 0.3 over 0.6 gives 0.5, and 0.4 over 0.4 gives
    // 1, the landing. A duration of 0 counts as arrived, which avoids dividing by zero. Values
    // above 1 are caught by the clamps on the curves.
    const float t = duration > 0 ? currDuration / duration : 1.0f;
    const Vec2 to = ViewportToCanvas(*cam, *c, targetPosition);
    const Vec2 from(startPosition);
    rect->anchoredPosition = {from.x + (to.x - from.x) * Clamp01(xCurve.Evaluate(t)),
                              from.y + (to.y - from.y) * Clamp01(yCurve.Evaluate(t))};
    if (tivra::Image* heart = liveImage.TryGet()) {
        heart->Owner().SetLocalScale(startScale * (1 - Clamp01(scaleCurve.Evaluate(t))));
    }
    if (currDuration < duration) {
        currDuration += dt * scale;
        return;
    }
    currDuration = 0;
    goToScore = false;
    ReturnToPool();
}

// Restores the image's size as well: DisplayFlyout reads its starting scale from there, so a
// reused heart would otherwise start as small as it last ended.
void LiveFlyoutPlayer::ObjectDeactivated() {
    isOnScene = false;
    goToScore = false;
    Owner().SetActive(false);
    if (tivra::Image* heart = liveImage.TryGet()) {
        heart->Owner().SetLocalScale({1, 1, 1});
    }
}

// --- ScoreFlyoutFactory

Vec2 ScoreFlyoutFactory::StackedPoint(Vec3 worldPos, bool pocketFlyout) const {
    // Finds the canvas spot for a flyout: the world point raised by its offset, projected, kept
    // off the sides, then lifted over score flyouts already there. Without a camera or canvas it
    // starts from a fixed point. It changes nothing, so the heart factory can ask too.
    const tivra::Camera* cam = cameraController.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    const Vec3 raised = worldPos + Vec3(0, pocketFlyout ? flyoutPocketYOffset : flyoutYOffset, 0);
    Vec2 at = cam && c ? cam->WorldToScreen(raised) / c->ScaleFactor() : Vec2(270, 585);
    // Points made at a pocket on the screen's edge stand inside it.
    if (cam && c) {
        const float wide = cam->PixelRect().width / std::max(c->ScaleFactor(), 1e-6f);
        // On a canvas 540 wide, x stays between 56 and 484. The inner max keeps the upper bound
        // from falling below the lower one on a very narrow canvas, which std::clamp does not
        // allow.
        at.x = std::clamp(at.x, kEdgeRoom, std::max(kEdgeRoom, wide - kEdgeRoom));
    }
    // Visited once in order: one standing on the candidate lifts it, and the next is compared with that.
    for (const tivra::Ref<ScoreFlyoutPlayer>& ref : aliveFlyouts) {
        const ScoreFlyoutPlayer* other = ref.TryGet();
        const tivra::RectTransform* r =
            other ? const_cast<ScoreFlyoutPlayer*>(other)->GetComponent<tivra::RectTransform>() : nullptr;
        // Closer than one unit counts as the same spot. With an offset of 30, flyouts at heights
        // 100 and then 130 lift a candidate from 100 to 160.
        if (r && glm::length(r->anchoredPosition - at) < 1) {
            at.y += offsetBetweenFlyouts;
        }
    }
    return at;
}

void ScoreFlyoutFactory::SpawnScoreEffect(Vec3 worldPos, int score, bool pocketFlyout) {
    // Lost points show at once, within this call; zero or more wait a quarter of a second on the
    // game's clock.
    const Pending p{worldPos, score, pocketFlyout, score < 0 ? 0.0f : 0.25f};
    if (p.wait <= 0) {
        Place(p);
        return;
    }
    pending.push_back(p);
}

void ScoreFlyoutFactory::OnUpdate() {
    const float step = tivra::Time::DeltaTime() * float(timerSORef ? timerSORef() : 1.0);
    for (size_t i = 0; i < pending.size();) {
        pending[i].wait -= step;
        if (pending[i].wait > 0) {
            ++i;
            continue;
        }
        // Copied before the erase, which destroys or overwrites the element. The index stays put,
        // as the next request has moved into this slot.
        const Pending p = pending[i];
        pending.erase(pending.begin() + long(i));
        Place(p);
    }
}

void ScoreFlyoutFactory::Place(const Pending& p) {
    // Worked out before the new flyout joins the alive list, so that it is not stacked on itself.
    const Vec2 at = StackedPoint(p.at, p.pocket);
    ScoreFlyoutPlayer* flyout = GetInstance();
    if (!flyout) {
        // With no flyout to report the points when it leaves, the total is updated here instead.
        if (updateTotalScore) {
            updateTotalScore();
        }
        return;
    }
    if (tivra::RectTransform* r = RectOf(flyout->Owner())) {
        r->anchoredPosition = at;
    }
    flyout->Owner().SetLocalScale({1, 1, 1});
    // The same raise as in StackedPoint. DisplayScore measures its duration from this point, so it
    // is set first.
    flyout->worldPosition = p.at + Vec3(0, p.pocket ? flyoutPocketYOffset : flyoutYOffset, 0);
    aliveFlyouts.push_back(tivra::Ref(flyout));
    flyout->scoreSORef = scoreSORef;
    flyout->canvas = canvas;
    flyout->SetScoreTracker(updateTotalScore);
    flyout->SetCamera(cameraController.TryGet());
    flyout->SetTimeScaleSO(timerSORef);
    // The callback holds a bare pointer to this factory, so the factory has to outlive any flyout
    // that can still be deactivated.
    flyout->SetActionOnDisable([this](ScoreFlyoutPlayer* f) { RemoveFlyoutFromAliveList(f); });
    // Its target: the middle of the score's figures, as a viewport point.
    Vec3 target(0.8f, 0.9f, 1);
    const tivra::Camera* cam = cameraController.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (cam && c && scoreTarget) {
        target = CanvasToViewport(*cam, *c, scoreTarget(), 1);
    }
    flyout->DisplayScore(p.score, target, false);
}

// Also drops entries whose flyout no longer exists.
void ScoreFlyoutFactory::RemoveFlyoutFromAliveList(ScoreFlyoutPlayer* flyout) {
    aliveFlyouts.erase(
        std::remove_if(aliveFlyouts.begin(), aliveFlyouts.end(),
                       [&](const tivra::Ref<ScoreFlyoutPlayer>& r) { return !r.TryGet() || r.TryGet() == flyout; }),
        aliveFlyouts.end());
}

// --- LiveFlyoutFactory

void LiveFlyoutFactory::SpawnLiveFlyout(Vec3 position, bool pocketFlyout) {
    // Every heart waits a quarter of a second on the game's clock, the same delay as points that
    // are not negative.
    pending.push_back({position, pocketFlyout, 0.25f});
}

void LiveFlyoutFactory::OnUpdate() {
    const float step = tivra::Time::DeltaTime() * float(timeScale ? timeScale() : 1.0);
    for (size_t i = 0; i < pending.size();) {
        pending[i].wait -= step;
        if (pending[i].wait > 0) {
            ++i;
            continue;
        }
        const Pending p = pending[i];
        pending.erase(pending.begin() + long(i));
        Place(p);
    }
}

void LiveFlyoutFactory::Place(const Pending& p) {
    // Position, camera and canvas come from the score factory; without it the request is dropped.
    const ScoreFlyoutFactory* scores = scoreFlyouts.TryGet();
    if (!scores) {
        return;
    }
    const tivra::Camera* cam = scores->cameraController.TryGet();
    const tivra::Canvas* c = scores->canvas.TryGet();
    // Over the score flyouts standing there, and over other hearts too.
    Vec2 at = scores->StackedPoint(p.at, p.pocket);
    for (const tivra::Ref<LiveFlyoutPlayer>& ref : alive) {
        if (const LiveFlyoutPlayer* other = ref.TryGet(); other && other->isOnScene) {
            if (glm::length(other->CanvasPosition() - at) < 1) {
                at.y += scores->offsetBetweenFlyouts;
            }
        }
    }
    // Applied after the stacking, so it has the last word on the spot. The heart applies it again
    // on each frame of its hold.
    if (keepClear) {
        at = keepClear(at);
    }
    LiveFlyoutPlayer* heart = GetInstance();
    if (!heart) {
        return;
    }
    // Runs after GetInstance because a reused heart may still be listed from its last flight; it
    // is taken out before being added, so it appears once. Vanished and finished hearts go too.
    alive.erase(std::remove_if(alive.begin(), alive.end(),
                               [&](const tivra::Ref<LiveFlyoutPlayer>& r) {
                                   return !r.TryGet() || !r.TryGet()->isOnScene || r.TryGet() == heart;
                               }),
                alive.end());
    alive.push_back(tivra::Ref(heart));
    const Vec3 raised = p.at + Vec3(0, p.pocket ? scores->flyoutPocketYOffset : scores->flyoutYOffset, 0);
    float depth = 1;
    if (cam) {
        const tivra::Mat4 toWorld = glm::inverse(cam->ViewMatrix());
        // The distance from the camera's eye to the raised point becomes the heart's depth, for
        // its start and its target alike. Without a camera it is 1.
        depth = glm::distance(raised, Vec3(toWorld * Vec4(0, 0, 0, 1)));
    }
    heart->Place(at, depth);
    heart->canvas = scores->canvas;
    heart->keepClear = keepClear;
    heart->SetCameraController(scores->cameraController.TryGet());
    heart->SetTimeScale(timeScale);
    Vec3 target(0.2f, 0.9f, depth);
    if (cam && c && livesTarget) {
        target = CanvasToViewport(*cam, *c, livesTarget(), depth);
    }
    heart->DisplayFlyout(target);
}

// Filters by isOnScene because finished hearts stay in the list until the next Place clears them.
// The pointers belong to the pool's players, not to the caller.
std::vector<LiveFlyoutPlayer*> LiveFlyoutFactory::Alive() const {
    std::vector<LiveFlyoutPlayer*> out;
    for (const tivra::Ref<LiveFlyoutPlayer>& r : alive) {
        if (LiveFlyoutPlayer* h = r.TryGet(); h && h->isOnScene) {
            out.push_back(h);
        }
    }
    return out;
}

}  // namespace Tivra3PrimePool
