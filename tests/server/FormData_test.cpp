/*
 * Runs ParseFormData over a table of content types and bodies and compares the whole field map
 * with the one expected. A quoted boundary or text after the close must not change the map; a
 * missing close, boundary or header end must give no map at all rather than a partial one.
 */
#include "server/FormData.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using Fields = std::map<std::string, std::string>;
using namespace std::string_literals;

TEST(FormDataTest, FormsAreReadWithOrWithoutALineBreakAfterTheClose) {
    const std::string type = "multipart/form-data; boundary=b1";
    // The s suffix keeps the literal's full length, so the NUL byte does not end it. The file
    // value also holds a line break followed by "-x", which is not a delimiter and must stay in
    // the value.
    const std::string parts =
        "--b1\r\nContent-Disposition: form-data; name=\"file\"; filename=\"s.bin\"\r\n\r\n\x00\r\n-x"
        "\r\n--b1\r\nContent-Disposition: form-data; name=\"userId\"\r\nContent-Type: text/plain\r\n\r\nu1"
        "\r\n--b1\r\ncontent-disposition: form-data; name=uploadCode\r\n\r\n"s;
    const Fields expected = {{"file", "\x00\r\n-x"s}, {"userId", "u1"}, {"uploadCode", ""}};
    struct Case {
        const char* name;
        std::string contentType;
        std::string body;
        std::optional<Fields> fields;
    };
    const Case cases[] = {
        {"no line break after the close", type, parts + "\r\n--b1--", expected},
        {"a line break and an epilogue", type, parts + "\r\n--b1--\r\nignored", expected},
        {"a quoted boundary", "multipart/form-data; boundary=\"b1\"", parts + "\r\n--b1--", expected},
        {"no close", type, parts, std::nullopt},
        {"another boundary", "multipart/form-data; boundary=b2", parts + "\r\n--b1--", std::nullopt},
        {"no boundary", "multipart/form-data", parts + "\r\n--b1--", std::nullopt},
        {"no headers end", type, "--b1\r\nContent-Disposition: form-data; name=\"a\"", std::nullopt},
        {"garbage after a delimiter", type, "--b1xx\r\n\r\nv\r\n--b1--", std::nullopt},
    };
    for (const auto& c : cases) {
        auto fields = ParseFormData(c.contentType, std::string_view(c.body));
        EXPECT_EQ(fields, c.fields) << c.name;
    }
}

}  // namespace
}  // namespace server
