// The HTML page's text rule: markup characters as references, bytes that
// are no text as visible escapes, valid UTF-8 as it is.
#include <gtest/gtest.h>

#include "report_html.h"

namespace {

TEST(HtmlText, EscapesMarkupAndBytesThatAreNoText) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"git status", "git status"},
        {"echo <b>&amp;\"'", "echo &lt;b&gt;&amp;amp;&quot;&#39;"},
        {"printf 'a\tb'\x1b[2J", "printf &#39;a\\x09b&#39;\\x1b[2J"},
        {"gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5 \xF0\x9F\x98\x80", "gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5 \xF0\x9F\x98\x80"},
        {"bad \xFF \xC3 end", "bad \\xff \\xc3 end"},              // not UTF-8
        {"\xED\xA0\x80 \xC0\xAF", "\\xed\\xa0\\x80 \\xc0\\xaf"},   // a surrogate, an overlong form
        {"c1 \xC2\x9B" "x \x7F", "c1 \\xc2\\x9bx \\x7f"},          // C1 control, DEL
    };
    for (const Case& c : cases) EXPECT_EQ(html_text(c.in), c.out) << c.in;
}

}  // namespace
