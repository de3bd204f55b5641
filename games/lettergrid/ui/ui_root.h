#pragma once
// The letter grid's interface root: the five windows of the game.

#include "engine/scene/component.h"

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

}  // namespace Tivra3PrimeLexitileJumblex
