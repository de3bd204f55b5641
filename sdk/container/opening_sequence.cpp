/*
 * Runs the locker room from spawn to reveal as coroutines that meet through shared flags and
 * times. PlaySequence resets that state and starts SpawnRoutine, which finally lets taps in; a tap
 * goes through OnPointerDown to TappedLocker, which sends the claim and starts CameraRoutine. The
 * won prize arrives separately through SetReadyForOpenAnimation, and CameraRoutine holds the
 * locker closed until OpenWhenReady has raised the ready flag. Beside this, each late update keeps
 * the render texture, camera views and inspection markers matched to the chest's size.
 */
#include "sdk/container/opening_sequence.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/render_texture.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/picking.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rect_transform.h"
#include "sdk/container/daily_reward_data_manager.h"
#include "sdk/container/daily_reward_shader_warmer.h"
#include "sdk/container/daily_reward_sounds.h"
#include "sdk/container/daily_reward_ui.h"

namespace Container {

using tivra::Ref;
using tivra::Vec2;
using tivra::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

// Real time, like the WaitRealSeconds calls below, so openTime and the waits run on the same kind
// of clock whatever the game's time scale.
double Now() {
    return tivra::Time::RealtimeSinceStartup();
}

float Dt() {
    return tivra::Time::UnscaledDeltaTime();
}

// The view's key in the rig: PlaceViews registers under it and CameraRoutine blends to it, so both
// must build it here. Index 0 gives "locker0".
std::string LockerView(int index) {
    return tivra::Format("locker{0}", index);
}

}  // namespace

// Null once the screen is gone. The pointer leads into the screen object itself, so the routines
// ask again after a wait instead of keeping it.
const DailyRewardsUIAssetsConfig* OpeningSequence::Config() const {
    auto* screen = ui.TryGet();
    return screen ? &screen->assetsConfig : nullptr;
}

DailyRewardSounds* OpeningSequence::Sounds() const {
    auto* screen = ui.TryGet();
    return screen ? screen->soundPlayer.TryGet() : nullptr;
}

void OpeningSequence::OnStart() {
    MakeTexture();
}

// Called on start and again every late update; it does its work only when the wanted size differs
// from the current texture's.
void OpeningSequence::MakeTexture() {
    // As large as the chest that shows it, in pixels: the screen until the chest has been laid out.
    int width = tivra::Display::Width(), height = tivra::Display::Height();
    auto* screen = ui.TryGet();
    tivra::SceneObject* chest = screen ? screen->chest.TryGet() : nullptr;
    if (auto* rect = chest ? chest->GetComponent<tivra::RectTransform>() : nullptr; rect && rect->laidOut) {
        tivra::RectF box = rect->ScreenRect();
        width = int(std::lround(box.width));
        height = int(std::lround(box.height));
    }
    // At least one pixel a side, because a chest laid out with no area would otherwise give a zero
    // that PlaceViews and UpdateMarkers divide by.
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    // The usual way out. Going on every frame would allocate a new texture and cut the camera
    // again each time.
    if (_chestRenderTexture && _chestRenderTexture->Width() == width && _chestRenderTexture->Height() == height) {
        return;
    }
    // Multisampled as the quality settings ask of the frame.
    _chestRenderTexture =
        tivra::RenderTexture::Create(width, height, std::max(1, tivra::RenderQuality::Current().antiAliasing));
    if (auto* camera = cam.TryGet()) {
        camera->target = _chestRenderTexture;
    }
    // After the new texture is stored, since the views are fitted to its aspect.
    PlaceViews();
    if (screen) {
        screen->SetChestTexture(_chestRenderTexture);
    }
}

