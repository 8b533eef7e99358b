// Soak of the plain look (see gui_soak.h).
#include "gui_soak.h"

INSTANTIATE_TEST_SUITE_P(Plain, GuiSoak, ::testing::Values(""));
