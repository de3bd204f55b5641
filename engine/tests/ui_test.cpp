#include <SDL2/SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/preferences.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/physics_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/tests/gfx_fixture.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/theme.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"

namespace tivra::testing {
namespace {

using UiTest = GfxTest;

// Writes every pointer event it gets into a shared journal.
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler {
    std::vector<std::string>* journal = nullptr;
    void Note(const std::string& what) { journal->push_back(Owner().Name() + "." + what); }
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerClick(PointerEvent& e) override { Note("click" + std::to_string(e.clickCount)); }
    void OnBeginDrag(PointerEvent&) override { Note("begin"); }
    void OnDrag(PointerEvent&) override { Note("drag"); }
    void OnEndDrag(PointerEvent&) override { Note("end"); }
};

// Takes presses and clicks but leaves drags to what encloses it.
struct Clicker : Component, PointerDownHandler, PointerClickHandler {
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEvent&) override { journal->push_back(Owner().Name() + ".down"); }
    void OnPointerClick(PointerEvent&) override { journal->push_back(Owner().Name() + ".click"); }
};

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        RectF expected;  // in the parent's space, whose rectangle is 0,0 .. 200,100
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {80, 40, 40, 20}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {40, 20}, {10, 70, 40, 20}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5, 180, 90}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {0, 5, 200, 30}},
        {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {50, 50}, {146, 25, 50, 50}},
    };
    SceneObject* o = scene->CreateObject("R");
    auto* rt = o->AddComponent<RectTransform>();
    for (const Case& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.sizeDelta;
        rt->Resolve({0, 0, 200, 100}, Mat4(1));
        EXPECT_EQ(rt->ScreenRect(), c.expected) << c.expected.x << "," << c.expected.y;
    }
    rt->Stretch(10, 20, 30, 40);
    rt->Resolve({0, 0, 200, 100}, Mat4(1));
    EXPECT_EQ(rt->ScreenRect(), (RectF{10, 20, 160, 40}));
}

TEST_F(UiTest, ColumnFitsItsChildrenAndStacksThemFromTheTop) {
    Display::SetSize(540, 1170);
    Ui screen = Ui::Screen(*scene);
    Ui panel = screen.Child("Panel").At({0.5f, 0.5f}, {0, 0}, {400, 10}).Column({.gap = 10, .padding = 20});
    Ui a = panel.Child("A").Height(50);
    Ui b = panel.Child("B").Height(30);
    Ui hidden = panel.Child("Hidden").Height(500);
    hidden.Object()->SetActive(false);
    Step();
    // 20 + 50 + 10 + 30 + 20
    EXPECT_EQ(panel.Rect().Size(), Vec2(400, 130));
    RectF pr = panel.Rect().ScreenRect(), ar = a.Rect().ScreenRect(), br = b.Rect().ScreenRect();
    EXPECT_EQ(pr, (RectF{70, 520, 400, 130}));
    EXPECT_EQ(ar, (RectF{90, 580, 360, 50}));
    EXPECT_EQ(br, (RectF{90, 540, 360, 30}));
}

// A game that rims a button's face while it may be grey works from its own look: the rim goes on and comes off
// through the face look, and the button comes back in its own colours, not a grey one kept as its look.
TEST_F(UiTest, AGreyButtonsFaceLookIsItsOwnAndARimSetMeanwhileComesBackInColour) {
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ref<Button> spin = screen.PrimaryButton("SPIN");
    auto* face = spin->Owner().GetComponent<RoundedBox>();
    Step();
    const BoxLook own = face->look;
    EXPECT_EQ(spin->FaceLook(), own);
    spin->interactable = false;
    Step();
    ASSERT_TRUE(spin->LooksDisabled());
    EXPECT_NE(face->look, own);
    EXPECT_EQ(spin->FaceLook(), own) << "the look before greying";
    BoxLook rimmed = spin->FaceLook();
    rimmed.border = Color::Hex(0xffd23c);
    rimmed.borderWidth = 5;
    spin->SetFaceLook(rimmed);
    spin->interactable = true;
    Step();
    EXPECT_EQ(face->look, rimmed);
    spin->interactable = false;
    Step();
    spin->SetFaceLook(own);
    spin->interactable = true;
    Step();
    EXPECT_EQ(face->look, own);
}

