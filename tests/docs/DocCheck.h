// DocCheck: reads a Markdown page for what it tells a reader to type or look for, and checks each
// against the repository and the built programs, so the pages cannot drift from the code.
//
// What is read: inline code spans, the lines of sh code blocks (a '#' comment and a trailing '\'
// handled), and link targets. Every span or line is read as a command line; its words are checked:
// - an option ("--name") against the help of the program the line starts with: trayfall (also
//   through ./scripts/run), trayfall-server, trayfall-level-server or trayfall-content; a line that
//   starts with an option is checked against all four; other programs' options are not checked;
// - ./scripts/bench's arguments against the folders of bench/;
// - a word with a '/' as a path of the repository ("*" and "<name>" are placeholders); under a
//   build folder (build/, build-test/, ...) the folder must be one the scripts use or the page
//   configures with -B, and the path's source folder must exist;
// - a link target as a path relative to the page;
// - a CMake define or environment variable named TRAYFALL_* against the CMake files, scripts and
//   sources; a target name (test_*, bench_*, trayfall-*, trayfall_*) against the CMake files;
// - a span holding only a file name ("device.json") against the files of the repository and the
//   names the sources quote.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace docs {

struct Facts {
    std::filesystem::path Source;                            // the repository
    std::map<std::string, std::set<std::string>> Options;    // program -> the options its help lists
    std::string BuildText;                                   // every CMake file and script, joined
    std::string CodeText;                                    // every source and header, joined
    std::set<std::string> FileNames;                         // every file name in the repository
};

// Reads the repository at `source` and runs each program of `programs` (name -> path) with --help.
Facts ReadFacts(const std::filesystem::path& source, const std::map<std::string, std::string>& programs);

// The problems of one page, each naming what does not exist. `pageFolder` is the page's folder
// inside the repository (for its relative links).
std::vector<std::string> CheckPage(const std::string& text, const std::filesystem::path& pageFolder, const Facts& facts);

}  // namespace docs
