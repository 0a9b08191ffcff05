/*
 * Checks FormatComposite, which fills numbered items such as {0:D2} from its arguments and returns
 * the text. One table covers number formats, doubled braces, enums, objects and lists; the other
 * tests cover engine objects that are destroyed and format strings that must throw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/FormatComposite.h"
#include "game/core/ZEventType.h"
#include "tests/testkit/TestApp.h"

using game::FormatComposite;

namespace {

// Has no names known to the formatter, so Plain::C prints as its number 2, while ZEventType prints
// by name.
enum class Plain { A, B, C };

struct Named {
    std::string ToString() const { return "named"; }
};

TEST(FormatCompositeTest, FormatsItemsAsTheGameWritesThem) {
    struct Case {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {FormatComposite("{1} of {0}, {1} again", 3, "two"), "two of 3, two again"},
        {FormatComposite("{0:D2}:{1:D2}:{2:D2}", 5, 0, 123), "05:00:123"},
        {FormatComposite("{0:D2}", -5), "-05"},
        {FormatComposite("{0:D3}", int64_t{-7}), "-007"},
        {FormatComposite("{0:X2}{1:X2}{2:x}", 10, 255, 4096), "0AFF1000"},
        {FormatComposite("{0:X}", -1), "FFFFFFFF"},
        {FormatComposite("{0:F} {1:F1} {2:F0}", 1.5, 2.25f, 7), "1.50 2.3 7"},
        {FormatComposite("{0:F2} {1:F2} {2:F1} {3:F0}", 0.125, -0.125, 2.35, 9.5), "0.13 -0.13 2.4 10"},
        {FormatComposite("{0:F1} {1:F}", 9.96, 0.005), "10.0 0.01"},
        {FormatComposite("{{literal}} {0}}}", 1), "{literal} 1}"},
        {FormatComposite("{0} {1}", true, false), "True False"},
        {FormatComposite("[{0}]", nullptr), "[]"},
        {FormatComposite("{0} {1} {2}", 0.1f, 2.0, 1e20f), "0.1 2 1E+20"},
        {FormatComposite("{0} {1}", game::ZEventType::OnAddProp, Plain::C), "OnAddProp 2"},
        {FormatComposite("{0} {1:D2}", Named{}, std::string("text")), "named text"},
        {FormatComposite("{0}", engine::Value(engine::ValueList{1, "a"})), "1, a"},
        {FormatComposite("no items"), "no items"},
    };
    // Halves round away from zero: 0.125 gives 0.13 and 2.25 gives 2.3, where printf would usually
    // give 0.12 and 2.2. D2 sets a minimum width without counting the sign, so -5 becomes -05 and
    // 123 stays whole.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FormatCompositeTest, ObjectsPrintByNameAndNullOnceDestroyed) {
    testkit::TestApp app;
    engine::GameObject* go = engine::GameObject::Create("crate");
    // The value is made once and formatted twice, so it has to notice that its object is gone.
    engine::Value ref(go);
    EXPECT_EQ(FormatComposite("{0}", ref), "crate");
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(FormatComposite("{0}", ref), "null");
}

TEST(FormatCompositeTest, MalformedFormatsThrow) {
    // With a single argument, "{1}" is well formed but points past the end; the others are
    // unclosed, empty, not numeric or a lone closing brace.
    for (const char* format : {"{1}", "{0", "}", "{}", "{x}", "{0:D2"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(FormatComposite(format, 1), std::invalid_argument);
    }
}

}  // namespace
