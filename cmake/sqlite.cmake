# SQLite for the history databases. Linux: Debian's libsqlite3, opened when
# the first database is (app/core/sqlite_lib.cpp), so the runs that read
# none do not pay for loading it; its header gives the calls' types, and
# the package depends on it by name (cmake/install.cmake). Windows: SQLite's
# own amalgamation, built in statically (sqlite-amalgamation.cmake).
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/sqlite-amalgamation.cmake OPTIONAL RESULT_VARIABLE CMDLENS_SQLITE_AMALGAMATION)
  if(TARGET cmdlens_sqlite3)
    target_link_libraries(cmdlens_core PUBLIC cmdlens_sqlite3)
    target_compile_definitions(cmdlens_core PUBLIC CMDLENS_HAVE_SQLITE=1)
  endif()
else()
  find_package(SQLite3 REQUIRED)
  target_include_directories(cmdlens_core SYSTEM PUBLIC ${SQLite3_INCLUDE_DIRS})
  target_compile_definitions(cmdlens_core PUBLIC CMDLENS_HAVE_SQLITE=1 CMDLENS_SQLITE_LOADED=1)
endif()
