// The CSV event log behind --logging: a header line, then one row per event
// ("sample" while running, one "shutdown" at the end), UTC timestamps.
#ifndef VX_CSV_LOGGER_H
#define VX_CSV_LOGGER_H

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// Not synchronised itself: every use of g_logger goes through g_log_mu.
struct VxCsvLogger {
    FILE* file = nullptr;
    std::string app;
    std::vector<std::string> columns;
    bool closed = true;  // also after a failed write: logging has stopped
    std::string log_path;

    VxCsvLogger() = default;
    VxCsvLogger(const VxCsvLogger&) = delete;
    VxCsvLogger& operator=(const VxCsvLogger&) = delete;
    ~VxCsvLogger() { close(); }

    // Opens `path` for appending. An existing first line must equal header();
    // otherwise the file is left alone and false returned with `error` set.
    // A header or row that cannot be written later does not make this fail.
    bool open(const std::string& path, const std::string& app,
              const std::vector<std::string>& columns, std::string& error);

    // "timestamp,app,event" followed by ",<column>" for every column.
    std::string header() const;

    // One row: values match columns by position; missing ones stay empty,
    // extra ones are dropped. Flushed at once. Does nothing when not open.
    void log(const std::vector<std::string>& values, const char* event);

    // Writes the "shutdown" row and closes; later calls do nothing.
    void close();

    // Writes and flushes `text`. The first failure is reported once on
    // standard error and closes the log: later rows are not attempted.
    bool write(const std::string& text);
};

// The process's log and the mutex that serialises it between threads.
extern VxCsvLogger g_logger;
extern std::mutex g_log_mu;

// Closes g_logger under g_log_mu (its "shutdown" row if it is open).
void vx_close_logger();

// Current UTC time as "%Y-%m-%dT%H:%M:%SZ".
std::string vx_utc_timestamp();

#endif
