#include "games/hiddenobject/ui/texture_scroll.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite.h"

namespace Tivra3PrimeHiddenObject {

namespace {

// The picture's own part of its page (`_UvRect`) wraps around at its edges, shifted by `_Offset` of its size.
const std::shared_ptr<tivra::Shader>& ScrollShader() {
    static const std::shared_ptr<tivra::Shader> kShader = tivra::Shader::Create("hiddenobject_texture_scroll", R"(
uniform vec4 _UvRect;
uniform vec4 _Offset;
void main() {
    vec2 lo = min(_UvRect.xy, _UvRect.zw);
    vec2 hi = max(_UvRect.xy, _UvRect.zw);
    vec2 size = max(hi - lo, vec2(1e-6));
    vec2 uv = lo + fract((vUv - lo) / size + _Offset.xy) * size;
    vec4 color = texture(uTexture, uv, uMipBias) * vColor;
    if (color.a <= uClip) discard;
    fragColor = color;
}
)");
    return kShader;
}

}  // namespace

void UITextureScrollAnimation::Init() {
    materials.clear();
    offsets.assign(waves.size(), tivra::Vec2{0, 0});
    for (const UIWave& wave : waves) {
        auto material = std::make_shared<tivra::Material>(ScrollShader());
        material->SetVector("_Offset", {0, 0, 0, 0});
        if (tivra::Image* image = wave.Wave.TryGet(); image && image->sprite) {
            const tivra::Vec2 lo = image->sprite->Uv({0, 0}), hi = image->sprite->Uv({1, 1});
            material->SetVector("_UvRect", {lo.x, lo.y, hi.x, hi.y});
            image->material = material;
        }
        materials.push_back(std::move(material));
    }
}

tivra::Vec2 UITextureScrollAnimation::Offset(size_t wave) const {
    return wave < offsets.size() ? offsets[wave] : tivra::Vec2{0, 0};
}

void UITextureScrollAnimation::OnUpdate() {
    if (materials.size() != waves.size()) {
        Init();
    }
    const float dt = tivra::Time::DeltaTime();
    for (size_t i = 0; i < waves.size(); ++i) {
        const tivra::Vec2 d = waves[i].Direction;
        const float length = std::hypot(d.x, d.y);
        if (length <= 0) {
            continue;
        }
        // Kept within one turn, so that a long wait loses no precision.
        tivra::Vec2& o = offsets[i];
        o += d / length * waves[i].Speed * dt;
        o = {o.x - std::floor(o.x), o.y - std::floor(o.y)};
        materials[i]->SetVector("_Offset", {o.x, o.y, 0, 0});
    }
}

}  // namespace Tivra3PrimeHiddenObject
