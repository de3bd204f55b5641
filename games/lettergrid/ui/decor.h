#pragma once
// Looks that carry no rules: letter tiles falling and spinning behind the screens in depth layers, on tall screens,
// and the licence line of the word list in use.

#include <string>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/sound/sound_data.h"
#include "games/lettergrid/world/lexitile_world.h"

namespace Tivra3PrimeLexitileJumblex {

class FalledTile : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _label;
    std::string _letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    void SetRandomLetter();

protected:
    void OnCreate() override { SetRandomLetter(); }
};

class Fall : public tivra::Component {
public:
    bool _isShowingAlways = false;
    std::vector<tivra::Ref<tivra::SceneObject>> _layers;
    std::function<tivra::CanvasGroup*(tivra::SceneObject* parent)> _tileTemplate;
    int _countTileOnLayer = 3;
    float _scaleStep = 0.2f;
    float _baseAlpha = 0.2f;
    float _fallTime = 7;
    std::vector<tivra::Ref<tivra::CanvasGroup>> _tiles;
    std::vector<float> tilts;  // each tile's tilt as it was made, where its first fall turns from

    void InitTile(int layerId);
    void Restart(tivra::CanvasGroup* tile);

protected:
    void OnStart() override;

private:
    void FallFrom(tivra::CanvasGroup* tile, float share, float startAngle);
    float width = 0, height = 0;
};

// Keeps the scene's designed width in view on a screen narrower than `aspect` (width over height): an orthographic
// camera's view grows by aspect / the screen's, a perspective one backs away by that factor. It fits again whenever
// the screen's shape changes.
class CamResize : public tivra::Component {
public:
    float aspect = 0.62f;
    tivra::Ref<tivra::Camera> cam;
    float size = 4;
    tivra::Vec3 startPos{0, 0, 0};
    float prevAspect = 0;

    void AdjustCam();
    void SetSize(float mult);

protected:
    void OnStart() override;
    void OnUpdate() override;
};

// Stretches the sprite on its object over the whole view of `view`, as a screen-filling picture: the backdrop
// under the scrolling pattern.
class FillView : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> view;

protected:
    void OnLateUpdate() override;
};

// Sizes its panel to the screen's safe area in canvas reference units, anchored at `_center`: the reference length
// of the canvas's matched axis (its height when it matches height exactly, else its width) over the safe area's
// length on that axis scales both of the safe area's sides.
class SafeAreaResizer : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> _rectTransform;
    tivra::Ref<tivra::Canvas> _canvasScaler;
    tivra::Vec2 _center{0.5f, 0.5f};

    // The panel's size for a safe area of that size (pixels) under a canvas of that reference and match.
    static tivra::Vec2 FittedSize(tivra::Vec2 referenceSize, float matchWidthOrHeight, tivra::Vec2 safeArea);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
};

// Keeps the play area clear of the screen's unsafe insets (a notch, rounded corners, system bars): its edges move in
// by the part of each inset that reaches it, in canvas units. On a screen with no insets it fills its parent as
// before.
class ClearOfInsets : public tivra::Component {
public:
    struct Edges {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    // The insets that reach a panel of that width centred on the canvas.
    static Edges Insets(const tivra::Canvas& canvas, float panelWidth);
    Edges applied;

protected:
    void OnLateUpdate() override;
};

// A diagnostic: logs each change of its rectangle's size, with the frame it was seen on. The engine tells no
// component of a new size, so it looks after every layout.
class DimensionChangeObserver : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> _rectTransform;
    tivra::Vec2 _lastSize{0, 0};

    void ShowLog();

protected:
    void OnCreate() override;
    void OnUpdate() override { ShowLog(); }
};

// Keeps a portrait column at most `maxWidth` wide and never wider than the screen.
class ColumnWidth : public tivra::Component {
public:
    float maxWidth = 560;

protected:
    void OnLateUpdate() override;
};

// The click of every button the player presses: "Select" on the game's sounds.
class SfxClick : public tivra::Component {
public:
    std::string _clickId = "Select";
    tivra::Ref<LexitileProtoWorld> _world;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Plays a sound of the family's shared sound manager as its element is shown (while `playWhenShown`), or at once
// when asked; nothing where its world has no such manager.
class PlaySoundWhenShown : public TivProto::ProtoComp {
public:
    TivProto::Sound2dKey soundToPlay;
    bool playWhenShown = true;
    // The scene root whose manager plays, for an element that stands outside the root's own tree.
    void UseWorld(TivProto::ProtoWorld& world) { _protoWorld = tivra::Ref(&world); }
    void PlayAttachedSound();

protected:
    void OnEnable() override;
};

// The in-round screen's arrangement by the screen's shape: in portrait one column (the heads-up panel, the word
// line, the board, the found words); on a screen wider than tall the panel, the word line and the found words stand
// on the left and the board fills the right.
class GameLayout : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> hud, meter, wordLine, board, words;
    tivra::Ref<ColumnWidth> column;
    float leftWidth = 470;
    bool Landscape() const { return landscape; }

protected:
    void OnLateUpdate() override;

private:
    static constexpr float kColumnWidth = 560;
    static constexpr float kWordsHeight = 206;
    void Arrange(bool wide);
    bool arranged = false;
    bool landscape = false;
    float wordsHeight = kWordsHeight;
};

class Copyright : public LexitileProtoComp, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Ref<tivra::Label> copyrightText;
    std::string format = "{0}";
    std::vector<std::string> dictionaryLegalese;
    void Refresh();
    void OnJoinRecordReceived(const tivra::Value&) override { Refresh(); }

protected:
    void OnStart() override { Refresh(); }
};

}  // namespace Tivra3PrimeLexitileJumblex
