# Installing cmdlens like any Unix program, and its Debian package.
#   cmake --install build/linux --prefix /usr/local    (DESTDIR= stages it)
#   cmake --build --preset linux --target package      (the .deb)
# The Windows build has its own install and zip rules.
if(WIN32 OR CMDLENS_FUZZ)
  return()
endif()

include(GNUInstallDirs)

# The icon's PNG files are drawn at build time by the same code as the
# window's icon; the .ico in app/res is made by the same program and kept
# in the tree for the Windows resource compiler.
set(CMDLENS_ICON_SIZES 16 32 48 64 128 256)
add_executable(cmdlens_icon ${CMAKE_SOURCE_DIR}/app/tools/icon_export.cpp
                            ${CMAKE_SOURCE_DIR}/app/gui/app_icon.cpp)
target_include_directories(cmdlens_icon PRIVATE ${CMAKE_SOURCE_DIR}/app/gui)
target_link_libraries(cmdlens_icon PRIVATE ventrix)
set(CMDLENS_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(CMDLENS_ICON_FILES ${CMDLENS_ICON_DIR}/cmdlens.ico)
foreach(s IN LISTS CMDLENS_ICON_SIZES)
  list(APPEND CMDLENS_ICON_FILES ${CMDLENS_ICON_DIR}/cmdlens-${s}.png)
endforeach()
add_custom_command(OUTPUT ${CMDLENS_ICON_FILES}
  COMMAND cmdlens_icon ${CMDLENS_ICON_DIR}
  DEPENDS cmdlens_icon
  COMMENT "Drawing the cmdlens icon files")
add_custom_target(cmdlens_icons ALL DEPENDS ${CMDLENS_ICON_FILES})

# Debian wants the man page and the changelog compressed, without a time
# stamp inside (gzip -n), so the package is the same on every build.
find_program(CMDLENS_GZIP gzip REQUIRED)
set(CMDLENS_MAN_GZ ${CMAKE_BINARY_DIR}/man/cmdlens.1.gz)
set(CMDLENS_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/man/changelog.Debian.gz)
add_custom_command(OUTPUT ${CMDLENS_MAN_GZ} ${CMDLENS_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${CMDLENS_GZIP} -9nc ${CMAKE_SOURCE_DIR}/docs/cmdlens.1 > ${CMDLENS_MAN_GZ}
  COMMAND ${CMDLENS_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${CMDLENS_CHANGELOG_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/cmdlens.1 ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
  VERBATIM)
add_custom_target(cmdlens_man ALL DEPENDS ${CMDLENS_MAN_GZ} ${CMDLENS_CHANGELOG_GZ})

# Components: Runtime goes everywhere; Plain only into a `cmake --install`
# (the man page as it is, the licence text); Deb only into the package (the
# compressed man page, the changelog, the copyright file in Debian's
# format), which a full install leaves out.
install(TARGETS cmdlens RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(FILES docs/cmdlens.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Plain)
install(FILES ${CMDLENS_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT Deb EXCLUDE_FROM_ALL)
install(FILES packaging/completions/cmdlens.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME cmdlens COMPONENT Runtime)
install(FILES packaging/completions/_cmdlens
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions COMPONENT Runtime)
install(FILES packaging/completions/cmdlens.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT Runtime)
install(FILES packaging/cmdlens.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Runtime)
foreach(s IN LISTS CMDLENS_ICON_SIZES)
  install(FILES ${CMDLENS_ICON_DIR}/cmdlens-${s}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${s}x${s}/apps
          RENAME cmdlens.png COMPONENT Runtime)
endforeach()
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Runtime)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Plain)
install(FILES packaging/debian/copyright ${CMDLENS_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Deb EXCLUDE_FROM_ALL)

# The icons must match the committed .ico: a drawing change without a
# regenerated app/res/cmdlens.ico fails here.
if(CMDLENS_TESTS)
  add_test(NAME install/icon_files
    COMMAND ${CMAKE_COMMAND} -DICON_TOOL=$<TARGET_FILE:cmdlens_icon>
            -DOUT=${CMAKE_BINARY_DIR}/icon_check -DSOURCE=${CMAKE_SOURCE_DIR}
            -DBUILT=${CMDLENS_ICON_DIR}
            -P ${CMAKE_SOURCE_DIR}/tests/install/icon_files.cmake)
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cmdlens)
set(CPACK_PACKAGE_VENDOR "cmdlens authors")
set(CPACK_PACKAGE_CONTACT "cmdlens authors <cmdlens@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shell history statistics: most-used commands, usage by hour")
set(CPACK_PACKAGE_DESCRIPTION
  "cmdlens reads a bash history file and reports the commands used most and\n"
  "the hours of the day they were typed, on the console or in a small window\n"
  "drawn by its own toolkit on X11.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libX11 is opened at run time when the window opens, and libsqlite3 when
# the first database is read, so dpkg-shlibdeps sees neither: named here,
# merged with what it finds (SQLite from 3.16, the first with pragma_table_info).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libsqlite3-0 (>= 3.16.0)")
# The window's X core fonts: misc-fixed (Latin, Arabic, kana, kanji, hangul)
# and WenQuanYi's bitmap song (simplified Chinese).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xfonts-base, xfonts-wqy")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
include(CPack)
