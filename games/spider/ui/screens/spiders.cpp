// The spiders: the board's spiders on completed runs and the HUD's own.

#include "games/spider/ui/spider_screens.h"

#include "games/spider/hud/hero_spider.h"

namespace Tivra3PrimeSpider {

void SpiderScreens::BoardSpiderDrop(int index, int suit) {
    if (index >= 0 && index < int(boardSpiders.size())) {
        if (HeroSpider* s = boardSpiders[index].TryGet()) {
            s->Drop(suit);
        }
    }
}

void SpiderScreens::BoardSpiderCelebrate(int index) {
    if (index >= 0 && index < int(boardSpiders.size())) {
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
