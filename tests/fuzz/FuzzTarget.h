// One fuzz target per parse function. Built for libFuzzer (TRAYFALL_LIBFUZZER, clang only) a target
// is the program's LLVMFuzzerTestOneInput; in the ordinary test build every target registers
// itself instead, and the regression test replays its corpus through it.
//
//   TRAYFALL_FUZZ_TARGET(json) { engine::JsonParse(FuzzText(data, size)); return 0; }
//
// A target finds a fault by crashing (a sanitizer report, or FuzzCheck failing); it returns 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

inline std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}

inline bool Register(const char* name, Target target) {
    Targets()[name] = target;
    return true;
}

inline std::string_view FuzzText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property that must hold for every input; a failure aborts, which the fuzzer reports as a crash.
inline void FuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz

#ifdef TRAYFALL_LIBFUZZER
#define TRAYFALL_FUZZ_ENTRY(name)                                                           \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {     \
        return FuzzTarget_##name(data, size);                                               \
    }
#else
#define TRAYFALL_FUZZ_ENTRY(name) \
    [[maybe_unused]] static const bool registered_##name = ::fuzz::Register(#name, FuzzTarget_##name);
#endif

#define TRAYFALL_FUZZ_TARGET(name)                                      \
    static int FuzzTarget_##name(const std::uint8_t* data, std::size_t size); \
    TRAYFALL_FUZZ_ENTRY(name)                                           \
    static int FuzzTarget_##name(const std::uint8_t* data, std::size_t size)
