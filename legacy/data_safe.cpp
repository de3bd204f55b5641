/*
 * Keeps JSON data blocks as chunked strings in the SDK's value store and answers queries for their
 * entries through callbacks. A query registers its callback under a key made of block and path,
 * then the implementation reads the block, picks out the value, files it as a request under the
 * same key and sends a fetch-complete message. Handling that message joins callback and request by
 * key and delivers the answer. The order callback, request, message is essential, because a
 * message that finds either part missing is dropped.
 */
#include "legacy/data_safe.h"

#include <stdexcept>

#include "legacy/runtime.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLegacy {

namespace {

Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& Locker() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        throw std::logic_error("no SDK instance for the value store");
    }
    // The reference is only good while the SDK instance lives, so callers fetch it anew for each
    // operation.
    return sdk->GetSafeDataLocker();
}

std::string ChunkName(const std::string& key, int index) {
    return key + "_" + std::to_string(index);
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        out += (i ? separator : "") + parts[i];
    }
    return out;
}

std::string Describe(const DataSafePath& path) {
    if (const auto* one = std::get_if<std::string>(&path)) {
        return *one;
    }
    return Joined(std::get<std::vector<std::string>>(path), ",");
}

}  // namespace

// Cuts the text into chunks key_0, key_1 and so on, each of at most MAX_CHAR_COUNT bytes. A text
// two and a half times that size fills chunks 0 to 2, and chunk 3 is emptied if it was stored
// before. An empty text writes no chunk and only empties chunk 0. Cuts fall on bytes, so a
// multi-byte character may be split until the reader joins the chunks.
void SafeDataLockerUtils::SetLargeString(const std::string& key, const std::string& largeString) {
    auto& locker = Locker();
    int i = 0;
    for (size_t at = 0; at < largeString.size(); at += MAX_CHAR_COUNT, ++i) {
        locker.SetString(ChunkName(key, i), largeString.substr(at, MAX_CHAR_COUNT));
    }
    // The reader stops at the first empty chunk: end the text there, so that a shorter text does not read back
    // with the tail of a longer one stored before it.
    if (locker.HasStoredString(ChunkName(key, i))) {
        locker.SetString(ChunkName(key, i), "");
    }
}

// Chunks must be numbered without gaps, since the first missing or empty one ends the text. A key
// never stored therefore reads the same as an empty text.
std::string SafeDataLockerUtils::GetLargeString(const std::string& key) {
    auto& locker = Locker();
    std::string text;
    for (int i = 0;; ++i) {
        std::string chunk = locker.GetString(ChunkName(key, i), "");
        if (chunk.empty()) {
            return text;
        }
        text += chunk;
    }
}

DataSafeFetchCompleteInputMessage::DataSafeFetchCompleteInputMessage(std::string dataBlock, const DataSafePath& path,
                                                                     DataSafeResultType resultType)
    : InputMessage(RuntimeInputMessageTypes::DATA_SAFE_FETCH_COMPLETE),
      DataBlock(std::move(dataBlock)),
      Query(GetQuery(path)),
      ResultType(resultType) {}

// The paths "a" and "b" give "a.b", the same text as the single path "a.b"; the facade treats the
// two as one query. The message and the facade's keys both rely on this form, so they must change
// together.
std::string DataSafeFetchCompleteInputMessage::GetQuery(const DataSafePath& path) {
    if (const auto* one = std::get_if<std::string>(&path)) {
        return *one;
    }
    return Joined(std::get<std::vector<std::string>>(path), ".");
}

// Malformed JSON and valid JSON that is not an object both become an empty value, so the lookups
// that follow report a missing entry instead of throwing.
tivra::Value DatablockProcessor::Parse(const std::string& text) {
    try {
        tivra::Value block = tivra::ParseJson(text);
        return block.IsObject() ? block : tivra::Value();
    } catch (const tivra::JsonError&) {
        return {};
    }
}

// Records whether the entry is there, whatever its type. The pointer refers into the block, so
// callers copy the value while the block is still in scope.
const tivra::Value* DatablockProcessor::Lookup(const tivra::Value& block, const std::string& path) {
    const tivra::Value* found = block.IsObject() ? block.Find(path) : nullptr;
    exists = found != nullptr;
    return found;
}

