/*
 * Builds a form of a game's record keys, filled from the preferences, and turns it into the join
 * and start records handed to the play callback. The editor's Init makes a header and one entry
 * per key and record; each entry's Init then leaves one of its three controls switched on. Play
 * has CreateRecords read that same control back, so the two must agree on which control serves
 * which type. Values are saved under the key from GetKey with the typed call that Init reads them
 * by. An entry that can't be read stops the start, and the error is logged.
 */
#include "sdk/loader/debug_customizable_tournament.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "framework/content/game_data.h"
#include "framework/core/data_locker_classes.h"

namespace Tivra3PrimeAPI {

using tivra::Value;
using FieldType = DebugCustomizableTournamentEntry::FieldType;

namespace {

// Always returns at least one part, which the entry's Init relies on when it takes
// options.front(). Empty parts are kept: "a,,b" split at ',' gives "a", "" and "b", and an empty
// text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// A whole number or a number with a point; anything else (blanks, a comma, letters) fails.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    // from_chars stops at the first character it can't use, so rest has to reach the end. "12a"
    // returns false although value has already become 12; "abc" returns false and leaves value as
    // it was.
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end && !text.empty();
}

// For text typed in the form: a failure throws, and Play logs the message. "1.5" read as int32_t
// gives "1.5" is not a whole number.
template <typename T>
T ReadNumber(const std::string& text) {
    T value{};
    if (!ParseNumber(text, value)) {
        throw std::invalid_argument("\"" + text + "\" is not " +
                                    (std::is_integral_v<T> ? "a whole number" : "a number"));
    }
    return value;
}

// Takes a default in whatever form the binding holds it: the text "30" gives 30 and true gives 1,
// while "2.5", not being whole, gives the fallback, as null does.
int32_t DefaultInt(const Value& value, int32_t fallback) {
    if (value.IsString()) {
        int32_t parsed = 0;
        return ParseNumber(value.AsString(), parsed) ? parsed : fallback;
    }
    if (value.IsBool()) {
        return value.AsBool() ? 1 : 0;
    }
    return value.IsNumber() ? int32_t(value.IntOr(int64_t(value.DoubleOr(fallback)))) : fallback;
}

// Unlike DefaultInt, this has no case for a bool.
float DefaultFloat(const Value& value, float fallback) {
    if (value.IsString()) {
        float parsed = 0;
        return ParseNumber(value.AsString(), parsed) ? parsed : fallback;
    }
    return value.IsNumber() ? float(value.AsDouble()) : fallback;
}

// The choice is made at compile time from the type the pointer names; the field itself isn't read.
// Whatever no branch lists becomes String and is edited as plain text, so a new field class needs
// its own branch to be treated otherwise.
FieldType TypeOf(const TivProto::DataLockerFieldRef& field) {
    using namespace TivProto;
    return std::visit(
        [](auto* f) {
            using F = std::remove_pointer_t<decltype(f)>;
            if constexpr (std::is_same_v<F, DataLockerBool>) {
                return FieldType::Bool;
            } else if constexpr (std::is_same_v<F, DataLockerInt>) {
                return FieldType::Int;
            } else if constexpr (std::is_same_v<F, DataLockerDouble> || std::is_same_v<F, double>) {
                return FieldType::Double;
            } else if constexpr (std::is_same_v<F, DataLockerIntArray>) {
                return FieldType::IntArray;
            } else if constexpr (std::is_same_v<F, DataLockerFloatArray>) {
                return FieldType::FloatArray;
            } else if constexpr (std::is_same_v<F, DataLockerStringArray>) {
                return FieldType::StringArray;
            } else {
                return FieldType::String;
            }
        },
        field);
}

bool IsArray(FieldType type) {
    return type == FieldType::IntArray || type == FieldType::FloatArray || type == FieldType::StringArray;
}

}  // namespace

// ---- The choice control ----

void DebugDropdown::SetOptions(std::vector<std::string> choices, int selected) {
    options = std::move(choices);
    SetValue(selected);
    if (auto* b = button.TryGet()) {
        // The old listener is removed first: were SetOptions called twice without this, one click
        // would run Next twice and skip an option.
        b->onClick.RemoveAll(this);
        b->onClick.Add(this, &DebugDropdown::Next);
    }
}