void OpeningSequence::PlaceViews() {
    auto* camera = cam.TryGet();
    auto* r = rig.TryGet();
    if (!camera || !r || !_chestRenderTexture) {
        return;
    }
    // Width over height. At 1 the vertical angle below is 42 degrees, at 0.6 about 65; at 0.5 it
    // would be 75 and is held at 66, and at 1.5 it would be under 29 and is raised to 32.
    float aspect = float(_chestRenderTexture->Width()) / float(_chestRenderTexture->Height());
    // A tall picture keeps the lockers' width in view by a wider vertical angle.
    float fov = std::clamp(2 * std::atan(std::tan(21 * tivra::kDegToRad) / aspect) * tivra::kRadToDeg, 32.0f, 66.0f);
    float tanV = std::tan(fov * 0.5f * tivra::kDegToRad), tanH = tanV * aspect;
    // Finds the distance at which a half width and a half height both fit, then sets the camera
    // that far towards -z, raised by the pitch. With aspect 1 both tangents are about 0.384, so
    // the wide view needs max(2.5, 2.2) / 0.384, about 6.5 units. Where the angle was clamped,
    // this distance makes up for it.
    auto fit = [&](Vec3 look, float halfWidth, float halfHeight, float pitch) {
        float d = std::max(halfWidth / tanH, halfHeight / tanV);
        float p = pitch * tivra::kDegToRad;
        return tivra::CameraView::LookAt(look + Vec3(0, std::sin(p), -std::cos(p)) * d, look, fov);
    };
    Vec3 origin = Owner().Position();
    r->AddView("wide", fit(origin + Vec3(0, 1.25f, 0), 2.5f, 2.2f, 9));
    r->AddView("end", fit(origin + Vec3(0, 1.35f, 0), 2.6f, 2.35f, 12));
    for (size_t i = 0; i < lockers.size(); ++i) {
        if (auto* locker = lockers[i].TryGet()) {
            // Takes just the x of the locker's own position; height and depth are fixed relative
            // to its parent, so a locker caught in mid-air does not drag its view along.
            Vec3 at = locker->Owner().Parent()->Position() + Vec3(locker->Owner().LocalPosition().x, 1.1f, 0);
            r->AddView(LockerView(int(i)), fit(at, 0.78f, 1.3f, 6));
        }
    }
    // The first call starts on the wide view. Later ones cut to the active view again so that its
    // new fit takes effect, but not during a blend, where a cut would break off the flight.
    if (r->ActiveView().empty()) {
        r->Cut("wide");
    } else if (!r->IsBlending()) {
        r->Cut(r->ActiveView());
    }
}

// The camera shares ownership of the texture, so its target is let go as well as the member. The
// markers sit under the chest element and not under this object, so they have to be destroyed by
// hand.
void OpeningSequence::OnDestroy() {
    if (auto* camera = cam.TryGet()) {
        camera->target.reset();
    }
    _chestRenderTexture.reset();
    for (auto& locker : lockers) {
        if (auto* l = locker.TryGet()) {
            if (auto* m = l->marker.TryGet()) {
                tivra::Destroy(m);
            }
        }
    }
}

void OpeningSequence::PlaySequence(const DailyRewardsData& data, const DayRewardData& currentDay) {
    prize.reset();
    // Whole weeks by integer division: streaks 0 to 6 give 0, 7 to 13 give 1.
    weekIndex = data.current_streak / 7;
    allowedToTapLocker = false;
    allowedToExit = false;
    containerIndex = -1;
    opened = false;
    ready = false;
    // 99999 days ahead, in effect never: OpenWhenReady cannot pass until TappedLocker sets the
    // real time.
    openTime = Now() + 99999.0 * 86400;
    potentialPrizes = currentDay.options;
    containerCount = 3;
    Start(SpawnRoutine());
}

