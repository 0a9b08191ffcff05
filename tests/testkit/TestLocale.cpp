// The device stand-in reports the locale environment's language as the phone's system language,
// and a first launch takes it. Every test program starts in English whatever the machine's locale
// (programs it starts inherit that); a test that needs another language sets its own.
#include <cstdlib>

namespace {

const bool englishLocale = [] {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "C.UTF-8", 1);
    return true;
}();

}  // namespace
