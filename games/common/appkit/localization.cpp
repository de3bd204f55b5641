/*
 * Turns keys into text in the chosen language. A line-based or an XML table is read into `loc`,
 * while `order` keeps the keys in the order they first came. Conversions have to be read before
 * the entries, because they settle `deviceLanguage`, which decides the entries that are kept. The
 * line reader rewrites link tags once, at its end, whereas macros are expanded at each Translate,
 * which may call itself through them. Loc wraps the single instance for callers that must also
 * work when there is none.
 */
#include "games/common/appkit/localization.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeAppKit {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) {
        // The cast is needed: tolower is undefined for negative values, and UTF-8 bytes above 127
        // are negative where char is signed.
        c = char(std::tolower(uint8_t(c)));
    }
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) {
        c = char(std::toupper(uint8_t(c)));
    }
    return s;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(uint8_t(x)) == std::tolower(uint8_t(y));
           });
}

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // Text made of blanks alone has no first character to keep; without this exit the arithmetic
    // below would run on npos.
    if (b == std::string_view::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Gives at least one part, even for empty text, so callers may read the first without a check.
// Empty parts are kept: "a,,b" gives "a", "" and "b".
std::vector<std::string> Split(std::string_view s, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(by, start);
        parts.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// The two-character escapes backslash-n and backslash-r.
std::string Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // Other backslashes, and one at the very end, are copied as they stand.
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == 'r')) {
            out.push_back(s[i + 1] == 'n' ? '\n' : '\r');
            ++i;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// One record of the line format: a field, a colon and one blank, then the value to the line's end.
struct Record {
    std::string field;
    std::string value;
};

// Indentation before the field is skipped, and carriage returns are dropped. An indented "en:
// Hello" gives the field "en" and the value "Hello"; a line without a colon becomes a field with
// an empty value.
Record ParseLine(std::string_view line) {
    Record r;
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    size_t colon = line.find(':', i);
    if (colon == std::string_view::npos) {
        r.field = std::string(line.substr(i));
        while (!r.field.empty() && r.field.back() == '\r') {
            r.field.pop_back();
        }
        return r;
    }
    r.field = std::string(line.substr(i, colon - i));
    i = colon + 1;
    // The one character after the colon is passed over without being looked at, so the value must
    // be set off by exactly one blank; a second blank would become part of it.
    if (i < line.size() && line[i] != '\r') {
        ++i;
    }
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\r') {
            continue;
        }
        // Only an escaped blank is resolved here. The line-break escapes stay in the value until
        // Unescape.
        if (c == '\\' && i + 1 < line.size() && line[i + 1] == ' ') {
            r.value.push_back(' ');
            ++i;
            continue;
        }
        r.value.push_back(c);
    }
    return r;
}

std::string StripCr(std::string_view line) {
    std::string s(line);
    while (!s.empty() && s.back() == '\r') {
        s.pop_back();
    }
    return s;
}

// A link tag's token: to an unquoted ',', '/' or '>'; quotes toggle and are dropped, a backslash escapes.
std::string ExtractToken(const std::string& text, size_t& at) {
    // `at` is left on the character that ended the token, not past it, so the caller can tell a
    // comma from the end of the tag. A quoted "a,b" followed by a comma gives the token a,b and
    // stops at the second comma.
    std::string token;
    bool quoted = false;
    while (at < text.size()) {
        char c = text[at];
        if (c == '\\' && at + 1 < text.size()) {
            token.push_back(text[at + 1]);
            at += 2;
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            ++at;
            continue;
        }
        if (!quoted && (c == ',' || c == '/' || c == '>')) {
            break;
        }
        token.push_back(c);
        ++at;
    }
    return token;
}

// Counts how deep ExpandMacros and Translate have called each other. Each thread has its own
// count, so lookups on one do not use up another's depth.
thread_local int macroDepth = 0;

}  // namespace

void Localization::Initialize() {
    loc.clear();
    order.clear();
    languageConversion.clear();
    ReadContentYAML(m_bundleLocConfig, false, "English");
}

// The key joins `order` only when it is new, so the list has no duplicates, and a replaced text
// keeps the key's first place.
void Localization::Put(const std::string& key, const std::string& text) {
    auto [it, added] = loc.insert_or_assign(key, text);
    if (added) {
        order.push_back(key);
    }
}