TEST_F(UiTest, TapClicksAButtonAndPressSquashesIt) {
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ref<Button> play = screen.PrimaryButton("PLAY");
    int clicks = 0, presses = 0;
    Vec2 clickedAt{-1};
    play->onClick.Add([&] {
        ++clicks;
        clickedAt = play->ClickPosition();
    });
    int token = Button::AnyPress().Add([&](Button*) { ++presses; });
    Step();
    // The button sits in the middle of the screen: 540 x 960, so (270, 480) from the top left.
    Input::Touch(0, TouchPhase::Down, 270, 480);
    Step(3);
    EXPECT_LT(play->Owner().LocalScale().x, 0.97f);
    EXPECT_EQ(clicks, 0);
    Input::Touch(0, TouchPhase::Up, 272, 482);
    Step(20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    // The handler reads where the finger came up, from the lower left: (272, 960 - 482).
    EXPECT_EQ(clickedAt, Vec2(272, 478));
    EXPECT_FLOAT_EQ(play->Owner().LocalScale().x, 1.0f);
    // Pressed on the button and let go off it: no click.
    Input::Touch(0, TouchPhase::Down, 270, 480);
    Input::Touch(0, TouchPhase::Up, 20, 20);
    Step();
    EXPECT_EQ(clicks, 1);
    // Disabled, it takes no touches.
    play->interactable = false;
    Tap(270, 480);
    Step();
    EXPECT_EQ(clicks, 1);
    Button::AnyPress().Remove(token);
}

TEST_F(UiTest, DragCancelsTheClickAndPointerUpComesBeforeEndOfDrag) {
    std::vector<std::string> journal;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui item = screen.Child("Item").At({0.5f, 0.5f}, {0, 0}, {200, 200});
    item.Add<Image>();
    item.Add<Recorder>()->journal = &journal;
    Step();
    Input::Touch(0, TouchPhase::Down, 270, 480);
    Input::Touch(0, TouchPhase::Move, 275, 480);  // under the threshold
    Input::Touch(0, TouchPhase::Move, 300, 480);
    Input::Touch(0, TouchPhase::Up, 320, 480);
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Item.down", "Item.begin", "Item.drag", "Item.drag", "Item.up", "Item.end"}));
    journal.clear();
    Tap(270, 480);
    Tap(270, 480);
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Item.down", "Item.up", "Item.click1", "Item.down", "Item.up", "Item.click2"}));
}

TEST_F(UiTest, EachFingerPressesWhatIsUnderIt) {
    std::vector<std::string> journal;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui left = screen.Child("Left").At({0, 0.5f}, {0, 0}, {200, 200});
    left.Add<Image>();
    left.Add<Recorder>()->journal = &journal;
    Ui right = screen.Child("Right").At({1, 0.5f}, {0, 0}, {200, 200});
    right.Add<Image>();
    right.Add<Recorder>()->journal = &journal;
    Step();
    Input::Touch(0, TouchPhase::Down, 50, 480);
    Input::Touch(1, TouchPhase::Down, 500, 480);
    Input::Touch(1, TouchPhase::Up, 500, 480);
    Input::Touch(0, TouchPhase::Up, 50, 480);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Left.down", "Right.down", "Right.up", "Right.click1", "Left.up",
                                                 "Left.click1"}));
}

// Notes pointers coming over it and leaving it.
struct Hoverer : Component, PointerEnterHandler, PointerExitHandler {
    std::vector<std::string>* journal = nullptr;
    void OnPointerEnter(PointerEvent& e) override {
        journal->push_back(Owner().Name() + ".enter" + std::to_string(e.finger));
    }
    void OnPointerExit(PointerEvent& e) override {
        journal->push_back(Owner().Name() + ".exit" + std::to_string(e.finger));
    }
};

TEST_F(UiTest, PointersEnterAndLeaveWhatTheyAreOver) {
    std::vector<std::string> journal;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui left = screen.Child("Left").At({0, 0.5f}, {0, 0}, {200, 200});
    left.Add<Image>();
    left.Add<Hoverer>()->journal = &journal;
    left.Child("Inner").At({0.5f, 0.5f}, {0, 0}, {50, 50}).Add<Image>();
    Ui right = screen.Child("Right").At({1, 0.5f}, {0, 0}, {200, 200});
    right.Add<Image>();
    right.Add<Hoverer>()->journal = &journal;
    Step();
    // The mouse, no button held: over Left, onto its child (still Left), across to Right, then off both.
    for (float x : {50.f, 0.f, 500.f, 270.f}) {
        Input::MouseMove(x, 480);
        Step();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Left.enter0", "Left.exit0", "Right.enter0", "Right.exit0"}));
    journal.clear();
    // A finger that isn't the mouse's hovers while it is down, and leaves when it lifts.
    Input::Touch(1, TouchPhase::Down, 50, 480);
    Step();
    Input::Touch(1, TouchPhase::Move, 500, 480);
    Step();
    Input::Touch(1, TouchPhase::Up, 500, 480);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Left.enter1", "Left.exit1", "Right.enter1", "Right.exit1"}));
    journal.clear();
    // Losing focus lets go of the mouse's hover too.
    Input::MouseMove(50, 480);
    Step();
    EventSystem::CancelAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"Left.enter0", "Left.exit0"}));
}