tivra::Routine OpeningSequence::SpawnRoutine() {
    for (auto& locker : lockers) {
        if (auto* l = locker.TryGet()) {
            l->Owner().SetActive(false);
        }
    }
    // Every material of the room, the lockers' other looks and the screen's emblems, drawn once before they show.
    std::vector<tivra::LitMaterialPtr> materials;
    for (auto* r : Owner().GetComponentsInChildren<tivra::MeshRenderer>(true)) {
        materials.push_back(r->material);
    }
    for (auto& locker : lockers) {
        if (Locker* l = locker.TryGet()) {
            for (auto& m : l->GetWarmupMaterials()) {
                materials.push_back(m);
            }
        }
    }
    if (const DailyRewardsUIAssetsConfig* config = Config()) {
        materials.push_back(config->WinShieldMaterial);
        materials.push_back(config->LoseShieldMaterial);
    }
    DailyRewardShaderWarmer::WarmUp(materials);
    co_await tivra::WaitRealSeconds(0.5);
    DailyRewardSounds* sounds = Sounds();
    Ref<DailyRewardSounds> soundRef(sounds);
    // Marks the lockers used this round; those beyond containerCount are switched off again after
    // the loop.
    std::vector<bool> shown(lockers.size(), false);
    for (int i = 0; i < containerCount && size_t(i) < lockers.size(); ++i) {
        Locker* locker = lockers[size_t(i)].TryGet();
        if (!locker) {
            continue;
        }
        shown[size_t(i)] = true;
        // Set up while still inactive, then shown, then animated, so that the locker does not
        // appear with the previous round's look.
        locker->OnSpawn(soundRef, weekIndex);
        locker->Owner().SetActive(true);
        locker->Start(locker->Spawn());
        if (sounds) {
            sounds->PlayLockerSpawn(i, containerCount);
        }
        // The gaps grow: 0.1 s after the first locker, 0.2 s after the second, none after the
        // last. Spawn runs on its own, so this loop does not wait for a locker to land.
        if (i < containerCount - 1) {
            co_await tivra::WaitRealSeconds((i + 1) * 0.1);
        }
    }
    for (size_t i = 0; i < lockers.size(); ++i) {
        if (Locker* l = lockers[i].TryGet(); l && !shown[i]) {
            l->Owner().SetActive(false);
        }
    }
    lockerFrontsShowSpecificGames = false;
    // Fronts can name games only if there is one option for each locker, because option i is tied
    // to locker i from here on. The size check also keeps an empty list out of all_of, which would
    // answer true for it.
    if (size_t(containerCount) == potentialPrizes.size()) {
        lockerFrontsShowSpecificGames = std::all_of(potentialPrizes.begin(), potentialPrizes.end(), [](const auto& o) {
            return o.type == RewardOption::FreeGameEntry && o.tournament_value &&
                   !o.tournament_value->daily_door_reward_id.empty();
        });
        if (lockerFrontsShowSpecificGames && Config()) {
            for (size_t i = 0; i < lockers.size() && i < potentialPrizes.size(); ++i) {
                if (Locker* locker = lockers[i].TryGet()) {
                    locker->SetPreChoiceGameShieldLogo(
                        Config()->GameIcon(potentialPrizes[i].tournament_value->game_name));
                }
            }
        }
    }
    if (auto* lamp = lightToSwitch.TryGet()) {
        // The first option alone decides the lighting; a day is taken to be all games or all cash.
        bool games = !potentialPrizes.empty() && potentialPrizes[0].type == RewardOption::FreeGameEntry;
        lamp->cullingMask = games ? gameLightLayers : cashLightLayers;
    }
    co_await tivra::WaitRealSeconds(0.45);
    // With three lockers this comes about 1.25 s after the routine began: 0.5 + 0.1 + 0.2 + 0.45.
    allowedToTapLocker = true;
    if (auto* screen = ui.TryGet()) {
        screen->showChooseText();
    }
}

// Turns a tap into a locker index. Taps are dropped until SpawnRoutine has finished and after a
// locker has been chosen.
void OpeningSequence::OnPointerDown(Vec2 point) {
    if (!allowedToTapLocker || opened) {
        return;
    }
    auto* camera = cam.TryGet();
    if (!camera) {
        return;
    }
    tivra::Ray ray = tivra::ScreenPointToRay(*camera, point);
    std::vector<tivra::MeshHit> hits = tivra::RaycastAllMeshes(ray, 1e30f, 1u << Layer);
    // Up to four hits, in the order returned: the first that belongs to a locker picks it.
    for (size_t h = 0; h < hits.size() && h < 4; ++h) {
        // The mesh hit may be a part of the locker, so the Locker is looked for up the hierarchy.
        // A hit without one, or with one not in the list, passes the turn to the next hit.
        auto* locker = hits[h].renderer->Owner().GetComponentInParent<Locker>();
        if (!locker) {
            continue;
        }
        for (size_t i = 0; i < lockers.size(); ++i) {
            if (lockers[i] == locker) {
                // Set before the call, since TappedLocker and the routine it starts read the
                // choice from this field.
                containerIndex = int(i);
                TappedLocker();
                if (auto* sounds = Sounds()) {
                    sounds->PlayButtonSFX();
                }
                return;
            }
        }
    }
}