// The strict form of Put: a duplicate throws and leaves the table as it was.
void Localization::Add(const std::string& key, const std::string& value) {
    if (loc.contains(key)) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    Put(key, value);
}

void Localization::AddConversion(const std::string& name, const std::string& code) {
    languageConversion[name] = code;
    tivra::Log::Info("Translation: Conversion added for " + name + " to " + code);
}

// A language name without a conversion leaves `deviceLanguage` alone, which is "en" when a reader
// has just begun. With a conversion from French to fr, the name French selects "fr".
void Localization::ChooseLanguage() {
    CurrentLanguage = useLanguageOverride ? languageOverride : systemLanguage;
    if (auto it = languageConversion.find(CurrentLanguage); it != languageConversion.end()) {
        deviceLanguage = it->second;
    }
    tivra::Log::Info("Translation: Language set to " + deviceLanguage);
}

// Rebuilds the table from lines of the form field, colon, value. Lines with a field not handled
// here are skipped. A KEY takes in everything up to the next KEY, so conversions, macros and
// alphabets must stand before the first one.
void Localization::ReadContentYAML(const std::string& text, bool, const std::string&) {
    loc.clear();
    order.clear();
    languageConversion.clear();
    deviceLanguage = "en";
    bool alphabetTaken = false;
    bool keysTaken = false;
    std::vector<std::string> lines = Split(text, '\n');
    size_t i = 0;
    while (i < lines.size()) {
        Record r = ParseLine(lines[i++]);
        if (r.field == "CONV") {
            std::vector<std::string> items = Split(r.value, ',');
            // Names and codes come in pairs; the bound ignores a last name without a code, so
            // "English,en,French" adds only English.
            for (size_t k = 0; k + 1 < items.size(); k += 2) {
                AddConversion(Trim(items[k]), Trim(items[k + 1]));
            }
            ChooseLanguage();
        } else if (r.field == "MACRO") {
            std::vector<std::string> parts = Split(r.value, ',');
            // Exactly one comma is accepted, so a macro's text cannot hold one itself.
            if (parts.size() == 2) {
                Put(Trim(parts[0]), Trim(parts[1]));
            }
        } else if (r.field == "ALPHA") {
            // The value is a two-letter code, one separator and then the letters: "en,ABC" gives
            // the alphabet ABC. At least three characters are needed for the offset below to stay
            // in bounds.
            if (r.value.size() >= 3) {
                std::string code = r.value.substr(0, 2);
                // English stands in until some alphabet has been taken. The device's own replaces
                // it whichever comes first, since a later English line is refused.
                if (code == deviceLanguage.substr(0, 2) || (!alphabetTaken && code == "en")) {
                    Alphabet.assign(r.value.begin() + 3, r.value.end());
                    alphabetTaken = true;
                }
            }
        } else if (r.field == "ALPHAKEY") {
            std::vector<std::string> items = Split(r.value, ',');
            std::string code = Trim(items[0]);
            // The same preference as for the alphabet, but the whole code is compared and not just
            // its first two letters.
            if (code == deviceLanguage || (!keysTaken && code == "en")) {
                AlphabetKeycodes.clear();
                for (size_t k = 1; k < items.size(); ++k) {
                    AlphabetKeycodes.push_back(Trim(items[k]));
                }
                keysTaken = true;
            }
        } else if (r.field == "KEY") {
            const std::string key = r.value;
            while (i < lines.size()) {
                // The line is only peeked at, so a following KEY is left for the outer loop to
                // read.
                Record t = ParseLine(lines[i]);
                if (t.field == "KEY") {
                    break;
                }
                ++i;
                std::string value = t.value;
                if (value == "@@") {
                    value.clear();
                    // Lines inside the block are taken raw, so colons and even a KEY line count as
                    // text. Each gets a line break, the last one too: "one" and "two" give
                    // "one\ntwo\n". A block that is not closed runs to the end of the text.
                    while (i < lines.size() && StripCr(lines[i]) != "@@") {
                        value += StripCr(lines[i++]) + "\n";
                    }
                    if (i < lines.size()) {
                        ++i;  // the closing "@@"
                    }
                } else if (value.size() > 1 && value.starts_with("@@")) {
                    tivra::Log::Error("ERROR IN KEY: " + key + " VALUE = " + value);
                }
                // An empty value counts as absent, which leaves the English text free to fill in.
                if (value.empty()) {
                    continue;
                }
                const std::string& lang = t.field;
                // Text for the device's language, or for ALL, overwrites what is there, while
                // English below only fills a gap. Within one key the languages may therefore come
                // in either order.
                if (lang == "ALL" || EqualsIgnoreCase(lang, deviceLanguage)) {
                    Put(Unescape(key), Unescape(value));
                } else if (EqualsIgnoreCase(lang, "en")) {
                    std::string k = Unescape(key);
                    if (!loc.contains(k)) {
                        std::string v = Unescape(value);
                        Put(k, developmentBuild ? Upper(deviceLanguage) + ":" + v : v);
                    }
                }
            }
        }
    }
    if (developmentBuild) {
        std::string mark = Upper(deviceLanguage) + ":";
        for (const std::string& key : order) {
            if (loc[key].find(mark) != std::string::npos) {
                tivra::Log::Warning("Missing language: " + deviceLanguage + " for key: " + key);
            }
        }
    }
    // Done only once the table is complete, because a link tag can name a key that comes later in
    // the text. The keys already exist, so neither container grows during the loop.
    for (const std::string& key : order) {
        loc[key] = Filter(loc[key]);
    }
}

