// The GoogleTest layer over the test support: fixtures only.
#ifndef VXTEST_GTEST_H
#define VXTEST_GTEST_H

#include <gtest/gtest.h>  // before Xlib: its macros clash with gtest

#include "vxtest_pixels.h"

namespace vxtest {

// A suite that draws on the test display; each test checks display_ first.
class DisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = test_display(); }
    static inline Display* display_ = nullptr;
};

}  // namespace vxtest

#endif
