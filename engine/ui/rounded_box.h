#pragma once
// A rounded box drawn by the shader, crisp at any size: a vertical gradient, a border, a soft drop shadow, a darker
// lip below (the side of a raised button) and a lit band along the top. Buttons, panels, rows and bars are made of
// it.

#include "engine/ui/graphic.h"

namespace tivra {

struct BoxLook {
    Color top = Color::White();
    Color bottom = Color::White();
    float radius = 16;
    float borderWidth = 0;
    Color border = Color::Clear();
    bool shadow = false;
    Vec2 shadowOffset{0, -6};
    float shadowBlur = 8;
    Color shadowColor{0, 0, 0, 0.35f};
    float lip = 0;  // height of the darker band showing below the face
    Color lipColor = Color::Black();
    float gloss = 0;  // opacity of the lit band on the top half of the face
    Color glossColor = Color::White();

    bool operator==(const BoxLook&) const = default;
};

class RoundedBox : public Graphic {
public:
    BoxLook look;
    void PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) override;
};

// Paints a box look anywhere (custom renderers use it too).
void PaintBox(Painter& painter, const Mat4& matrix, RectF rect, const BoxLook& look, Color tint, float alpha);

}  // namespace tivra
