# The background-thread tests run a small application of their own, built
# next to the test programs.
add_executable(vx_thread_app ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/thread_app/thread_app.cpp)
target_link_libraries(vx_thread_app PRIVATE ventrix)
if(NOT WIN32)
  # It calls Xlib beyond what the toolkit forwards.
  target_link_libraries(vx_thread_app PRIVATE X11::X11)
endif()
foreach(t vx_common_thread_test_linux vx_common_thread_test_win)
  vx_test_needs(${t} DEPENDS vx_thread_app DEFINE VX_THREAD_APP="$<TARGET_FILE:vx_thread_app>")
endforeach()
