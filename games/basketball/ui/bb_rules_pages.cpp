// The rules' pages, each with its moving picture drawn from the game's own pieces and the build's clip of it; a
// second set for the sudden-death shoot-out. Each set is dressed in the skin's look: the partner's gold on the family
// panel, or the maker's own cool blue.

#include <algorithm>
#include <memory>
#include <span>

#include "engine/ui/theme.h"
#include "games/basketball/core/bb_world.h"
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

BBScreens::RulesLook BBScreens::RulesLookFor(bool pn) const {
    RulesLook look;
    look.panel = familyPanel.value_or(tivra::Theme::Current().panel);
    if (!pn) {
        const Tivra3PrimeCommon::HowToPlayOptions family;
        look.title = family.titleColour;
        look.pip = family.pip;
        look.pipShown = family.pipShown;
        return look;
    }
    look.title = tivra::Color::Hex(0x9fe6ff);
    look.pip = tivra::Color(0.62f, 0.86f, 1, 0.3f);
    look.pipShown = tivra::Color::Hex(0x3fb4ff);
    look.panel.top = tivra::Color::Hex(0x1b3a66);
    look.panel.bottom = tivra::Color::Hex(0x0c1b36);
    look.panel.border = tivra::Color::Hex(0x3fb4ff);
    look.panel.borderWidth = std::max(look.panel.borderWidth, 3.0f);
    return look;
}

void BBScreens::BuildRulesPages(int ruleSet) {
    auto* p = pager.TryGet();
    if (!p) {
        return;
    }
    p->ClearPages();
    // The skin's look, read from the record as the pages are built.
    const BBWorld* w = world.TryGet();
    rulesPn = w && w->DataLocker && w->DataLocker->IsPnSkin();
    tivra::SceneObject* panel = p->panel.TryGet();
    tivra::RoundedBox* box = panel ? panel->GetComponent<tivra::RoundedBox>() : nullptr;
    // The family's panel as the popup was built: the partner's skin keeps it, the maker's recolours it.
    if (box && !familyPanel) {
        familyPanel = box->look;
    }
    const RulesLook look = RulesLookFor(rulesPn);
    p->options.titleColour = look.title;
    p->options.pip = look.pip;
    p->options.pipShown = look.pipShown;
    if (box) {
        box->look = look.panel;
    }
    std::span<const RulesPage> pages =
        ruleSet == 1 ? std::span<const RulesPage>(kSuddenDeathPages) : std::span<const RulesPage>(kDefaultPages);
    for (const RulesPage& page : pages) {
        Ui picture = p->AddPage(page.title, page.body);
        // The pieces play the page's lesson live until the build's clip of it streams over them.
        Tivra3PrimeCommon::HelpPageVideo::PlayLesson(picture, BuildRulesPicture(picture, page.clip), kRulesClipSize,
                                                     RulesClipFile(page.clip), RulesClipSlab());
    }
}

}  // namespace Tivra3PrimeBasketball
