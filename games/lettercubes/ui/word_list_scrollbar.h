#pragma once
// The results' word list tells that it holds more words than it shows: a thin bar at its right edge, as long as the
// share of the words in view and as far down as the list is scrolled, and an arrow under the list that stands
// exactly while the bar does. Both stay away while every word fits.

#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
class ScrollView;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLexitileCubes {

class WordListScrollbar : public tivra::Component {
public:
    tivra::Ref<tivra::ScrollView> view;
    tivra::Ref<tivra::SceneObject> scrollbarGO;
    tivra::Ref<tivra::RectTransform> handle;
    tivra::Ref<tivra::SceneObject> wordListArrowGO;

    // More words than the list shows, as its last layout left it.
    bool Overflowing() const;

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeLexitileCubes
