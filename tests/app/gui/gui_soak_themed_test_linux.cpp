// Soak of a themed look, whose controls go through the card renderer and
// its cache (see gui_soak.h).
#include "gui_soak.h"

INSTANTIATE_TEST_SUITE_P(Nord, GuiSoak, ::testing::Values("nord"));