TEST_F(UiTest, OtherMouseButtonsAreReadForAFrameAndPressNothing) {
    std::vector<std::string> journal;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui item = screen.Child("Item").At({0.5f, 0.5f}, {0, 0}, {200, 200});
    item.Add<Image>();
    item.Add<Recorder>()->journal = &journal;
    Step();
    EXPECT_FALSE(Input::MousePresent());
    Input::MouseButtonChange(MouseButton::Right, true, 270, 480);
    Step();
    EXPECT_TRUE(Input::MousePresent());
    EXPECT_TRUE(Input::MouseButtonPressed(MouseButton::Right));
    EXPECT_TRUE(Input::MouseButtonHeld(MouseButton::Right));
    EXPECT_EQ(Input::MousePosition(), Vec2(270, float(Display::Height()) - 480));
    Step();
    EXPECT_FALSE(Input::MouseButtonPressed(MouseButton::Right));
    EXPECT_TRUE(Input::MouseButtonHeld(MouseButton::Right));
    // A click quicker than a frame is still seen as a press, and ends released.
    Input::MouseButtonChange(MouseButton::Right, false, 270, 480);
    Input::MouseButtonChange(MouseButton::Middle, true, 270, 480);
    Input::MouseButtonChange(MouseButton::Middle, false, 270, 480);
    Step();
    EXPECT_FALSE(Input::MouseButtonHeld(MouseButton::Right));
    EXPECT_TRUE(Input::MouseButtonPressed(MouseButton::Middle));
    EXPECT_FALSE(Input::MouseButtonHeld(MouseButton::Middle));
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, TheWheelsNotchesAddUpForOneFrame) {
    Step();
    Input::MouseWheel(0, 1);
    Input::MouseWheel(0.5f, 2);
    EXPECT_EQ(Input::MouseWheelDelta(), Vec2(0));
    Step();
    EXPECT_EQ(Input::MouseWheelDelta(), Vec2(0.5f, 3));
    Step();
    EXPECT_EQ(Input::MouseWheelDelta(), Vec2(0));
    // From the desktop host's events, turned the other way round when the system flips the wheel.
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(Input::HandleSdlEvent(&e));
    Step();
    EXPECT_EQ(Input::MouseWheelDelta(), Vec2(0, -1));
}

TEST_F(UiTest, MinimisingTheWindowPausesTheEngineUntilItReturns) {
    bool events = SDL_WasInit(SDL_INIT_EVENTS) != 0;
    ASSERT_TRUE(events || SDL_InitSubSystem(SDL_INIT_EVENTS) == 0);
    auto push = [](uint8_t event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(Input::PumpEvents());
    EXPECT_TRUE(Input::WindowMinimised());
    EXPECT_TRUE(Engine::Get().Paused());
    EXPECT_FALSE(Engine::Get().Focused());
    push(SDL_WINDOWEVENT_MINIMIZED);  // told twice, still one pause
    push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Input::PumpEvents());
    EXPECT_FALSE(Input::WindowMinimised());
    EXPECT_FALSE(Engine::Get().Paused());
    EXPECT_TRUE(Engine::Get().Focused());
    if (!events) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
}