void DebugDropdown::SetValue(int index) {
    // The index is forced into range, so with three options 5 becomes 2 and -1 becomes 0. An empty
    // list is handled apart, because clamp needs its upper bound not to be below its lower one.
    value = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    if (auto* caption = captionText.TryGet()) {
        caption->SetText(SelectedText());
    }
}

std::string DebugDropdown::SelectedText() const {
    // The index is in range because SetOptions and Next both set it through SetValue.
    return options.empty() ? "" : options[size_t(value)];
}

void DebugDropdown::Next() {
    if (!options.empty()) {
        // Goes round: with three options, 2 is followed by 0.
        SetValue((value + 1) % int(options.size()));
    }
}

// ---- One record key ----

std::string DebugCustomizableTournamentEntry::GetKey(const std::string& keyIn) const {
    // Join and start values of one key are saved apart: game "Foo" with key "SCORE" gives
    // "customJoinFooSCORE" and "customStartFooSCORE". Changing this form loses touch with values
    // saved before.
    return std::string("custom") + (isJoin ? "Join" : "Start") + gameName + keyIn;
}

std::string DebugCustomizableTournamentEntry::StripBundlePrefix(const std::string& text) const {
    // The prefix holds at least the underscore, so each erase shortens the text and the loop ends.
    // The search goes on from the place of the erase, which takes out every occurrence: for game
    // "Foo", "Foo_a,Foo_b" becomes "a,b".
    std::string prefix = gameName + "_";
    if (recordString != "BUNDLES") {
        return text;
    }
    std::string result = text;
    for (size_t at = result.find(prefix); at != std::string::npos; at = result.find(prefix, at)) {
        result.erase(at, prefix.size());
    }
    return result;
}

