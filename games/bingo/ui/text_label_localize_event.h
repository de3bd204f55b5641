#pragma once
// A label's text in the menu's language: the label on the same object shows its key's text while enabled, and again
// at every change of the language's table.

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/text/label.h"
#include "games/bingo/world/localization.h"

namespace Tivra3PrimeLoteria {

class TextLabelLocalizeEvent : public tivra::Component {
public:
    class Text : public LocalizeStringEvent {
    public:
        Text(LocalizationService& service, std::string key, std::function<bool()> partnerSkin, tivra::Label* labelIn)
            : LocalizeStringEvent(service, std::move(key), std::move(partnerSkin)), _textLabel(labelIn) {}

    protected:
        void ApplyStringLocalized(const std::string& text) override {
            LocalizeStringEvent::ApplyStringLocalized(text);
            if (_textLabel) {
                _textLabel->SetText(text);
            }
        }

    private:
        tivra::Label* _textLabel;
    };

    // Binds the label found on this object to a key of the service.
    void Bind(LocalizationService& service, std::string key, std::function<bool()> partnerSkin = {}) {
        text = std::make_unique<Text>(service, std::move(key), std::move(partnerSkin),
                                      Owner().GetComponent<tivra::Label>());
        if (Owner().ActiveInHierarchy()) {
            text->OnEnable();
        }
    }
    LocalizeStringEvent* Event() { return text.get(); }

    void OnEnable() override {
        if (text) {
            text->OnEnable();
        }
    }
    void OnDisable() override {
        if (text) {
            text->OnDisable();
        }
    }
    void OnDestroy() override { text.reset(); }

private:
    std::unique_ptr<Text> text;
};

}  // namespace Tivra3PrimeLoteria
