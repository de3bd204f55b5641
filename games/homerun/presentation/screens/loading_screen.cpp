// The spinner and its line shown while the start record is awaited.
#include "games/homerun/presentation/screens.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/loading_icon.h"

namespace Tivra3PrimeBaseball {

using tivra::Color;
using tivra::Ui;

void DerbyScreens::BuildLoading(Ui canvas) {
    Ui layer = canvas.Child("Loading");
    layer.Rect().Stretch();
    Ui ring = layer.Child("Spinner").At({0.5f, 0.5f}, {0, 0}, {96, 96});
    // The picture on the spinner's own object, which it turns and fades.
    auto* picture = ring.Object()->AddComponent<tivra::Image>();
    picture->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("spinner");
    picture->raycastTarget = false;
    m_loadingSpinner = tivra::Ref(ring.Object()->AddComponent<Tivra3PrimeAppKit::LoadingSpinner>());
    // The line stands as the family's loading line does.
    Tivra3PrimeCommon::TextLabel(layer.Child("Message").At({0.5f, 0.5f}, {0, -80}, {440, 40}), "Text",
                                 Tivra3PrimeCommon::LoadingIcon::kStartingText, 20, Color::White(),
                                 tivra::TextAlign::Center)
        ->effects.shadow = true;
    layer.Object()->SetActive(false);
    loadingLayer = tivra::Ref(layer.Object());
}

void DerbyScreens::ShowLoading(bool shown) {
    if (tivra::SceneObject* layer = loadingLayer.TryGet()) {
        layer->SetActive(shown);
    }
}

}  // namespace Tivra3PrimeBaseball