void DatablockProcessor::ProcessStringValueFromEntry(const std::string& text, const std::string& path) {
    tivra::Value block = Parse(text);
    const tivra::Value* found = Lookup(block, path);
    // An entry of another type leaves the value empty while Exists() stays true: for {"a":5} and
    // path "a", a string query reports an entry that exists with no string in it. The JSON and
    // list variants work alike.
    _stringValue = found && found->IsString() ? *found : tivra::Value();
}

void DatablockProcessor::ProcessJsonValueFromEntry(const std::string& text, const std::string& path) {
    tivra::Value block = Parse(text);
    const tivra::Value* found = Lookup(block, path);
    _jsonValue = found && found->IsObject() ? *found : tivra::Value();
}

void DatablockProcessor::ProcessListValueFromEntry(const std::string& text, const std::string& path) {
    tivra::Value block = Parse(text);
    const tivra::Value* found = Lookup(block, path);
    _listValue = found && found->IsArray() ? *found : tivra::Value();
}

// Gives one pair per path, in the order asked and with repeats kept, so callers can match results
// by position. A missing entry is a pair of false and an empty value.
void DatablockProcessor::ProcessValuesFromEntries(const std::string& text, const std::vector<std::string>& paths) {
    tivra::Value block = Parse(text);
    _valuesFromEntries.clear();
    for (const std::string& path : paths) {
        const tivra::Value* found = block.IsObject() ? block.Find(path) : nullptr;
        _valuesFromEntries.emplace_back(found != nullptr, found ? *found : tivra::Value());
    }
    // The query as a whole counts as answered; whether an entry was there is told by its own pair.
    exists = true;
}

std::string DataSafeFacade::GetKey(const std::string& dataBlock, const DataSafePath& path) {
    return dataBlock + "." + DataSafeFetchCompleteInputMessage::GetQuery(path);
}

void DataSafeFacade::RegisterDataSafeCallback(const std::string& dataBlock, const DataSafePath& path, Callback callback,
                                              const std::function<void()>& impl) {
    Logger::Debug("DataSafeFacade: START request with datablock=" + dataBlock + ", pathData=" + Describe(path));
    // The flag covers the time from here until the implementation files its response, not until
    // the callback has run. Several queries may thus wait for their messages, provided their keys
    // differ.
    if (_hasRequest) {
        throw std::logic_error("Attempt to get a data safe entry while another is still in process.");
    }
    std::string key = GetKey(dataBlock, path);
    // Answers are found by key: a second query under a key still pending would take the first one's answer.
    if (_callbacks.contains(key)) {
        throw std::logic_error("A data safe query is already pending for " + key);
    }
    _hasRequest = true;
    // Stored before the implementation runs, because that may file the response and send the
    // message before it returns.
    _callbacks.emplace(key, std::move(callback));
    try {
        impl();
    } catch (...) {
        // Undoes the registration, or a failed query would block every later one and leave its key
        // pending.
        _hasRequest = false;
        _callbacks.erase(key);
        throw;
    }
}

void DataSafeFacade::RegisterDataSafeRequestResponse(const std::string& dataBlock, const DataSafePath& path,
                                                     DataSafeRequest request) {
    Logger::Debug("DataSafeFacade: FINISH request with datablock=" + dataBlock + ", pathData=" + Describe(path));
    // Cleared before the message goes out, so a callback that runs during the send can start
    // another query.
    _hasRequest = false;
    _requests[GetKey(dataBlock, path)] = std::move(request);
}

void DataSafeFacade::GetDataSafeEntryString(const std::string& dataBlock, const std::string& path,
                                            ValueCallback onComplete) {
    RegisterDataSafeCallback(dataBlock, path, std::move(onComplete),
                             [&] { GetDataSafeEntryStringImpl(dataBlock, path); });
}

void DataSafeFacade::GetDataSafeEntryJson(const std::string& dataBlock, const std::string& path,
                                          ValueCallback onComplete) {
    RegisterDataSafeCallback(dataBlock, path, std::move(onComplete),
                             [&] { GetDataSafeEntryJsonImpl(dataBlock, path); });
}

void DataSafeFacade::GetDataSafeEntryList(const std::string& dataBlock, const std::string& path,
                                          ValueCallback onComplete) {
    RegisterDataSafeCallback(dataBlock, path, std::move(onComplete),
                             [&] { GetDataSafeEntryListImpl(dataBlock, path); });
}

void DataSafeFacade::GetDataSafeEntries(const std::string& dataBlock, const std::vector<std::string>& paths,
                                        EntriesCallback onComplete) {
    // An empty list would join to an empty query text that names no entry.
    if (paths.empty()) {
        throw std::invalid_argument("A data safe query needs at least one key");
    }
    RegisterDataSafeCallback(dataBlock, paths, std::move(onComplete),
                             [&] { GetDataSafeEntriesImpl(dataBlock, paths); });
}

void DataSafeFacade::HandleDataSafeFetchInput(const DataSafeFetchCompleteInputMessage* message) {
    if (!message) {
        return;
    }
    std::string key = message->DataBlock + "." + message->Query;
    auto callback = _callbacks.find(key);
    auto request = _requests.find(key);
    // Both halves are needed. A message with no match, such as a second one for a query already
    // answered, changes nothing.
    if (callback == _callbacks.end() || request == _requests.end()) {
        return;
    }
    Callback call = std::move(callback->second);
    DataSafeRequest answer = std::move(request->second);
    // Both entries are removed before the callback runs, so it can repeat the same query without
    // meeting its own pending key, and may change the maps freely.
    _callbacks.erase(callback);
    _requests.erase(request);
    // The result type and the callback's kind must agree; if they do not, no callback is called,
    // although the query has been used up.
    if (message->ResultType == DataSafeResultType::ENTRIES) {
        if (auto* entries = std::get_if<EntriesCallback>(&call)) {
            (*entries)(answer.EntriesFetch());
        }
    } else if (auto* value = std::get_if<ValueCallback>(&call)) {
        (*value)(answer.Exists(), answer.Fetch());
    }
}

// Shared path of the four query kinds, which differ only in how `pick` takes its value from the
// block's text. `pick` is called before this returns, so the lambdas can capture their arguments
// by reference.
void SafeDataLockerDataSafe::Answer(const std::string& dataBlock, const DataSafePath& path, DataSafeResultType type,
                                    const std::function<DataSafeRequest(const std::string& text)>& pick) {
    // Game input is held back while the block is read and parsed, and released before the answer
    // is sent.
    runtime.PauseGameInputScheduler();
    std::string text = SafeDataLockerUtils::GetLargeString(dataBlock);
    DataSafeRequest request = pick(text);
    runtime.ResumeGameInputScheduler();
    // Has to come before the send: the handler drops a message whose request is not yet filed.
    RegisterDataSafeRequestResponse(dataBlock, path, std::move(request));
    runtime.Send(std::make_shared<DataSafeFetchCompleteInputMessage>(dataBlock, path, type));
}

void SafeDataLockerDataSafe::GetDataSafeEntryStringImpl(const std::string& dataBlock, const std::string& path) {
    Answer(dataBlock, path, DataSafeResultType::STRING, [&](const std::string& text) {
        DatablockProcessor processor;
        processor.ProcessStringValueFromEntry(text, path);
        return DataSafeRequest(processor.Exists(), processor.GetStringValue());
    });
}

void SafeDataLockerDataSafe::GetDataSafeEntryJsonImpl(const std::string& dataBlock, const std::string& path) {
    Answer(dataBlock, path, DataSafeResultType::JSON, [&](const std::string& text) {
        DatablockProcessor processor;
        processor.ProcessJsonValueFromEntry(text, path);
        return DataSafeRequest(processor.Exists(), processor.GetJsonValue());
    });
}

void SafeDataLockerDataSafe::GetDataSafeEntryListImpl(const std::string& dataBlock, const std::string& path) {
    Answer(dataBlock, path, DataSafeResultType::LIST, [&](const std::string& text) {
        DatablockProcessor processor;
        processor.ProcessListValueFromEntry(text, path);
        return DataSafeRequest(processor.Exists(), processor.GetListValue());
    });
}

void SafeDataLockerDataSafe::GetDataSafeEntriesImpl(const std::string& dataBlock,
                                                    const std::vector<std::string>& paths) {
    Answer(dataBlock, paths, DataSafeResultType::ENTRIES, [&](const std::string& text) {
        DatablockProcessor processor;
        processor.ProcessValuesFromEntries(text, paths);
        return DataSafeRequest(processor.GetValuesFromEntries());
    });
}

}  // namespace Tivra3PrimeLegacy
