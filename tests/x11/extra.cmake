# presentation timings of the Win32 layer; built here because the bench
# directory is Linux-only (no Google Benchmark for mingw). Run by hand.
add_executable(xwin32_present_bench ${CMAKE_SOURCE_DIR}/bench/xwin32_present_win.cpp)
target_link_libraries(xwin32_present_bench PRIVATE vx_x11win32)
# child_test_win starts this helper from its own folder.
add_executable(vx_child_helper ${CMAKE_CURRENT_SOURCE_DIR}/x11/vx_child_helper.cpp)
add_dependencies(child_test_win vx_child_helper)
# image transfer timings (XGetImage/XPutImage 720x316). Run by hand.
add_executable(xwin32_image_bench ${CMAKE_SOURCE_DIR}/bench/xwin32_image_win.cpp)
target_link_libraries(xwin32_image_bench PRIVATE vx_x11win32)
# Key state and the foreground window are shared by every wine process on
# the display: a window of a test running beside these can take the Shift
# that SendInput pressed, or the focus, so they run alone.
set_tests_properties(x11/xwin32_keys_test_win x11/xwin32_events_test_win PROPERTIES RUN_SERIAL TRUE)
# xwin32_selection_test_win reads and writes the clipboard through this
# helper from its own folder; the clipboard is shared, so it runs alone.
add_executable(vx_clip_helper ${CMAKE_CURRENT_SOURCE_DIR}/x11/vx_clip_helper.cpp)
add_dependencies(xwin32_selection_test_win vx_clip_helper)
set_tests_properties(x11/xwin32_selection_test_win PROPERTIES RUN_SERIAL TRUE)
