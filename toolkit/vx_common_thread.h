// The background thread started for --screenshot or --logging: it writes
// the log's sample rows, takes the screenshot once the window has settled
// and ends the process; SIGTERM and SIGINT reach it through a self-pipe.
#ifndef VX_COMMON_THREAD_H
#define VX_COMMON_THREAD_H

#include <atomic>
#include <string>
#include <vector>

#include "vx_xlib.h"

// Set by the signal handler; the thread checks it on every turn.
extern std::atomic<int> g_vx_stop;
// The self-pipe: read end, write end; -1 while not created.
extern int g_vx_wait[2];

// Name and extra log columns the log is opened with; an application that
// logs calls this before vx_start_common (the defaults: "ventrix", none).
void vx_set_app_identity(const std::string& app_name,
                         const std::vector<std::string>& log_columns);

// Creates the pipe, opens the log (exits with 2 when it cannot), installs
// the handlers and starts the detached thread. Call only when g_opts asks
// for a screenshot or a log, after XInitThreads and before mapping.
void vx_start_common(Display* display, Window window);

// The thread body. It never returns: it ends the whole process.
[[noreturn]] void vx_common_thread(Display* display, Window window);

#endif
