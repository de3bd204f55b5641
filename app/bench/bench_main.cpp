// tivra-bench: how fast each game of the catalogue starts, loads and plays, beside a bare SDL and OpenGL ES window
// measured in the same run. Every measurement runs in a process of its own, so that start-up and peak memory are
// the game's alone; the parent prints one table.
//
//   tivra-bench [--games a,b] [--frames N] [--size WxH] [--cold] [--warm N]   the table
//   tivra-bench --bare | --game NAME                      one measurement, as JSON lines (for the parent)
//   tivra-bench --game NAME --worst 8                     ... and its slowest drawn frames, by name, on stderr
//   valgrind --tool=callgrind --instr-atstart=no tivra-bench --game NAME --trace deal:395   one frame's calls

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_catalogue.h"
#include "engine/core/crypto.h"
#include "engine/core/format.h"
#include "engine/core/paths.h"
#include "engine/core/value.h"
#include "engine/gfx/graphics.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/host/host_session.h"

extern char** environ;

namespace {

using tivra::Value;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The high-water mark of this process's resident memory, in MiB.
double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// One line for the parent: {"name": value}.
void Emit(const std::string& name, const Value& value) {
    Value line = Value::MakeObject();
    line[name] = value;
    std::cout << tivra::ToJson(line) << std::endl;
}

struct Size {
    int width = 540;
    int height = 1170;
};

// With --slow MS, a measurement of one game names each drawn frame that took longer, for profiling: with the
// monotonic clock's seconds at its start and end, so that a profile taken on that clock (perf's `-k mono`) can be
// cut to the frame.
double slowFrameMs = 0;
Clock::time_point lastFrameStart;

// With --processor, a measurement of one game times each frame by the processor time of its main thread instead of
// the clock. With the software driver's rasteriser threads off (LP_NUM_THREADS=0) the driver draws on that thread,
// so a frame's whole cost is counted and a machine busy with other work barely moves it.
bool processorTime = false;

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// With --worst N, a measurement of one game lists its N slowest drawn frames from gameReady on, each with the
// clock's time, the main thread's processor time (the runtime's own work and the driver's on that thread, without
// the rasteriser threads' share) and its draw calls: a frame whose processor time stands far over its neighbours'
// did work of its own (a screen built, a picture read), one whose clock alone does drew more pixels.
int worstFrames = 0;
struct DrawnFrame {
    std::string phase;
    size_t index = 0;
    double ms = 0, processorMs = 0;
    int drawCalls = 0;
};
std::vector<DrawnFrame> drawnFrames;
double lastClockMs = 0, lastProcessorMs = 0;

// With --trace PHASE:INDEX (such as deal:395, as --slow and --worst name them), that one frame alone is collected
// when the bench runs under `valgrind --tool=callgrind --instr-atstart=no`, so that its cost can be read call by
// call and the same frame compared between two builds.
std::string tracePhase;
size_t traceIndex = 0;
bool tracing = false;

// Called before a frame is stepped: starts collecting when it is the frame asked for.
void BeginFrame(const char* phase, size_t index) {
    tracing = !tracePhase.empty() && tracePhase == phase && traceIndex == index;
    if (tracing) {
        CALLGRIND_START_INSTRUMENTATION;
    }
}

void EndFrame() {
    if (tracing) {
        CALLGRIND_STOP_INSTRUMENTATION;
        tracing = false;
    }
}

void ListWorstFrames() {
    if (worstFrames <= 0 || drawnFrames.empty()) {
        return;
    }
    std::vector<double> clock, processor;
    for (const DrawnFrame& f : drawnFrames) {
        clock.push_back(f.ms);
        processor.push_back(f.processorMs);
    }
    auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    std::cerr << "drawn frames from gameReady on: " << drawnFrames.size() << ", median "
              << tivra::Format("{0:0.0}", median(clock)) << " ms, main thread "
              << tivra::Format("{0:0.00}", median(processor)) << " ms\n";
    auto list = [](const char* title, double DrawnFrame::* by) {
        std::vector<size_t> order(drawnFrames.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::sort(order.begin(), order.end(), [by](size_t a, size_t b) {
            const double x = drawnFrames[a].*by, y = drawnFrames[b].*by;
            return x != y ? x > y : a < b;
        });
        std::cerr << title << ":\n";
        for (size_t i = 0; i < order.size() && i < size_t(worstFrames); ++i) {
            const DrawnFrame& f = drawnFrames[order[i]];
            std::cerr << "  " << f.phase << ":" << f.index << "  " << tivra::Format("{0:0.0}", f.ms)
                      << " ms, main thread " << tivra::Format("{0:0.0}", f.processorMs) << " ms, " << f.drawCalls
                      << " draw calls\n";
        }
    };
    list("slowest by the clock", &DrawnFrame::ms);
    list("slowest on the main thread", &DrawnFrame::processorMs);
}

// Keeps the frame just stepped for --worst.
void Record(const char* phase, size_t index) {
    if (worstFrames > 0) {
        drawnFrames.push_back({phase, index, lastClockMs, lastProcessorMs, tivra::Graphics::LastDrawCalls()});
    }
}

double Noted(const char* phase, size_t index, double ms) {
    if (slowFrameMs > 0 && ms > slowFrameMs) {
        const double at = std::chrono::duration<double>(lastFrameStart.time_since_epoch()).count();
        std::cerr << phase << ":" << index << ": " << tivra::Format("{0:0.0}", ms) << " ms ("
                  << tivra::Format("{0:F6}", at) << "," << tivra::Format("{0:F6}", at + ms / 1000) << ")\n";
    }
    return ms;
}

// ---- the bare window ----------------------------------------------------------------------------------------------

int RunBare(Size size, int frames) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "no video: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, size.width, size.height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::cerr << "no OpenGL ES 3 context: " << SDL_GetError() << "\n";
        return 1;
    }
    auto frame = [&](int i) {
        glViewport(0, 0, size.width, size.height);
        glClearColor(0.1f, 0.3f, float(i % 60) / 60.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    frame(0);
    Emit("firstFrame", true);
    std::vector<double> drawn;
    for (int i = 1; i <= frames; ++i) {
        auto start = Clock::now();
        frame(i);
        drawn.push_back(MillisecondsSince(start));
    }
    Value result = Value::MakeObject();
    result["drawnMeanMs"] =
        std::accumulate(drawn.begin(), drawn.end(), 0.0) / double(std::max<size_t>(drawn.size(), 1));
    result["peakMiB"] = PeakMemoryMiB();
    Emit("result", result);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return 0;
}

// ---- one game -----------------------------------------------------------------------------------------------------

const char* kUser = "3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845";
const char* kEntry = "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a";

// Plays one launch of a game the way a host would, timing the runtime's own work between requests.
class GameRun {
public:
    GameRun(Size size, std::filesystem::path folder) : folder(std::move(folder)) {
        Tivra3PrimeAPI::HostSession::Options options;
        options.dataFolder = this->folder;
        options.width = size.width;
        options.height = size.height;
        session = std::make_unique<Tivra3PrimeAPI::HostSession>(options, [this](const Value& event) {
            if (event.Has("call")) {
                calls.push_back(event["call"].AsString());
            } else if (event["log"].StringOr("") == "exception") {
                exceptions.push_back(event["text"].StringOr(""));
            }
        });
        key = Tivra3PrimeAPI::Nimbrel::DeriveKey(kUser, kEntry);
    }
    ~GameRun() {
        session.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    Tivra3PrimeAPI::HostSession& Session() { return *session; }
    bool Called(const std::string& method) const {
        return std::find(calls.begin(), calls.end(), method) != calls.end();
    }
    const std::vector<std::string>& Exceptions() const { return exceptions; }

    // One frame, drawn or not; its time in milliseconds (the clock's, or the main thread's processor time).
    double Frame(bool draw) {
        tivra::Graphics::SetDrawing(draw);
        auto start = Clock::now();
        const double processorStart = ThreadMilliseconds();
        lastFrameStart = start;
        session->Step(1, draw);
        if (draw) {
            glFinish();  // an offscreen display queues its frames; a frame counts when it is done
        }
        lastProcessorMs = ThreadMilliseconds() - processorStart;
        lastClockMs = MillisecondsSince(start);
        EndFrame();
        double spent = processorTime ? lastProcessorMs : lastClockMs;
        AnswerStart();
        return spent;
    }
    // Frames until the host hears `method`, at most `frames`; the wall time they took, or nothing.
    std::optional<double> Until(const std::string& method, int frames, bool draw) {
        double spent = 0;
        for (int i = 0; i < frames && !Called(method); ++i) {
            BeginFrame(method.c_str(), size_t(i));
            spent += Noted(method.c_str(), size_t(i), Frame(draw));
        }
        return Called(method) ? std::optional<double>(spent) : std::nullopt;
    }

    void Launch(const std::string& game, const Value& join, const Value& start) {
        startRecord = start;
        Value load = Value::MakeObject();
        load["gameName"] = game;
        load["gameId"] = "1";
        load["applicationVersionId"] = "1";
        load["deviceNativeId"] = "device";
        load["authToken"] = "token";
        load["apiHostname"] = "localhost";
        Value message = Value::MakeObject();
        message["gameName"] = game;
        message["joinRecord"] = join.IsNull() ? Value::MakeObject() : join;
        message["userId"] = kUser;
        message["zorwickId"] = "1";
        message["entryFee"] = "0";
        message["tournamentId"] = "1";
        message["tournamentInstanceId"] = "1";
        message["tournamentInstanceEntryId"] = kEntry;
        session->Send("loadGame", tivra::Base64Encode(tivra::ToJson(load)));
        session->Send("provideJoinRecord", tivra::Base64Encode(tivra::ToJson(message)));
    }

private:
    void AnswerStart() {
        if (!startRecord || !Called("startGame")) {
            return;
        }
        Value answer = Value::MakeObject();
        answer["startRecord"] = *startRecord;
        Value scores = Value::MakeObject();
        scores["daily"] = 0;
        scores["allTime"] = 0;
        answer["scores"] = scores;
        startRecord.reset();
        session->Send("startGameReady",
                      tivra::Base64Encode(Tivra3PrimeAPI::Nimbrel::Encrypt(tivra::ToJson(answer), key)));
    }

    std::filesystem::path folder;
    std::unique_ptr<Tivra3PrimeAPI::HostSession> session;
    std::string key;
    std::optional<Value> startRecord;
    std::vector<std::string> calls;
    std::vector<std::string> exceptions;
};

// The buttons a player presses to get from the start screen into play.
bool LooksLikeStart(const std::string& label) {
    static const std::regex start(R"((^|\W)(play|start|begin|go|continue|ok|got it|next|skip)(\W|$))",
                                  std::regex::icase);
    return std::regex_search(label, start);
}

// What closes a popup that offers no way on into play (rules whose last page starts a tutorial): closed, the screen
// beneath it offers its own start again.
bool LooksLikeClose(const std::string& label) {
    static const std::regex close(R"((^|\W)(close|x)(\W|$))", std::regex::icase);
    return std::regex_search(label, close);
}

struct Stats {
    double mean = 0, median = 0, worst = 0;
};

Stats Summarise(std::vector<double> samples) {
    Stats s;
    if (!samples.empty()) {
        s.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
        s.worst = *std::max_element(samples.begin(), samples.end());
        std::nth_element(samples.begin(), samples.begin() + long(samples.size() / 2), samples.end());
        s.median = samples[samples.size() / 2];
    }
    return s;
}

int RunGame(const std::string& name, Size size, int frames) {
    Value games = tivra_app::ListGames();
    const Value* entry = nullptr;
    for (const Value& game : games.AsArray()) {
        std::string gameName = game["gameName"].AsString();
        if (gameName == name || gameName.rfind(name, 0) == 0) {
            entry = &game;
        }
    }
    if (!entry || (*entry)["presets"].AsArray().empty()) {
        std::cerr << "no game " << name << " in this build\n";
        return 2;
    }
    const Value& preset = (*entry)["presets"][0];
    Value start = preset["start"];
    start["Seed"] = 7;

    auto folder = std::filesystem::temp_directory_path() / ("tivra-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    GameRun run(size, folder);
    run.Frame(true);
    Emit("firstFrame", true);
    Value result = Value::MakeObject();
    // Every frame is drawn as a host app draws it, except those of the load and the undrawn half of play.
    if (!run.Until("setEngineReady", 600, true)) {
        result["error"] = "the runtime never announced itself";
        Emit("result", result);
        return 1;
    }
    for (int i = 0; i < 30; ++i) {
        run.Frame(true);
    }

    // The load is the runtime's work between loadGame and gameReady: its frames are not drawn, as the host shows
    // its own loading screen over them. Whatever the load leaves for the first drawn frames (an upload, a shader
    // the driver prepares when it is first used) shows in the worst drawn frame below.
    run.Launch((*entry)["gameName"].AsString(), preset["join"], start);
    // Under callgrind a frame takes a hundred times as long, and a load that waits for its workers takes as many
    // more frames.
    std::optional<double> load = run.Until("gameReady", tracePhase.empty() ? 1800 : 180000, false);
    if (!load) {
        result["error"] = "no gameReady within 30 s of frames";
        Emit("result", result);
        return 1;
    }
    result["loadMs"] = *load;
    std::vector<double> worst;  // drawn frames from gameReady on
    auto drawnFrame = [&](const char* phase) {
        const size_t index = worst.size();
        BeginFrame(phase, index);
        const double ms = run.Frame(true);
        Record(phase, index);
        worst.push_back(Noted(phase, index, ms));
    };

    // Into play: press whatever starts the game, until the start record has been asked for and a while has passed.
    for (int attempt = 0; attempt < 12 && !run.Called("startGame"); ++attempt) {
        for (int i = 0; i < 45; ++i) {
            drawnFrame("start");
        }
        const Value nodes = run.Session().Inspect()["nodes"];
        auto button = [&](bool (*looksLike)(const std::string&)) -> const Value* {
            for (const Value& node : nodes.AsArray()) {
                if (node["control"].StringOr("") == "button" &&
                    looksLike(node["label"].StringOr("") + " " + node["text"].StringOr(""))) {
                    return &node;
                }
            }
            return nullptr;
        };
        const Value* node = button(LooksLikeStart);
        if (!node) {
            node = button(LooksLikeClose);
        }
        if (node) {
            const Value& r = (*node)["rect"];
            float x = float(r[0].AsDouble() + r[2].AsDouble() / 2);
            float y = float(r[1].AsDouble() + r[3].AsDouble() / 2);
            if (slowFrameMs > 0) {
                std::cerr << "start:" << worst.size() << " presses \""
                          << (*node)["label"].StringOr((*node)["text"].StringOr("")) << "\"\n";
            }
            run.Session().Touch("down", x, y);
            drawnFrame("start");
            run.Session().Touch("up", x, y);
        }
    }
    result["inPlay"] = run.Called("startGame");
    for (int i = 0; i < 240; ++i) {  // the deal and whatever plays before the first move
        drawnFrame("deal");
    }

    // Play: random taps and short drags over the screen, its frames drawn and undrawn in turn, so that both
    // measures come from the same stretch of play and a game its random player ends soon still has drawn frames.
    std::mt19937 random(20261228);
    std::uniform_real_distribution<float> across(0.05f * float(size.width), 0.95f * float(size.width));
    std::uniform_real_distribution<float> down(0.2f * float(size.height), 0.95f * float(size.height));
    float x = 0, y = 0;
    int held = 0;
    auto touch = [&](int i) {
        if (held > 0) {
            x += 6;
            y -= 9;
            run.Session().Touch(--held == 0 ? "up" : "move", x, y);
        } else if (i % 20 == 0) {
            x = across(random);
            y = down(random);
            held = int(random() % 8);
            run.Session().Touch("down", x, y);
            held = std::max(held, 1);
        }
    };
    std::vector<double> undrawn, drawn;
    std::vector<int> drawCalls;
    for (int i = 0; i < 2 * frames && !run.Called("scoreUpdate"); ++i) {
        touch(i);
        if (i % 2 == 0) {
            undrawn.push_back(run.Frame(false));
        } else {
            BeginFrame("play", drawn.size());
            const double ms = run.Frame(true);
            Record("play", drawn.size());
            drawn.push_back(Noted("play", drawn.size(), ms));
            drawCalls.push_back(tivra::Graphics::LastDrawCalls());
        }
    }
    Stats u = Summarise(undrawn), d = Summarise(drawn);
    result["frameMs"] = u.mean;
    result["drawnMs"] = d.mean;
    result["medianDrawnMs"] = d.median;
    result["drawnFrames"] = int64_t(drawn.size());
    result["worstDrawnMs"] = std::max(d.worst, Summarise(worst).worst);
    result["drawCalls"] = drawCalls.empty() ? 0 : *std::max_element(drawCalls.begin(), drawCalls.end());
    result["frames"] = int64_t(undrawn.size() + drawn.size());
    result["exceptions"] = int64_t(run.Exceptions().size());
    result["peakMiB"] = PeakMemoryMiB();
    Emit("result", result);
    ListWorstFrames();
    return 0;
}

// ---- the table ----------------------------------------------------------------------------------------------------

struct Child {
    double firstFrameMs = -1;
    Value result;
    std::string failure;
};

// Runs this program again with `arguments`, timing its start from the moment it is spawned. With `shaderCache`,
// the child's driver keeps its compiled shaders there instead of in the user's cache.
Child Measure(const std::string& self, const std::vector<std::string>& arguments, const std::string& shaderCache = "") {
    Child child;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        child.failure = "no pipe";
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // What the runtime says after its host has gone is not part of the table.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {self};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(all.size());
    for (std::string& a : all) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = 0;
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        if (shaderCache.empty() || std::string_view(*v).rfind("MESA_SHADER_CACHE_DIR=", 0) != 0) {
            variables.emplace_back(*v);
        }
    }
    if (!shaderCache.empty()) {
        variables.push_back("MESA_SHADER_CACHE_DIR=" + shaderCache);
    }
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);
    int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        child.failure = "could not start";
        return child;
    }
    FILE* out = fdopen(pipeEnds[0], "r");
    char buffer[65536];
    while (fgets(buffer, sizeof buffer, out)) {
        try {
            Value line = tivra::ParseJson(buffer);
            if (line.Has("firstFrame") && child.firstFrameMs < 0) {
                child.firstFrameMs = MillisecondsSince(start);
            } else if (line.Has("result")) {
                child.result = line["result"];
            }
        } catch (const std::exception&) {
            // ignored: the game's own output, not ours to read
        }
    }
    fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        child.failure = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                            : "exit " + std::to_string(WEXITSTATUS(status));
    }
    if (child.result.Has("error")) {
        child.failure = child.result["error"].AsString();
    }
    return child;
}

