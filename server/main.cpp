// trayfall-server: the local backend for several game instances on one machine.
//   trayfall-server --port P --db FILE [--seed FILE]
// It listens on 127.0.0.1 only, prints the bound port, and stops on SIGINT or SIGTERM.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/json/Json.h"
#include "server/LocalServer.h"
#include "server/ProgramSignals.h"

namespace {

// The result is the exit code for a wrong command line, 2; failures after the arguments were
// accepted give 1.
int Usage() {
    std::cerr << "usage: trayfall-server --port P --db FILE [--seed FILE]\n"
                 "  --port P     the loopback port to listen on (0: any free port, printed)\n"
                 "  --db FILE    the SQLite database, created when missing\n"
                 "  --seed FILE  a JSON file of users, strategies and mails to add at start\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    server::LocalServer::Options options;
    std::string seedFile;
    bool havePort = false;
    // Options come in pairs, so each round consumes a name and its value. A last argument without
    // a value, "--help" included, ends in the usage text. When an option is repeated, the later
    // value wins.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (arg == "--port") {
            std::optional<int> port = server::ParsePort(value);
            if (!port) return Usage();
            options.Port = *port;
            havePort = true;
        } else if (arg == "--db") {
            options.Database = value;
        } else if (arg == "--seed") {
            seedFile = value;
        } else {
            return Usage();
        }
    }
    // havePort is needed because 0 is a valid port and also means "not given" nowhere else; the
    // seed file alone may be left out.
    if (!havePort || options.Database.empty()) return Usage();

    try {
        server::LocalServer local(options);
        // Players who join an event while few others do still race a full group.
        server::Settings settings = local.Backend().GetSettings();
        // The settings are read, changed in one field and written back, so the others keep their
        // values.
        settings.GroupFillers = true;
        local.Backend().SetSettings(settings);
        // Seeding happens before Start(), so the first client already finds the seeded data.
        if (!seedFile.empty()) {
            std::ifstream in(seedFile);
            std::stringstream text;
            text << in.rdbuf();
            engine::JsonParseResult seed = engine::JsonParse(text.str());
            // Three cases are refused: a file that cannot be opened, text that is not JSON, and
            // JSON whose top level is not an object, such as "[]". Nothing has been seeded by
            // then.
            if (!in || !seed.Ok() || !seed.Value.is_object()) {
                std::cerr << "trayfall-server: cannot read the seed file " << seedFile << ": " << seed.Error << "\n";
                return 1;
            }
            local.Backend().Seed(seed.Value);
        }
        // Comes before Start() and the printed line, so a script that sends the signal as soon as
        // it reads the port finds it already caught.
        server::CatchStopSignals();
        int port = local.Start();
        // std::endl flushes, which matters when the output is a pipe: a parent process waiting for
        // the port would otherwise not see the line yet.
        std::cout << "trayfall-server listening on " << local.Url() << " (port " << port << ")" << std::endl;
        server::WaitForStopSignal();
        local.Stop();
        std::cout << "trayfall-server stopped" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        // Exceptions from opening the server, seeding or starting it end here as one line on
        // stderr.
        std::cerr << "trayfall-server: " << e.what() << "\n";
        return 1;
    }
}
