#pragma once
// A runtime driven from outside, one request at a time: the pipe host speaks it over standard input and output,
// and tests drive it in process through the Player. Every clock is virtual, starting at 2030-01-01 00:00 UTC,
// and nothing happens between requests.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "sdk/bridge/host_link.h"

namespace Tivra3PrimeAPI {

class HostSession {
public:
    struct Options {
        std::filesystem::path dataFolder;
        int width = 540;
        int height = 1170;
        uint64_t entropy = 1;
        std::string settingsFile;
        // The host's side of the calls; by default they become events of the sink.
        std::shared_ptr<HostLink> link;
        // The launcher's screens in place of a host app's (the desktop host's start-up scene).
        bool launcher = false;
        // The host sets the screen's size and a game's wish to turn it is not followed (the pipe's outside host).
        bool holdsShape = false;
        // The screen's density in dots per inch as the host reports it; 0 when it reports none.
        float dotsPerInch = 0;
        // Run after every frame, and with every message before the bridge gets it: services that stand in for the
        // backend in this process (the app's local stand-ins) keep pace with the session's clock through them.
        std::function<void()> afterFrame;
        std::function<void(const std::string& method, const std::string& text)> onSend;
        // Every request out on the network is answered before the next frame (waiting up to ten seconds of real
        // time), rather than in whichever frame its answer happens to arrive: for services answering in this
        // process, so that the same touches meet the same answers on the same frames.
        bool settleNetwork = false;
    };

    // Each call to the host and each log line, as the pipe writes them: {"call","args"} or {"log","text"}.
    using EventSink = std::function<void(const tivra::Value& event)>;

    HostSession(Options options, EventSink sink);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Runs frames of 1/60 s. With draw, each is drawn as well (opening the offscreen display when needed).
    void Step(int frames, bool draw = false);
    // A message to the bridge object, handled in the next frame; throws std::invalid_argument for a method the
    // bridge doesn't take.
    void Send(const std::string& method, const std::string& text);
    // A call of the announced proxy; throws std::invalid_argument for another method.
    std::string Proxy(const std::string& method, const std::string& text);
    // Screen pixels from the top left; seen in the next frame. Phase "down", "move" or "up".
    void Touch(const std::string& phase, float x, float y, int finger = 0);
    void Key(const std::string& name, bool down);
    // Focus goes, that much time passes with no frames, focus comes back.
    void Background(double seconds);
    void Resize(int width, int height);
    // False with a reason when there is no display or the file can't be written.
    bool Screenshot(const std::string& path, std::string& error);
    // {"nodes": [...], "objects": n}
    tivra::Value Inspect();
    int64_t Frame() const;
    // Live scene objects in every scene, kept ones included.
    static int64_t CountSceneObjects();

    // Turns a host call into its event form (a proxy argument is null).
    static tivra::Value CallEvent(const std::string& method, const std::vector<HostArg>& args);

private:
    class Link;
    Options options;
    EventSink sink;
    std::shared_ptr<HostLink> link;
    int logSink = -1;
    bool displayOpened = false;
    void EnsureDisplay();
};

// Reads the settings file (when one is named) over the built-in settings and hands the SDK's part to the SDK.
void ApplySettings(const std::string& settingsFile);

// Registers the start-up scene (the bridge, the loader, the container state) and the app scene "ZW_App"; with the
// launcher, its screens and its own load bar take the host's place.
void RegisterContainerScenes(bool withLauncher = false);
// Builds the start-up scene now; the first frame announces the runtime.
void StartContainer();

}  // namespace Tivra3PrimeAPI
