#pragma once
// The interface's texts and the caller's voice lines in every locale the game ships, looked up by key. The locale
// is chosen by code ("en", "es") and kept in the per-game storage; the texts that follow it hear its two events.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/core/proto_data.h"
#include "framework/sound/sound_data.h"

namespace Tivra3PrimeLoteria {

// A locale by its code ("en") and display name. Two identifiers are the same locale when their codes match
// ignoring letter case, or when both are empty; the name plays no part.
struct LocaleIdentifier {
    std::string _code;
    std::string _localeName;

    LocaleIdentifier() = default;
    LocaleIdentifier(std::string code, std::string localeName = {})
        : _code(std::move(code)), _localeName(std::move(localeName)) {}
    const std::string& Code() const { return _code; }
    const std::string& LocaleName() const { return _localeName; }
    std::string DisplayName() const { return _localeName + "(" + _code + ")"; }
    std::string ToString() const { return "Locale " + DisplayName(); }
    std::string GetDefaultName() const;
    bool operator==(const LocaleIdentifier& other) const;
};

// A reference to a text key.
struct LocalizationKey {
    std::string id;
    bool HasValue() const { return !id.empty(); }
    const std::string& Id() const { return id; }
    std::string ToString() const { return "LocalizationKey[" + id + "]"; }
};

// A reference to a voice-line key.
struct LocalizedAudioDataKey {
    std::string id;
    bool HasValue() const { return !id.empty(); }
    const std::string& Id() const { return id; }
};

template <typename T>
struct LocaleEntry {
    std::string ID;
    T Localized{};
};
using LocaleStringEntry = LocaleEntry<std::string>;
using LocaleAudioEntry = LocaleEntry<TivProto::Sound2dKey>;

// One locale's entries, in authored order.
template <typename TEntry>
struct LocaleTable {
    LocaleIdentifier localeIdentifier;
    std::vector<TEntry> LocaleEntryTable;

    // Keeps only the entries of other keys.
    void Remove(const std::string& sharedKey) {
        std::erase_if(LocaleEntryTable, [&](const TEntry& e) { return e.ID == sharedKey; });
    }
};
struct LocaleStringTable : LocaleTable<LocaleStringEntry> {
    static const char* DisplayName() { return "StringTable"; }
};
struct LocaleAudioTable : LocaleTable<LocaleAudioEntry> {
    static const char* DisplayName() { return "AudioTable"; }
};

// A table's file name: its kind, "_", then its locale's name and code, as StringTable_English(en).
template <typename TTable>
std::string GetFileName(const TTable& table) {
    const std::string kind = TTable::DisplayName();
    return (kind.empty() ? kind : kind + "_") + table.localeIdentifier.DisplayName();
}

// The catalogues of the keys the tables may hold, one record a key.
struct LocalizationSharedKeyData : TivProto::ProtoData {};
struct LocalizedAudioKeyData : TivProto::ProtoData {};

template <typename TData>
class LocaleKeyLibrary : public TivProto::ProtoDataLibrary {
public:
    std::vector<std::shared_ptr<TData>> _entries;

    std::vector<TivProto::ProtoDataPtr> GetProtoDatas() override { return {_entries.begin(), _entries.end()}; }
    void Add(const std::string& id) {
        auto data = std::make_shared<TData>();
        data->id = id;
        _entries.push_back(std::move(data));
    }
    void Remove(const std::string& id) {
        std::erase_if(_entries, [&](const std::shared_ptr<TData>& d) { return d->id == id; });
    }
    bool Contains(const std::string& id) const {
        return std::any_of(_entries.begin(), _entries.end(), [&](const auto& d) { return d->id == id; });
    }
};
using SharedLocaleKeyLibrary = LocaleKeyLibrary<LocalizationSharedKeyData>;
using AudioSharedLocaleKeyLibrary = LocaleKeyLibrary<LocalizedAudioKeyData>;

// The tables of every locale for one kind of value, and the entries of the current one. A lookup that fails is
// logged and answered by the kind's fallback.
template <typename TTable, typename TValue>
class LocalizedDatabase {
public:
    virtual ~LocalizedDatabase() = default;
    std::vector<TTable> LocaleTables;

    const std::vector<TTable>& GetLocaleTables() const { return LocaleTables; }
    // The first table whose code is the identifier's exactly, letter case included.
    const TTable* GetLocaleTable(const LocaleIdentifier& identifier) const;
    // A locale without a table logs its error and keeps the previous entries.
    void SetLocale(const LocaleIdentifier& identifier);
    TValue GetLocalized(const std::string& key) const;
    // An entry drawn with the engine's unseeded generator; the empty value when there are none.
    TValue GetRandomLocalized() const;
    const LocaleIdentifier& CurrentLocale() const { return _currentLocale; }
    bool HasEntries() const { return !_currentEntriesTable.empty(); }
    virtual TValue Fallback(const std::string& key) const = 0;

private:
    LocaleIdentifier _currentLocale;
    std::map<std::string, size_t> _currentEntriesTable;
    const TTable* currentTable = nullptr;
};

class LocalizedStringDatabase : public LocalizedDatabase<LocaleStringTable, std::string> {
public:
    std::string Fallback(const std::string& key) const override { return "<" + key + ">"; }
};

class LocalizedAudioDatabase : public LocalizedDatabase<LocaleAudioTable, TivProto::Sound2dKey> {
public:
    TivProto::Sound2dKey Fallback(const std::string&) const override { return {}; }
};

struct LocalizationSettings {
    SharedLocaleKeyLibrary StringSharedKeys;
    LocalizedStringDatabase StringDatabase;
    AudioSharedLocaleKeyLibrary AudioSharedKeys;
    LocalizedAudioDatabase AudioDatabase;
};

class LocalizationService {
public:
    static constexpr const char* kLastLocaleCodeUsed = "LastLocaleCodeUsed";
    static constexpr const char* kDefaultCode = "en";