void DebugCustomizableTournamentEntry::Init(const std::string& game, bool join, const std::string& fieldName,
                                            FieldType fieldType, const Value& defaultValue, const std::string& key,
                                            const std::string& debugOptions) {
    // Set before anything else, since GetKey and StripBundlePrefix read these members, and
    // CreateRecords uses them later.
    gameName = game;
    isJoin = join;
    type = fieldType;
    recordString = key;
    if (auto* label = paramName.TryGet()) {
        // The field's name over its key; a long name shrinks to its line rather than breaking inside a word.
        label->SetText(fieldName + "<br><size=16><alpha=#99>" + key + "</alpha></size>");
    }
    tivra::Preferences& prefs = tivra::Preferences::Get();
    const std::string prefsKey = GetKey(key);
    const bool hasOptions = !debugOptions.empty();
    // A Bool gets the toggle even when it has options, other types with options get the dropdown,
    // and the rest get the text field. The switches set here are what CreateRecords goes by.
    bool toggle = type == FieldType::Bool;
    bool dropdown = !toggle && hasOptions;
    if (auto* t = paramToggle.TryGet()) {
        t->Owner().SetActive(toggle);
    }
    if (auto* input = inputFieldParam.TryGet()) {
        input->Owner().SetActive(!toggle && !dropdown);
    }
    if (auto* choice = paramDropdown.TryGet()) {
        choice->Owner().SetActive(dropdown);
    }

    if (toggle) {
        // Kept as a member because CreateRecords compares the toggle with it to decide whether the
        // key goes into the record. The binding's default is used here, not the stored value.
        toggleDefault = DefaultInt(defaultValue, 0) != 0;
        int32_t stored = prefs.GetInt(prefsKey, toggleDefault ? 1 : 0);
        if (auto* t = paramToggle.TryGet()) {
            t->label = key;
            t->SetIsOn(stored == 1, false);
        }
        return;
    }
    if (!dropdown) {
        // A stored value wins over the binding's default. Strings and arrays are both edited as
        // one line of text.
        std::string shown;
        if (type == FieldType::Int) {
            shown = std::to_string(prefs.GetInt(prefsKey, DefaultInt(defaultValue, 0)));
        } else if (type == FieldType::Double) {
            shown = Value(double(prefs.GetFloat(prefsKey, DefaultFloat(defaultValue, 0)))).ToText();
        } else {
            shown = prefs.GetString(prefsKey, defaultValue.IsNull() ? "" : defaultValue.ToText());
        }
        if (auto* input = inputFieldParam.TryGet()) {
            input->label = key;
            input->SetText(shown);
        }
        return;
    }

    // Array options are parted by '|' because a single option may hold commas: "1,2|3,4" gives the
    // two options "1,2" and "3,4".
    std::vector<std::string> options = Split(debugOptions, IsArray(type) ? '|' : ',');
    // When the stored value matches none of the options, the first one stays selected.
    int selected = 0;
    if (type == FieldType::Int) {
        // The first option stands in when the binding has no usable default; if it doesn't start
        // with a number either, that is 0.
        int32_t first = 0;
        ParseNumber(options.front(), first);
        int32_t stored = prefs.GetInt(prefsKey, DefaultInt(defaultValue, first));
        for (size_t i = 0; i < options.size(); ++i) {
            // Compared as text, so a stored 5 matches "5" but not "05" or " 5".
            if (options[i] == std::to_string(stored)) {
                selected = int(i);
                break;
            }
        }
    } else if (type == FieldType::Double) {
        float first = 0;
        ParseNumber(options.front(), first);
        float stored = prefs.GetFloat(prefsKey, DefaultFloat(defaultValue, first));
        for (size_t i = 0; i < options.size(); ++i) {
            float option = 0;
            // Floats are matched within a small margin, and the first option inside it wins: a
            // stored 0.5004 selects "0.5".
            if (ParseNumber(options[i], option) && std::fabs(option - stored) < 0.001f) {
                selected = int(i);
                break;
            }
        }
    } else {
        std::string fallback = defaultValue.IsNull() ? options.front() : defaultValue.ToText();
        // CreateRecords saves a bundle with its prefix, so the stored text and the options are
        // both stripped before they are compared. For game "Foo", a stored "Foo_hard" with options
        // "Foo_easy,Foo_hard" selects index 1, shown as "hard".
        std::string stored = StripBundlePrefix(prefs.GetString(prefsKey, fallback));
        for (std::string& option : options) {
            option = StripBundlePrefix(option);
        }
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i] == stored) {
                selected = int(i);
                break;
            }
        }
    }
    if (auto* choice = paramDropdown.TryGet()) {
        if (auto* b = choice->button.TryGet()) {
            b->label = key;
        }
        choice->SetOptions(std::move(options), selected);
    }
}

void DebugCustomizableTournamentEntry::CreateRecords(Value& joinRecord, Value& startRecord) {
    // An entry writes to one of the two records only, so the same key may stand in both. Twice in
    // one record it throws, which makes Play give up.
    Value& record = isJoin ? joinRecord : startRecord;
    if (record.Has(recordString)) {
        throw std::runtime_error("An item with the same key has already been added. Key: " + recordString);
    }
    tivra::Preferences& prefs = tivra::Preferences::Get();
    const std::string prefsKey = GetKey(recordString);
    if (auto* t = paramToggle.TryGet(); t && t->Owner().ActiveSelf()) {
        // A toggle at its default leaves its key out of the record, but its state is saved all the
        // same. With a default of true, only false is written.
        if (t->IsOn() != toggleDefault) {
            record[recordString] = t->IsOn();
        }
        prefs.SetInt(prefsKey, t->IsOn() ? 1 : 0);
    } else if (auto* input = inputFieldParam.TryGet(); input && input->Owner().ActiveSelf()) {
        const std::string& text = input->Text();
        if (type == FieldType::Int) {
            // Parsed before anything is stored, so an empty or malformed number throws with this
            // key's record and preference untouched.
            int32_t number = ReadNumber<int32_t>(text);
            record[recordString] = int64_t(number);
            prefs.SetInt(prefsKey, number);
        } else if (type == FieldType::Double) {
            float number = ReadNumber<float>(text);
            record[recordString] = double(number);
            prefs.SetFloat(prefsKey, number);
        } else {
            // Any text is taken as it stands, an empty one included.
            record[recordString] = text;
            prefs.SetString(prefsKey, text);
        }
    } else if (auto* choice = paramDropdown.TryGet()) {
        std::string text = choice->SelectedText();
        // Puts back the prefix Init took off for display, so "hard" in game "Foo" is recorded and
        // saved as "Foo_hard".
        if (recordString == "BUNDLES") {
            text = gameName + "_" + text;
        }
        // The preference is written with the type Init reads it by. An option that isn't a number
        // throws here, before the record gets it.
        if (type == FieldType::Int) {
            prefs.SetInt(prefsKey, ReadNumber<int32_t>(text));
        } else if (type == FieldType::Double) {
            prefs.SetFloat(prefsKey, ReadNumber<float>(text));
        } else {
            prefs.SetString(prefsKey, text);
        }
        record[recordString] = text;
    }
}

