#pragma once
// Screen fitting: the canvases match the screen's height when it is at least 0.57 as wide as tall, else its
// width; on a desktop device the background and the board are drawn a little larger.

#include "engine/scene/component.h"

namespace RotawordTivra3Prime::Client {

class ResolutionScaler : public tivra::Component {
public:
    static constexpr double DELTA_EPSILON = 0.000001;
    static constexpr float kMatchHeightFrom = 0.57f;

protected:
    void OnStart() override { Apply(); }
    void OnLateUpdate() override { Apply(); }

private:
    double _lastAspectRatio = 0;
    void Apply();
};

class BackgroundScaler : public tivra::Component {
protected:
    void OnStart() override;
};

class PuzzleBoardScaler : public tivra::Component {
protected:
    void OnStart() override;
};

}  // namespace RotawordTivra3Prime::Client
