// trayfall-level-server: the level-file server for developer builds on this machine.
//   trayfall-level-server --port P --root DIR
// It listens on 127.0.0.1 only, prints the bound port, and stops on SIGINT or SIGTERM. Start the
// developer game with --level-server http://127.0.0.1:P to reach it.
#include <iostream>
#include <optional>
#include <string>

#include "server/ProgramSignals.h"
#include "server/levels/LevelServer.h"

namespace {

int Usage() {
    std::cerr << "usage: trayfall-level-server --port P --root DIR\n"
                 "  --port P     the loopback port to listen on (0: any free port, printed)\n"
                 "  --root DIR   the folder of the level files, created when missing\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    server::LevelServer::Options options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string value = argv[++i];
        if (arg == "--port") {
            std::optional<int> port = server::ParsePort(value);
            if (!port) return Usage();
            options.Port = *port;
            havePort = true;
        } else if (arg == "--root") {
            options.Root = value;
        } else {
            return Usage();
        }
    }
    if (!havePort || options.Root.empty()) return Usage();

    try {
        server::LevelServer levels(options);
        server::CatchStopSignals();
        int port = levels.Start();
        std::cout << "trayfall-level-server listening on " << levels.Url() << " (port " << port << ")" << std::endl;
        server::WaitForStopSignal();
        levels.Stop();
        std::cout << "trayfall-level-server stopped" << std::endl;
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "trayfall-level-server: " << e.what() << "\n";
        return 1;
    }
}
