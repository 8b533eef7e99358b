# SQLite for the history databases. Linux: Debian's libsqlite3. Windows:
# SQLite's own amalgamation, built in statically (sqlite-amalgamation.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/sqlite-amalgamation.cmake OPTIONAL RESULT_VARIABLE CMDLENS_SQLITE_AMALGAMATION)
  if(TARGET cmdlens_sqlite3)
    target_link_libraries(cmdlens_core PUBLIC cmdlens_sqlite3)
    target_compile_definitions(cmdlens_core PUBLIC CMDLENS_HAVE_SQLITE=1)
  endif()
else()
  find_package(SQLite3 REQUIRED)
  target_link_libraries(cmdlens_core PUBLIC SQLite::SQLite3)
  target_compile_definitions(cmdlens_core PUBLIC CMDLENS_HAVE_SQLITE=1)
endif()