bool Localization::CheckLocValidity(const std::string& text) {
    pugi::xml_document doc;
    // Parsed into a document of its own and thrown away; the table is not touched by the check.
    pugi::xml_parse_result result = doc.load_string(text.c_str());
    if (!result) {
        tivra::Log::Error(std::string("Problem loading the XML content: ") + result.description());
        return false;
    }
    if (!doc.child("localization")) {
        tivra::Log::Error("XML content doesn't contain a localization node");
        return false;
    }
    return true;
}

// A leading V marks the line format and anything else is treated as XML. Empty text fails the XML
// check, and a false result leaves the table unchanged.
bool Localization::ReadLocConfig(const std::string& text, bool checkVersion) {
    if (!text.empty() && text.front() == 'V') {
        ReadContentYAML(text, checkVersion);
        return true;
    }
    if (!CheckLocValidity(text)) {
        return false;
    }
    pugi::xml_document doc;
    // The same text has just passed the check, so the result is not tested again.
    doc.load_string(text.c_str());
    ReadContent(doc.child("localization"));
    return true;
}

tivra::Routine Localization::LoadLocConfigOffline() {
    tivra::Log::Info("Translation: Attempting to load loc config from local cache");
    const std::filesystem::path cached = tivra::Paths::DataFolder() / "Cache" / ConfigName;
    std::string text;
    if (!tivra::ReadWholeFile(cached, text)) {
        tivra::Log::Info("Translation: Unable to load loc config from local cache");
    } else {
        tivra::Log::Info("Translation: Loaded loc config from local cache");
        try {
            ReadLocConfig(text);
            co_return;
        } catch (const std::exception& error) {
            // Control goes on to the packaged text after a throw, just as it does when the cached
            // file cannot be read.
            tivra::Log::Info(std::string("Translation: Problem loading loc config from local cache: ") + error.what());
        }
    }
    tivra::Log::Info("Translation: Attempting to load loc config from package");
    if (!m_bundleLocConfig.empty()) {
        ReadLocConfig(m_bundleLocConfig);
    }
}

tivra::RoutineHandle Localization::LoadLocConfig(tivra::Component& component) {
    return component.Start(LoadLocConfigOffline());
}

void Localization::ReadContent(const pugi::xml_node& root) {
    if (!xmlAddsToTable) {
        loc.clear();
        order.clear();
        languageConversion.clear();
    }
    deviceLanguage = "en";
    for (pugi::xml_node conv : root.children("conv")) {
        pugi::xml_attribute engine = conv.attribute("engine");
        pugi::xml_attribute standard = conv.attribute("standard");
        // A conversion lacking either half is skipped.
        if (engine && standard) {
            AddConversion(engine.value(), standard.value());
        }
    }
    ChooseLanguage();
    if (xmlAddsToTable) {
        CurrentLanguage = systemLanguage;
    }
    for (pugi::xml_node node : root.children("loc")) {
        pugi::xml_attribute key = node.attribute("key");
        if (!key) {
            continue;
        }
        std::string text = node.attribute(deviceLanguage.c_str()).value();
        // An attribute with the "a_" prefix wins over the plain one: with "fr" chosen, a_fr
        // replaces fr.
        if (pugi::xml_attribute android = node.attribute(("a_" + deviceLanguage).c_str())) {
            tivra::Log::Info("Translation: Android loc node found");
            text = android.value();
        }
        // An entry without text is left out, so looking it up gives back the key itself.
        if (!text.empty()) {
            Put(Unescape(key.value()), Unescape(text));
        }
    }
}

