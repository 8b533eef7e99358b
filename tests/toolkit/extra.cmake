# zlib decodes the PNG files in the tests (never used by the toolkit);
# the background-thread tests run a small application of their own, built
# next to the test programs.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
foreach(t vx_png_test vx_png_test_linux vx_screenshot_test vx_common_thread_test_linux
          vx_common_thread_test_win)
  if(TARGET ${t})
    target_link_libraries(${t} PRIVATE ZLIB::ZLIB)
  endif()
endforeach()
add_executable(vx_thread_app ${CMAKE_CURRENT_SOURCE_DIR}/toolkit/thread_app/thread_app.cpp)
target_link_libraries(vx_thread_app PRIVATE ventrix)
foreach(t vx_common_thread_test_linux vx_common_thread_test_win)
  if(TARGET ${t})
    add_dependencies(${t} vx_thread_app)
    target_compile_definitions(${t} PRIVATE VX_THREAD_APP="$<TARGET_FILE:vx_thread_app>")
  endif()
endforeach()