// ---- The editor ----

bool DebugCustomizableTournament::Init(const std::shared_ptr<TivProto::GameData>& gameData, PlayCallback playCallback) {
    game = gameData;
    play = std::move(playCallback);
    tivra::SceneObject* root = spawnRoot.Get();
    auto header = headerTemplate(tivra::Ui(root));
    if (auto* label = header->gameName.TryGet()) {
        label->SetText("play custom " + gameData->gameName);
    }
    if (auto* button = header->playButton.TryGet()) {
        button->onClick.Add(this, &DebugCustomizableTournament::Play);
    }

    std::string nameSpace = gameData->ClassNamespace();
    // A class that lives in TivProto itself doesn't tell which game it belongs to, so the name
    // comes from the data's nameSpace field instead.
    if (nameSpace == "TivProto") {
        nameSpace = gameData->nameSpace;
    }
    std::unique_ptr<TivProto::DataLockerBase> config = TivProto::DataLockerClasses::Create(nameSpace);
    if (!config) {
        tivra::Log::Error("failed to get data config, the namespace should be set on GameData");
        // The caller learns that no key rows were made; the header has been built by this point.
        return false;
    }
    std::vector<TivProto::DataLockerField> fields = config->DescribeFields();
    // Rows for the join record come first, then those for the start record. A field bound to both
    // gets two rows, and one bound to neither gets none.
    for (bool join : {true, false}) {
        for (const TivProto::DataLockerField& field : fields) {
            const TivProto::RecordOverrideBinding* binding = nullptr;
            if (join && field.join) {
                binding = &*field.join;
            } else if (!join && field.start) {
                binding = &*field.start;
            }
            if (!binding) {
                continue;
            }
            auto entry = entryTemplate(tivra::Ui(root));
            entry->Init(gameData->gameName, join, field.name, TypeOf(field.field), binding->DefaultValue(),
                        binding->Key(), binding->DebugOptions());
        }
    }
    return true;
}

void DebugCustomizableTournament::CollectRecords(Value& joinRecord, Value& startRecord) const {
    // Both records start empty, so pressing Play again doesn't meet the keys of the last time and
    // throw on them as duplicates.
    joinRecord = Value::MakeObject();
    startRecord = Value::MakeObject();
    for (DebugCustomizableTournamentEntry* entry :
         spawnRoot->GetComponentsInChildren<DebugCustomizableTournamentEntry>(true)) {
        entry->CreateRecords(joinRecord, startRecord);
    }
    // Reached only when every entry was read; an exception from one leaves before the save.
    tivra::Preferences::Get().Save();
}

void DebugCustomizableTournament::Play() {
    Value joinRecord, startRecord;
    // The callback runs only after all entries succeed, so it never receives half-filled records.
    try {
        CollectRecords(joinRecord, startRecord);
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("the custom tournament can't start: ") + error.what());
        return;
    }
    if (play) {
        play(game, joinRecord, startRecord);
    }
}