    // The shipped tables: the interface's texts and the caller's lines in English and Spanish.
    LocalizationService();
    explicit LocalizationService(std::map<std::string, std::map<std::string, std::string>> tables,
                                 std::map<std::string, std::map<std::string, std::string>> audio = {});

    // Where the chosen code is kept; none keeps it nowhere (tools and tests).
    std::function<std::string()> readStoredCode;
    std::function<void(const std::string&)> storeCode;
    // The stored code, "en" when none is stored.
    std::string LastLocaleUsed() const;
    LocaleIdentifier LastLocaleIdentifier() const { return LocaleIdentifier(LastLocaleUsed()); }

    // Starts on the stored code. One without a table reads as English, so that a bad stored value never leaves
    // every text showing its key.
    void Initialize();
    // Nothing for the current locale; otherwise stores the code, swaps both databases and raises
    // `OnLocaleChanged`, then `OnLocaleTableUpdated`, even for a locale without a table (whose texts stay those
    // of the previous one).
    void SetLocale(const LocaleIdentifier& identifier);
    const LocaleIdentifier& CurrentLocale() const { return currentLocale; }
    const std::string& CurrentCode() const { return currentLocale.Code(); }
    bool IsInitialized() const { return initialized; }
    bool HasTable(const std::string& code) const;
    std::vector<std::string> Codes() const;
    // The keys of a locale's table, in order; none for a code without a table.
    std::vector<std::string> Keys(const std::string& code) const;
    // Every text key and voice key some locale's table holds, each once, in the order first met.
    const SharedLocaleKeyLibrary& StringSharedKeys() const { return settings.StringSharedKeys; }
    const AudioSharedLocaleKeyLibrary& AudioSharedKeys() const { return settings.AudioSharedKeys; }

    tivra::Event<const LocaleIdentifier&> OnLocaleChanged;
    tivra::Event<> OnLocaleTableUpdated;

    // "<empty>" for an empty key and "<key>" for one the locale lacks, each with an error in the log.
    std::string GetStringLocalized(const std::string& key) const;
    std::string GetStringLocalized(const LocalizationKey& key) const { return GetStringLocalized(key.id); }
    // A key's text in a locale's table, whatever the current locale; empty for a code or key it lacks.
    std::string GetStringIn(const std::string& code, const std::string& key) const;
    // The text used as a format for the values {0}, {1}, ...
    std::string GetStringLocalized(const std::string& key, const std::vector<std::string>& values) const;
    // A voice line's sound in the current locale; an empty key (nothing plays) for one the locale lacks.
    TivProto::Sound2dKey GetAudioLocalized(const std::string& key) const;
    TivProto::Sound2dKey GetAudioLocalized(const LocalizedAudioDataKey& key) const { return GetAudioLocalized(key.id); }
    TivProto::Sound2dKey GetRandomAudioKey() const { return settings.AudioDatabase.GetRandomLocalized(); }

    // "English" for "en", "Spanish" for "es", the code itself otherwise.
    static std::string GetDefaultLocaleNameByCode(const std::string& code);
    // Backslash escapes decoded as regular expressions write them: \n, \t, \r, \uXXXX, \xXX, octal digits, and
    // a backslash before any other character keeps that character.
    static std::string Unescape(const std::string& value);
    std::string GetUnescapeStringLocalized(const std::string& key) const { return Unescape(GetStringLocalized(key)); }
    std::string GetUnescapeStringLocalized(const std::string& key, const std::vector<std::string>& values) const {
        return Unescape(GetStringLocalized(key, values));
    }

private:
    LocalizationSettings settings;
    LocaleIdentifier currentLocale;
    bool initialized = false;
};

// A text of the interface that follows the locale by itself: while enabled it shows its key's text and again at
// every change of the locale's table. The partner brand's key takes over when it is set and that skin is on.
using EngineLocaleEventString = tivra::Event<const std::string&>;

class LocalizeStringEvent {
public:
    LocalizeStringEvent(LocalizationService& service, std::string key, std::function<bool()> partnerSkin = {});
    virtual ~LocalizeStringEvent();
    LocalizeStringEvent(const LocalizeStringEvent&) = delete;
    LocalizeStringEvent& operator=(const LocalizeStringEvent&) = delete;

    std::string StringKey;
    std::string ZorwickStringKey;
    bool _overrideForZorwick = false;
    bool _unescapeCharacters = false;
    // Hears every text applied.
    EngineLocaleEventString OnLocaleEvent;

    void OnEnable();
    void OnDisable();
    // Waits until the service is initialized.
    void RefreshString();
    void RefreshStringUnescape();
    std::string Key() const;

protected:
    virtual void ApplyStringLocalized(const std::string& text);

private:
    LocalizationService& service;
    std::function<bool()> partnerSkin;
    int token = -1;
};

}  // namespace Tivra3PrimeLoteria