// Rewrites link tags as coloured bold links. A tag holding l=sword,Blade links to sword and shows
// Blade; with l=sword alone the shown text is the translation of sword.
std::string Localization::Filter(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // The equals sign must be the third character, which lets ordinary tags such as bold or
        // colour pass through untouched.
        if (text[i] == '<' && text.size() - i >= 5 && text[i + 2] == '=') {
            char command = text[i + 1];
            if (command != 'l') {
                tivra::Log::Warning(std::string("Unknown macro command: ") + command);
                // An unknown command gives back the whole text as it came, including links already
                // rewritten in `out`.
                return text;
            }
            size_t at = i + 3;
            std::string id = ExtractToken(text, at);
            std::string shown;
            if (at < text.size() && text[at] == ',') {
                ++at;
                shown = ExtractToken(text, at);
            }
            if (at < text.size() && text[at] == '/') {
                // Steps over the slash and the closing bracket after it. On cut-off text this can
                // pass the end, which is why the new position is limited below.
                at += 2;
            } else if (at < text.size() && text[at] == '>') {
                at += 1;
            }
            if (shown.empty()) {
                shown = Translate(id);
            }
            out += tivra::Format("<color={0}><link=\"{1}\"><b>{2}</b></link></color>", Translate("cLink"), id, shown);
            i = std::min(at, text.size());
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

// Replaces each @#name# or @#name,arg,arg# with the translation of the name, filled in with the
// arguments. If greet is "Hello {0}", then @#greet,Ann# becomes "Hello Ann".
std::string Localization::ExpandMacros(const std::string& text) {
    if (text.find("@#") == std::string::npos) {
        return text;
    }
    // A macro that names itself would never end.
    if (macroDepth > 16) {
        tivra::Log::Error("Broken Translation Macro: " + text);
        return text;
    }
    // Paired with the decrement at the end, so the ways out of the loop below are breaks and not
    // returns. Seventeen nested levels are expanded before the guard above gives the text back
    // unexpanded.
    ++macroDepth;
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t start = text.find("@#", pos);
        if (start == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, start - pos);
        size_t nameStart = start + 2;
        size_t delimiter = text.find_first_of("#,", nameStart);
        if (delimiter == std::string::npos) {
            tivra::Log::Warning("Missing macro delimiter: " + text);
            // The result then ends with the text before the unclosed macro.
            break;
        }
        // Macros inside the named text are expanded by this call, before the arguments are put in.
        std::string replacement = Translate(text.substr(nameStart, delimiter - nameStart));
        if (text[delimiter] == ',') {
            std::vector<tivra::FormatArg> args;
            size_t p = delimiter + 1;
            bool closed = false;
            while (true) {
                size_t end = text.find_first_of(",#", p);
                if (end == std::string::npos) {
                    break;
                }
                std::string arg = text.substr(p, end - p);
                // An argument with a leading exclamation mark is itself a key: !sword inserts the
                // translation of sword, while sword inserts the word.
                if (!arg.empty() && arg.front() == '!') {
                    arg = Translate(arg.substr(1));
                }
                args.emplace_back(arg);
                p = end + 1;
                // Follows the scan to the closing mark, so that the outer loop resumes just after
                // it and not after the name.
                delimiter = end;
                if (text[end] == '#') {
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                tivra::Log::Warning("Missing macro delimiter: " + text);
                break;
            }
            try {
                replacement = tivra::FormatList(replacement, args.data(), args.size());
            } catch (const std::exception&) {
                // The replacement keeps its unfilled placeholders and is still added to the
                // result.
                tivra::Log::Error("Broken Translation Macro: " + replacement);
            }
        }
        out += replacement;
        pos = delimiter + 1;
    }
    --macroDepth;
    return out;
}

// A phrase without an entry comes back unchanged, so plain text can be passed in as well as keys.
// Asking before the table is loaded is logged and then handled as a missing key.
std::string Localization::Translate(const std::string& phrase) {
    if (phrase.empty()) {
        tivra::Log::Info("Trying to translate an empty string");
        return {};
    }
    if (loc.empty()) {
        tivra::Log::Error("Trying to translate before the translation list is in place");
    }
    auto it = loc.find(phrase);
    if (it == loc.end()) {
        if (warnMissingKeys) {
            tivra::Log::Warning("No translation for key: <" + phrase + ">");
        }
        return phrase;
    }
    // Expanded at each lookup and not stored, so a macro follows the table as it is now.
    return ExpandMacros(it->second);
}

// Unlike Translate it reports a missing key through the result, logs nothing for it and empties
// the output.
bool Localization::TranslateOpt(const std::string& phrase, std::string& translation) {
    if (!loc.contains(phrase)) {
        translation.clear();
        return false;
    }
    translation = Translate(phrase);
    return true;
}

// Takes each label's present text as the key and writes the translation over it. Text that is not
// a key stays as it is.
void Localization::Translate(tivra::SceneObject* root) {
    if (!root) {
        return;
    }
    for (tivra::Label* label : root->GetComponentsInChildren<tivra::Label>(true)) {
        if (!label->Text().empty()) {
            label->SetText(Translate(label->Text()));
        }
    }
}

// Compares with the stored text, whose macros are not yet expanded. When several keys share one
// text, the first in table order is returned.
std::optional<std::string> Localization::ReverseTranslateString(const std::string& value) const {
    for (const std::string& key : order) {
        if (loc.at(key) == value) {
            return key;
        }
    }
    return std::nullopt;
}

void Localization::ReverseTranslate(const std::string&, tivra::SceneObject* root) {
    if (!root) {
        return;
    }
    for (tivra::Label* label : root->GetComponentsInChildren<tivra::Label>(true)) {
        // Labels whose text matches no entry are left alone.
        if (auto key = ReverseTranslateString(label->Text())) {
            label->SetText(*key);
        }
    }
}

void Localization::Reload() {
    if (LanguageFile.empty()) {
        return;
    }
    // Called while the old table is still in place, so a listener can look up the outgoing texts;
    // the second callback sees the new ones.
    if (OnPreLanguageChange) {
        OnPreLanguageChange();
    }
    ReadContentYAML(LanguageFile);
    if (OnLanguageChange) {
        OnLanguageChange();
    }
}

// Only remembers the text. The table changes at the next Reload, which does nothing while this
// text is empty.
void Localization::WatchTextAsset(std::string path, std::string file) {
    LanguageFilePath = std::move(path);
    LanguageFile = std::move(file);
}

std::string Localization::GetLanguage() const {
    return Lower(CurrentLanguage);
}

std::vector<std::string> Localization::GetSupportedLanguages() const {
    std::vector<std::string> names;
    for (const auto& [name, code] : languageConversion) {
        names.push_back(name);
    }
    return names;
}

// The code for a language name, with "en" for names that have no conversion.
std::string Localization::GetLanguageValue(const std::string& name) const {
    auto it = languageConversion.find(name);
    return it == languageConversion.end() ? "en" : it->second;
}

std::string Loc::Str(const std::string& text) {
    Localization* l = Localization::TryInstance();
    // Without an instance the text comes back as given, the same result as for a missing key.
    return l ? l->Translate(text) : text;
}

bool Loc::OptStr(const std::string& text, std::string& translation) {
    Localization* l = Localization::TryInstance();
    // Without an instance `translation` is not touched, whereas a missing key empties it.
    return l && l->TranslateOpt(text, translation);
}

bool Loc::IsEnglish() {
    Localization* l = Localization::TryInstance();
    // No instance counts as English.
    return !l || l->IsEnglish();
}

// The letter's place counted from 0, or -1 when it is not in the alphabet or there is no instance.
// In ABC the letter C gives 2. One char is compared, so a letter of several UTF-8 bytes cannot be
// looked up.
int Loc::GetCharIdx(char c) {
    Localization* l = Localization::TryInstance();
    if (!l) {
        return -1;
    }
    auto it = std::find(l->Alphabet.begin(), l->Alphabet.end(), c);
    return it == l->Alphabet.end() ? -1 : int(it - l->Alphabet.begin());
}

std::string XmlExtensions::GetAttributeString(const pugi::xml_node& node, const char* name, const std::string& def) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : def;
}

int XmlExtensions::GetAttributeInt(const pugi::xml_node& node, const char* name, int def) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return def;
    }
    std::string s = Trim(a.value());
    int value = 0;
    const char* begin = s.data();
    // from_chars does not accept a leading plus, so it is stepped over.
    if (!s.empty() && s.front() == '+') {
        ++begin;
    }
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), value);
    // The whole text must be a number that fits: "12px", an empty value and an overflow each give
    // the default.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : def;
}