tivra::Ref<DebugCustomizableTournamentHeader> DebugCustomizableTournament::BuildHeader(tivra::Ui parent) {
    // On a landscape screen the name and Play share one line, which leaves the keys more of the low panel.
    const tivra::Canvas* canvas = parent.Object()->GetComponentInParent<tivra::Canvas>();
    // Without a canvas the header takes the tall form, as it does on a square screen. A canvas of
    // 1600 by 900 counts as wide.
    const bool wide = canvas && canvas->Size().x > canvas->Size().y;
    tivra::Ui row = parent.Child("Header").Height(wide ? 96 : 210);
    if (wide) {
        row.Row({.gap = 20, .fit = false});
    } else {
        row.Column({.gap = 16, .fit = false});
    }
    auto header = row.Add<DebugCustomizableTournamentHeader>();
    header->gameName = row.Text("", 28);
    header->gameName->style.autoSize = true;
    header->gameName->style.minSize = 18;
    header->gameName->style.wrap = false;
    tivra::Ref<tivra::Button> play = row.PrimaryButton("Play");
    if (wide) {
        // The name starts from no width and takes up what Play's fixed 320 leaves of the line.
        tivra::Ui(&header->gameName->Owner()).Width(0).Flexible();
        tivra::Ui(&play->Owner()).Width(320);
    }
    header->playButton = play;
    return header;
}

tivra::Ref<DebugCustomizableTournamentEntry> DebugCustomizableTournament::BuildEntry(tivra::Ui parent) {
    tivra::Ui row = parent.Child("Entry").Height(72);
    auto entry = row.Add<DebugCustomizableTournamentEntry>();
    // The key's name takes a little more than half the row and its control the rest, so that a long name
    // ("ScorePerSecondRemaining") keeps to its side on a narrow screen.
    constexpr float kNameShare = 0.62f, kGap = 8;
    tivra::Ui name = row.Child("Name");
    tivra::RectTransform& nameBox = name.Rect();
    nameBox.anchorMin = {0, 0};
    // The anchors set the share and sizeDelta trims it: in a row 500 wide the name gets 310 less
    // the gap of 8, so 302, and the control the remaining 190.
    nameBox.anchorMax = {kNameShare, 1};
    nameBox.pivot = {0, 0.5f};
    nameBox.anchoredPosition = {0, 0};
    nameBox.sizeDelta = {-kGap, -4};
    entry->paramName = name.Text("", 22);
    entry->paramName->style.align = tivra::TextAlign::Left;
    entry->paramName->style.valign = tivra::TextVAlign::Middle;
    entry->paramName->style.wrap = false;
    entry->paramName->style.autoSize = true;
    entry->paramName->style.minSize = 15;
    entry->paramName->Owner().GetComponent<tivra::RectTransform>()->Stretch();
    tivra::Ui control = row.Child("Control");
    tivra::RectTransform& controlBox = control.Rect();
    // Both vertical anchors sit at the middle, so the control is 56 high whatever the row's
    // height.
    controlBox.anchorMin = {kNameShare, 0.5f};
    controlBox.anchorMax = {1, 0.5f};
    controlBox.pivot = {1, 0.5f};
    controlBox.anchoredPosition = {0, 0};
    controlBox.sizeDelta = {0, 56};
    // All three kinds of control are built in the same place, and the entry's Init switches off
    // the two it doesn't need.
    entry->paramToggle = tivra::Ui(control.Object()).Toggle("");
    entry->inputFieldParam = tivra::Ui(control.Object()).TextInput("value");
    tivra::Ui(&entry->inputFieldParam->Owner()).Fill();  // the control's own height, as the other kinds
    // The dropdown has an object of its own around the button, so that switching the dropdown's
    // owner off takes the button with it.
    tivra::Ui choiceArea = control.Child("Choice");
    tivra::Ref<tivra::Button> button = choiceArea.SecondaryButton("");
    tivra::Ui(&button->Owner()).Fill();
    auto choice = choiceArea.Add<DebugDropdown>();
    choice->button = button;
    // The button's own label serves as the caption; it starts empty and SetValue fills it.
    choice->captionText = button->Owner().GetComponentInChildren<tivra::Label>(true);
    entry->paramDropdown = choice;
    return entry;
}

}  // namespace Tivra3PrimeAPI
