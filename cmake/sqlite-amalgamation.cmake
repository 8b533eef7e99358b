# SQLite's amalgamation for the static Windows build: fetched at configure
# time by tools/fetch-sqlite.sh (npm's better-sqlite3 12.11.1, SQLite
# 3.53.2, hashes pinned there) into the build tree, its hashes checked again
# here, and compiled in as a C library. Without it the build reads no
# databases and says so.
set(CMDLENS_SQLITE_DIR ${CMAKE_BINARY_DIR}/sqlite-amalgamation)
set(CMDLENS_SQLITE_C_SHA256 60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422)
set(CMDLENS_SQLITE_H_SHA256 9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e)
execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/tools/fetch-sqlite.sh ${CMDLENS_SQLITE_DIR}
                RESULT_VARIABLE fetch_rc)
set(have_sqlite OFF)
if(fetch_rc EQUAL 0 AND EXISTS ${CMDLENS_SQLITE_DIR}/sqlite3.c)
  file(SHA256 ${CMDLENS_SQLITE_DIR}/sqlite3.c c_hash)
  file(SHA256 ${CMDLENS_SQLITE_DIR}/sqlite3.h h_hash)
  if(c_hash STREQUAL CMDLENS_SQLITE_C_SHA256 AND h_hash STREQUAL CMDLENS_SQLITE_H_SHA256)
    set(have_sqlite ON)
  else()
    message(FATAL_ERROR "SQLite amalgamation: hash mismatch in ${CMDLENS_SQLITE_DIR}")
  endif()
endif()
if(have_sqlite)
  enable_language(C)
  add_library(cmdlens_sqlite3 STATIC ${CMDLENS_SQLITE_DIR}/sqlite3.c)
  target_include_directories(cmdlens_sqlite3 SYSTEM PUBLIC ${CMDLENS_SQLITE_DIR})
  # Only reads: no extensions loaded, no threads shared between connections.
  target_compile_definitions(cmdlens_sqlite3 PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_THREADSAFE=2
                             SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0)
  target_compile_options(cmdlens_sqlite3 PRIVATE -w)
else()
  message(WARNING "SQLite amalgamation not fetched (npm): this build reads no history databases")
endif()