float XmlExtensions::GetAttributeFloat(const pugi::xml_node& node, const char* name, float def) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return def;
    }
    std::string s = Trim(a.value());
    float value = 0;
    // from_chars ignores the locale, so the decimal mark is a point on every device.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty() ? value : def;
}

// Only the words true and false count, in either case; a value such as "1" gives the default.
bool XmlExtensions::GetAttributeBool(const pugi::xml_node& node, const char* name, bool def) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) {
        return def;
    }
    std::string s = Trim(a.value());
    if (EqualsIgnoreCase(s, "true")) {
        return true;
    }
    if (EqualsIgnoreCase(s, "false")) {
        return false;
    }
    return def;
}

// Picks the child written in `language`, or the English one if that is missing or empty. With
// SeenSoFar the search stops at the first match, so English counts only if it stood earlier, and
// the last such child wins. Otherwise all children are read and the first English one is used.
std::string XmlExtensions::GetLocalizedText(const pugi::xml_node& node, const char* name, const std::string& language,
                                            EnglishFallback fallback) {
    std::string english;
    bool englishSeen = false;
    std::optional<std::string> device;
    for (pugi::xml_node child : node.children(name)) {
        std::string lang = child.attribute("Language").value();
        if (lang == language && !device) {
            device = child.text().get();
            if (fallback == EnglishFallback::SeenSoFar) {
                break;
            }
        }
        if (lang == "English" && (fallback == EnglishFallback::SeenSoFar || !englishSeen)) {
            english = child.text().get();
            englishSeen = true;
        }
    }
    // A child that is present but empty is treated like a missing one.
    return device && !device->empty() ? *device : english;
}

