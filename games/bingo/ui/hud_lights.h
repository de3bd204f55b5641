#pragma once
// The play screen's lights: the bulbs of the light rigs round the boards, which run faster as a streak builds and
// blush on a wrong daub; the conveyor's lights under the called card, which flash good and bad and take a running
// power-up's colour; and the search light whose two beams sweep the boards during a free pick and close on the card
// picked.

#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui_line.h"

namespace Tivra3PrimeLoteria {

// A string of bulbs round the edge of its rectangle (a ring) or along its foot (a row), laid out again whenever the
// rectangle changes size.
class BulbLights : public tivra::Component {
public:
    enum class Shape { Ring, Row };
    Shape shape = Shape::Ring;
    float inset = 5;     // from the edge to a bulb's centre
    float spacing = 26;  // between bulbs
    float bulbSize = 8;
    tivra::Color warm = tivra::Color::Hex(0xffe7a3);
    tivra::Color bonus = tivra::Color::Hex(0xff7ab8);

    // The light modes: 0 off, 1 on, 2 and 3 the bonus chance (3 its end, faster), 4 and 5 a streak (5 its end,
    // faster still).
    void SetLightMode(int modeIndex);
    int LightMode() const { return mode; }
    // A running freeze stops the lights where they are.
    void SetFrozen(bool on) { frozen = on; }
    // Every bulb takes this colour at once and eases back over the seconds.
    void Flash(tivra::Color color, float seconds);
    // Every bulb wears this colour and pulses until cleared (a running power-up on the conveyor).
    void SetTint(tivra::Color color) {
        tint = color;
        tinted = true;
    }
    void ClearTint() { tinted = false; }
    // The bulbs go dark and stay dark (the conveyor leaving at the end of the game).
    void FadeOut() { fadingOut = true; }
    float Speed() const;
    size_t BulbCount() const { return bulbs.size(); }

protected:
    void OnUpdate() override;

private:
    void Lay(tivra::Vec2 size);
    tivra::Color BulbColor(size_t index) const;

    std::vector<tivra::Ref<tivra::RoundedBox>> bulbs;
    tivra::Vec2 laidFor{-1, -1};
    int mode = 1;
    bool frozen = false;
    bool tinted = false;
    bool fadingOut = false;
    float dim = 1;  // 1 lit, 0 dark, for the fade out
    tivra::Color tint;
    tivra::Color flashColor;
    float flashLeft = 0;
    float flashTotal = 0;
    float phase = 0;
};

// Two beams from the foot of its rectangle: while searching they sweep over it, a target found draws both onto it,
// and then they fade.
class SearchLight : public tivra::Component {
public:
    void Begin();
    // In the rectangle's own points from its centre.
    void SetNewTarget(tivra::Vec2 target);
    // Ignored once a target is found: the found light plays out by itself.
    void Despawn();
    // The light's leaving has ended: it goes, unless it was begun again meanwhile.
    void AE_ClearSelf();
    bool HasTarget() const { return hasTarget; }
    bool Searching() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    tivra::Ref<tivra::UiLine> beams[2];
    tivra::Ref<tivra::RoundedBox> spots[2];
    tivra::Vec2 newTarget{0, 0};
    float aimAtNewTarget = 0;
    float clock = 0;
    float alpha = 0;
    float holdLeft = 0;
    bool hasTarget = false;
    bool leaving = false;
    // Set once the light is to end (found or sent off), until it is begun again.
    bool readyClear = false;
};

}  // namespace Tivra3PrimeLoteria
