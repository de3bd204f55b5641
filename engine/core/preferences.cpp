/*
 * Keeps the preferences in memory and moves the writing of their file to a background thread.
 * Setters change the map and mark it dirty; Save turns the map into JSON text on the caller's
 * thread and passes it to SaveWriter, which calls WriteFileAtomically. Failures travel back the
 * other way: the writer collects them, and the next Save or WaitForSaves logs them and marks the
 * store dirty again. The mutex guards the writer's own members only; the store, its dirty flag and
 * the hold count have no lock.
 */
#include "engine/core/preferences.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace tivra {

namespace {

std::unique_ptr<Preferences>& Instance() {
    static std::unique_ptr<Preferences> instance;
    return instance;
}

// Counts holds for the process, not for one instance, so it survives a Reload.
int holds = 0;
// Set once the writer has finished at the process's end: a save after that (another static's destructor) is written
// on the caller's thread.
bool writerGone = false;

// Writes the store's files off the caller's thread: each file's latest text waits here until the thread takes it,
// so a burst of saves costs one write. Failures are kept for the caller's thread to log, whose log sinks may not
// be called from another thread.
class SaveWriter {
public:
    static SaveWriter& Get() {
        static SaveWriter writer;
        return writer;
    }

    // The thread starts with the first text, so a process that saves nothing has none. It starts
    // while the mutex is held, and Run waits for that mutex before it looks at the map.
    void Put(const std::filesystem::path& file, std::string text) {
        std::lock_guard lock(mutex);
        waiting[file] = std::move(text);
        if (!thread.joinable()) {
            thread = std::thread([this] { Run(); });
        }
        wake.notify_all();
    }

    // Blocks until nothing waits and nothing is being written; gives back the failures since the last call.
    std::vector<std::string> Wait() {
        std::unique_lock lock(mutex);
        // Both conditions are needed: Run takes a text out of the map before writing it, so the
        // map is already empty while the last write is still going on.
        idle.wait(lock, [this] { return waiting.empty() && !writing; });
        return std::exchange(failures, {});
    }

    // Doesn't block, so a failure of the text just put usually turns up at a later call.
    std::vector<std::string> Failures() {
        std::lock_guard lock(mutex);
        return std::exchange(failures, {});
    }

private:
    SaveWriter() = default;
    ~SaveWriter() {
        {
            std::unique_lock lock(mutex);
            // Set under the mutex, so that the change can't fall between Run's check of the
            // condition and its going to sleep.
            stopping = true;
            wake.notify_all();
        }
        if (thread.joinable()) {
            thread.join();
        }
        writerGone = true;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            // Stopping alone doesn't end the loop: texts still waiting are written first, and the
            // destructor's join waits for them.
            if (waiting.empty()) {
                return;  // stopping, with everything written
            }
            auto next = waiting.begin();
            std::filesystem::path file = next->first;
            std::string text = std::move(next->second);
            // Erased before the unlock, so a Put for the same file during the write makes a fresh
            // entry, which is written afterwards.
            waiting.erase(next);
            writing = true;
            // The disk is used without the mutex, so Put and Failures don't have to wait for it.
            lock.unlock();
            std::string failure;
            try {
                WriteFileAtomically(file, text);
            } catch (const std::exception& error) {
                // An exception that left the thread's function would end the process.
                failure = error.what();
            }
            lock.lock();
            writing = false;
            if (!failure.empty()) {
                failures.push_back(std::move(failure));
            }
            if (waiting.empty()) {
                idle.notify_all();
            }
        }
    }

    std::mutex mutex;
    std::map<std::filesystem::path, std::string> waiting;
    std::vector<std::string> failures;
    bool writing = false;
    bool stopping = false;
    std::condition_variable wake;
    std::condition_variable idle;
    std::thread thread;
};

// Logs what failed; the values are marked unsaved then, so that the next save writes them again.
void LogFailures(const std::vector<std::string>& failures, bool& dirty) {
    for (const auto& failure : failures) {
        Log::Error("Preferences could not be saved: " + failure);
        dirty = true;
    }
}

}  // namespace

