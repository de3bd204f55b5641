/*
 * Turns a frame's touch records into handler calls. Process finds the object under a finger as it
 * lands, stores the handlers found from there upwards in that finger's record, and sends later
 * moves and the release to those stored handlers instead of searching again. Release repeats the
 * hit test to decide whether the press was a click. Fingers, hovers and the last click live in one
 * shared state, which CancelAll and Reset empty. Hovers are worked out after the touches, from the
 * positions those touches left behind.
 */
#include "engine/ui/event_system.h"

#include <exception>
#include <map>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/stable_sort.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/physics_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_system.h"

namespace tivra {
namespace {

struct Finger {
    bool down = false;
    Vec2 position{0}, press{0};
    Ref<SceneObject> target;
    Ref<Component> downHandler, upHandler, clickHandler, dragHandler;
    Ref<Camera> camera;  // the camera that saw the press; it may go before the finger lifts
    // The depth of the collider point that was pressed, so later positions of the finger are
    // projected at the same depth. It stays 0 when the press hit the interface or nothing.
    float worldZ = 0;
    bool dragging = false;
    int clickCount = 0;
};

// What a pointer is over, for enter and exit.
struct Hover {
    Ref<Component> enter, exit;
};

struct State {
    std::map<int, Finger> fingers;
    std::map<int, Hover> hovers;  // by finger; the mouse is finger 0
    Ref<Component> lastClick;
    // Far enough in the past that the first press can't pass for a double tap.
    double lastClickTime = -1e9;
};
State& S() {
    static State s;
    return s;
}

// Climbs from the object through its parents and returns the first active component that
// implements H. Each handler kind is searched for separately, so one press may send its down to a
// child and its click to a parent.
template <typename H>
Component* FindHandler(SceneObject* from) {
    for (SceneObject* at = from; at; at = at->Parent())
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            Component* c = at->ComponentAt(i);
            if (c && c->IsActiveAndEnabled() && !c->IsBeingDestroyed() && dynamic_cast<H*>(c))
                return c;
        }
    return nullptr;
}

// A handler may have been disabled or destroyed since it was stored, so it is checked again at
// each call. Exceptions are logged here and go no further, so a failing handler doesn't stop the
// remaining events or leave the finger's record half updated.
template <typename H, typename F>
void Send(const Ref<Component>& ref, F&& call) {
    Component* c = ref.TryGet();
    if (!c || !c->IsActiveAndEnabled())
        return;
    auto* h = dynamic_cast<H*>(c);
    if (!h)
        return;
    try {
        call(*h);
    } catch (const std::exception& e) {
        Log::Exception(c->DescribeForLog() + ": " + e.what());
    } catch (...) {
        Log::Exception(c->DescribeForLog() + ": an unknown exception");
    }
}

PointerEvent Make(int id, const Finger& f, Vec2 delta) {
    PointerEvent e;
    e.finger = id;
    e.position = f.position;
    e.pressPosition = f.press;
    e.delta = delta;
    e.clickCount = f.clickCount;
    e.dragging = f.dragging;
    e.target = f.target.TryGet();
    e.camera = f.camera.TryGet();
    if (e.camera)
        e.worldPosition = e.camera->ScreenToWorld(f.position, f.worldZ);
    return e;
}

void Moved(int id, Finger& f, Vec2 to) {
    Vec2 delta = to - f.position;
    f.position = to;
    // The distance is measured from the press, not from the last move, so slow movement adds up.
    // With a threshold of 10, a press at (100, 100) that moves to (106, 108) has gone exactly 10
    // and starts the drag; the block below then sends the first OnDrag with the same delta.
    if (!f.dragging && f.dragHandler && glm::length(f.position - f.press) >= EventSystem::dragThreshold) {
        f.dragging = true;
        PointerEvent e = Make(id, f, delta);
        Send<BeginDragHandler>(f.dragHandler, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (f.dragging && delta != Vec2(0)) {
        PointerEvent e = Make(id, f, delta);
        Send<DragHandler>(f.dragHandler, [&](DragHandler& h) { h.OnDrag(e); });
    }
}

void Release(int id, Finger& f, bool allowClick) {
    PointerEvent e = Make(id, f, Vec2(0));
    Send<PointerUpHandler>(f.upHandler, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    if (allowClick && !f.dragging && f.clickHandler) {
        SceneObject* under = EventSystem::Raycast(f.position);
        // A click needs the object under the finger now to lead to the same handler as the press
        // did. Sliding from a button's face to its caption still clicks; sliding off the button
        // doesn't.
        if (under && FindHandler<PointerClickHandler>(under) == f.clickHandler.TryGet()) {
            S().lastClick = f.clickHandler;
            S().lastClickTime = Time::UnscaledNow();
            Send<PointerClickHandler>(f.clickHandler, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (f.dragging)
        Send<EndDragHandler>(f.dragHandler, [&](EndDragHandler& h) { h.OnEndDrag(e); });
    // Clears `down` but leaves the map entry in place, since callers hold references into the map
    // or are iterating over it. The listener is told afterwards, also for a finger that had no
    // target.
    f = Finger();
    if (EventSystem::releaseListener)
        EventSystem::releaseListener(id);
}

// Moves a pointer's hover to whatever lies under `screen` (null: nothing, the pointer left).
void HoverOver(int id, Vec2 screen, SceneObject* under) {
    Hover& h = S().hovers[id];
    Component* enter = under ? FindHandler<PointerEnterHandler>(under) : nullptr;
    Component* exit = under ? FindHandler<PointerExitHandler>(under) : nullptr;
    PointerEvent e;
    e.finger = id;
    e.position = e.pressPosition = screen;
    e.target = under;
    // Enter and exit handlers are compared separately because they can sit on different objects.
    // The old exit is sent before the new enter, and nothing is sent while the pointer stays over
    // the same handlers.
    if (h.exit.TryGet() != exit) {
        Ref<Component> left = h.exit;
        h.exit = exit;
        Send<PointerExitHandler>(left, [&](PointerExitHandler& x) { x.OnPointerExit(e); });
    }
    if (h.enter.TryGet() != enter) {
        h.enter = enter;
        Send<PointerEnterHandler>(h.enter, [&](PointerEnterHandler& x) { x.OnPointerEnter(e); });
    }
}

void Unhover(int id) {
    auto it = S().hovers.find(id);
    if (it == S().hovers.end())
        return;
    // With nothing under it, both handlers become null, which sends the pending exit before the
    // entry goes.
    HoverOver(id, Vec2(0), nullptr);
    S().hovers.erase(id);
}

// After this frame's touches: the mouse, and every finger that isn't the mouse's, hover what is under them.
void UpdateHovers() {
    bool mouse = Input::MousePresent();
    // With no hover handler alive the hit tests are skipped. The ids are copied first because
    // Unhover erases from the map being walked.
    if (HoverHandlerCount::Live() == 0) {
        std::vector<int> ids;
        for (auto& [id, h] : S().hovers)
            ids.push_back(id);
        for (int id : ids)
            Unhover(id);
        return;
    }
    for (auto& [id, f] : S().fingers)
        if (f.down && !(mouse && id == 0))
            HoverOver(id, f.position, EventSystem::Raycast(f.position));
    if (mouse) {
        Vec2 at = Input::MousePosition();
        HoverOver(0, at, EventSystem::Raycast(at));
    }
    std::vector<int> gone;
    for (auto& [id, h] : S().hovers) {
        auto f = S().fingers.find(id);
        // The mouse hovers as finger 0 even with no button down; other fingers hover just while
        // they touch.
        bool live = (mouse && id == 0) || (f != S().fingers.end() && f->second.down);
        if (!live)
            gone.push_back(id);
    }
    for (int id : gone)
        Unhover(id);
}

int liveHoverHandlers = 0;

}  // namespace

HoverHandlerCount::HoverHandlerCount() {
    ++liveHoverHandlers;
}
// A copy's destructor counts down as well, so the copy has to count up or the total would drift
// below the number alive.
HoverHandlerCount::HoverHandlerCount(const HoverHandlerCount&) {
    ++liveHoverHandlers;
}
HoverHandlerCount::~HoverHandlerCount() {
    --liveHoverHandlers;
}
int HoverHandlerCount::Live() {
    return liveHoverHandlers;
}

float EventSystem::dragThreshold = 10;
std::function<bool(int, SceneObject*)> EventSystem::pressFilter;
std::function<void(int)> EventSystem::releaseListener;
float EventSystem::multiTapTime = 0.3f;

SceneObject* EventSystem::Raycast(Vec2 screen, Camera** camera, Vec3* worldPoint) {
    if (camera)
        *camera = nullptr;
    // An interface hit leaves `camera` null and `worldPoint` untouched, so a caller has to
    // initialise its point.
    if (const auto* hit = InterfaceSystem::Hit(screen))
        return &hit->graphic->Owner();
    // A modal panel without a backdrop still keeps touches off the world.
    if (InterfaceSystem::AnyModal())
        return nullptr;
    std::vector<Camera*> cameras;
    // Cameras that draw into a target are left out, as the point is in screen pixels.
    for (Camera* c : Graphics::Cameras())
        if (c->IsActiveAndEnabled() && !c->target)
            cameras.push_back(c);
    StableSort(cameras, [](Camera* a, Camera* b) { return a->depth > b->depth; });
    for (Camera* c : cameras) {
        Vec3 p;
        if (Collider2D* hit = Physics2D::Pick(*c, screen, &p)) {
            if (camera)
                *camera = c;
            if (worldPoint)
                *worldPoint = p;
            return &hit->Owner();
        }
    }
    return nullptr;
}

void EventSystem::Process(const std::vector<TouchRecord>& touches) {
    // Layout has to be current before the hit tests below.
    if (!touches.empty())
        InterfaceSystem::Layout();
    for (const TouchRecord& t : touches) {
        Finger& f = S().fingers[t.finger];
        switch (t.phase) {
            case TouchPhase::Down: {
                if (f.down)
                    Release(t.finger, f, false);  // a lost release: let go without a click
                f.down = true;
                f.position = f.press = t.position;
                Vec3 world{0};
                Camera* camera = nullptr;
                SceneObject* hit = Raycast(t.position, &camera, &world);
                f.camera = camera;
                f.worldZ = world.z;
                // A refused press stays down with no target and no handlers: its moves and release
                // reach no object, but the release listener still hears of it.
                if (pressFilter && !pressFilter(t.finger, hit))
                    hit = nullptr;
                f.target = hit;
                if (!hit)
                    break;
                Component* down = FindHandler<PointerDownHandler>(hit);
                Component* click = FindHandler<PointerClickHandler>(hit);
                f.downHandler = down;
                f.clickHandler = click;
                f.upHandler = FindHandler<PointerUpHandler>(hit);
                // One component receives the whole drag. If it implements just some of the drag
                // interfaces, Send passes over the others.
                Component* drag = FindHandler<BeginDragHandler>(hit);
                if (!drag)
                    drag = FindHandler<DragHandler>(hit);
                f.dragHandler = drag;
                // The time runs from the last completed click to this press. With 0.3 seconds
                // allowed, a click at 5.0 and a press at 5.2 give a count of 2, while a press at
                // 5.4 gives 1. A third quick press gives 2 again.
                bool again =
                    click && S().lastClick.TryGet() == click && Time::UnscaledNow() - S().lastClickTime < multiTapTime;
                f.clickCount = again ? 2 : 1;
                PointerEvent e = Make(t.finger, f, Vec2(0));
                Send<PointerDownHandler>(f.downHandler, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
                break;
            }
            case TouchPhase::Move:
                if (f.down)
                    Moved(t.finger, f, t.position);
                break;
            case TouchPhase::Up:
                if (!f.down)
                    break;
                // Movement that arrives with the release is applied first, so it can still start a
                // drag and so prevent the click.
                if (t.position != f.position)
                    Moved(t.finger, f, t.position);
                Release(t.finger, f, true);
                break;
        }
    }
    for (auto it = S().fingers.begin(); it != S().fingers.end();)
        it = it->second.down ? std::next(it) : S().fingers.erase(it);
    // Hovers left over after the last handler has gone still need a pass to be removed. Without
    // touches no layout has run yet, and the mouse may rest over something that moved.
    if (!S().hovers.empty() || HoverHandlerCount::Live() > 0) {
        if (touches.empty() && Input::MousePresent())
            InterfaceSystem::Layout();
        UpdateHovers();
    }
}

void EventSystem::CancelAll() {
    for (auto& [id, f] : S().fingers)
        if (f.down)
            Release(id, f, false);
    S().fingers.clear();
    std::vector<int> ids;
    for (auto& [id, h] : S().hovers)
        ids.push_back(id);
    for (int id : ids)
        Unhover(id);
}

// Unlike CancelAll, this forgets everything without telling handlers or the release listener.
void EventSystem::Reset() {
    S().fingers.clear();
    S().hovers.clear();
    S().lastClick.Reset();
    S().lastClickTime = -1e9;
}

}  // namespace tivra
