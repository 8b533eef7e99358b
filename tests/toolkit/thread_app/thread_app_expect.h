// What the background-thread tests of both platforms expect of the test
// application: the event column of its log and the picture it draws.
#ifndef THREAD_APP_EXPECT_H
#define THREAD_APP_EXPECT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vxtest.h"
#include "vxtest_png.h"

// The event column of a log (timestamp,app,event,cpu,mem), line by line.
inline std::vector<std::string> csv_events(const std::string& path) {
    std::vector<std::string> events;
    std::string line;
    for (char c : vxtest::read_file(path)) {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        size_t a = line.find(','), b = line.find(',', a + 1), e = line.find(',', b + 1);
        events.push_back(line.substr(b + 1, e - b - 1));
        line.clear();
    }
    return events;
}

// The screenshot of the 320x200 window: red, green / blue, white quadrants.
inline void expect_quadrants(const std::string& png_path) {
    std::string why;
    const vxtest::Picture pic = vxtest::decode_png(vxtest::read_file(png_path), &why);
    ASSERT_FALSE(pic.empty()) << why;
    ASSERT_EQ(pic.w, 320);
    ASSERT_EQ(pic.h, 200);
    EXPECT_EQ(pic.at(10, 10), 0xFF0000u);
    EXPECT_EQ(pic.at(310, 10), 0x00FF00u);
    EXPECT_EQ(pic.at(10, 190), 0x0000FFu);
    EXPECT_EQ(pic.at(310, 190), 0xFFFFFFu);
}

#endif
