#pragma once
// The letter grid's interface root: the five windows of the game; and the start-up step that picks the root for the
// screen's shape.

#include "engine/scene/component.h"
#include "games/lettergrid/world/lexitile_world.h"

namespace Tivra3PrimeLexitileJumblex {

class MenuWindow;
class GameWindow;
class OptionsWindow;
class ResultWindow;
class HelpWindow;

class UI : public tivra::Component {
public:
    tivra::Ref<MenuWindow> _menu;
    tivra::Ref<GameWindow> _game;
    tivra::Ref<OptionsWindow> _options;
    tivra::Ref<ResultWindow> _result;
    tivra::Ref<HelpWindow> _help;
    MenuWindow* Menu() const;
    GameWindow* Game() const;
    OptionsWindow* Options() const;
    ResultWindow* Result() const;
    HelpWindow* Help() const;
};

// Hands the scene root the interface for the screen's shape as it is created: the vertical one on a screen at most as
// wide as tall, else the horizontal one, showing the chosen root and hiding the other. One root given for both
// arranges itself for either shape, and stays shown. Nothing happens while any of the three is missing.
class WorldInitializator : public LexitileProtoComp {
public:
    tivra::Ref<LexitileProtoWorld> _lexitileWorld;
    tivra::Ref<UI> _verticalUI;
    tivra::Ref<UI> _horizontalUI;

    // The screen's width over its height is at most 1 (a screen not sized yet counts as upright).
    static bool IsVerticalWindow();

    void Init() override;
};

}  // namespace Tivra3PrimeLexitileJumblex