// Commits the choice: claims, closes the room to more taps and starts the camera. Expects
// containerIndex to be set already.
void OpeningSequence::TappedLocker() {
    if (!allowedToTapLocker) {
        return;
    }
    // Stays empty when the tapped option has no tournament value; the claim goes out all the same.
    std::string rewardId;
    if (containerIndex >= 0 && size_t(containerIndex) < potentialPrizes.size() &&
        potentialPrizes[size_t(containerIndex)].tournament_value) {
        rewardId = potentialPrizes[size_t(containerIndex)].tournament_value->daily_door_reward_id;
    }
    if (auto* screen = ui.TryGet(); screen && screen->dataManager) {
        screen->dataManager->ClaimReward(rewardId);
    }
    allowedToTapLocker = false;
    if (auto* screen = ui.TryGet()) {
        screen->OnTappedLocker();
    }
    opened = true;
    // The earliest opening: a tap at second 100 opens at 103 or later. Even a prize handed over
    // during ClaimReward waits for this, as openTime was still far ahead then.
    openTime = Now() + MIN_DURATION_FOR_OPEN;
    Start(CameraRoutine());
    if (auto* sounds = Sounds()) {
        sounds->PlayFromLockerTap();
    }
}

// The prize is stored before the routine starts, because OpenWhenReady gives the locker a pointer
// to it. PlaySequence clears the prize, so this belongs after it in a round.
void OpeningSequence::SetReadyForOpenAnimation(const RewardOption& won) {
    prize = won;
    Start(OpenWhenReady());
}

// Waits for both the tap and the minimum time, so the prize may arrive before or after either.
tivra::Routine OpeningSequence::OpenWhenReady() {
    while (Now() < openTime || containerIndex < 0) {
        co_await tivra::NextFrame();
    }
    if (size_t(containerIndex) < lockers.size()) {
        if (Locker* locker = lockers[size_t(containerIndex)].TryGet()) {
            locker->SetPrize(Config(), prize ? &*prize : nullptr, true);
        }
    }
    // Raised last, so that a locker told to open already has its prize. It is raised even when the
    // locker is gone, or CameraRoutine would go on waiting.
    ready = true;
}

