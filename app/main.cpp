// The program: the launcher and the desktop host by default (or straight into one game), or a host for another
// program over a pipe.

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/game_catalogue.h"
#include "app/hosts/desktop_host.h"
#include "app/hosts/local_stand_ins.h"
#include "app/hosts/pipe_host.h"
#include "engine/core/value.h"

// Control runs in one line: parse, register, then the list, the pipe host or the desktop host, the
// first that applies. The exit status is 0 after a list, 2 when the pipe host's arguments don't
// hold, 1 when a host throws, and otherwise what the host returns.
int main(int argc, char** argv) {
    CLI::App app{"Tivra: skill games for tournament entries"};
    bool list = false;
    bool turns = false;
    std::string host;
    std::string data;
    std::string size = "540x1170";
    // Only the pipe host receives this, as with the services, density and turns options; the game,
    // preset and seed go only to the desktop host.
    uint64_t entropy = 1;
    std::string settings;
    std::optional<double> dpi;
    std::string game;
    std::string preset;
    std::optional<uint32_t> seed;
    app.add_option("game", game, "A game's folder name, to go straight into it (the launcher when none)");
    app.add_option("--preset", preset, "The launcher preset to play (the first when none)");
    app.add_option("--seed", seed, "The entry's seed (random when none)");
    app.add_flag("--list", list, "Print the games and their launcher presets as one JSON array");
    app.add_option("--host", host, "Be driven by another program: pipe")->check(CLI::IsMember({"pipe"}));
    std::string servicesMode;
    app.add_option("--services", servicesMode,
                   "Stand-ins for the backend and the tournament server in this process, on the session's clock, "
                   "for the API host \"localhost\": local")
        ->check(CLI::IsMember({"local"}));
    app.add_option("--data", data, "The folder for everything a run stores");
    app.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT");
    app.add_option("--entropy", entropy, "Seed of the engine's unseeded generator");
    app.add_option("--dpi", dpi,
                   "The screen's density in dots per inch that the pipe host reports (none when left out)")
        ->check(CLI::Validator(
            [](std::string& text) {
                // A range alone would let "nan" through: it compares false both ways.
                double value = 0;
                // std::stod throws on text with no number or one out of range, and stops quietly
                // at trailing characters. Each case becomes 0, which the range below refuses:
                // "160dpi" parses as 160 with 3 of 6 characters used, so it ends as 0.
                try {
                    size_t used = 0;
                    value = std::stod(text, &used);
                    if (used != text.size()) {
                        value = 0;
                    }
                } catch (const std::exception&) {
                    value = 0;
                }
                // An empty string tells CLI11 the value is accepted; other text is the error it
                // reports.
                return std::isfinite(value) && value >= 1 && value <= 10000 ? std::string()
                                                                            : "a number from 1 to 10000";
            },
            "DPI", "dots per inch"));
    app.add_option("--settings", settings, "A JSON file of settings over the built-in ones")->check(CLI::ExistingFile);
    app.add_flag("--turns", turns,
                 "The pipe host's screen turns when a game asks, as a window does (by default its size stands "
                 "until the host resizes it)");
    // The macro returns from main on a parse error or a request for help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);

    tivra_app::RegisterAllGames();
    tivra_app::RegisterTournamentMode();
    if (list) {
        std::cout << tivra::ToJson(tivra_app::ListGames()) << std::endl;
        return 0;
    }
    if (host == "pipe") {
        std::smatch match;
        // Five digits at most keep std::stoi within int. "0x1170" fits the pattern, so zero needs
        // its own tests, and these read the groups only once the match has succeeded. The groups
        // point into the size string, which must stay unchanged while they are used.
        if (!std::regex_match(size, match, std::regex(R"((\d{1,5})x(\d{1,5}))")) || std::stoi(match[1]) == 0 ||
            std::stoi(match[2]) == 0) {
            std::cerr << "--size takes WIDTHxHEIGHT, such as 540x1170\n";
            return 2;
        }
        if (data.empty()) {
            std::cerr << "--host pipe needs --data DIR\n";
            return 2;
        }
        Tivra3PrimeAPI::HostSession::Options options;
        options.dataFolder = data;
        options.width = std::stoi(match[1]);
        options.height = std::stoi(match[2]);
        options.entropy = entropy;
        options.settingsFile = settings;
        // The outside host is the device: its size and its resizes stand, unless it lets a game turn the screen.
        options.holdsShape = !turns;
        // Zero stands for no density given; the validator's minimum of 1 keeps a given value from
        // being taken for it.
        options.dotsPerInch = dpi ? float(*dpi) : 0.0f;
        std::unique_ptr<tivra_app::LocalStandIns> standIns;
        if (servicesMode == "local") {
            standIns = std::make_unique<tivra_app::LocalStandIns>();
            standIns->Attach(options);
        }
        try {
            // Standard output belongs to the host's exchange with the other program, so failures
            // are reported on standard error.
            return tivra_app::RunPipeHost(options, std::cin, std::cout);
        } catch (const std::exception& e) {
            std::cerr << "the pipe host stopped: " << e.what() << "\n";
            return 1;
        }
    }
    tivra_app::DesktopOptions desktop;
    desktop.game = game;
    desktop.preset = preset;
    desktop.seed = seed;
    desktop.dataFolder = data;
    desktop.settingsFile = settings;
    std::smatch match;
    // A size that doesn't match is no error here: the width and height keep the values
    // DesktopOptions starts with.
    if (std::regex_match(size, match, std::regex(R"((\d{1,5})x(\d{1,5}))"))) {
        desktop.width = std::stoi(match[1]);
        desktop.height = std::stoi(match[2]);
    }
    try {
        return tivra_app::RunDesktopHost(desktop);
    } catch (const std::exception& e) {
        std::cerr << "the desktop host stopped: " << e.what() << "\n";
        return 1;
    }
}
