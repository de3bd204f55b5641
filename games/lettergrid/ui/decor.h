#pragma once
// Looks that carry no rules: letter tiles falling and spinning behind the screens in depth layers, on tall screens,
// and the licence line of the word list in use.

#include <string>
#include <vector>

#include "engine/text/label.h"
#include "engine/ui/canvas.h"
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
