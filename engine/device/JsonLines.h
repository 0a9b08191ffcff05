// Appends records as JSON lines to a file of the data folder (the simulated services' sinks):
// one object a line, so a reader can parse the file line by line and a torn last line costs
// only that record.
#pragma once

#include <string_view>

#include "engine/json/Json.h"

namespace engine {

class DataFolder;

// False (and a logged error) when the file cannot be written.
bool AppendJsonLine(const DataFolder& folder, std::string_view fileName, const Json& record);

}  // namespace engine
