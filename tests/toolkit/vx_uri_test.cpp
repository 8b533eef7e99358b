// File URIs as drops and pasted locations carry them, on both path styles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vx_uri.h"

namespace {

// Checks the conversion between file URIs and local paths in both directions, and the extraction
// of paths from a URI list. The path style is an argument, so POSIX and Windows rules are both
// tested on any platform.
struct Case {
    const char* uri;
    bool windows;
    const char* path;  // null: refused
};

TEST(VxUri, FileUrisBecomePaths) {
    // A query or fragment is cut off, so "/a?b#c" gives "/a", while a broken escape or an encoded
    // NUL refuses the whole URI. A foreign host is refused in POSIX style but becomes a UNC path
    // in Windows style.
    const std::vector<Case> cases = {
        {"file:///home/u/a%20b.txt", false, "/home/u/a b.txt"},
        {"file://localhost/home/u/h", false, "/home/u/h"},
        {"FILE:///x", false, "/x"},
        {"file:/home/u/h", false, "/home/u/h"},
        {"file:///h%C3%A9%25", false, "/h\xC3\xA9%"},
        {"file:///a?b#c", false, "/a"},
        {"file:///a\r\n", false, "/a"},
        {"file://otherhost/home/u/h", false, nullptr},
        {"file:///bad%2", false, nullptr},
        {"file:///bad%zz", false, nullptr},
        {"file:///nul%00", false, nullptr},
        {"http://example.com/x", false, nullptr},
        {"/home/u/h", false, nullptr},
        {"file://", false, nullptr},
        {"file:///C:/Users/u/h%20x.txt", true, "C:\\Users\\u\\h x.txt"},
        {"file:/C:/x", true, "C:\\x"},
        {"file:///c|/x", true, "c:\\x"},
        {"file://server/share/h", true, "\\\\server\\share\\h"},
        {"file://localhost/C:/x", true, "C:\\x"},
    };
    for (const Case& c : cases) {
        // The marker shows that a refused URI leaves the output string as it was.
        std::string path = "untouched";
        const bool ok = vx_file_uri_path(c.uri, c.windows, path);
        EXPECT_EQ(ok, c.path != nullptr) << c.uri;
        EXPECT_EQ(path, c.path ? c.path : "untouched") << c.uri;
    }
}

TEST(VxUri, UriListKeepsLocalFilesInOrder) {
    // Mixes CRLF and LF endings and leaves the last line unterminated; the comment, the http entry
    // and the blank line are skipped.
    const std::string list = "# comment\r\nfile:///a\r\nhttp://x/y\r\n\r\nfile:///b%20c\nfile:///d";
    EXPECT_EQ(vx_uri_list_paths(list, false), (std::vector<std::string>{"/a", "/b c", "/d"}));
    EXPECT_TRUE(vx_uri_list_paths("", false).empty());
}

TEST(VxUri, PathsBecomeUrisThatReadBack) {
    EXPECT_EQ(vx_path_file_uri("/tmp/my hist \xC3\xA9.txt", false), "file:///tmp/my%20hist%20%C3%A9.txt");
    EXPECT_EQ(vx_path_file_uri("C:\\Users\\u\\a#b.txt", true), "file:///C:/Users/u/a%23b.txt");
    EXPECT_EQ(vx_path_file_uri("\\\\srv\\share\\h", true), "file://srv/share/h");
    // The percent sign itself must be escaped, or "%41" would read back as "A"; a bare "?" or "#"
    // would cut the path short.
    for (const char* p : {"/tmp/a b/%41?#", "/\x01\x7f\xff"}) {
        std::string back;
        ASSERT_TRUE(vx_file_uri_path(vx_path_file_uri(p, false), false, back)) << p;
        EXPECT_EQ(back, p);
    }
    for (const char* p : {"C:\\a b\\c%d", "\\\\srv\\share\\x y"}) {
        std::string back;
        ASSERT_TRUE(vx_file_uri_path(vx_path_file_uri(p, true), true, back)) << p;
        EXPECT_EQ(back, p);
    }
}

}  // namespace