TEST_F(UiTest, ModalBlocksTouchesBehindItAndInspectionDropsTheirControl) {
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ref<Button> behind = screen.PrimaryButton("Play");
    int behindClicks = 0, resumeClicks = 0;
    behind->onClick.Add([&] { ++behindClicks; });
    Ui pause = screen.Modal("Pause").Column({.gap = 24, .padding = 48});
    pause.Title("Paused");
    Ref<Button> resume = pause.PrimaryButton("Resume");
    resume->onClick.Add([&] { ++resumeClicks; });
    // A world piece under the modal panel too.
    MakeCamera(5);
    SceneObject* piece = scene->CreateObject("Card");
    piece->AddComponent<BoxCollider2D>();
    piece->AddComponent<Inspectable>()->label = "Ace of Clubs";
    Step();

    auto nodes = InspectScreen();
    auto find = [&](const std::string& path) -> const InspectNode* {
        for (auto& n : nodes)
            if (n.path == path)
                return &n;
        return nullptr;
    };
    ASSERT_TRUE(find("Canvas/Play"));
    EXPECT_EQ(find("Canvas/Play")->control, "");
    EXPECT_EQ(find("Canvas/Play")->label, "Play");
    ASSERT_TRUE(find("Canvas/Pause/Panel/Resume"));
    EXPECT_EQ(find("Canvas/Pause/Panel/Resume")->control, "button");
    ASSERT_TRUE(find("Canvas/Pause/Panel/Title"));
    EXPECT_EQ(find("Canvas/Pause/Panel/Title")->text, "Paused");
    ASSERT_TRUE(find("Card"));
    EXPECT_EQ(find("Card")->control, "");
    // Back to front: the world first, then the button behind the panel, then the panel's contents.
    EXPECT_LT(find("Card") - nodes.data(), find("Canvas/Play") - nodes.data());
    EXPECT_LT(find("Canvas/Play") - nodes.data(), find("Canvas/Pause/Panel/Resume") - nodes.data());

    const InspectNode& r = *find("Canvas/Pause/Panel/Resume");
    Tap(r.rect.x + r.rect.width / 2, r.rect.y + r.rect.height / 2);
    Tap(270, 60);  // on the backdrop: nothing behind it
    Step();
    EXPECT_EQ(resumeClicks, 1);
    EXPECT_EQ(behindClicks, 0);
    pause.Object()->Parent()->SetActive(false);
    Step();
    nodes = InspectScreen();
    ASSERT_TRUE(find("Canvas/Play"));
    EXPECT_EQ(find("Canvas/Play")->control, "button");
    EXPECT_EQ(find("Card")->control, "piece");
    EXPECT_FALSE(find("Canvas/Pause/Panel/Resume"));
    // A clear overlay that takes every touch (a skip layer) covers the button: a host can't press it there.
    Ui overlay = screen.Child("Skip").Fill();
    overlay.Add<Image>()->color = Color(0, 0, 0, 0);
    Step();
    nodes = InspectScreen();
    ASSERT_TRUE(find("Canvas/Play"));
    EXPECT_EQ(find("Canvas/Play")->control, "");
    overlay.Object()->SetActive(false);
    Step();
    nodes = InspectScreen();
    EXPECT_EQ(find("Canvas/Play")->control, "button");
    // Destroyed after the frame's layout: asking about the button behind must not read the freed panel.
    pause.Object()->Parent()->SetActive(true);
    Step();
    EXPECT_FALSE(behind->IsInteractable());
    Destroy(pause.Object()->Parent());
    Step();
    EXPECT_TRUE(behind->IsInteractable());
}

TEST_F(UiTest, TouchesFallThroughTheInterfaceToTheTopmostCollider) {
    std::vector<std::string> journal;
    MakeCamera(5);  // 960 high: 96 pixels a unit; the origin at (270, 480)
    auto make = [&](const char* name, Vec3 at, int order) {
        SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition(at);
        o->AddComponent<BoxCollider2D>()->size = {2, 2};
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(Texture::White(), 0.5f);
        r->sortingOrder = order;
        o->AddComponent<Recorder>()->journal = &journal;
        return o;
    };
    make("Under", {0, 0, 0}, 0);
    make("Over", {0.5f, 0, 0}, 1);
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui bar = screen.Child("Bar").At({0.5f, 1}, {0, 0}, {540, 100});
    bar.Add<Image>();
    bar.Add<Recorder>()->journal = &journal;
    Step();
    Tap(270 + 48, 480);  // both colliders: the one sorted on top takes it
    Tap(270 - 80, 480);  // only the lower one
    Tap(270, 50);        // the interface bar covers the world
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Over.down", "Over.up", "Over.click1", "Under.down", "Under.up",
                                                 "Under.click1", "Bar.down", "Bar.up", "Bar.click1"}));
}

TEST_F(UiTest, AFingerHeldWhileItsCameraGoesMovesAndLiftsSafely) {
    std::vector<std::string> journal;
    Camera* camera = MakeCamera(5);
    SceneObject* o = scene->CreateObject("Piece");
    o->AddComponent<BoxCollider2D>()->size = {2, 2};
    o->AddComponent<Recorder>()->journal = &journal;
    Step();
    Input::Touch(0, TouchPhase::Down, 270, 480);
    Step();
    Destroy(&camera->Owner());  // the scene goes while the finger is down
    Step();
    Input::Touch(0, TouchPhase::Move, 300, 520);
    Step();
    Input::Touch(0, TouchPhase::Up, 300, 520);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Piece.down", "Piece.begin", "Piece.drag", "Piece.up", "Piece.end"}));
}

