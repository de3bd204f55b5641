#pragma once
// The tournament's centred message: a long one at a share of the label's own size, a quick one half as large again,
// each played by the message's animator ("Display", "QuickDisplay", "Clear"), whether or not it is active, so a
// message shown while it is off plays when it comes on. The label's own size is taken as the message starts. No
// tournament screen shows one yet.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Animator;
class Label;
class SceneObject;
}  // namespace tivra

namespace TivSuperTournament {

class UIBasicMessage : public tivra::Component {
public:
    float MssgStartSize = 0;
    tivra::Ref<tivra::Animator> messageAnim;
    tivra::Ref<tivra::Label> message;

    void DisplayMessageLong(const std::string& text, float sizeMult);
    void DisplayMessageQuick(const std::string& text);
    void ClearMessage();

    // A message under `parent`, centred on it and hidden until its animator plays it: "Display" pops it in and
    // holds it, "QuickDisplay" pops it in and out, "Clear" fades it out.
    static UIBasicMessage* Build(tivra::SceneObject* parent);

protected:
    void OnStart() override;

private:
    void Show(const std::string& text, float size, const char* trigger);
};

}  // namespace TivSuperTournament
