// The rules' pages, drawn from the game's own pieces: the power bar with its bands, the rack and its money ball,
// the hype meter; a second set for the sudden-death shoot-out.

#include "engine/core/format.h"
#include "games/basketball/ui/bb_screens.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

namespace {

void Bar(Ui picture, float needle, bool bank) {
    Ui track = picture.Child("Bar");
    track.At({0.5f, 0.5f}, {-40, 0}, {46, 230});
    track.Box({.top = Color(0.08f, 0.06f, 0.16f, 0.9f),
               .bottom = Color(0.16f, 0.1f, 0.3f, 0.9f),
               .radius = 14,
               .borderWidth = 2.5f,
               .border = Color(1, 1, 1, 0.55f)});
    auto band = [&](const char* name, float centre, float height, Color top, Color bottom) {
        Ui b = track.Child(name);
        b.At({0.5f, 0}, {0, centre * 230 - height * 0.5f}, {38, height});
        b.Box({.top = top, .bottom = bottom, .radius = 6});
    };
    if (bank) {
        band("Bank", 0.8f, 34, Color::Hex(0x4ad2ff), Color::Hex(0x1b7fd1));
    }
    band("Hoop", 0.55f, 40, Color::Hex(0xffa53a), Color::Hex(0xff6a1f));
    band("Swish", 0.55f, 14, Color::Hex(0xfff6a0), Color::Hex(0xffd23a));
    Ui n = track.Child("Needle");
    n.At({0.5f, 0}, {0, needle * 230}, {66, 8});
    n.Box({.top = Color::White(), .bottom = Color::Hex(0xd8dcff), .radius = 4, .shadow = true});
}

void Balls(Ui picture, int count, int money) {
    for (int i = 0; i < count; ++i) {
        Ui b = picture.Child(tivra::Format("Ball{0}", i));
        b.At({0.5f, 0.5f}, {float(i - count / 2) * 52.0f, -20}, {46, 46});
        const bool gold = i >= count - money;
        b.Box({.top = gold ? Color::Hex(0xffe27a) : Color::Hex(0xffa25a),
               .bottom = gold ? Color::Hex(0xd99a12) : Color::Hex(0xc4521a),
               .radius = 23,
               .borderWidth = 2,
               .border = Color::Hex(0x2a160c),
               .shadow = true});
    }
}

void Words(Ui picture, const char* text, float y, Color colour) {
    Ui w = picture.Child("Words");
    w.At({0.5f, 0.5f}, {60, y}, {200, 40});
    Tivra3PrimeCommon::TextLabel(w, "Text", text, 20, colour, tivra::TextAlign::Center);
}

}  // namespace

void BBScreens::BuildRulesPages(int ruleSet) {
    auto* p = pager.TryGet();
    if (!p) {
        return;
    }
    p->ClearPages();
    if (ruleSet == 1) {
        Ui one = p->AddPage("Sudden Death", "One ball a spot. Make it to move on; one miss ends the shoot-out.");
        Bar(one, 0.55f, false);
        Words(one, "ONE MISS ENDS IT", 0, Color::Hex(0xff8a8a));
        Ui two = p->AddPage("Blind And Swish", "Blind spots hide the bands while you aim; swish spots narrow them.");
        Bar(two, 0.5f, false);
        Words(two, "FEEL THE BEAT", 0, Color::Hex(0xe9d6ff));
        Ui three = p->AddPage("Perfect Game", "Make all 22 for a 1,000 point perfect game, plus 5 points a second.");
        Balls(three, 3, 1);
        Words(three, "+1,000", 60, Color::Hex(0xffe27a));
        return;
    }
    Ui one = p->AddPage("Hold And Release", "Hold anywhere to jump and raise the needle. Release it inside the band.");
    Bar(one, 0.55f, false);
    Words(one, "RELEASE!", 30, Color::White());
    Ui two = p->AddPage("Swish", "The bright centre is a swish: it fills the hype meter and earns a powerup.");
    Bar(two, 0.55f, false);
    Words(two, "SWISH!", 30, Color::Hex(0xfff6a0));
    Ui three = p->AddPage("Bank Bonus", "When the board glows, shoot the blue band for the bank-shot bonus.");
    Bar(three, 0.8f, true);
    Words(three, "+BONUS", 60, Color::Hex(0x5dffb0));
    Ui four = p->AddPage("Money Balls", "The gold balls score double. Make a whole rack for a perfect-rack bonus.");
    Balls(four, 5, 1);
    Words(four, "x2", 60, Color::Hex(0xffe27a));
    Ui five = p->AddPage("Quick Pickup", "Swipe towards the rack to grab the next ball sooner. Beat the clock!");
    Balls(five, 3, 0);
    Words(five, "SWIPE >>", 60, Color::Hex(0x9ff0ff));
}

}  // namespace Tivra3PrimeBasketball
