#pragma once
// Assets handed out by name: templates that build an object (a menu's hero artwork) and atlases (the pictures of
// one atlas of a bundle). The list is authored where the scene is built; the table is made at creation, a later
// asset of a name replacing an earlier one.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeAppKit {

struct Asset {
    std::string name;
    // A template: builds the object under a parent and returns its root.
    std::function<tivra::SceneObject*(tivra::Ui parent)> build;
    // An atlas: its bundle and the names of its pictures.
    std::string bundle;
    std::vector<std::string> sprites;

    bool IsTemplate() const { return bool(build); }
};

class AssetLoader : public tivra::Component {
public:
    std::vector<Asset> assets;

    // Null, with an error logged, for a name the table doesn't hold.
    const Asset* LoadAsset(const std::string& name) const;
    // An atlas asset of that name: the pictures of a bundle packed into the atlas (its pages are "<atlas>_<n>"),
    // in name order; none when the bundle isn't loaded.
    static Asset Atlas(std::string name, const std::string& bundle, const std::string& atlas);
    static Asset Template(std::string name, std::function<tivra::SceneObject*(tivra::Ui parent)> build);

protected:
    void OnCreate() override;

private:
    std::map<std::string, size_t> dictionary;
};

// Fixes the frame rate at creation: no waiting on the screen's refresh, `frameRate` frames a second.
class FrameRateLimiter : public tivra::Component {
public:
    int frameRate = 30;

protected:
    void OnCreate() override;
};

}  // namespace Tivra3PrimeAppKit
