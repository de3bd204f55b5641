#pragma once
// The 3D deck of the start screen: a stack of cards whose backs take the deck colour of the configuration, turning
// slowly under a key light while the sheen of their pattern drifts, the top cards fanning out now and then. Its own
// camera draws it into a picture on the start screen. It hides while a menu covers the start screen, and for good
// once the game's heads-up display comes.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/render_texture.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class Image;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeKlondike {

class StartDeck : public tivra::Component {
public:
    // The layer the deck and its light live on; the table's camera leaves it out.
    static constexpr int kLayer = 11;

    tivra::Ref<tivra::SceneObject> DeckRoot;
    tivra::Ref<tivra::Camera> camera;
    // Where the deck shows on the start screen.
    tivra::Ref<tivra::Image> picture;
    tivra::LitMaterialPtr mat_Red, mat_Blue, mat_Teal, mat_Gold, mat_Pink;
    // The cards of the stack from the bottom up.
    std::vector<tivra::Ref<tivra::SceneObject>> cards;

    // Makes the deck, its camera and light under `parent`, far from the table, shown in `picture`.
    static StartDeck* Build(tivra::SceneObject& parent, tivra::Image* picture);

    // The deck colour of a colour index: 1 blue, 2 and 6 gold, 3 pink, 4 teal, anything else red.
    const tivra::LitMaterialPtr& MaterialFor(int colorIndex) const;
    // Every mesh under the deck root, hidden ones too, takes that colour.
    void Recolor3DDeck(int colorIndex);
    // A menu covers the start screen (false) or has gone (true).
    void SetFocus(bool focused);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void MakeTexture();

    std::shared_ptr<tivra::RenderTexture> texture;
    float age = 0;
};

}  // namespace Tivra3PrimeKlondike
