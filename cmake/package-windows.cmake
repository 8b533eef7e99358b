# The Windows download: cmake --build --preset windows --target package
# makes cmdlens-VERSION-win64.zip holding cmdlens.exe, README.txt and
# LICENSE.txt (CR LF text, for Notepad and the like).
if(NOT WIN32)
  return()
endif()

configure_file(${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/package/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/package/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS cmdlens RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/package/README.txt ${CMAKE_BINARY_DIR}/package/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME cmdlens)
set(CPACK_PACKAGE_VENDOR "cmdlens authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Shell history statistics")
set(CPACK_PACKAGE_FILE_NAME cmdlens-${PROJECT_VERSION}-win64)
# The debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
include(CPack)
