/*
 * Makes a uniquely named folder under the system's temporary path and deletes it with its contents
 * on destruction.
 */
#include "tests/testkit/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testkit {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trayfall-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testkit
