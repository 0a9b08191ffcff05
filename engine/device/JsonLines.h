// Appends records as JSON lines to a file of the data folder (the simulated services' sinks):
// one object a line, so a reader can parse the file line by line and a torn last line costs
// only that record.
//
// A file is capped: a line that would take it past `maxBytes` (256 KiB unless told) first moves
// it aside to "<name>.1", replacing the one moved there before, and starts it again. A sink's
// records thus take at most twice the cap on the device, the newest half kept in full lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/json/Json.h"

namespace engine {

class DataFolder;

inline constexpr std::uintmax_t JsonLinesMaxBytes = 256 * 1024;

// False (and a logged error) when the file cannot be written.
bool AppendJsonLine(const DataFolder& folder, std::string_view fileName, const Json& record,
                    std::uintmax_t maxBytes = JsonLinesMaxBytes);

}  // namespace engine
