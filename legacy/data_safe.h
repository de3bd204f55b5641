/*
 * Declares an asynchronous lookup built around a facade: its public getters take a callback, and a
 * subclass finds the value behind protected hooks. The hooks return nothing, so a result comes
 * back as a DataSafeRequest registered for its block and path. Callbacks and requests sit in two
 * string-keyed maps, and the queued message carries just the names that tie them together.
 * DatablockProcessor reads values out of a block's text, and SafeDataLockerDataSafe is the facade
 * that works on the runtime.
 */
#pragma once
// Blocks of data kept in the SDK's value store as JSON text, and queries for single values out of them. An
// answer travels through the input queue, in order with the player's input, never within the call that asks.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/value.h"
#include "legacy/game_input.h"

namespace Tivra3PrimeLegacy {

class Tivra3Runtime;

// Texts longer than one value-store entry, in numbered chunks.
class SafeDataLockerUtils {
public:
    static constexpr int MAX_CHAR_COUNT = 43;
    static void SetLargeString(const std::string& key, const std::string& largeString);
    static std::string GetLargeString(const std::string& key);
};

enum class DataSafeResultType { STRING = 0, JSON = 1, LIST = 2, ENTRIES = 3 };

// Keeps existence apart from the value, so a path that is present but holds null can be told from
// a path that is missing.
class DataSafeEntry {
public:
    DataSafeEntry(bool exists, tivra::Value value) : _exists(exists), _entryValue(std::move(value)) {}
    bool Exists() const { return _exists; }
    const tivra::Value& Value() const { return _entryValue; }
    // Null unless the value is of that kind.
    tivra::Value GetStringValue() const { return _entryValue.IsString() ? _entryValue : tivra::Value(); }
    // The kind checks exclude one another: for an array this returns the array, while the string
    // and object getters return null.
    tivra::Value GetListValue() const { return _entryValue.IsArray() ? _entryValue : tivra::Value(); }
    tivra::Value GetObjectValue() const { return _entryValue.IsObject() ? _entryValue : tivra::Value(); }

private:
    bool _exists;
    tivra::Value _entryValue;
};

// Holds either a single value or a list of entries, depending on the constructor used; the other
// part stays empty. A default-built one means "not found".
class DataSafeRequest {
public:
    DataSafeRequest() = default;
    // Inside the initializer's parentheses the parameter hides the member of the same name, so
    // this moves the argument into the member.
    DataSafeRequest(bool exists, tivra::Value value) : _exists(exists), value(std::move(value)) {}
    // Exists() is true here even for an empty list or when none of the paths was found; ask each
    // entry for its own Exists().
    explicit DataSafeRequest(std::vector<DataSafeEntry> entries) : _exists(true), _entriesFetch(std::move(entries)) {}
    bool Exists() const { return _exists; }
    // The asked value when it exists and is of the asked kind; null otherwise.
    const tivra::Value& Fetch() const { return value; }
    const std::vector<DataSafeEntry>& EntriesFetch() const { return _entriesFetch; }

private:
    bool _exists = false;
    tivra::Value value;
    std::vector<DataSafeEntry> _entriesFetch;
};

using DataSafePath = std::variant<std::string, std::vector<std::string>>;

// Carries the block name, the query text and the result kind, but not the value itself, which the
// facade keeps among its requests.
class DataSafeFetchCompleteInputMessage : public InputMessage {
public:
    DataSafeFetchCompleteInputMessage(std::string dataBlock, const DataSafePath& path, DataSafeResultType resultType);
    static std::string GetQuery(const DataSafePath& path);
    std::string ToString() const override { return "DataSafeFetchCompleteInputMessage"; }

    std::string DataBlock;
    std::string Query;
    DataSafeResultType ResultType;
};

// Picks values out of one block text.
class DatablockProcessor {
public:
    // The Process methods return nothing and leave their results in the object: call one, then
    // read Exists() and the getter of the same kind. The getters hand out references into the
    // processor, so copy what must outlive it or its next use.
    void ProcessStringValueFromEntry(const std::string& text, const std::string& path);
    void ProcessJsonValueFromEntry(const std::string& text, const std::string& path);
    void ProcessListValueFromEntry(const std::string& text, const std::string& path);
    void ProcessValuesFromEntries(const std::string& text, const std::vector<std::string>& paths);

