#pragma once
// Effects that follow the player's full-effects setting: an object marked as a full effect is drawn only with the
// setting on, its reduced alternative only with it off. A hidden object moves to a layer the camera leaves out, so
// it keeps running and comes back where it would be.

#include <vector>

#include "engine/scene/component.h"

namespace Tivra3PrimeSpider {

class ISettingsChangeListener {
public:
    virtual ~ISettingsChangeListener() = default;
    virtual void HandleSettingsChange() = 0;
};

// The listeners of the settings screen: told when the player changes a setting, and once the assets are ready.
struct SettingChangeListeners {
    static void Add(ISettingsChangeListener* listener);
    static void Remove(ISettingsChangeListener* listener);
    static void NotifyAll();
    static const std::vector<ISettingsChangeListener*>& All();
};

struct LayerMaskTags {
    static constexpr int HiddenVFX = 25;  // no camera of the game draws this layer
};

class LayerVFXSettingCheck : public tivra::Component, public ISettingsChangeListener {
public:
    bool _isFullVFX = true;  // false: the reduced alternative of a full effect

    void HandleSettingsChange() override;
    int DefaultLayer() const { return _defaultLayer; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int _defaultLayer = 0;
};

}  // namespace Tivra3PrimeSpider
