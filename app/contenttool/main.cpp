// trayfall-content: builds the shipped assets from the plain content sources, and makes the
// shipped levels with the game's level generator.
//   trayfall-content --content DIR --out DIR
//   trayfall-content --generate-levels --content DIR [--verbose]
//   trayfall-content --placeholders --content DIR --out DIR
// Exit status: 0 done, 1 the content was refused or could not be generated (nothing written),
// 2 bad command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/contenttool/ContentBuilder.h"
#include "app/contenttool/LevelGeneration.h"
#include "app/contenttool/PlaceholderBuilder.h"

namespace {

void PrintUsage() {
    std::puts("usage: trayfall-content --content DIR --out DIR\n"
              "       trayfall-content --generate-levels --content DIR [--verbose]\n"
              "       trayfall-content --placeholders --content DIR --out DIR\n"
              "  --content DIR      the plain content sources (levels/, level_config.json, online_param/, ...)\n"
              "  --out DIR          the assets folder to write (Levels/, OnlineParam/android/, ...)\n"
              "  --generate-levels  remake content/levels/, level_config.json and repeat_level.txt with the\n"
              "                     level generator, as content/level_generation.json asks\n"
              "  --placeholders     write the stand-in images (sprites/) and sounds (audio/) of every\n"
              "                     name of content/resources/{sprites,textures,audio}.txt, and an effect\n"
              "                     template (effects/) of every EFFECT_/VFX_ name of prefabs.txt\n"
              "  --verbose          with --generate-levels: print the generator's step logs and info lines");
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path content;
    std::filesystem::path out;
    bool generate = false;
    bool verbose = false;
    bool placeholders = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--content" || arg == "--out") && i + 1 < argc) {
            (arg == "--content" ? content : out) = argv[++i];
        } else if (arg == "--generate-levels") {
            generate = true;
        } else if (arg == "--placeholders") {
            placeholders = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "trayfall-content: unknown or incomplete option '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    if (generate && placeholders) {
        std::fputs("trayfall-content: --generate-levels and --placeholders are separate runs\n", stderr);
        PrintUsage();
        return 2;
    }
    if (generate) {
        if (content.empty() || !out.empty()) {
            std::fputs("trayfall-content: --generate-levels takes --content and no --out\n", stderr);
            PrintUsage();
            return 2;
        }
        contenttool::GenerationResult result = contenttool::LevelGeneration(content, verbose).Run();
        if (!result.Ok()) {
            for (const std::string& error : result.Errors) std::fprintf(stderr, "trayfall-content: %s\n", error.c_str());
            std::fprintf(stderr, "trayfall-content: generated nothing: %zu problem(s)\n", result.Errors.size());
            return 1;
        }
        std::printf("trayfall-content: generated %d level(s), %d variant(s) and %d repeat line(s) into %s\n",
                    result.Levels, result.Variants, result.RepeatLines, content.string().c_str());
        return 0;
    }
    if (content.empty() || out.empty()) {
        std::fputs("trayfall-content: both --content and --out are needed\n", stderr);
        PrintUsage();
        return 2;
    }

    contenttool::BuildResult result = placeholders ? contenttool::PlaceholderBuilder(content, out).Build()
                                                   : contenttool::ContentBuilder(content, out).Build();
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
