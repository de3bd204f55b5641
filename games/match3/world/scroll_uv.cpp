#include "games/match3/world/scroll_uv.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"

namespace Tivra3PrimeMatch3 {

const std::shared_ptr<tivra::Shader>& ScrollUV::Shader() {
    static const std::shared_ptr<tivra::Shader> kShader = tivra::Shader::Create("match3_scroll_uv", R"(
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

void ScrollUV::OnUpdate() {
    offset += tivra::Time::DeltaTime() * ScrollSpeed;
    if (offset > 1) {
        offset -= std::floor(offset);
    }
    tivra::SpriteRenderer* renderer = MyRenderer.TryGet();
    if (!renderer || !renderer->sprite) {
        return;
    }
    if (!material || renderer->material != material) {
        material = std::make_shared<tivra::Material>(Shader());
        const tivra::Vec2 lo = renderer->sprite->Uv({0, 0}), hi = renderer->sprite->Uv({1, 1});
        material->SetVector("_UvRect", {lo.x, lo.y, hi.x, hi.y});
        renderer->material = material;
    }
    material->SetVector("_Offset", {offset, 0, 0, 0});
}

}  // namespace Tivra3PrimeMatch3
