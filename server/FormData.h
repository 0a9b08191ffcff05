// The fields of a multipart/form-data body, for the archive upload. The client closes its form
// with "--boundary--" and nothing after it, and its file part has no content type; both are
// accepted here, as is the usual form with a line break after the close and types on parts.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// Field name -> content (the first part of a name counts). Nothing when the content type names
// no boundary or the body is not a complete form of it.
std::optional<std::map<std::string, std::string>> ParseFormData(std::string_view contentType,
                                                                 std::string_view body);

}  // namespace server
