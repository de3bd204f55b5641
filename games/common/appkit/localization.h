#pragma once
// The app-framework games' string table: texts by key for the device's language, read from a line format (the
// one packaged with a game) or an XML form, with macro calls ("@#name,arg#"), link tags ("<l=KEY>") and composite
// placeholders. `Translate(root)` puts every label's text below an object through the table.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routine.h"
#include "games/common/appkit/system_base.h"

namespace pugi {
class xml_node;
}

namespace Tivra3PrimeAppKit {

class Localization : public ComponentSingleton<Localization> {
public:
    // What the game packages and how it reads it.
    std::string m_bundleLocConfig;
    bool useLanguageOverride = false;
    std::string languageOverride = "English";
    // The device's language by the engine's name for it.
    std::string systemLanguage = "English";
    // A development build marks English stand-ins with the device's code and warns of them.
    bool developmentBuild = false;
    // The derby's XML form adds to the table read before (nothing is cleared first) and keeps the device's own
    // language as `CurrentLanguage`, whichever language the override picks the texts in.
    bool xmlAddsToTable = false;
    // A key the table lacks is logged as a warning ("No translation for key: <key>").
    bool warnMissingKeys = false;

    std::string CurrentLanguage = "English";
    std::string LanguageFilePath;
    std::string LanguageFile;
    std::function<void()> OnPreLanguageChange;
    std::function<void()> OnLanguageChange;
    std::vector<char> Alphabet;
    std::vector<std::string> AlphabetKeycodes;

    static constexpr const char* ConfigName = "localization.xml";

    void Initialize();
    // "V" first: the line format; else the XML form. False (logged) when the XML does not parse or lacks its node.
    bool ReadLocConfig(const std::string& text, bool checkVersion = false);
    static bool CheckLocValidity(const std::string& text);
    void ReadContentYAML(const std::string& text, bool checkVersion = false,
                         const std::string& exportLanguage = "English");

    std::string Translate(const std::string& phrase);
    bool TranslateOpt(const std::string& phrase, std::string& translation);
    // Adds an entry; a key already present throws.
    void Add(const std::string& key, const std::string& value);
    void Translate(tivra::SceneObject* root);
    void Translate(const std::string& sceneName, tivra::SceneObject* root) { Translate(root); }
    void ReverseTranslate(const std::string& sceneName, tivra::SceneObject* root);
    std::optional<std::string> ReverseTranslateString(const std::string& value) const;
    void Reload();
    void WatchTextAsset(std::string path, std::string file);
    // Reads the table from the loc config a download left in the data folder ("Cache/localization.xml"), else from
    // the packaged text `m_bundleLocConfig`; each step is logged. A file is read at once, so the routine ends in the
    // frame it starts.
    tivra::Routine LoadLocConfigOffline();
    // Runs `LoadLocConfigOffline` as a routine of `component`.
    tivra::RoutineHandle LoadLocConfig(tivra::Component& component);

    std::string GetLanguage() const;
    const std::string& GetLanguageNormal() const { return CurrentLanguage; }
    const std::string& GetDeviceLanguage() const { return deviceLanguage; }
    bool IsEnglish() const { return deviceLanguage == "en"; }
    std::vector<std::string> GetSupportedLanguages() const;
    std::string GetLanguageValue(const std::string& name) const;
    const std::string& GetSystemLanguage() const { return systemLanguage; }
    size_t Count() const { return loc.size(); }
    bool Has(const std::string& key) const { return loc.contains(key); }

    // The link filter: "<l=KEY>" or "<l=KEY,shown/>" becomes a coloured bold link.
    std::string Filter(const std::string& text);
    std::string ExpandMacros(const std::string& text);

private:
    void ReadContent(const pugi::xml_node& root);
    void ChooseLanguage();
    void AddConversion(const std::string& name, const std::string& code);

    // Insertion order is kept for the reverse lookup's "first key".
    std::map<std::string, std::string, std::less<>> loc;
    std::vector<std::string> order;
    std::map<std::string, std::string, std::less<>> languageConversion;
    std::string deviceLanguage = "en";
    void Put(const std::string& key, const std::string& text);
};

// Short access to the one table.
struct Loc {
    static std::string Str(const std::string& text);
    static bool OptStr(const std::string& text, std::string& translation);
    static bool IsEnglish();
    static int GetCharIdx(char c);
};

struct XmlExtensions {
    // Which English text a localized lookup falls back to: the first English node anywhere (the slots game), or
    // the last one seen before the device language's node (the derby).
    enum class EnglishFallback { First, SeenSoFar };

    static std::string GetAttributeString(const pugi::xml_node& node, const char* name, const std::string& def = "");
    static int GetAttributeInt(const pugi::xml_node& node, const char* name, int def = 0);
    static float GetAttributeFloat(const pugi::xml_node& node, const char* name, float def = 0);
    static bool GetAttributeBool(const pugi::xml_node& node, const char* name, bool def = false);
    static std::string GetLocalizedText(const pugi::xml_node& node, const char* name, const std::string& language,
                                        EnglishFallback fallback = EnglishFallback::First);
};

struct StringExtensions {
    static std::string AddLine(const std::string& text, const std::string& line);
    static std::string AddCS(const std::string& text, const std::string& item);
    static bool FindDelimiter(std::string_view text, std::string_view delimiters, size_t startIndex, size_t& foundIndex,
                              char& foundDelimiter);
    static std::string ToCamelCase(std::string text);
};

// A component's path: object names from the scene root joined by "/", then "/" and its type name.
std::string GetPath(const tivra::Component& component);
struct ComponentExtensions {
    static std::string GetPath(const tivra::Component& component) { return Tivra3PrimeAppKit::GetPath(component); }
};

// A label whose text is a composite format with the app's own replacement as {0}, applied when it starts.
class TextReplacement : public SystemBase {
public:
    std::string _appReplacement;
    std::string _desktopWebReplacement;

protected:
    void OnStart() override;
};

}  // namespace Tivra3PrimeAppKit
