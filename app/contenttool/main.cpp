// trayfall-content: builds the shipped assets from the plain content sources.
//   trayfall-content --content DIR --out DIR
// Exit status: 0 built, 1 the content was refused (nothing written), 2 bad command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/contenttool/ContentBuilder.h"

namespace {

void PrintUsage() {
    std::puts("usage: trayfall-content --content DIR --out DIR\n"
              "  --content DIR  the plain content sources (levels/, level_config.json, online_param/, ...)\n"
              "  --out DIR      the assets folder to write (Levels/, OnlineParam/android/, ...)");
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content;
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--content" || arg == "--out") && i + 1 < argc) {
            (arg == "--content" ? content : out) = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "trayfall-content: unknown or incomplete option '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    if (content.empty() || out.empty()) {
        std::fputs("trayfall-content: both --content and --out are needed\n", stderr);
        PrintUsage();
        return 2;
    }

    contenttool::BuildResult result = contenttool::ContentBuilder(content, out).Build();
    if (!result.Ok()) {
        for (const std::string& error : result.Errors) std::fprintf(stderr, "trayfall-content: %s\n", error.c_str());
        std::fprintf(stderr, "trayfall-content: refused to build %s: %zu problem(s); nothing was written\n",
                     content.string().c_str(), result.Errors.size());
        return 1;
    }
    std::printf("trayfall-content: %s -> %s: %d file(s) written, %d stale removed\n", content.string().c_str(),
                out.string().c_str(), result.FilesWritten, result.FilesRemoved);
    return 0;
}
