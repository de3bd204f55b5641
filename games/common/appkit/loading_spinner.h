#pragma once
// The spinner the menu shows while the start record is on its way: it turns at `m_rotRate` degrees a second and
// fades in at `m_fadeRate` of its alpha a second from the moment it shows, so a quick start never flashes it.

#include "engine/scene/component.h"

namespace tivra {
class Image;
}

namespace Tivra3PrimeAppKit {

class LoadingSpinner : public tivra::Component {
public:
    float m_rotRate = 60;
    float m_fadeRate = 2;
    float m_rot = 0;

    // The spinner's picture, the one on its own object.
    tivra::Image* Image();
    // One frame of `dt` seconds.
    void Step(float dt);

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeAppKit
