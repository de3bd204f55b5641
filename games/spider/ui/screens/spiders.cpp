// The spiders: the board's spiders on completed runs and the HUD's own.

#include "games/spider/ui/spider_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/spider/hud/hero_spider.h"

namespace Tivra3PrimeSpider {

// Spreads the board's spiders over a row with some random scatter, then sorts boardSpiders by
// Order. The indexed calls below use that sorted list, so an index taken before the placing may
// mean another spider afterwards. The HUD's single spider has its own calls, without an index.
void SpiderScreens::PlaceBoardSpiders(const LayoutConfig& layout) {
    const int count = int(boardSpiders.size());
    // The gaps number one less than the spiders: bounds of -4 and 4 with five spiders give a step
    // of 2. A single spider must not divide by zero; its k is 0, so it stands at the left bound
    // plus the scatter.
    const float step = count > 1 ? std::abs(layout.heroSpiderRightBound - layout.heroSpiderLeftBound) / float(count - 1)
                                 : layout.heroSpiderRightBound;
    for (int k = 0; k < count; ++k) {
        if (HeroSpider* s = boardSpiders[k].TryGet()) {
            const float x =
                layout.heroSpiderLeftBound + step * float(k) +
                tivra::UnseededRandom::Range(-layout.heroSpiderXRandomOffset, layout.heroSpiderXRandomOffset);
            // The bounds are negated: 1 and 2 give a y between -1 and -2.
            const float y = -tivra::UnseededRandom::Range(layout.heroSpiderTopBound, layout.heroSpiderBottomBound);
            s->Owner().SetLocalPosition({x, y, 1});
        }
    }
    // Spiders of the same order keep their places in the row.
    std::vector<std::pair<int, tivra::Ref<HeroSpider>>> byOrder;
    for (int k = 0; k < count; ++k) {
        const HeroSpider* s = boardSpiders[k].TryGet();
        // Adding k makes the keys unique, which std::sort needs to keep equal orders in place, as
        // it is not stable. With five spiders, order 2 in slot 3 gives 13. An empty reference
        // counts as order 0.
        byOrder.push_back({(s ? s->Order : 0) * count + k, boardSpiders[k]});
    }
    std::sort(byOrder.begin(), byOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int k = 0; k < count; ++k) {
        boardSpiders[k] = byOrder[k].second;
    }
}

void SpiderScreens::BoardSpiderDrop(int index, int suit) {
    if (index >= 0 && index < int(boardSpiders.size())) {
        if (HeroSpider* s = boardSpiders[index].TryGet()) {
            s->Drop(suit);
        }
    }
}

void SpiderScreens::BoardSpiderCelebrate(int index) {
    if (index >= 0 && index < int(boardSpiders.size())) {
        // A spider that has not dropped yet does not celebrate.
        if (HeroSpider* s = boardSpiders[index].TryGet(); s && s->Dropped()) {
            s->Celebrate();
        }
    }
}

void SpiderScreens::BoardSpiderFall(int index) {
    if (index >= 0 && index < int(boardSpiders.size())) {
        if (HeroSpider* s = boardSpiders[index].TryGet()) {
            s->Fall();
        }
    }
}

// FollowHud sets this spider's position and dropHeight from the HUD panel.
void SpiderScreens::HudSpiderDrop(int suit) {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->Drop(suit);
    }
}

void SpiderScreens::HudSpiderSuit(int suit) {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->SetSuit(suit);
    }
}

void SpiderScreens::HudSpiderJumpAndCelebrate() {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->JumpAndCelebrate();
    }
}

void SpiderScreens::HudSpiderFall() {
    if (HeroSpider* s = hudSpider.TryGet()) {
        s->Fall();
    }
}

}  // namespace Tivra3PrimeSpider
