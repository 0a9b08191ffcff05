// The device's unique id: made once at random and kept in the data folder, so it stays the
// same across runs of the same install and differs between installs.
#pragma once

#include <string>

namespace engine {

class DataFolder;

inline constexpr const char* kUniqueIdFileName = "device_id.txt";

// The kept id, or a new one (32 hex digits) written for next time.
std::string ReadOrCreateUniqueId(const DataFolder& folder);

}  // namespace engine
