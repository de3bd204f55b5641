/*
 * Keeps the stance display in step with the club, the lie, the spin and the game state, and turns
 * slider movement into hub events. A value goes from the slider through OnValueChanged to the hub;
 * a spin set elsewhere comes in through OnCurrentSpinChanged, which writes it to the slider. Two
 * members keep that circle in order: progCount marks changes made by the program, inValueChanged
 * marks a change that is just being reported. What shows in each game state comes from LookFor,
 * whose unset entries keep the previous setting.
 */
#include "games/golf/ui/stance_slider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "games/common/audio/sound_player.h"
#include "games/golf/ui/screen_parts.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

namespace {

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// A program change: counted for as long as it runs, so that what it sets is not taken for the player's.
struct ProgramChange {
    // Counting lets changes nest: when an inner one ends, the outer one still holds the count
    // above zero. The destructor lowers it on early returns too.
    explicit ProgramChange(int& count) : count(count) { ++count; }
    ~ProgramChange() { --count; }
    ProgramChange(const ProgramChange&) = delete;
    int& count;
};

}  // namespace

// 0.25 becomes 2.5, then 2, and so 0.2, while 0.26 gives 0.3. NaN and infinity give 0.
float StanceSlider::RoundTenths(float v) {
    return std::isfinite(v) ? std::nearbyint(v * 10) * 0.1f : 0.0f;
}

// The values run show, putting, full, interactive. The putting states can leave interactive unset,
// since OnGameStateChanged hides the slider's row while putting is true.
StanceSlider::Look StanceSlider::LookFor(EState state) {
    switch (state) {
        case EState::PlanningIdle:
        case EState::PlanningCameraDrag:
        case EState::PlanningAimPointDrag:
            return {true, false, true, true};
        case EState::ExecuteIdle:
        case EState::ExecuteEngaged:
            return {true, false, false, false};
        case EState::PreShot:
            return {false, false, std::nullopt, false};
        case EState::PuttingIdle:
        case EState::PuttingCameraDrag:
            return {true, true, true, std::nullopt};
        case EState::PuttingEngaged:
            return {true, true, false, std::nullopt};
        case EState::PrePutt:
            return {false, true, std::nullopt, std::nullopt};
        case EState::LiveShot:
            return {false, std::nullopt, false, false};
        default:
            return {false, std::nullopt, std::nullopt, std::nullopt};
    }
}

// OnBeginShot tells the two empty results apart: with nullopt it leaves the old text standing,
// while an empty string is written over it.
std::optional<std::string> StanceSlider::LieText(const ShotContext& context, const SurfaceTuningLibrary& surfaces) {
    switch (context.type) {
        case EShotType::None:
            return std::nullopt;
        case EShotType::Tee:
            return std::string("TEE");
        case EShotType::Strike:
            try {
                return Upper(surfaces.GetSurfaceTuning(context.surfaceType).verboseName);
            } catch (const std::out_of_range&) {
                return std::string();  // a lie the library has no entry for shows no name
            }
        case EShotType::Putt:
            return std::string("GREEN");
    }
    throw std::out_of_range("context type: " + std::to_string(int(context.type)));
}

std::string StanceSlider::ClubPicture(const ClubTuning& club) {
    return club.render;
}

std::optional<std::string> StanceSlider::LiePicture(const ShotContext& context, const SurfaceTuningLibrary& surfaces) {
    ESurfaceType surface = context.surfaceType;
    switch (context.type) {
        case EShotType::None:
            return std::nullopt;
        case EShotType::Tee:
            return std::string(kTeeLiePicture);
        case EShotType::Putt:
            surface = ESurfaceType::Green;
            break;
        case EShotType::Strike:
            break;
    }
    // The list is indexed by the enum's number, so surfaceTunings must keep the order of
    // ESurfaceType. A negative number becomes a huge size_t and fails the bounds test, just as one
    // past the end does.
    const size_t index = size_t(surface);
    if (index >= surfaces.surfaceTunings.size() || surfaces.surfaceTunings[index].icon.empty()) {
        return std::nullopt;
    }
    return surfaces.surfaceTunings[index].icon;
}

void StanceSlider::OnStart() {
    if (tivra::Slider* slider = SliderComp.TryGet()) {
        // The handler holds a Ref and looks it up on each call, so a slider that outlives this
        // component calls nothing.
        tivra::Ref<StanceSlider> self(this);
        slider->onValueChanged.Add([self](float value) {
            if (StanceSlider* s = self.TryGet()) {
                s->OnValueChanged(value);
            }
        });
    }
    // Lays out the track for the starting range; the slider's own limits are set in
    // OnWorkingClubChanged.
    SetCurrentStanceRange(currentStanceRange);
}

