// The JSON field writer: separators by layout, names then values, nesting.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "json_writer.h"

namespace {

// Feeds short call sequences to JsonWriter and compares the whole text, so one stray space or line
// break fails. Each table row gets a fresh writer, while the second test gives one string to two
// writers that differ only in a constructor flag.
TEST(JsonWriter, SeparatorsFollowEachContainersLayout) {
    const struct {
        const char* name;
        std::function<void(JsonWriter&)> write;
        const char* want;
    } cases[] = {
        {"empty object and array", [](JsonWriter& w) {
             w.begin_array();
             w.begin_object(kJsonRows);
             w.end_object();
             w.begin_array(kJsonRows);
             w.end_array();
             w.end_array();
         }, "[{}, []]"},
        {"members inline", [](JsonWriter& w) {
             w.begin_object();
             w.name("a");
             w.value(1LL);
             w.name("b");
             w.null();
             w.name("c");
             w.value(std::string("x\"y"));
             w.end_object();
         }, "{\"a\": 1, \"b\": null, \"c\": \"x\\\"y\"}"},
        {"rows of objects in fields", [](JsonWriter& w) {
             // Fields are parted by a comma and line break without indent; rows also get two
             // spaces each and a break before the closing bracket.
             w.begin_object(kJsonFields);
             w.name("n");
             w.value(-7LL);
             w.name("rows");
             w.begin_array(kJsonRows);
             for (int i = 0; i < 2; ++i) {
                 w.begin_object();
                 w.name("k");
                 w.raw_value("1.5000");
                 w.end_object();
             }
             w.end_array();
             // raw adds no separator, so the text brings its own comma and line break.
             w.raw(",\n\"tail\": 0");
             w.end_object();
         }, "{\"n\": -7,\n\"rows\": [\n  {\"k\": 1.5000},\n  {\"k\": 1.5000}\n],\n\"tail\": 0}"},
    };
    for (const auto& c : cases) {
        // The leading "<" shows that the writer appends and keeps what the string held.
        std::string out = "<";
        JsonWriter w(out);
        c.write(w);
        EXPECT_EQ(out, std::string("<") + c.want) << c.name;
    }
}

// The terminal form escapes what a terminal obeys, in every string value.
TEST(JsonWriter, TerminalStringsEscapeControls) {
    std::string plain, shown;
    JsonWriter a(plain), b(shown, true);
    // The literal is split because \xae would otherwise take the b as a hex digit. The three bytes
    // are U+202E, which reverses text direction.
    const std::string s = "a\xe2\x80\xae" "b";
    a.value(s);
    b.value(s);
    EXPECT_EQ(plain, "\"a\xe2\x80\xae" "b\"");
    EXPECT_EQ(shown, "\"a\\u202eb\"");
}

}  // namespace
