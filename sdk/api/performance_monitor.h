#pragma once
// A debug overlay: the recent frame rate as a line graph across a band of the screen, with a small button in its
// corner that starts and stops it.

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeAPI {

class PerformanceMonitor : public tivra::Graphic {
public:
    struct Point {
        float FPS = 0;
        tivra::Vec2 Position{0, 0};
    };

    int _samples = 60;
    int _targetFPS = 60;
    float _lineWidth = 3;
    std::vector<Point> _points;
    float _heightSlope = 0;
    float _widthSlope = 0;
    float _currentFPS = 0;
    bool _isPlaying = false;

    // A new monitor under the parent, started when asked.
    static PerformanceMonitor* Spawn(tivra::SceneObject* parent, bool autoStart);
    // Starts or stops sampling, as the button does.
    void StartMonitor();

    // The mesh as it is drawn: positions in the element's space (origin at its centre) and triangles.
    struct Mesh {
        std::vector<tivra::Vec2> positions;
        std::vector<tivra::Color> colors;
        std::vector<uint32_t> triangles;
    };
    Mesh BuildMesh() const;

    void PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void AddSample(float fps);
    float Width() const;
    float Height() const;
};

}  // namespace Tivra3PrimeAPI