TEST_F(UiTest, OverlapsAndCircleCastsAnswerInAFixedOrder) {
    auto box = [&](const char* name, Vec2 at, Vec2 size, float degrees = 0) {
        SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition({at, 0});
        o->SetLocalRotation(glm::angleAxis(degrees * kDegToRad, Vec3(0, 0, 1)));
        auto* c = o->AddComponent<BoxCollider2D>();
        c->size = size;
        return c;
    };
    auto* a = box("A", {0, 0}, {2, 2});
    auto* b = box("B", {5, 0}, {2, 2}, 45);
    SceneObject* co = scene->CreateObject("C");
    co->SetLocalPosition({10, 0, 0});
    auto* c = co->AddComponent<CircleCollider2D>();
    c->radius = 1;
    Step();
    EXPECT_EQ(Physics2D::OverlapPointAll({0.9f, 0.9f}), std::vector<Collider2D*>{a});
    // B is turned 45 degrees: its corner reaches out to 5 + 1.414 along x, not its flat side's 1.
    EXPECT_EQ(Physics2D::OverlapPoint({6.3f, 0}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({7.8f, 0}, 1.4f), (std::vector<Collider2D*>{b, c}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({7.8f, 0}, 1.1f), std::vector<Collider2D*>{});
    auto hits = Physics2D::CircleCastAll({-5, 0}, 0.5f, {1, 0}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4f);  // touches A's face at x = -1
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, -1, 1e-4f);
    EXPECT_NEAR(hits[0].centroid.x, -1.5f, 1e-4f);  // the circle's centre, a radius short of the face
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_NEAR(hits[1].distance, 8.0858f, 1e-3f);  // B's corner at x = 3.586
    EXPECT_EQ(hits[2].collider, c);
    EXPECT_NEAR(hits[2].distance, 13.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::CircleCast({-5, 3}, 0.5f, {1, 0}, 100).has_value());
    co->SetActive(false);
    EXPECT_EQ(Physics2D::CircleCastAll({-5, 0}, 0.5f, {1, 0}, 100).size(), 2u);
}

TEST_F(UiTest, TogglesSlidersAndInputsAnswerTouchesAndKeys) {
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui column = screen.Child("Form").At({0.5f, 0.5f}, {0, 0}, {400, 10}).Column({.gap = 20});
    Ref<Toggle> sound = column.Toggle("Sound", true);
    Ref<Slider> volume = column.Slider(0, 10, 5);
    volume->wholeNumbers = true;
    Ref<TextInput> name = column.TextInput("Your name");
    std::vector<float> heard;
    volume->onValueChanged.Add([&](float v) { heard.push_back(v); });
    std::string submitted;
    name->onSubmit.Add([&](const std::string& t) { submitted = t; });
    Step();
    auto centre = [](Component& c) {
        RectF r = c.Owner().GetComponent<RectTransform>()->ScreenRect();
        return Vec2(r.Center().x, 960 - r.Center().y);
    };
    RectF track = volume->Owner().GetComponent<RectTransform>()->ScreenRect();

    Vec2 t = centre(*sound);
    Tap(t.x, t.y);
    Step();
    EXPECT_FALSE(sound->IsOn());
    EXPECT_FALSE(sound->checkmark->ActiveSelf());

    float y = 960 - track.Center().y;
    Input::Touch(0, TouchPhase::Down, track.x + track.width * 0.7f, y);
    Input::Touch(0, TouchPhase::Move, track.x + track.width * 0.9f, y);
    Input::Touch(0, TouchPhase::Move, track.x - 50, y);  // past the start holds at the minimum
    Input::Touch(0, TouchPhase::Up, track.x - 50, y);
    Step();
    EXPECT_EQ(heard, (std::vector<float>{7, 9, 0}));

    Vec2 n = centre(*name);
    Tap(n.x, n.y);
    Step();
    EXPECT_TRUE(name->IsFocused());
    Input::Text(
        "Ana\x01"
        "b");  // a control character never gets in
    Step();
    EXPECT_EQ(name->Text(), "Anab");
    Input::Key("Backspace", true);
    Input::Key("Backspace", false);
    Step();
    Input::Key("Return", true);
    Step();
    EXPECT_EQ(submitted, "Ana");
    EXPECT_FALSE(name->IsFocused());

    auto nodes = InspectScreen();
    std::vector<std::string> controls;
    for (auto& node : nodes)
        if (!node.control.empty())
            controls.push_back(node.control + ":" + node.label);
    EXPECT_EQ(controls, (std::vector<std::string>{"toggle:Sound", "slider:Slider", "input:Your name"}));
}

TEST_F(UiTest, ASlidersKnobStaysOnItsBarAndItsDragHoldsSavesUntilRelease) {
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui column = screen.Child("Form").At({0.5f, 0.5f}, {0, 0}, {400, 10}).Column();
    Ref<Slider> volume = column.Slider(0, 1, 0);
    Step();
    RectF bar = volume->Owner().GetComponent<RectTransform>()->ScreenRect();
    auto knob = [&] { return volume->handle->ScreenRect(); };
    auto fillEnd = [&] { return volume->fill->ScreenRect().x + volume->fill->ScreenRect().width; };
    EXPECT_NEAR(knob().x, bar.x, 0.01f);
    volume->SetValue(1);
    Step();
    EXPECT_NEAR(knob().x + knob().width, bar.x + bar.width, 0.01f);
    EXPECT_NEAR(fillEnd(), knob().Center().x, 0.01f);
    volume->SetValue(0.5f);
    Step();
    EXPECT_NEAR(knob().Center().x, bar.Center().x, 0.01f);
    // A press on the knob's centre keeps the value it shows; the ends of the bar are the ends of the range.
    const float y = 960 - bar.Center().y;
    volume->SetValue(0.25f);
    Step();
    Tap(knob().Center().x, y);
    Step();
    EXPECT_NEAR(volume->Value(), 0.25f, 0.001f);
    Tap(bar.x + 2, y);
    Step();
    EXPECT_EQ(volume->Value(), 0);

    Input::Touch(0, TouchPhase::Down, bar.x + bar.width * 0.5f, y);
    Step();
    EXPECT_TRUE(Preferences::SavesHeld());
    Input::Touch(0, TouchPhase::Move, bar.x + bar.width * 0.8f, y);
    Step();
    EXPECT_TRUE(Preferences::SavesHeld());
    Input::Touch(0, TouchPhase::Up, bar.x + bar.width * 0.8f, y);
    Step();
    EXPECT_FALSE(Preferences::SavesHeld());
    // Leaving the app mid-drag lets go, and so does a slider closed mid-drag.
    Input::Touch(0, TouchPhase::Down, bar.x + bar.width * 0.5f, y);
    Step();
    EXPECT_TRUE(Preferences::SavesHeld());
    Engine::Get().SetFocus(false);
    EXPECT_FALSE(Preferences::SavesHeld());
    Engine::Get().SetFocus(true);
    Input::Touch(0, TouchPhase::Up, bar.x + bar.width * 0.5f, y);
    Step();
    Input::Touch(0, TouchPhase::Down, bar.x + bar.width * 0.5f, y);
    Step();
    EXPECT_TRUE(Preferences::SavesHeld());
    volume->Owner().SetActive(false);
    EXPECT_FALSE(Preferences::SavesHeld());
    Input::Touch(0, TouchPhase::Up, bar.x + bar.width * 0.5f, y);
    Step();
}

TEST_F(UiTest, ScrollViewDragsFlingsStopsAtItsEndsAndClipsTouches) {
    std::vector<std::string> journal;
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui view = screen.Child("List").At({0.5f, 0.5f}, {0, 0}, {300, 200});
    Ui content = view.ScrollView("Scroll");
    for (int i = 0; i < 10; ++i) {
        Ui row = content.Child("Row" + std::to_string(i)).Height(60);
        row.Add<Image>();
        row.Add<Clicker>()->journal = &journal;
    }
    Step();
    auto* scroll = view.Object()->Find("Scroll")->GetComponent<ScrollView>();
    RectTransform& rt = *scroll->content;
    EXPECT_EQ(rt.Size().y, 600);
    // The view spans y 380..580 from the top; row 4 lies hidden below it, where the tap misses it.
    Tap(270, 380 + 4 * 60 + 30);
    Step();
    EXPECT_TRUE(journal.empty());
    Input::Touch(0, TouchPhase::Down, 270, 560);
    for (int k = 1; k <= 5; ++k) {
        Input::Touch(0, TouchPhase::Move, 270, 560 - k * 30.0f);
        Step();
    }
    float released = rt.anchoredPosition.y;
    EXPECT_NEAR(released, 150, 1);  // the content follows the finger
    Input::Touch(0, TouchPhase::Up, 270, 410);
    Step();
    EXPECT_EQ(journal.front(), "Row3.down");
    EXPECT_EQ(journal.size(), 1u);  // no click after a drag
    // It glides on after the release and stops at the end: 600 - 200.
    Step(10);
    EXPECT_GT(rt.anchoredPosition.y, released);
    Step(300);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 400);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    scroll->SetNormalizedPosition({0, 0});
    Step();
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 0);
    // A finger that rests before lifting leaves the list where it rested.
    Input::Touch(0, TouchPhase::Down, 270, 560);
    for (int k = 1; k <= 5; ++k) {
        Input::Touch(0, TouchPhase::Move, 270, 560 - k * 30.0f);
        Step();
    }
    Step(12);
    const float rested = rt.anchoredPosition.y;
    Input::Touch(0, TouchPhase::Up, 270, 410);
    Step(30);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.y, rested);
}

