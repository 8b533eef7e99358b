# Settings of single tests go through vx_test_needs (tests/CMakeLists.txt),
# which fails on a name that is not a test file here.
if(NOT WIN32)
  # closes a window the way a window manager asks it to.
  add_executable(cmdlens_wm_close ${CMAKE_CURRENT_SOURCE_DIR}/app/gui/cmdlens_wm_close.cpp)
  target_link_libraries(cmdlens_wm_close PRIVATE X11::X11)
  set(wm_close CMDLENS_WM_CLOSE="$<TARGET_FILE:cmdlens_wm_close>")
  # drops files on a window for the picture scripts.
  add_executable(cmdlens_xdnd_drop ${CMAKE_CURRENT_SOURCE_DIR}/app/gui/cmdlens_xdnd_drop.cpp)
  target_link_libraries(cmdlens_xdnd_drop PRIVATE ventrix X11::X11)
endif()
# the GUI tests that drive the real window.
foreach(t gui_e2e_test_linux gui_keyboard_e2e_test_linux gui_formats_e2e_test_linux gui_soak_test_linux
          gui_soak_themed_test_linux)
  vx_test_needs(${t} DEPENDS cmdlens_wm_close LINK X11::X11 DEFINE ${wm_close})
endforeach()
# The Windows GUI under wine, driven from Linux; wine's X server and pointer
# are shared, so nothing may run beside these.
vx_test_needs(wine_gui_output_test_linux SERIAL DEPENDS cmdlens_wm_close)
vx_test_needs(wine_gui_texts_test_linux SERIAL DEPENDS cmdlens_wm_close LINK X11::X11 DEFINE ${wm_close})
# Windows builds get the text probe the wine texts test reads.
if(WIN32)
  add_executable(wine_text_probe ${CMAKE_CURRENT_SOURCE_DIR}/app/gui/wine_text_probe.cpp)
  target_link_libraries(wine_text_probe PRIVATE ventrix)
  add_executable(console_start_probe ${CMAKE_CURRENT_SOURCE_DIR}/app/gui/console_start_probe.cpp)
  target_link_options(console_start_probe PRIVATE -municode)
endif()
# the resource test reads cmdlens.exe's version block.
vx_test_needs(exe_resources_test_win LINK version DEFINE CMDLENS_VERSION="${PROJECT_VERSION}")
# cmdlens.exe started as Windows starts it, on wine's shared X server.
vx_test_needs(wine_start_test_linux SERIAL LINK X11::X11)
# the desktop behaviours: state, title, drops.
vx_test_needs(gui_desktop_e2e_test_linux LINK X11::X11)
# the answer bar and the report's columns.
vx_test_needs(gui_answers_e2e_test_linux LINK X11::X11)
# The Windows build's drops and state under wine; wine's server is shared.
vx_test_needs(wine_desktop_test_linux SERIAL DEPENDS cmdlens_wm_close LINK X11::X11 DEFINE ${wm_close})
