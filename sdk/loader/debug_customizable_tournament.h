#pragma once
// The launcher's editor of record keys for a custom tournament: one row per bound field of the game's
// configuration record (join keys first, then start keys), each a toggle, a text field or a choice of the
// binding's debug options, remembered in the preferences under "custom" + Join/Start + game + key. The header's
// play button collects the rows into a join and a start record and plays the game with them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/value.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace tivra {
class Button;
class Label;
class TextInput;
class Toggle;
class Ui;
}  // namespace tivra

namespace TivProto {
class GameData;
}

namespace Tivra3PrimeAPI {

// A choice among texts: a tap moves to the next option, after the last back to the first.
class DebugDropdown : public tivra::Component {
public:
    tivra::Ref<tivra::Button> button;
    tivra::Ref<tivra::Label> captionText;
    std::vector<std::string> options;
    int value = 0;

    void SetOptions(std::vector<std::string> choices, int selected);
    void SetValue(int index);
    std::string SelectedText() const;
    void Next();
};

class DebugCustomizableTournamentHeader : public tivra::Component {
public:
    tivra::Ref<tivra::Label> gameName;
    tivra::Ref<tivra::Button> playButton;
};

class DebugCustomizableTournamentEntry : public tivra::Component {
public:
    // The configuration field's kind.
    enum class FieldType { Bool, Int, Double, String, IntArray, FloatArray, StringArray };

    tivra::Ref<tivra::Label> paramName;
    tivra::Ref<tivra::TextInput> inputFieldParam;
    tivra::Ref<tivra::Toggle> paramToggle;
    tivra::Ref<DebugDropdown> paramDropdown;
    bool isJoin = false;
    FieldType type = FieldType::String;
    std::string recordString;
    std::string gameName;
    // A toggle's default: left at it, the toggle adds nothing, so a reader that goes by the key's presence
    // (the older runtime's start screen) sees what the player chose.
    bool toggleDefault = false;

    // Shows the control of the field's kind with the stored value, or the binding's default.
    void Init(const std::string& game, bool join, const std::string& fieldName, FieldType fieldType,
              const tivra::Value& defaultValue, const std::string& key, const std::string& debugOptions);
    // The preferences key of a record key.
    std::string GetKey(const std::string& keyIn) const;
    // Adds the shown value to the join or the start record (a toggle only when it differs from its default) and
    // stores it again. Throws std::invalid_argument
    // for a number that doesn't read and std::runtime_error for a key already in the record.
    void CreateRecords(tivra::Value& joinRecord, tivra::Value& startRecord);

private:
    std::string StripBundlePrefix(const std::string& text) const;
};

class DebugCustomizableTournament : public tivra::Component {
public:
    using PlayCallback = std::function<void(std::shared_ptr<TivProto::GameData>, tivra::Value, tivra::Value)>;

    // Templates: each builds its object under the given parent.
    std::function<tivra::Ref<DebugCustomizableTournamentHeader>(tivra::Ui)> headerTemplate;
    std::function<tivra::Ref<DebugCustomizableTournamentEntry>(tivra::Ui)> entryTemplate;
    tivra::Ref<tivra::SceneObject> spawnRoot;

    // Builds the editor for the game under spawnRoot (false, with a logged error, when the game has no
    // configuration class).
    bool Init(const std::shared_ptr<TivProto::GameData>& gameData, PlayCallback playCallback);
    // The records of every row under spawnRoot, in hierarchy order.
    void CollectRecords(tivra::Value& joinRecord, tivra::Value& startRecord) const;

    // The launcher's look of the two templates.
    static tivra::Ref<DebugCustomizableTournamentHeader> BuildHeader(tivra::Ui parent);
    static tivra::Ref<DebugCustomizableTournamentEntry> BuildEntry(tivra::Ui parent);

private:
    void Play();
    std::shared_ptr<TivProto::GameData> game;
    PlayCallback play;
};

}  // namespace Tivra3PrimeAPI
