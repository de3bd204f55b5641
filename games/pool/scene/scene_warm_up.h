#pragma once
// Before the game shows, the floor's light is baked and everything the table and the hall draw is made ready off
// screen, so that the first frames of the menu, the break and play don't stop while the driver builds their shaders.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/texture.h"
#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace tivra {
class Camera;
class MeshRenderer;
}  // namespace tivra

namespace Tivra3PrimePool {

class SceneWarmUp : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Ref<tivra::Camera> camera;
    // The hall's floor: it lies still under lamps that don't move, so its light is baked into a picture in the load
    // and it draws unlit, at a texture read a pixel.
    tivra::Ref<tivra::MeshRenderer> floor;
    // The baked picture's size: about 14 mm of floor a texel, enough for the soft edge of the table's shadow on it.
    static constexpr int kFloorLight = 1024;
    // The table's cloth: the lamps and the hall's fill light it the same all game, so that light is baked too; the
    // key light, the balls' shadows and the cloth's sheen stay live.
    tivra::Ref<tivra::MeshRenderer> cloth;
    // About 5 mm of cloth a texel across, 10 along: the lamps' pools are soft.
    static constexpr int kClothLight = 256;
    // The cloth looks its shadows up only where one can fall and draws the rest by a program without the lookup,
    // one more for the driver to build before the first frame. The load leaves that program to the last of the
    // warm-up's cases over the menu's frames, and until then the rest is drawn with the lookup too (the same pixels).
    bool ClothLookedUpWhole() const { return clothHeld; }
    // Where the view from above stands.
    static constexpr tivra::Vec3 kTopEye{0, 4, 0};
    // The bundle whose sounds and tunes are read ahead, one a frame once the load is over: a sound is read and
    // decoded the first time it plays, and the ambience, the music and the rack's sound all start in the first
    // frames of play.
    std::string bundle;
    // Sounds read before the bundle's others, in this order (the menu's opening plays them as it starts).
    std::vector<std::string> readFirst;

    // The last step of the load, with the menu's view in place.
    void OnLoadScreenHide() override;
    void OnUpdate() override;

private:
    // Kept from the load until the balls are racked and hold them.
    std::vector<tivra::TexturePtr> ballPictures;
    // The sounds, then the tunes, still to read; `soundsToRead` of them are sounds.
    std::vector<std::string> toRead;
    size_t soundsToRead = 0, read = 0;
    int framesToWait = 0;
    // Till the warm-up's cases are done, the cloth's rest is drawn by the program with the lookup.
    bool clothHeld = false;
};

}  // namespace Tivra3PrimePool