void StanceSlider::SetCurrentStanceRange(tivra::Vec2 range) {
    // Must come before the clamps, because std::clamp lets NaN through. One bad end discards both.
    if (!std::isfinite(range.x) || !std::isfinite(range.y)) {
        range = {-1, 1};
    }
    range.x = std::clamp(range.x, -1.0f, 1.0f);
    // The lower bound is the range's own low end, so a reversed range shrinks to a point: {0.5,
    // 0.2} becomes {0.5, 0.5}.
    range.y = std::clamp(range.y, range.x, 1.0f);
    currentStanceRange = range;
    // Maps -1..1 to anchor fractions 0..1: a range of -0.5 to 1 gives 0.25 and 1, so the low block
    // covers the first quarter and the high block is switched off.
    const float low = (range.x + 1) / 2, high = (range.y + 1) / 2;
    // Along the track: the handle's part between the range's ends, the blocked parts either side.
    if (tivra::RectTransform* area = HandleSlideAreaSub.TryGet()) {
        area->anchorMin = {low, 0};
        area->anchorMax = {high, 1};
        area->sizeDelta = {0, 0};
        area->anchoredPosition = {0, 0};
    }
    if (tivra::RectTransform* blockLow = StanceBlockLow.TryGet()) {
        blockLow->anchorMin = {0, 0};
        blockLow->anchorMax = {low, 1};
        blockLow->sizeDelta = {0, 0};
        blockLow->Owner().SetActive(low > 0);
    }
    if (tivra::RectTransform* blockHigh = StanceBlockHigh.TryGet()) {
        blockHigh->anchorMin = {high, 0};
        blockHigh->anchorMax = {1, 1};
        blockHigh->sizeDelta = {0, 0};
        blockHigh->Owner().SetActive(high < 1);
    }
    // One tenth below the lowest allowed value: -0.5 gives -0.6, and the full range gives -1.1,
    // below the track's end.
    block = RoundTenths(range.x) - 0.1f;
}

void StanceSlider::OnWorkingClubChanged(const ClubTuning& club, const ClubSubTuning& subTuning) {
    ProgramChange change(progCount);
    // First, because the limits below are read from currentStanceRange, where the tuning's range
    // has already been checked and clamped.
    SetCurrentStanceRange(subTuning.stanceRange);
    if (tivra::Slider* slider = SliderComp.TryGet()) {
        slider->minValue = currentStanceRange.x;
        slider->maxValue = currentStanceRange.y;
        // Pulls the old value into the new club's range: 0.8 under a club that ends at 0.4 becomes
        // 0.4.
        slider->SetValue(std::clamp(slider->Value(), currentStanceRange.x, currentStanceRange.y), false);
    }
    // Both skins' texts are filled, hidden ones included, so ApplySkin can switch between them
    // without knowing the club.
    for (const tivra::Ref<tivra::Label>& text : {val_Club, val_Club_Thin, val_Club_PN, val_Club_Thin_PN}) {
        Say(text, Upper(club.name));
    }
    ShowPicture(img_Club, ClubPicture(club));
}

void StanceSlider::OnCurrentSpinChanged(tivra::Vec2 spin) {
    ProgramChange change(progCount);
    tivra::Slider* slider = SliderComp.TryGet();
    if (!slider || !std::isfinite(spin.y)) {
        return;
    }
    // True when a listener of stanceSliderChanged sets the spin in answer to the slider. Notifying
    // again here would send the value round the circle once more.
    if (inValueChanged) {
        slider->SetValue(spin.y, false);
        if (Tivra3PrimeCommon::SoundPlayer* player = sounds.TryGet()) {
            player->Play(kSliderSound);
        }
    } else {
        slider->SetValue(spin.y, true);
    }
}

void StanceSlider::OnValueChanged(float value) {
    const GWorld* w = world.TryGet();
    // Values that arrive during Init are dropped whole: no event is raised and the blends stay as
    // they were.
    if (w && w->controller && w->controller->State() == EState::Init) {
        return;
    }
    // Must be set before the events are raised, since OnCurrentSpinChanged may be called from
    // inside them.
    inValueChanged = true;
    hub->stanceSliderChanged.Raise(value);
    // Zero means that no ProgramChange is alive, so the value came from the player.
    if (progCount == 0) {
        hub->stanceSliderUIChanged.Raise(value);
    }
    // The ticks move in steps and the thumb smoothly: 0.37 gives 0.4 and 0.37.
    ticksBlend = RoundTenths(value);
    thumbBlend = value;
    inValueChanged = false;
}

void StanceSlider::OnBeginShot(const ShotContext& context, const SurfaceTuningLibrary& surfaces) {
    if (const std::optional<std::string> lie = LieText(context, surfaces)) {
        Say(val_Terrain, *lie);
        Say(val_Terrain_Thin, *lie);
    }
    // With no shot, text and picture both stay those of the previous lie.
    if (context.type != EShotType::None) {
        ShowPicture(img_Terrain, LiePicture(context, surfaces).value_or(""));
    }
}

void StanceSlider::OnGameStateChanged(EState state) {
    const Look look = LookFor(state);
    // An unset entry keeps what the last state chose, so the result depends on the order of
    // states: PreShot after ExecuteEngaged stays thin, but after PlanningIdle it stays full.
    putting = look.putting.value_or(putting);
    full = look.full.value_or(full);
    if (tivra::Slider* slider = SliderComp.TryGet(); slider && look.interactive) {
        slider->interactable = *look.interactive;
    }
    if (tivra::SceneObject* row = fullRow.TryGet()) {
        // A putt can have the full layout and still no slider: in PuttingIdle the plate shows
        // while this row is hidden.
        row->SetActive(look.show && full && !putting);
    }
    if (tivra::SceneObject* p = plate.TryGet()) {
        p->SetActive(look.show);
    }
    Show(fullLayout, full);
    Show(thinLayout, !full);
}

void StanceSlider::ApplySkin(bool pn) {
    pnSkin = pn;
    for (const auto& [zw, tropical] : {std::pair{val_Club, val_Club_PN}, std::pair{val_Club_Thin, val_Club_Thin_PN}}) {
        if (tivra::Label* l = zw.TryGet()) {
            l->Owner().SetActive(!pn);
        }
        if (tivra::Label* l = tropical.TryGet()) {
            l->Owner().SetActive(pn);
        }
    }
}

}  // namespace Tivra3PrimeGolf