TEST_F(UiTest, SafeAreaKeepsItsElementClearOfTheInsetsWithSmallestMargins) {
    Display::SetSize(540, 1170);
    Ui screen = Ui::Screen(*scene);  // 540 x 1170 reference: one unit a pixel
    Ui safe = screen.Child("Safe");
    auto* area = safe.Add<SafeArea>().Get();
    area->minTop = 20;
    area->minBottom = 30;
    struct Case {
        RectF safeArea;  // pixels from the lower left
        RectF expected;
    };
    const Case cases[] = {
        {{0, 0, 540, 1170}, {0, 30, 540, 1120}},     // no insets: the smallest margins
        {{0, 60, 540, 1030}, {0, 60, 540, 1030}},    // a notch and a bar, larger than the margins
        {{10, 10, 520, 1160}, {10, 30, 520, 1120}},  // thin insets: the margins win top and bottom only
    };
    for (const Case& c : cases) {
        Display::SetSafeArea(c.safeArea);
        InterfaceSystem::Layout();
        EXPECT_EQ(safe.Rect().ScreenRect(), c.expected) << c.safeArea.y;
    }
    Display::ResetSafeArea();
}

TEST_F(UiTest, SortingGroupsSortTheirRenderersTogether) {
    MakeCamera(5);
    auto sprite = [&](SceneObject* parent, const char* name, int order) {
        SceneObject* o = parent ? parent->CreateChild(name) : scene->CreateObject(name);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(Texture::White());
        r->sortingOrder = order;
        return r;
    };
    SceneObject* card = scene->CreateObject("Card");
    card->AddComponent<SortingGroup>()->sortingOrder = 5;
    auto* face = sprite(card, "Face", 0);
    auto* pip = sprite(card, "Pip", 1);
    auto* loose = sprite(nullptr, "Loose", 3);  // above the card's own orders, below the card's group
    auto* top = sprite(nullptr, "Top", 9);
    Step();
    auto* cam = Graphics::Cameras().front();
    EXPECT_EQ(Graphics::SortedFor(*cam), (std::vector<Renderer*>{loose, face, pip, top}));
}