    bool Exists() const { return exists; }
    const tivra::Value& GetStringValue() const { return _stringValue; }
    const tivra::Value& GetListValue() const { return _listValue; }
    const std::vector<DataSafeEntry>& GetValuesFromEntries() const { return _valuesFromEntries; }
    const tivra::Value& GetJsonValue() const { return _jsonValue; }

private:
    tivra::Value _stringValue;
    tivra::Value _listValue;
    std::vector<DataSafeEntry> _valuesFromEntries;
    tivra::Value _jsonValue;
    bool exists = false;

    // The block as an object, or null when it is none.
    static tivra::Value Parse(const std::string& text);
    const tivra::Value* Lookup(const tivra::Value& block, const std::string& path);
};

// The public getters are not virtual, so registration is the same for each data source; a subclass
// supplies the four Impl hooks and reports through RegisterDataSafeRequestResponse.
class DataSafeFacade {
public:
    using ValueCallback = std::function<void(bool exists, const tivra::Value& value)>;
    using EntriesCallback = std::function<void(const std::vector<DataSafeEntry>& entries)>;

    virtual ~DataSafeFacade() = default;

    void GetDataSafeEntryString(const std::string& dataBlock, const std::string& path, ValueCallback onComplete);
    void GetDataSafeEntryJson(const std::string& dataBlock, const std::string& path, ValueCallback onComplete);
    void GetDataSafeEntryList(const std::string& dataBlock, const std::string& path, ValueCallback onComplete);
    // The callback gets no overall exists flag, because each entry tells whether its own path was
    // found.
    void GetDataSafeEntries(const std::string& dataBlock, const std::vector<std::string>& paths,
                            EntriesCallback onComplete);

    // Called by the input queue for an answer message.
    void HandleDataSafeFetchInput(const DataSafeFetchCompleteInputMessage* message);
    // Counts keys in the callback map, which holds at most one callback per key.
    int PendingCount() const { return int(_callbacks.size()); }

protected:
    virtual void GetDataSafeEntryJsonImpl(const std::string& dataBlock, const std::string& path) = 0;
    virtual void GetDataSafeEntryStringImpl(const std::string& dataBlock, const std::string& path) = 0;
    virtual void GetDataSafeEntryListImpl(const std::string& dataBlock, const std::string& path) = 0;
    virtual void GetDataSafeEntriesImpl(const std::string& dataBlock, const std::vector<std::string>& paths) = 0;

    void RegisterDataSafeRequestResponse(const std::string& dataBlock, const DataSafePath& path,
                                         DataSafeRequest request);
    // The result kind is not part of the input, so a string query and a JSON query for the same
    // block and path share one key.
    static std::string GetKey(const std::string& dataBlock, const DataSafePath& path);

private:
    using Callback = std::variant<ValueCallback, EntriesCallback>;
    std::map<std::string, Callback> _callbacks;
    std::map<std::string, DataSafeRequest> _requests;
    bool _hasRequest = false;

    // Takes the subclass hook as a function, so one routine can serve the four getters despite
    // their different hooks and path forms.
    void RegisterDataSafeCallback(const std::string& dataBlock, const DataSafePath& path, Callback callback,
                                  const std::function<void()>& impl);
};

// Answers every query at once from the value store.
class SafeDataLockerDataSafe : public DataSafeFacade {
public:
    // Keeps a reference, so the runtime has to outlive this object.
    explicit SafeDataLockerDataSafe(Tivra3Runtime& runtime) : runtime(runtime) {}

protected:
    void GetDataSafeEntryJsonImpl(const std::string& dataBlock, const std::string& path) override;
    void GetDataSafeEntryStringImpl(const std::string& dataBlock, const std::string& path) override;
    void GetDataSafeEntryListImpl(const std::string& dataBlock, const std::string& path) override;
    void GetDataSafeEntriesImpl(const std::string& dataBlock, const std::vector<std::string>& paths) override;

private:
    Tivra3Runtime& runtime;
    // The pick function turns the block's text into a request, which leaves the choice of value as
    // the part that differs between the four hooks.
    void Answer(const std::string& dataBlock, const DataSafePath& path, DataSafeResultType type,
                const std::function<DataSafeRequest(const std::string& text)>& pick);
};

// The defaults keep both switches off and give a null mock block, so a subclass overrides just
// what it needs.
class DataSafeConfig {
public:
    virtual ~DataSafeConfig() = default;
    virtual void Init(uint32_t seed) {}
    virtual bool UseDataSafe() { return false; }
    virtual bool UseMockData() { return false; }
    virtual tivra::Value GetMockDataBlock(const std::string& dataBlockName) { return {}; }
};

}  // namespace Tivra3PrimeLegacy