std::string StringExtensions::AddLine(const std::string& text, const std::string& line) {
    // The separator goes in only between texts, so a list built up from an empty string does not
    // begin with one.
    return text.empty() ? line : text + "\n" + line;
}

std::string StringExtensions::AddCS(const std::string& text, const std::string& item) {
    return text.empty() ? item : text + ", " + item;
}

// Looks for the first of several delimiters from `startIndex` on; a start past the end counts as
// not found. Index 0 is also a valid hit, so callers must go by the result and not by the index.
bool StringExtensions::FindDelimiter(std::string_view text, std::string_view delimiters, size_t startIndex,
                                     size_t& foundIndex, char& foundDelimiter) {
    size_t at = startIndex < text.size() ? text.find_first_of(delimiters, startIndex) : std::string_view::npos;
    if (at == std::string_view::npos) {
        foundIndex = 0;
        foundDelimiter = 0;
        return false;
    }
    foundIndex = at;
    foundDelimiter = text[at];
    return true;
}

// Only the first byte changes: "PlayerName" becomes "playerName".
std::string StringExtensions::ToCamelCase(std::string text) {
    if (!text.empty()) {
        text[0] = char(std::tolower(uint8_t(text[0])));
    }
    return text;
}

void TextReplacement::OnStart() {
    if (tivra::Label* label = Owner().GetComponent<tivra::Label>()) {
        try {
            // The label's own text serves as the pattern, so "Welcome to {0}" has the replacement
            // put in at the braces. If formatting throws, the label keeps its text.
            label->SetText(tivra::Format(label->Text(), _appReplacement));
        } catch (const std::exception&) {
            tivra::Log::Error("Broken Translation Macro: " + label->Text());
        }
    }
}

// Walks from the object up to its root, putting each name in front, then adds the component's
// short type name: a Label on Title under Menu gives "Menu/Title/Label".
std::string GetPath(const tivra::Component& component) {
    std::string path;
    for (const tivra::SceneObject* at = &component.Owner(); at; at = at->Parent()) {
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
    return path + "/" + TivProto::ShortName(component.TypeName());
}

}  // namespace Tivra3PrimeAppKit
