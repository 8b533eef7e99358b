# H5: presentation timings of the Win32 layer; built here because the bench
# directory is Linux-only (no Google Benchmark for mingw). Run by hand.
add_executable(xwin32_present_bench ${CMAKE_SOURCE_DIR}/bench/xwin32_present_win.cpp)
target_link_libraries(xwin32_present_bench PRIVATE vx_x11win32)
