#include "games/blocks/scene/theme_templates.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/blocks/scene/play_templates.h"
#include "games/blocks/screens/hud.h"
#include "games/blocks/view/day_night.h"
#include "games/blocks/view/gameplay_theme.h"
#include "games/blocks/view/layout_scalers.h"
#include "games/blocks/view/tuning.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeTilepath {

namespace {

// The day picture with the night one over it; the background's day and night cycle fades the night in.
void BuildSky(tivra::SceneObject& root, const GameplayTheme& theme, const ThemeTemplate& made) {
    tivra::Ui ui(&root);
    auto* cycle = root.Parent() ? root.Parent()->GetComponent<DayNightBackground>() : nullptr;
    for (const std::string* name : {&made.Day, &made.Night}) {
        tivra::SpritePtr picture = theme.Picture(*name);
        if (!picture) {
            continue;
        }
        auto image = ui.Picture(picture, name == &made.Day ? "Day" : "Night");
        image->preserveAspect = false;
        image->raycastTarget = false;
        auto* cover = image->Owner().AddComponent<CoverParent>();
        const std::string wideName = *name + "_wide";
        GameplayTheme from;  // its bundle is all that finds a picture, and outlives the theme pass
        from.bundle = theme.bundle;
        cover->wideSource = [from, wideName] { return from.Picture(wideName); };
        if (name == &made.Night) {
            image->color.a = cycle ? cycle->Night() : 0;
            if (cycle) {
                cycle->night = image;
            }
        }
    }
}

// The ribbon that slams in when the time is up, then hides as its clip ends.
void BuildTimesUp(tivra::SceneObject& root, const GameplayTheme&, const ThemeTemplate&) {
    auto* logic = root.AddComponent<TimesUpComponent>();
    tivra::Ui banner(root.CreateChild("Banner"));
    banner.At({0.5f, 0.5f}, {0, 0}, {500, 140});
    if (tivra::SpritePtr ribbon = Tivra3PrimeCommon::ArtLibrary::Ui("banner_times_up")) {
        tivra::Ui ribbonUi = banner.Child("Ribbon");
        ribbonUi.At({0.5f, 0.5f}, {0, -8}, {520, 150});
        ribbonUi.Picture(ribbon, "Picture")->raycastTarget = false;
    }
    tivra::Ui titleUi = banner.Child("Title");
    titleUi.At({0.5f, 0.5f}, {0, 0}, {420, 100});
    auto title = titleUi.Add<tivra::Label>();
    title->SetText("TIME'S UP!");
    title->style.size = 64;
    title->style.family = "League Spartan";
    title->style.weight = tivra::FontWeight::Bold;
    title->style.align = tivra::TextAlign::Center;
    title->style.valign = tivra::TextVAlign::Middle;
    title->color = tivra::Rgba8(255, 240, 200);
    title->effects.outlineWidth = 4;
    title->effects.outlineColor = tivra::Rgba8(110, 14, 40);

    const float seconds = Tuning::kTimesUpBannerSeconds;
    auto slam = std::make_shared<tivra::AnimationClip>();
    slam->name = "Slam";
    slam->length = seconds;
    // In from twice its size, a small rebound, then held.
    tivra::AnimationCurve scale(
        {{0, 2.2f, 0, 0}, {0.28f, 0.94f, 0, 0}, {0.42f, 1.04f, 0, 0}, {0.55f, 1, 0, 0}, {seconds, 1, 0, 0}});
    slam->Track("", tivra::AnimatedProperty::ScaleX, scale).Track("", tivra::AnimatedProperty::ScaleY, scale);
    auto* animator = banner.Object()->AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered({slam}, "Slam");
    banner.Object()->SetActive(false);

    logic->_animator = tivra::Ref<tivra::Animator>(animator);
    logic->banner = tivra::Ref<tivra::SceneObject>(banner.Object());
    logic->bannerSeconds = seconds;
}

}  // namespace

void RegisterThemeTemplates() {
    ThemeTemplates::Register("sky", BuildSky);
    ThemeTemplates::Register("times_up_ribbon", BuildTimesUp);
    RegisterPlayTemplates();
}

}  // namespace Tivra3PrimeTilepath
