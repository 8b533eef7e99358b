# Key state and the foreground window are shared by every wine process on
# the display: a window of a test running beside these can take the Shift
# that SendInput pressed, or the focus, so they run alone.
vx_test_needs(xwin32_keys_test_win SERIAL)
vx_test_needs(xwin32_events_test_win SERIAL)
# xwin32_selection_test_win reads and writes the clipboard through this
# helper from its own folder; the clipboard is shared, so it runs alone.
add_executable(vx_clip_helper ${CMAKE_CURRENT_SOURCE_DIR}/xlib/win32/vx_clip_helper.cpp)
vx_test_needs(xwin32_selection_test_win SERIAL DEPENDS vx_clip_helper)
