#pragma once
// Sparks drawn inside the canvas, in the interface's own order: a burst when played and a stream while it emits,
// born over the object's rectangle (or along its left edge, for a bar's leading edge), flung, pulled down, spun and
// faded in the update, so that they age with drawing off. Each spark is the picture tinted by a colour of the
// palette; without a picture a soft disc. Every spark's jitter comes from one draw of the engine's unseeded
// generator when it plays, so what it shows never changes an outcome.

#include <cstdint>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/graphic.h"

namespace Tivra3PrimeSlotsDice {

class UIParticles : public tivra::Graphic {
public:
    struct Range {
        float min = 1, max = 1;
    };
    enum class Source { Area, LeftEdge };

    int burst = 12;      // sparks at once when played
    float rate = 0;      // sparks a second while emitting
    float duration = 1;  // seconds it emits; the effect lasts until its last spark is gone
    bool loop = false;   // emits until stopped
    Source source = Source::Area;
    Range lifetime{0.5f, 0.9f};
    Range speed{80, 220};  // points a second
    float direction = 90;  // degrees, 0 to the right
    float spread = 360;
    tivra::Vec2 gravity{0, -260};
    Range size{10, 20};
    Range spin{-240, 240};  // degrees a second
    float endAlpha = 0;
    float endSize = 0.35f;
    std::vector<tivra::Color> palette;
    tivra::SpritePtr sprite;

    void Play();
    // Ends the stream; the sparks in flight live out their lives unless `clear`.
    void Stop(bool clear = false);
    bool IsEmitting() const { return emitting; }
    bool IsAlive() const { return emitting || !sparks.empty(); }
    int SparkCount() const { return int(sparks.size()); }
    // Seconds since it was played, the time its stream takes up again from after a pause.
    float Elapsed() const { return elapsed; }
    void Restart(float at);
    // The longest it can show after being played: its emission and a last spark's life.
    float Length() const { return (loop ? 0 : duration) + lifetime.max; }
    void Simulate(float dt);

    void PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) override;

protected:
    void OnUpdate() override;

private:
    bool warnedNoTexture = false;
    struct Spark {
        tivra::Vec2 position, velocity;
        float age, life, size, angle, spin;
        tivra::Color color;
    };
    float Next();  // [0, 1) from the spark generator
    float Pick(Range r) { return r.min + (r.max - r.min) * Next(); }
    void Emit(int count);

    std::vector<Spark> sparks;
    uint64_t state = 0x9e3779b97f4a7c15ull;
    bool emitting = false;
    float elapsed = 0;
    float toEmit = 0;
};

}  // namespace Tivra3PrimeSlotsDice