tivra::Routine OpeningSequence::CameraRoutine() {
    tivra::CameraRig* r = rig.TryGet();
    // The cast turns an index of -1 into a huge number, so this one test covers both ends of the
    // range.
    if (size_t(containerIndex) >= lockers.size() || !r) {
        co_return;
    }
    Ref<Locker> tappedRef = lockers[size_t(containerIndex)];
    // Fly in: sin(t pi / 2) over 0.3 s, from wherever the camera stands.
    r->BlendTo(LockerView(containerIndex), 0.3f, tivra::Ease::OutSine);
    Ref<tivra::CameraRig> rigRef(r);
    // A rig destroyed in mid-flight makes the condition false and ends the wait.
    co_await tivra::WaitWhile([rigRef] { return rigRef && rigRef->IsBlending(); });
    Locker* tapped = tappedRef.TryGet();
    if (!tapped) {
        co_return;
    }
    // The locker runs these callbacks in its own routine and may outlast this component, so they
    // hold a Ref and answer false once it is gone.
    Ref<OpeningSequence> self(this);
    tapped->Start(tapped->Anticipate(
        [self] {
            OpeningSequence* seq = self.TryGet();
            return seq && seq->ready;
        },
        [self] {
            // True just for a known prize that is no tournament reward and has value 0; false as
            // long as no prize has come.
            OpeningSequence* seq = self.TryGet();
            return seq && seq->prize && !seq->prize->isTournamentReward() && seq->prize->value == 0;
        }));
    // A prize ready 1.2 s after the tap is held until 3 s; one that takes 4.5 s opens then, and
    // Anticipate covers the time between.
    while (!(ready && Now() >= openTime)) {
        co_await tivra::NextFrame();
    }
    co_await tivra::WaitRealSeconds(0.45);
    if (auto* screen = ui.TryGet()) {
        screen->OnChestOpen(prize ? &*prize : nullptr);
    }
    co_await tivra::WaitRealSeconds(0.85);

    // Pull back over 0.95 s; an entry's text rises above its locker on the way.
    r = rig.TryGet();
    tapped = tappedRef.TryGet();
    if (!r || !tapped) {
        co_return;
    }
    r->BlendTo("end", 0.95f, tivra::Ease::OutSine);
    bool entryPrize = prize && prize->isTournamentReward();
    tivra::WorldLabel* text = tapped->prizeText.TryGet();
    Vec3 textStart = text ? text->Owner().Position() : Vec3(0);
    Vec3 textTarget = textStart;
    // Over the top of its own locker, where the wide view can read it without covering the others; it grows a
    // little as the camera backs away, so that its small line stays readable.
    textTarget = tapped->Owner().Position() + Vec3(0, 2.62f, -0.5f);
    // The size before growing. Each frame scales from this value; scaling the current size would
    // compound.
    float textSize = text ? text->style.size : 0;
    if (entryPrize && text) {
        text->size.x = 1.42f;
    }
    float t = 0;
    // Runs for a cash prize too, where it moves nothing but still lasts as long as the camera's
    // pull back.
    while (t < 1) {
        t += Dt() / 0.95f;
        // The same sine curve as the blend, so text and camera move together: halfway in time, a
        // is about 0.71 and the text about 18% larger.
        float a = std::clamp(std::sin(t * kPi / 2), 0.0f, 1.0f);
        // Taken again each frame: the locker may be gone after a wait.
        Locker* locker = entryPrize ? tappedRef.TryGet() : nullptr;
        if (tivra::WorldLabel* label = locker ? locker->prizeText.TryGet() : nullptr) {
            label->Owner().SetPosition(textStart + (textTarget - textStart) * a);
            label->style.size = textSize * (1 + 0.25f * a);
        }
        co_await tivra::NextFrame();
    }

    std::vector<RewardOption> others = OtherRewards();
    size_t next = 0;
    for (int i = 0; i < containerCount && size_t(i) < lockers.size(); ++i) {
        if (i == containerIndex) {
            continue;
        }
        Locker* locker = lockers[size_t(i)].TryGet();
        if (!locker) {
            continue;
        }
        const RewardOption* reward = nullptr;
        // A front that showed a game must open on that same game, so option i is used. Otherwise
        // the others are dealt in turn: with locker 1 tapped, lockers 0 and 2 get others[0] and
        // others[1]. With none left the locker opens on null.
        if (lockerFrontsShowSpecificGames && size_t(i) < potentialPrizes.size()) {
            reward = &potentialPrizes[size_t(i)];
        } else if (next < others.size()) {
            reward = &others[next++];
        }
        locker->SetPrize(Config(), reward, false);
        locker->Start(locker->OpenSlow(entryPrize));
    }
    if (auto* sounds = Sounds()) {
        sounds->PlayLockerOpenSlow();
    }
    co_await tivra::WaitRealSeconds(0.75);
    // Leaving is allowed 0.65 s before the screen hears that the reveal is finished.
    allowedToExit = true;
    co_await tivra::WaitRealSeconds(0.65);
    if (auto* screen = ui.TryGet()) {
        screen->OnChestRevealedFinished();
    }
}

// What the untapped lockers could have held: the day's options without the won one, shuffled
// unless the fronts already showed them, then filled up with invented ones.
std::vector<RewardOption> OpeningSequence::OtherRewards() {
    std::vector<RewardOption> candidates;
    std::string key = prize ? prize->MakeKey() : "";
    for (const RewardOption& option : potentialPrizes) {
        // Compared by key, so every option equal to the prize drops out, not just one.
        if (option.MakeKey() != key) {
            candidates.push_back(option);
        }
    }
    if (!lockerFrontsShowSpecificGames) {
        // A random order: one draw an option, then sorted by it.
        std::vector<std::pair<float, size_t>> order;
        order.reserve(candidates.size());
        for (size_t i = 0; i < candidates.size(); ++i) {
            order.emplace_back(tivra::UnseededRandom::Value(), i);
        }
        // Equal draws fall back to the index, the second half of the pair.
        std::sort(order.begin(), order.end());
        std::vector<RewardOption> shuffled;
        shuffled.reserve(order.size());
        for (const auto& [draw, index] : order) {
            shuffled.push_back(candidates[index]);
        }
        candidates = std::move(shuffled);
    }
    std::set<std::string> usedGames;
    if (prize && prize->tournament_value) {
        usedGames.insert(prize->tournament_value->game_name);
    }
    const DailyRewardsUIAssetsConfig* config = Config();
    // Fills up to containerCount, although the tapped locker needs none: three options with one
    // won leave two, and one filler is added. Each pass adds an entry, so the loop ends even if no
    // game was found for it.
    while (prize && candidates.size() < size_t(containerCount)) {
        RewardOption filler;
        filler.type = prize->type;
        if (prize->isTournamentReward()) {
            if (config && !config->GameIcons.empty()) {
                // A bounded search for a game not yet used; without the limit it would never end
                // once all icons were taken. After 100 misses the filler goes in without a
                // tournament value.
                for (int attempt = 0; attempt < 100; ++attempt) {
                    auto it = config->GameIcons.begin();
                    std::advance(it, tivra::UnseededRandom::Range(0, int(config->GameIcons.size())));
                    if (!usedGames.contains(it->first)) {
                        TournamentData t;
                        t.game_name = it->first;
                        t.discount_percent = prize->tournament_value ? prize->tournament_value->discount_percent : 100;
                        filler.tournament_value = t;
                        usedGames.insert(it->first);
                        break;
                    }
                }
            }
        } else {
            filler.value = tivra::UnseededRandom::Value();
        }
        candidates.push_back(filler);
    }
    return candidates;
}

