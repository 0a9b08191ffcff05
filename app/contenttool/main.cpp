// trayfall-content: builds the shipped assets from the plain content sources, and makes the
// shipped levels with the game's level generator.
//   trayfall-content --content DIR --out DIR
//   trayfall-content --generate-levels --content DIR [--verbose]
//   trayfall-content --placeholders --content DIR --out DIR [--art DIR] [--templates DIR]
//   trayfall-content --make-art --content DIR --out DIR [--font FILE]
// Exit status: 0 done, 1 the content was refused or could not be generated (nothing written),
// 2 bad command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/contenttool/ArtBuilder.h"
#include "app/contenttool/ContentBuilder.h"
#include "app/contenttool/LevelGeneration.h"
#include "app/contenttool/PlaceholderBuilder.h"

namespace {

// Goes to standard output, also after a mistake; the line that says what was wrong goes to
// standard error.
void PrintUsage() {
    std::puts("usage: trayfall-content --content DIR --out DIR\n"
              "       trayfall-content --generate-levels --content DIR [--verbose]\n"
              "       trayfall-content --placeholders --content DIR --out DIR [--art DIR] [--templates DIR]\n"
              "       trayfall-content --make-art --content DIR --out DIR [--font FILE]\n"
              "  --content DIR      the plain content sources (levels/, level_config.json, online_param/, ...)\n"
              "  --out DIR          the assets folder to write (Levels/, OnlineParam/android/, ...)\n"
              "  --generate-levels  remake content/levels/, level_config.json and repeat_level.txt with the\n"
              "                     level generator, as content/level_generation.json asks\n"
              "  --placeholders     copy in the made pictures (sprites/), refusing a name of\n"
              "                     content/resources/{sprites,textures}.txt without one; write the stand-in\n"
              "                     sounds (audio/) of audio.txt and an effect template (effects/) of every\n"
              "                     EFFECT_/VFX_ name of prefabs.txt\n"
              "  --art DIR          with --placeholders: the made art (assets/art) to copy in\n"
              "  --templates DIR    with --placeholders: the window templates (assets/ui) whose sprites\n"
              "                     must all be made\n"
              "  --make-art         draw the entity icons, the item atlas and models, and the interface\n"
              "                     skin from content/configs/Entity.json and content/art/skin.json with\n"
              "                     the colour emoji font, into --out (the source tree's assets/art)\n"
              "  --font FILE        with --make-art: the emoji font (default: Debian's Noto Color Emoji)\n"
              "  --verbose          with --generate-levels: print the generator's step logs and info lines");
}

}  // namespace

// Reads the options, checks that they fit together, then runs exactly one of the four jobs.
// Command-line mistakes return 2 before any builder is made; problems a builder finds come back in
// its result and return 1.
int main(int argc, char** argv) {
    std::filesystem::path content;
    std::filesystem::path out;
    std::filesystem::path art;
    std::filesystem::path templates;
    // Set before the options are read, so --font merely replaces it.
    std::filesystem::path font = contenttool::EmojiFont::DefaultPath;
    bool makeArt = false;
    bool generate = false;
    bool verbose = false;
    bool placeholders = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // These five take the next argument as their value. When one stands last on the line the
        // bounds test fails, and it drops through to the final branch, which is why the message
        // there says "unknown or incomplete". An option given twice keeps its last value.
        if ((arg == "--content" || arg == "--out" || arg == "--art" || arg == "--font" || arg == "--templates") && i + 1 < argc) {
            (arg == "--content" ? content : arg == "--out" ? out : arg == "--art" ? art : arg == "--templates" ? templates : font) = argv[++i];
        } else if (arg == "--make-art") {
            makeArt = true;
        } else if (arg == "--generate-levels") {
            generate = true;
        } else if (arg == "--placeholders") {
            placeholders = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Acts as soon as it is met, so later arguments are not looked at, while a bad one
            // before it has already returned 2.
            PrintUsage();
            return 0;
        } else {
            std::fprintf(stderr, "trayfall-content: unknown or incomplete option '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    // The flags add up as 0 or 1, so two modes together make 2 and are refused. A sum of 0 is
    // allowed and means the plain content build at the end.
    if (generate + placeholders + makeArt > 1) {
        std::fputs("trayfall-content: --generate-levels, --placeholders and --make-art are separate runs\n", stderr);
        PrintUsage();
        return 2;
    }
    if (generate) {
        // Generation writes its levels back into the content folder, so there is no second folder
        // to name; an --out is refused rather than ignored.
        if (content.empty() || !out.empty()) {
            std::fputs("trayfall-content: --generate-levels takes --content and no --out\n", stderr);
            PrintUsage();
            return 2;
        }
        // This mode reports levels, variants and repeat lines instead of files, so it has its own
        // result type and finishes here, before the checks and the report the other modes share.
        contenttool::GenerationResult result = contenttool::LevelGeneration(content, verbose).Run();
        if (!result.Ok()) {
            // Problems are printed one a line, followed by their number, and go to standard error
            // so that standard output carries just the success line.
            for (const std::string& error : result.Errors) std::fprintf(stderr, "trayfall-content: %s\n", error.c_str());
            std::fprintf(stderr, "trayfall-content: generated nothing: %zu problem(s)\n", result.Errors.size());
            return 1;
        }
        std::printf("trayfall-content: generated %d level(s), %d variant(s) and %d repeat line(s) into %s\n",
                    result.Levels, result.Variants, result.RepeatLines, content.string().c_str());
        return 0;
    }
    // From here on the run is a content build, a placeholder build or an art build, and each of
    // them reads one folder and writes another.
    if (content.empty() || out.empty()) {
        std::fputs("trayfall-content: both --content and --out are needed\n", stderr);
        PrintUsage();
        return 2;
    }

    // The other two builders are not given these paths, so accepting them would leave the user
    // believing they had been used.
    if ((!art.empty() || !templates.empty()) && !placeholders) {
        std::fputs("trayfall-content: --art and --templates go with --placeholders\n", stderr);
        PrintUsage();
        return 2;
    }
    // The three builders return the same type, which lets one block below report for whichever
    // ran.
    contenttool::BuildResult result;
    if (makeArt) {
        contenttool::ArtBuilder builder(content, out, font);
        result = builder.Build();
    } else if (placeholders) {
        result = contenttool::PlaceholderBuilder(content, out, art, templates).Build();
    } else {
        // The default when no mode was named.
        result = contenttool::ContentBuilder(content, out).Build();
    }
    // The exit status of 1 lets a calling script tell refused content from a bad command line.
    if (!result.Ok()) {
        for (const std::string& error : result.Errors) std::fprintf(stderr, "trayfall-content: %s\n", error.c_str());
        std::fprintf(stderr, "trayfall-content: refused to build %s: %zu problem(s); nothing was written\n",
                     content.string().c_str(), result.Errors.size());
        return 1;
    }
    // The counts cover files written and stale ones removed, so a build can also delete files.
    std::printf("trayfall-content: %s -> %s: %d file(s) written, %d stale removed\n", content.string().c_str(),
                out.string().c_str(), result.FilesWritten, result.FilesRemoved);
    return 0;
}