std::string Cell(const Value& result, const char* field, const char* format) {
    return result.Has(field) ? tivra::Format(format, result[field].AsDouble()) : "-";
}

// A game's row fails when the game fails or when its play drew nothing: a row of zeros is not a fast game.
std::string RowFailure(const Child& run) {
    const Value& r = run.result;
    if (!run.failure.empty()) {
        return run.failure;
    }
    if (r["drawnFrames"].IntOr(0) == 0) {
        return "no drawn frame of play";
    }
    if (r["drawCalls"].IntOr(0) == 0) {
        return "play drew nothing";
    }
    return "";
}

// With `coldShaders`, each game is first measured with an empty shader cache, as a new user's machine has it, and
// that first load stands beside the warm one measured next, with that run's worst drawn frame: work taken out of a
// cold load and left for the frames after it shows there.
//
// With `warmLaunches` above 0, each game gets a shader cache of its own, empty at first, and is launched that many
// times in it before the measured run, which is then exactly that cache's launch `warmLaunches` + 1 whatever the
// user's cache has seen (the cold run, with `coldShaders`, is the first of those launches). The driver builds some
// states again on a program's second launch that its first built, so a row measured after one launch is not what a
// player sees from the third launch on. At 0 the measured run uses the user's cache, shared by every run on the
// machine.
int RunTable(const std::string& self, Size size, int frames, std::vector<std::string> only, bool coldShaders,
             int warmLaunches) {
    std::string sizeText = std::to_string(size.width) + "x" + std::to_string(size.height);
    std::vector<std::string> common = {"--size", sizeText, "--frames", std::to_string(frames)};
    auto with = [&](std::vector<std::string> first) {
        first.insert(first.end(), common.begin(), common.end());
        return first;
    };
    Child bare = Measure(self, with({"--bare"}));
    if (!bare.failure.empty()) {
        std::cerr << "the bare window failed: " << bare.failure << "\n";
        return 1;
    }
    double bareMiB = bare.result["peakMiB"].AsDouble();
    double bareFrameMs = bare.result["drawnMeanMs"].DoubleOr(0);
    std::printf(
        "Tivra at %s, software drawing; the bare SDL and OpenGL ES window: first frame %.0f ms, a frame "
        "%.2f ms, %.0f MiB\n\n",
        sizeText.c_str(), bare.firstFrameMs, bareFrameMs, bareMiB);
    std::printf(
        "| game | first frame | x bare | load |%s frame | drawn frame | x bare | median drawn | worst drawn | "
        "draw calls | memory above bare | note |\n",
        coldShaders ? " cold load | cold worst drawn |" : "");
    std::printf("|---|---|---|---|%s---|---|---|---|---|---|---|---|\n", coldShaders ? "---|---|" : "");
    auto ratio = [](double value, double of) {
        return value < 0 || of <= 0 ? std::string("-") : tivra::Format("{0:0.0}", value / of);
    };
    int failures = 0;
    const Value games = tivra_app::ListGames();
    for (const Value& game : games.AsArray()) {
        std::string name = game["gameName"].AsString();
        std::string folder = name.substr(0, name.find("tivra3prime"));
        if (!only.empty() && std::find(only.begin(), only.end(), folder) == only.end()) {
            continue;
        }
        std::string coldLoad;
        std::string warmFailure;
        const auto cache = std::filesystem::temp_directory_path() /
                           ("tivra-bench-shaders-" + std::to_string(::getpid()) + "-" + folder);
        if (coldShaders || warmLaunches > 0) {
            std::filesystem::remove_all(cache);
            std::filesystem::create_directories(cache);
        }
        int launched = 0;
        if (coldShaders) {
            Child cold = Measure(self, with({"--game", name}), cache.string());
            coldLoad = cold.failure.empty() ? Cell(cold.result, "loadMs", "{0:0} ms") + " | " +
                                                  Cell(cold.result, "worstDrawnMs", "{0:0.0} ms")
                                            : "failed | -";
            launched = 1;
        }
        for (; launched < warmLaunches && warmFailure.empty(); ++launched) {
            Child warm = Measure(self, with({"--game", name}), cache.string());
            if (!warm.failure.empty()) {
                warmFailure = "warm launch " + std::to_string(launched + 1) + " failed: " + warm.failure;
            }
        }
        Child run = Measure(self, with({"--game", name}), warmLaunches > 0 ? cache.string() : std::string());
        if (coldShaders || warmLaunches > 0) {
            std::error_code ignored;
            std::filesystem::remove_all(cache, ignored);
        }
        const Value& r = run.result;
        std::string note = warmFailure.empty() ? RowFailure(run) : warmFailure;
        failures += note.empty() ? 0 : 1;
        if (note.empty() && !r["inPlay"].BoolOr(false)) {
            note = "never left the start screen";
        }
        if (note.empty() && r["exceptions"].IntOr(0) > 0) {
            note = std::to_string(r["exceptions"].AsInt()) + " exceptions";
        }
        std::printf("| %s | %s | %s | %s |%s %s | %s | %s | %s | %s | %s | %s | %s |\n", folder.c_str(),
                    run.firstFrameMs < 0 ? "-" : tivra::Format("{0:0} ms", run.firstFrameMs).c_str(),
                    ratio(run.firstFrameMs, bare.firstFrameMs).c_str(), Cell(r, "loadMs", "{0:0} ms").c_str(),
                    coldShaders ? (" " + coldLoad + " |").c_str() : "", Cell(r, "frameMs", "{0:0.000} ms").c_str(),
                    Cell(r, "drawnMs", "{0:0.0} ms").c_str(),
                    ratio(r.Has("drawnMs") ? r["drawnMs"].AsDouble() : -1, bareFrameMs).c_str(),
                    Cell(r, "medianDrawnMs", "{0:0.0} ms").c_str(), Cell(r, "worstDrawnMs", "{0:0.0} ms").c_str(),
                    r.Has("drawCalls") ? std::to_string(r["drawCalls"].AsInt()).c_str() : "-",
                    r.Has("peakMiB") ? tivra::Format("{0:0} MiB", r["peakMiB"].AsDouble() - bareMiB).c_str() : "-",
                    note.c_str());
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"tivra-bench: start, load and frame times of every game beside a bare window"};
    bool bare = false;
    std::string game;
    std::string sizeText = "540x1170";
    int frames = 600;
    std::string games;
    bool coldShaders = false;
    app.add_flag("--bare", bare, "Measure the bare window alone (JSON lines)");
    app.add_flag("--cold", coldShaders, "Measure each game's load once more first, with an empty shader cache");
    int warmLaunches = 0;
    app.add_option("--warm", warmLaunches,
                   "Launch each game N times in a shader cache of its own before its row (--cold's run the first)")
        ->check(CLI::Range(0, 100));
    app.add_option("--game", game, "Measure one game alone (JSON lines)");
    app.add_option("--games", games, "Only these games' folder names, separated by commas");
    app.add_option("--size", sizeText, "Screen size in pixels, WIDTHxHEIGHT");
    app.add_option("--slow", slowFrameMs, "With --game: name each drawn frame slower than this many ms on stderr");
    app.add_option("--worst", worstFrames, "With --game: list the N slowest drawn frames from gameReady on");
    std::string trace;
    app.add_option("--trace", trace,
                   "With --game under callgrind (--instr-atstart=no): collect only the drawn frame PHASE:INDEX");
    app.add_flag("--processor", processorTime,
                 "With --game: time frames by the main thread's processor time (with LP_NUM_THREADS=0)");
    app.add_option("--frames", frames, "Frames of play to time undrawn, and as many drawn between them")
        ->check(CLI::Range(1, 100000));
    CLI11_PARSE(app, argc, argv);

    Size size;
    std::smatch match;
    if (!std::regex_match(sizeText, match, std::regex(R"((\d{1,5})x(\d{1,5}))")) || std::stoi(match[1]) == 0 ||
        std::stoi(match[2]) == 0) {
        std::cerr << "--size takes WIDTHxHEIGHT, such as 540x1170\n";
        return 2;
    }
    if (!trace.empty()) {
        const size_t colon = trace.rfind(':');
        if (colon == std::string::npos || colon + 1 == trace.size() ||
            trace.find_first_not_of("0123456789", colon + 1) != std::string::npos) {
            std::cerr << "--trace takes PHASE:INDEX, such as deal:395\n";
            return 2;
        }
        tracePhase = trace.substr(0, colon);
        traceIndex = size_t(std::stoul(trace.substr(colon + 1)));
    }
    size.width = std::stoi(match[1]);
    size.height = std::stoi(match[2]);

    if (bare) {
        return RunBare(size, frames);
    }
    tivra_app::RegisterAllGames();
    if (!game.empty()) {
        return RunGame(game, size, frames);
    }
    std::vector<std::string> only;
    std::stringstream list(games);
    for (std::string name; std::getline(list, name, ',');) {
        if (!name.empty()) {
            only.push_back(name);
        }
    }
    return RunTable(std::filesystem::canonical("/proc/self/exe").string(), size, frames, only, coldShaders,
                    warmLaunches);
}