// The screen box around the body's world bounds. Gives an empty rectangle for a bad index, or when
// the camera, the locker or its mesh is gone.
tivra::RectF OpeningSequence::LockerRect(int index) const {
    auto* camera = cam.TryGet();
    if (!camera || index < 0 || size_t(index) >= lockers.size()) {
        return {};
    }
    Locker* locker = lockers[size_t(index)].TryGet();
    tivra::MeshRenderer* body = locker ? locker->meshRenderer.TryGet() : nullptr;
    if (!body) {
        return {};
    }
    tivra::Bounds b = body->WorldBounds();
    // Inverted extremes, so that the first projected corner replaces both.
    Vec2 lo(1e30f), hi(-1e30f);
    for (int c = 0; c < 8; ++c) {
        // The three bits of c choose max or min on each axis: c = 5 takes max x, min y, max z. All
        // eight corners are needed, as perspective can make any of them the outermost.
        Vec3 p{c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y, c & 4 ? b.max.z : b.min.z};
        Vec2 s = camera->WorldToScreen(p);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return tivra::RectF::MinMax(lo, hi);
}

void OpeningSequence::OnLateUpdate() {
    // A window of another size gets a texture of its size, and views fitted to it.
    MakeTexture();
    // After MakeTexture, because the markers are scaled by the current texture's size.
    UpdateMarkers();
}

void OpeningSequence::UpdateMarkers() {
    auto* screen = ui.TryGet();
    tivra::SceneObject* chest = screen ? screen->chest.TryGet() : nullptr;
    auto* chestRect = chest ? chest->GetComponent<tivra::RectTransform>() : nullptr;
    if (!chestRect || !_chestRenderTexture) {
        return;
    }
    Vec2 size = chestRect->Size();
    // From texture pixels to the chest's own units: a chest 400 units wide showing an 800 pixel
    // texture gives 0.5, so a locker at pixel 200 is marked at 100.
    Vec2 scale{size.x / float(_chestRenderTexture->Width()), size.y / float(_chestRenderTexture->Height())};
    for (size_t i = 0; i < lockers.size(); ++i) {
        Locker* locker = lockers[i].TryGet();
        tivra::SceneObject* marker = locker ? locker->marker.TryGet() : nullptr;
        if (!marker) {
            continue;
        }
        bool shown = locker->Owner().ActiveInHierarchy();
        marker->SetActive(shown);
        if (!shown) {
            continue;
        }
        tivra::RectF r = LockerRect(int(i));
        auto* rect = marker->GetComponent<tivra::RectTransform>();
        rect->Place({0, 0}, {r.x * scale.x, r.y * scale.y}, {r.width * scale.x, r.height * scale.y});
        if (auto* piece = marker->GetComponent<tivra::Inspectable>()) {
            // The same condition under which OnPointerDown accepts a tap, so inspection offers a
            // locker just while it can be chosen.
            piece->takesTouches = allowedToTapLocker && !opened;
        }
    }
}

}  // namespace Container
