# cmdlens.exe's icon, version block and manifest (Windows builds only).
# The version comes from project(); the manifest is made beside the
# generated header the resource script includes.
if(NOT WIN32)
  return()
endif()
enable_language(RC)
set(CMDLENS_MANIFEST ${CMAKE_BINARY_DIR}/res/cmdlens.manifest)
configure_file(${CMAKE_SOURCE_DIR}/app/res/cmdlens.manifest.in ${CMDLENS_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/app/res/cmdlens_version.h.in ${CMAKE_BINARY_DIR}/res/cmdlens_version.h @ONLY)
target_sources(cmdlens PRIVATE ${CMAKE_SOURCE_DIR}/app/res/cmdlens.rc)
# windres finds the icon and the generated header through these.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/app/res/cmdlens.rc APPEND PROPERTY INCLUDE_DIRECTORIES
             ${CMAKE_SOURCE_DIR}/app/res ${CMAKE_BINARY_DIR}/res)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/app/res/cmdlens.rc APPEND PROPERTY OBJECT_DEPENDS ${CMDLENS_MANIFEST})
if(EXISTS ${CMAKE_SOURCE_DIR}/app/res/cmdlens.ico)
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/app/res/cmdlens.rc APPEND PROPERTY OBJECT_DEPENDS
               ${CMAKE_SOURCE_DIR}/app/res/cmdlens.ico)
endif()