// A board seen from a corner sorts its pieces along a slanted axis; ties still keep the order they were made in.
TEST_F(UiTest, RenderersOfOneOrderSortAlongTheCamerasAxis) {
    MakeCamera(5);
    auto sprite = [&](const char* name, Vec3 at) {
        SceneObject* o = scene->CreateObject(name);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(Texture::White());
        return r;
    };
    auto* back = sprite("Back", {2, 2, 0});
    auto* middle = sprite("Middle", {0, 0, 1});
    auto* front = sprite("Front", {-2, -2, 0});
    auto* tie = sprite("Tie", {1, -1, 1});  // as far along (1, 1, 1) as the middle one, made after it
    Step();
    auto* cam = Graphics::Cameras().front();
    EXPECT_EQ(Graphics::SortedFor(*cam), (std::vector<Renderer*>{middle, tie, back, front}));
    cam->sortAxis = {1, 1, 1};
    EXPECT_EQ(Graphics::SortedFor(*cam), (std::vector<Renderer*>{back, middle, tie, front}));
}

// A piece that wanders draws only while it is seen: the notices come from geometry, with no display open.
TEST_F(UiTest, ARendererIsToldWhenItComesIntoAndLeavesTheViewWithoutADisplay) {
    Camera* camera = MakeCamera(5);  // 540 x 960: 2.8125 units either side of the centre
    SceneObject* goal = scene->CreateObject("Goal");
    auto* r = goal->AddComponent<SpriteRenderer>();
    r->sprite = std::make_shared<Sprite>(Sprite{Texture::White(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1, 1, {}, "w"});
    std::vector<std::string> notices;
    r->becameVisible.Add([&] { notices.push_back("in"); });
    r->becameInvisible.Add([&] { notices.push_back("out"); });
    struct Case {
        Vec3 at;
        bool seen;
    };
    const Case cases[] = {
        {{2, 0, 0}, true},      // wholly inside
        {{3.5f, 0, 0}, false},  // wholly past the right edge
        {{3.2f, 0, 0}, true},   // its left half inside
        {{0, 5.6f, 0}, false},  // past the top
        {{0, 0, -20}, false},   // behind the camera
        {{0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        goal->SetLocalPosition(c.at);
        EXPECT_EQ(r->IsVisibleTo(*camera), c.seen) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
    goal->SetLocalPosition({3.5f, 0, 0});
    Step();
    EXPECT_TRUE(notices.empty());  // never seen: nothing to say
    goal->SetLocalPosition({1, 0, 0});
    Step();
    goal->SetLocalPosition({1, 1, 0});
    Step();
    EXPECT_EQ(notices, std::vector<std::string>{"in"});
    EXPECT_TRUE(r->IsVisible());
    r->SetEnabled(false);
    EXPECT_EQ(notices, (std::vector<std::string>{"in", "out"}));
    r->SetEnabled(true);
    Step();
    goal->SetLocalPosition({3.5f, 0, 0});
    Step();
    camera->projection = Camera::Projection::Perspective;  // 60 degrees from 10 units away: 3.25 either side
    Step();
    EXPECT_EQ(notices, (std::vector<std::string>{"in", "out", "in", "out", "in"}));
    camera->Owner().SetActive(false);
    Step();
    EXPECT_EQ(notices.back(), "out");
}

TEST_F(UiTest, AnInnerCanvasThatOverridesSortingDrawsAboveAModalAndBackInItsPlace) {
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui clock = screen.Child("Clock");
    clock.At({0.5f, 1}, {0, -40}, {200, 60});
    clock.Text("4:00");
    auto* own = clock.Add<Canvas>().TryGet();
    Ui pause = screen.Modal("Pause").Column({.gap = 24, .padding = 48});
    pause.Title("Paused");
    auto place = [&](const std::string& owner) {
        const auto& list = InterfaceSystem::Elements();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].graphic->Owner().Name() == owner || list[i].graphic->Owner().Parent()->Name() == owner)
                return int(i);
        return -1;
    };
    Step();
    ASSERT_GE(place("Clock"), 0);
    EXPECT_LT(place("Clock"), place("Title"));
    // Laid out where it was, drawn and numbered after the modal.
    own->overrideSorting = true;
    own->sortingOrder = 11;
    Step();
    EXPECT_GT(place("Clock"), place("Title"));
    EXPECT_EQ(InterfaceSystem::Elements()[size_t(place("Clock"))].order, place("Clock"));
    EXPECT_FALSE(InterfaceSystem::BehindModal(*clock.Object()));
    own->overrideSorting = false;
    Step();
    EXPECT_LT(place("Clock"), place("Title"));
}

// Layout keeps each element's interface parts until its object's components change: what is added, switched off,
// destroyed or removed afterwards is seen by the next layout.
TEST_F(UiTest, LayoutSeesComponentsAddedAndRemovedAfterTheFirstLayout) {
    Ui screen = Ui::Screen(*scene, "Canvas", {540, 960});
    Ui panel = screen.Child("Panel");
    panel.At({0.5f, 0.5f}, {0, 0}, {200, 100});
    Ui row = panel.Child("Row");
    row.Rect().Stretch();
    Ui a = row.Child("A");
    Ui b = row.Child("B");
    auto elementsOf = [](const std::string& name) {
        std::vector<const InterfaceSystem::Element*> found;
        for (const auto& e : InterfaceSystem::Elements())
            if (e.graphic->Owner().Name() == name)
                found.push_back(&e);
        return found;
    };
    Step();
    EXPECT_TRUE(elementsOf("Panel").empty());

    auto* back = panel.Object()->AddComponent<Image>();
    auto* front = panel.Object()->AddComponent<Image>();
    auto* fade = panel.Object()->AddComponent<CanvasGroup>();
    fade->alpha = 0.5f;
    auto* group = row.Object()->AddComponent<LayoutGroup>();
    group->kind = LayoutGroup::Kind::Row;
    group->gap = 20;
    group->stretchChildren = false;
    a.Rect().SetSize({40, 40});
    b.Rect().SetSize({40, 40});
    a.Object()->AddComponent<Image>();
    Step();
    auto panelElements = elementsOf("Panel");
    ASSERT_EQ(panelElements.size(), 2u);
    EXPECT_EQ(panelElements[0]->graphic, back);
    EXPECT_EQ(panelElements[1]->graphic, front);
    EXPECT_FLOAT_EQ(panelElements[1]->alpha, 0.5f);
    ASSERT_EQ(elementsOf("A").size(), 1u);
    EXPECT_FLOAT_EQ(elementsOf("A")[0]->alpha, 0.5f);  // the fade reaches below
    // The row found after the first layout places its children side by side (without it both stand centred).
    EXPECT_GT(b.Rect().ScreenRect().x, a.Rect().ScreenRect().XMax() - 0.5f);

    back->SetEnabled(false);
    Step();
    ASSERT_EQ(elementsOf("Panel").size(), 1u);
    EXPECT_EQ(elementsOf("Panel")[0]->graphic, front);

    Destroy(front);
    Destroy(fade);
    row.Object()->AddComponent<Mask>();
    b.Object()->AddComponent<Image>();
    Step();  // the destroyed go at the frame's end, after its layout
    InterfaceSystem::Layout();
    EXPECT_TRUE(elementsOf("Panel").empty());
    ASSERT_EQ(elementsOf("A").size(), 1u);
    EXPECT_FLOAT_EQ(elementsOf("A")[0]->alpha, 1);
    ASSERT_EQ(elementsOf("B").size(), 1u);
    EXPECT_EQ(elementsOf("B")[0]->clips, (std::vector<RectTransform*>{&row.Rect()}));
}

}  // namespace
}  // namespace tivra::testing
