/*
 * Lays out a pyramid of gold emblem plates and runs its whole life from one clock that Tick
 * advances. Build creates the objects once and leaves them switched off; Spawn rewinds the clock
 * and switches them on, after which Tick derives every scale from the elapsed time. Leaving is a
 * second clock, negative while idle, that takes over Tick and ends by switching the object off.
 * The end sequence can refuse the leaving, in which case the plates go on breathing.
 */
#include "games/bingo/ui/blackout_pyramid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ui;
using namespace Style;

namespace {

// An ease that runs from 0 to 1 and passes 1 on the way: halfway through it returns about 1.088,
// then sinks back to exactly 1. The clamp lets callers pass times before the start or after the
// end.
float BackOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f) - 1;
    constexpr float kOvershoot = 1.70158f;
    return 1 + t * t * ((kOvershoot + 1) * t + kOvershoot);
}

// Build takes one entry for each plate in order, so the count must match the sum of its rows: 4 +
// 3 + 2 = 9.
constexpr const char* kEmblems[] = {"cat_animal", "cat_body_part",  "cat_celestial", "cat_character", "cat_clothing",
                                    "cat_food",   "cat_instrument", "cat_object",    "cat_plant"};

}  // namespace

BlacoutPyramid* BlacoutPyramid::Build(Ui parent) {
    Ui root = parent.Child("BlackoutPyramid");
    root.Fill();
    auto* pyramid = root.Add<BlacoutPyramid>().Get();
    // The whole area takes the hold; the night drawn over the boards sets the pyramid and the end's words off.
    auto* hold = root.Object()->AddComponent<tivra::RoundedBox>();
    hold->look.top = Color(0.07f, 0.04f, 0.16f, 0.6f);
    hold->look.bottom = Color(0.05f, 0.03f, 0.12f, 0.72f);
    hold->look.radius = 20;
    // The backdrop lets presses through; the hold area built at the end takes them.
    hold->raycastTarget = false;
    Ui glowArea = root.Child("Glow");
    glowArea.At({0.5f, 0.5f}, {0, 10}, {470, 330});
    Box(glowArea, {.top = Color(1, 0.83f, 0.29f, 0.28f), .bottom = Color(0.95f, 0.45f, 0.15f, 0.12f), .radius = 165});
    pyramid->glow = tivra::Ref(glowArea.Object());
    // Four, three and two plates, each row centred on the one below it.
    constexpr int kRows[] = {4, 3, 2};
    constexpr float kPlate = 92, kGap = 10;
    int emblem = 0;
    for (int row = 0; row < 3; ++row) {
        const int count = kRows[row];
        for (int i = 0; i < count; ++i) {
            Ui plate = root.Child("Plate" + std::to_string(emblem));
            // Centres the row on x = 0: four plates, 102 apart from centre to centre, stand at
            // -153, -51, 51 and 153, three at -102, 0 and 102.
            const float x = (float(i) - float(count - 1) / 2) * (kPlate + kGap);
            // Rows climb by 79.12, less than a plate's 92, so each row overlaps the one below by
            // about 13.
            const float y = -112 + float(row) * (kPlate * 0.86f);
            plate.At({0.5f, 0.5f}, {x, y}, {kPlate, kPlate});
            Box(plate, {.top = kGold,
                        .bottom = kGoldDeep,
                        .radius = 20,
                        .borderWidth = 3,
                        .border = Color(1, 1, 1, 0.85f),
                        .shadow = true,
                        .gloss = 0.3f});
            Ui pic = plate.Child("Emblem");
            Anchor(pic.Object(), {0.16f, 0.16f}, {0.84f, 0.84f});
            auto image = pic.Add<tivra::Image>();
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(kEmblems[emblem]);
            image->preserveAspect = true;
            image->raycastTarget = false;
            plate.Object()->SetLocalScale(0.0f);
            pyramid->plates.emplace_back(plate.Object());
            // Kept in step with plates: Tick reads both lists with the same index.
            pyramid->rowOf.push_back(row);
            ++emblem;
        }
    }
    pyramid->hint = Tivra3PrimeCommon::TextLabel(root.Child("Hint").At({0.5f, 0}, {0, 20}, {440, 30}), "Label", "", 16,
                                                 Color(1, 1, 1, 0.75f), tivra::TextAlign::Center);
    // Last, so that it lies over the plates and takes the hold anywhere on the pyramid.
    pyramid->accelBtn = tivra::Ref(AccelButton::BuildArea(root, "Hold", "Hurry"));
    root.Object()->SetActive(false);
    return pyramid;
}

float BlacoutPyramid::RiseTime() const {
    return kRowDelay * 2 + kRiseSeconds;
}

// May be called again after or during a leaving: it drops the leaving and undoes the shrunken
// scale that it left on the owner. The closing Tick(0) poses the first frame at once.
void BlacoutPyramid::Spawn() {
    time = 0;
    introEnded = false;
    leaving = -1;
    Owner().SetActive(true);
    Owner().SetLocalScale(1);
    for (const tivra::Ref<tivra::SceneObject>& p : plates) {
        if (tivra::SceneObject* plate = p.TryGet()) {
            plate->SetLocalScale(0.0f);
        }
    }
    Tick(0);
}

bool BlacoutPyramid::CanDespawn() const {
    // With no inEndSequence set, nothing but being hidden refuses the despawn.
    return Owner().ActiveInHierarchy() && !(inEndSequence && inEndSequence());
}

void BlacoutPyramid::Despawn(bool fast) {
    // A leaving under way keeps its pace: a fast request after a slow one is ignored.
    if (!CanDespawn() || leaving >= 0) {
        return;
    }
    leaving = 0;
    leaveSeconds = fast ? kFastDespawnSeconds : kDespawnSeconds;
    AnimTrigger_DeactivateAccel();
}

void BlacoutPyramid::AnimTrigger_EndIntroAnim() {
    Despawn(false);
}

void BlacoutPyramid::AnimTrigger_DeactivateAccel() {
    if (AccelButton* button = accelBtn.TryGet()) {
        button->CancelAccel();
    }
}

void BlacoutPyramid::AnimTrigger_DisableThis() {
    Owner().SetActive(false);
}

void BlacoutPyramid::FastDespawn_Button() {
    // The callback runs even when the despawn after it is refused.
    if (OnSkipPressed) {
        OnSkipPressed();
    }
    Despawn(true);
}

bool BlacoutPyramid::Shown() const {
    return Owner().ActiveInHierarchy();
}

bool BlacoutPyramid::Held() const {
    const AccelButton* b = accelBtn.TryGet();
    return b && Owner().ActiveInHierarchy() && leaving < 0 && b->IsEngaged();
}

void BlacoutPyramid::Tick(float dt) {
    // Asks for the object's own switch, not its parents', so the clock runs on under a hidden
    // parent.
    if (!Owner().ActiveSelf()) {
        return;
    }
    time += dt;
    if (leaving >= 0) {
        leaving += dt;
        const float out = std::clamp(leaving / leaveSeconds, 0.0f, 1.0f);
        Owner().SetLocalScale(1 - out);
        if (out >= 1) {
            leaving = -1;
            AnimTrigger_DisableThis();
        }
        return;
    }
    // Asked one time per spawn. If the despawn is refused here, it isn't tried again and the
    // plates breathe on.
    if (!introEnded && RisenIn()) {
        introEnded = true;
        AnimTrigger_EndIntroAnim();
        if (leaving >= 0) {
            return;
        }
    }
    // Row by row from the bottom, each plate with a little overshoot; once up, they breathe together.
    const float breathe = RisenIn() ? 1 + 0.035f * std::sin((time - RiseTime()) * 3.2f) : 1;
    // The breathing is a sine counted from the end of the rise, so it starts at 1 without a jump
    // and stays within 0.965 and 1.035.
    for (size_t i = 0; i < plates.size(); ++i) {
        if (tivra::SceneObject* plate = plates[i].TryGet()) {
            // Goes negative for a row whose turn has not come, which BackOut turns into scale 0.
            // At 0.4 seconds the top row is at (0.4 - 0.28) / 0.3 = 0.4 of its rise.
            const float t = (time - kRowDelay * float(rowOf[i])) / kRiseSeconds;
            plate->SetLocalScale(BackOut(t) * breathe);
        }
    }
    if (tivra::SceneObject* g = glow.TryGet()) {
        g->SetLocalScale(std::clamp(time / RiseTime(), 0.0f, 1.0f) * breathe);
    }
}

}  // namespace Tivra3PrimeLoteria
