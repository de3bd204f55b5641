// The rules' pages, each with its moving picture drawn from the game's own pieces and the build's clip of it; a
// second set for the sudden-death shoot-out.

#include <memory>
#include <span>

#include "engine/anim/animator.h"
#include "games/basketball/ui/bb_rules_pictures.h"
#include "games/basketball/ui/bb_screens.h"
#include "games/common/ui/help_page_video.h"

namespace Tivra3PrimeBasketball {

using tivra::Ui;

namespace {

struct RulesPage {
    const char* title;
    const char* body;
    RulesClip clip;
};

const RulesPage kDefaultPages[] = {
    {"Hold And Release", "Hold anywhere to jump and raise the needle. Release it inside the band.",
     RulesClip::HoldAndRelease},
    {"Swish", "The bright centre is a swish: it fills the hype meter and earns a powerup.", RulesClip::Swish},
    {"Bank Bonus", "When the board glows, shoot the blue band for the bank-shot bonus.", RulesClip::BankBonus},
    {"Money Balls", "The gold balls score double. Make a whole rack for a perfect-rack bonus.", RulesClip::MoneyBalls},
    {"Quick Pickup", "Swipe towards the rack to grab the next ball sooner. Beat the clock!", RulesClip::QuickPickup},
};

const RulesPage kSuddenDeathPages[] = {
    {"Sudden Death", "One ball a spot. Make it to move on; one miss ends the shoot-out.", RulesClip::SuddenDeath},
    {"Blind And Swish", "Blind spots hide the bands while you aim; swish spots narrow them.", RulesClip::BlindAndSwish},
    {"Perfect Game", "Make all 22 for a 1,000 point perfect game, plus 5 points a second.", RulesClip::PerfectGame},
};

}  // namespace

void BBScreens::BuildRulesPages(int ruleSet) {
    auto* p = pager.TryGet();
    if (!p) {
        return;
    }
    p->ClearPages();
    std::span<const RulesPage> pages =
        ruleSet == 1 ? std::span<const RulesPage>(kSuddenDeathPages) : std::span<const RulesPage>(kDefaultPages);
    for (const RulesPage& page : pages) {
        Ui picture = p->AddPage(page.title, page.body);
        // The pieces play the page's lesson live until the build's clip of it streams over them; the clip starts a
        // moment after the page comes in and stops as it goes.
        auto idle = std::make_shared<tivra::AnimationClip>();
        idle->name = "Idle";
        auto motion = std::make_shared<tivra::AnimationClip>(BuildRulesPicture(picture, page.clip));
        motion->name = "Play";
        motion->loop = true;
        auto* animator = picture.Object()->AddComponent<tivra::Animator>();
        animator->unscaledTime = true;
        animator->controller = tivra::AnimatorController::Triggered({idle, motion}, "Idle");
        auto* video = picture.Object()->AddComponent<Tivra3PrimeCommon::HelpPageVideo>();
        video->start = Tivra3PrimeCommon::HelpPageVideo::Start::WhenEnabled;
        video->startDelay = 0.05f;
        video->animator = tivra::Ref(animator);
        video->animateUntilVideo = true;
        video->AttachClip(picture, kRulesClipSize, RulesClipFile(page.clip), RulesClipSlab());
    }
}

}  // namespace Tivra3PrimeBasketball
