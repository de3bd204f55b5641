#pragma once
// The banners' animation events: a banner's animated part carries an AE_ComboScorePanel, which hands each event of
// the animation to the banner above it (an IBannerAnimationListener) as the moment comes: the score written anew at
// a bump, the count, the message, and the end of the exit.

#include "engine/scene/component.h"

namespace Tivra3PrimeLoteria {

class IBannerAnimationListener {
public:
    virtual ~IBannerAnimationListener() = default;
    virtual void OnUpdateScoreText_AE() {}
    virtual void OnUpdateMultiplierText_AE() {}
    virtual void OnUpdateMessage_AE() {}
    virtual void OnExitComplete_AE() {}
};

class AE_ComboScorePanel : public tivra::Component {
public:
    void AE_UpdateScoreText();
    void AE_UpdateMultiplierText();
    void AE_UpdateMessageText();
    void AE_ExitComplete();
    // The banner the events go to: the first listener on this object or above it, looked up once; none, and the
    // events do nothing.
    IBannerAnimationListener* Listener();

private:
    IBannerAnimationListener* _listener = nullptr;
};

}  // namespace Tivra3PrimeLoteria
