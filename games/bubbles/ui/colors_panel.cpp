/*
 * Builds a row of colour indicators from the current round's board and animates each one as its
 * colour is cleared. Showing the panel rebuilds the row and picks the puzzle or the normal face;
 * hiding it destroys the row. A cleared colour is looked up by id with FindIndicator, and
 * SetCleared on the result starts an animation that the indicator then runs by itself in OnUpdate.
 */
#include "games/bubbles/ui/colors_panel.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/ui.h"
#include "games/bubbles/rules/match.h"
#include "games/bubbles/world/board_view.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeBubblePopper {

std::string UIColorIndicator::Label(const GridConfigSO& config, int colorId, bool cleared) {
    // An id the config has no colour for gets an empty name, so the label still reads as "
    // colour".
    const BubbleColor* color = config.GetColor(colorId);
    const std::string name = color ? color->Name : "";
    return name + (cleared ? " colour, cleared" : " colour");
}

void UIColorIndicator::Init(const GridConfigSO& config, int colorId) {
    id = colorId;
    clearing = -1;
    animationSpeed = 1;
    // Kept ready because SetCleared has no config to build it from.
    clearedLabel = Label(config, colorId, true);
    if (tivra::Image* face = image.TryGet()) {
        face->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(BubbleSprite(config, colorId));
        if (auto* inspectable = face->Owner().GetComponent<tivra::Inspectable>()) {
            inspectable->label = Label(config, colorId, false);
        }
    }
}

void UIColorIndicator::SetCleared(float speed) {
    // A second call neither restarts the animation nor changes its pace; SetAnimationSpeed does
    // the latter while it runs.
    if (clearing >= 0) {
        return;
    }
    clearing = 0;
    animationSpeed = speed;
    if (tivra::Image* face = image.TryGet()) {
        if (auto* inspectable = face->Owner().GetComponent<tivra::Inspectable>()) {
            inspectable->label = clearedLabel;
        }
    }
}

// A cleared colour's indicator swells, then shrinks and dims as the strike crosses it.
void UIColorIndicator::OnUpdate() {
    if (clearing < 0 || clearing >= 1) {
        return;
    }
    // At speed 1 the whole run takes half a second. The cap at 1 makes the last frame land on the
    // end pose, after which the check above stops further work.
    clearing = std::min(1.0f, clearing + float(tivra::Time::DeltaTime()) * 2.0f * animationSpeed);
    const float t = clearing;
    // Grows from 1 to 1.3 at t = 0.35, then shrinks to 0.8 at t = 1; both branches meet at 1.3, so
    // there is no jump. Only the face is scaled, not the slot that holds its place in the row.
    const float scale = t < 0.35f ? 1.0f + 0.3f * (t / 0.35f) : 1.3f - 0.5f * ((t - 0.35f) / 0.65f);
    if (tivra::Image* face = image.TryGet()) {
        face->Owner().SetLocalScale({scale, scale, 1});
        face->color.a = 1.0f - 0.65f * t;
    }
    if (tivra::SceneObject* s = strike.TryGet()) {
        s->SetActive(t >= 0.35f);
        // The stroke reaches full length at t = 0.75, before the face has finished shrinking; at t
        // = 0.55 it is half drawn.
        const float across = std::clamp((t - 0.35f) / 0.4f, 0.0f, 1.0f);
        s->SetLocalScale({across, 1, 1});
    }
}

UIColorIndicator* UIColorsPanel::FindIndicator(int colorId) {
    for (const tivra::Ref<UIColorIndicator>& ref : indicators) {
        if (UIColorIndicator* indicator = ref.TryGet(); indicator && indicator->Id() == colorId) {
            return indicator;
        }
    }
    return nullptr;
}

void UIColorsPanel::OnShow() {
    // Runs for the puzzle too: its indicators are made, but their root is switched off below.
    // Without a round the panel takes its normal face with an empty row.
    GenerateIndicators();
    const Match* m = currentRound ? currentRound() : nullptr;
    // The puzzle shows the panel's quiet face and no row; its daily forms keep the row.
    const bool puzzle = m && m->Mode() == EGameMode::Puzzle;
    if (tivra::RoundedBox* b = background.TryGet()) {
        b->look = puzzle ? backgroundDisabled : backgroundEnabled;
    }
    if (tivra::SceneObject* note = bgDisabledPanelParent.TryGet()) {
        note->SetActive(puzzle);
    }
    if (tivra::SceneObject* caption = txtRoot.TryGet()) {
        caption->SetActive(!puzzle);
    }
    if (tivra::SceneObject* root = indicatorsRoot.TryGet()) {
        root->SetActive(!puzzle);
    }
}

void UIColorsPanel::GenerateIndicators() {
    // Clearing first lets this be called again for a new round without adding a second row to the
    // old one.
    DestroyIndicators();
    const Match* m = currentRound ? currentRound() : nullptr;
    tivra::SceneObject* root = indicatorsRoot.TryGet();
    if (!m || !root) {
        return;
    }
    const GridConfigSO& config = m->Config();
    for (int colorId : m->GetBoard().AvailableColors()) {
        tivra::Ui slot = tivra::Ui(root).Child("Color");
        slot.Width(34);
        auto* indicator = slot.Object()->AddComponent<UIColorIndicator>();
        tivra::Ui face = slot.Child("Face");
        face.At({0.5f, 0.5f}, {0, 0}, {32, 32});
        indicator->image = face.Picture(Tivra3PrimeCommon::ArtLibrary::Ui(BubbleSprite(config, colorId)), "Face");
        indicator->image->raycastTarget = false;
        if (auto* inspectable = indicator->image->Owner().AddComponent<tivra::Inspectable>()) {
            inspectable->takesTouches = false;
        }
        // A sibling of the face, not its child, so the face's swell and shrink leave the stroke's
        // size alone.
        tivra::Ui stroke = slot.Child("Strike");
        stroke.At({0.5f, 0.5f}, {0, 0}, {40, 5});
        stroke.Box({.top = tivra::Color::Hex(0xfff1a6), .bottom = tivra::Color::Hex(0xffa726), .radius = 2.5f})
            ->raycastTarget = false;
        stroke.Object()->SetLocalRotation(tivra::AngleAxis(-35, {0, 0, 1}));
        stroke.Object()->SetActive(false);
        indicator->strike = tivra::Ref(stroke.Object());
        // Comes after the picture and its Inspectable are in place, since Init writes the sprite
        // and label through them.
        indicator->Init(config, colorId);
        indicators.push_back(tivra::Ref(indicator));
    }
}

void UIColorsPanel::DestroyIndicators() {
    for (const tivra::Ref<UIColorIndicator>& ref : indicators) {
        if (UIColorIndicator* indicator = ref.TryGet()) {
            // The indicator sits on its slot, so its owner is the slot that has the face and the
            // stroke as children.
            tivra::Destroy(&indicator->Owner());
        }
    }
    indicators.clear();
}

}  // namespace Tivra3PrimeBubblePopper
