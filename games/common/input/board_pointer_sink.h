#pragma once
// The geometry every board's input handler needs: the camera that shows the board, the board's view, the point of
// the board under a finger, and what the view names the thing there. A game's handler derives from
// `CardPointerSink<BoardView, Place>` (the view names a collider with `PlaceOf`) or, when its view names things
// its own way, from `BoardPointerSink<BoardView>`.

#include "engine/gfx/camera.h"
#include "engine/gfx/physics_2d.h"
#include "games/common/input/pointer_forwarder.h"

namespace Tivra3PrimeCommon {

template <class Board>
class BoardPointerSink : public PointerSink {
public:
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<Board> board;

protected:
    // The board's plane (z 0) under a screen point; without a camera, the screen point itself.
    tivra::Vec3 WorldAt(tivra::Vec2 screen) const {
        tivra::Camera* cam = camera.TryGet();
        return cam ? cam->ScreenToWorld(screen, 0) : tivra::Vec3(screen.x, screen.y, 0);
    }
};

template <class Board, class Place>
class CardPointerSink : public BoardPointerSink<Board> {
protected:
    // What the board's view names the front-most collider under a screen point; nothing without a camera or a
    // view, or while `PlacesHidden`.
    Place PlaceAt(tivra::Vec2 screen) const {
        tivra::Camera* cam = this->camera.TryGet();
        Board* view = this->board.TryGet();
        if (!cam || !view || PlacesHidden()) {
            return Place::None();
        }
        return view->PlaceOf(tivra::Physics2D::Pick(*cam, screen));
    }
    // The card under a screen point, or -1.
    int CardAt(tivra::Vec2 screen) const {
        const Place place = PlaceAt(screen);
        return place.IsCard() ? place.index : -1;
    }
    // True while the board takes no touches (a paused game, for one).
    virtual bool PlacesHidden() const { return false; }
};

}  // namespace Tivra3PrimeCommon