Preferences& Preferences::Get() {
    auto& instance = Instance();
    if (!instance) {
        instance.reset(new Preferences(Paths::DataFolder() / "preferences.json"));
    }
    return *instance;
}

void Preferences::Reload() {
    // Save does nothing under a hold, so the count is put to 0 for this one call and then
    // restored; the holders' later releases still match. Without a hold, changes not yet given to
    // Save are dropped with the instance.
    if (holds > 0 && Instance()) {
        int held = holds;
        holds = 0;
        Instance()->Save();
        holds = held;
    }
    // Comes before the reset, so that the next Load finds the last text on disk and failures can
    // still mark this instance.
    WaitForSaves();
    Instance().reset();
}

void Preferences::WaitForSaves() {
    // The writer is already destroyed here, and saves after that are written before Save returns,
    // so there is nothing to wait for.
    if (writerGone) {
        return;
    }
    std::vector<std::string> failures = SaveWriter::Get().Wait();
    bool unused = false;
    LogFailures(failures, Instance() ? Instance()->dirty : unused);
}

void Preferences::HoldSaves() {
    ++holds;
}

void Preferences::ReleaseSaves() {
    // With two holds the first release only lowers the count to 1, and the second saves. A release
    // without a hold changes nothing.
    if (holds > 0 && --holds == 0 && Instance()) {
        Instance()->Save();
    }
}

bool Preferences::SavesHeld() {
    return holds > 0;
}

Preferences::Preferences(std::filesystem::path path) : file(std::move(path)) {
    Load();
}

void Preferences::Load() {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        return;
    }
    try {
        Value parsed = ParseJson(text);
        for (const auto& [key, entry] : parsed.AsObject()) {
            // An entry with none of the three tags is skipped, and so is missing from the next
            // text written.
            if (entry.Has("i") || entry.Has("f") || entry.Has("s")) {
                values.set(key, entry);
            }
        }
    } catch (const std::exception& error) {
        auto aside = file;
        aside += ".damaged";
        // The error code overload keeps a failed rename from throwing out of the constructor.
        std::error_code ignored;
        std::filesystem::rename(file, aside, ignored);
        Log::Warning("Preferences were damaged (" + std::string(error.what()) + "); set aside as " + aside.string());
        values.clear();
    }
}

// The tag is part of the match: a key last set by SetFloat or SetString gives the fallback here.
int32_t Preferences::GetInt(const std::string& key, int32_t fallback) const {
    const Value* entry = values.get(key);
    return entry && (*entry)["i"].IsInt() ? int32_t((*entry)["i"].AsInt()) : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const Value* entry = values.get(key);
    return entry && (*entry)["f"].IsNumber() ? float((*entry)["f"].AsDouble()) : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const Value* entry = values.get(key);
    return entry && (*entry)["s"].IsString() ? (*entry)["s"].AsString() : fallback;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
    // A new entry replaces the old one whole, so a key holds one kind at a time.
    Value entry;
    entry["i"] = value;
    values.set(key, entry);
    dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
    Value entry;
    entry["f"] = value;
    values.set(key, entry);
    dirty = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Value entry;
    entry["s"] = value;
    values.set(key, entry);
    dirty = true;
}

bool Preferences::HasKey(const std::string& key) const {
    return values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    // Or-ing keeps an earlier change marked when the key wasn't there.
    dirty |= values.erase(key);
}

void Preferences::Save() {
    if (!dirty || holds > 0) {
        return;
    }
    if (writerGone) {
        try {
            WriteFileAtomically(file, ToPrettyJson(Value(values)));
            dirty = false;
        } catch (const std::exception& error) {
            Log::Error(std::string("Preferences could not be saved: ") + error.what());
        }
        return;
    }
    SaveWriter& writer = SaveWriter::Get();
    writer.Put(file, ToPrettyJson(Value(values)));
    // Cleared before the failures are logged, because LogFailures may set it again; the other
    // order would lose the retry.
    dirty = false;
    LogFailures(writer.Failures(), dirty);
}

}  // namespace tivra
