// CSV event logger. Rows are flushed one by one so a killed process loses
// at most the row being written.
#include "vx_csv_logger.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "vx_os.h"

VxCsvLogger g_logger;
std::mutex g_log_mu;

std::string vx_utc_timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    vx_utc_time(static_cast<long long>(now), tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string VxCsvLogger::header() const {
    std::string h = "timestamp,app,event";
    for (const auto& c : columns) h += "," + c;
    return h;
}

bool VxCsvLogger::open(const std::string& path, const std::string& app_name,
                       const std::vector<std::string>& cols, std::string& error) {
    app = app_name;
    columns = cols;
    vx_make_parent_dirs(path);

    const std::string want = header();
    bool have_header = false;
    // Only a regular file has a first line to check: a device such as
    // /dev/full reads as endless zero bytes.
    if (FILE* in = vx_fopen_utf8(path.c_str(), "r")) {
        char line[4096];
        if (vx_is_regular_file(in) && std::fgets(line, sizeof line, in)) {
            std::string first = line;
            while (!first.empty() && (first.back() == '\r' || first.back() == '\n'))
                first.pop_back();
            if (first != want) {
                std::fclose(in);
                error = "logging file " + path + " exists with different header '" + first +
                        "', expected '" + want + "'; refusing to append/truncate";
                return false;
            }
            have_header = true;
        }
        std::fclose(in);
    }
    // A file that stops right after its header line has no line end yet;
    // without one the first row would be glued onto the header.
    bool needs_line_end = false;
    if (have_header) {
        if (FILE* in = vx_fopen_utf8(path.c_str(), "rb")) {
            needs_line_end = std::fseek(in, -1, SEEK_END) == 0 && std::fgetc(in) != '\n';
            std::fclose(in);
        }
    }

    FILE* f = vx_fopen_utf8(path.c_str(), "a");
    if (!f) {
        error = "cannot open logging file " + path + ": " + std::strerror(errno);
        return false;
    }
    file = f;
    log_path = path;
    closed = false;
    if (needs_line_end) write("\n");
    if (!have_header) write(want + "\n");
    return true;
}

bool VxCsvLogger::write(const std::string& text) {
    if (!file) return false;
    errno = 0;
    bool ok = std::fputs(text.c_str(), file) >= 0;
    ok = std::fflush(file) == 0 && ok;
    if (ok) return true;
    // A full disk or a lost device: say so once and stop logging, so that
    // neither the run nor standard error drowns in the same failure.
    const int err = errno ? errno : EIO;
    std::fprintf(stderr, "error: cannot write logging file %s: %s; logging stopped\n",
                 log_path.c_str(), vx_error_text(err).c_str());
    std::fflush(stderr);
    std::fclose(file);
    file = nullptr;
    closed = true;
    return false;
}

void VxCsvLogger::log(const std::vector<std::string>& values, const char* event) {
    if (!file) return;
    std::string row = vx_utc_timestamp() + "," + app + "," + event;
    for (size_t i = 0; i < columns.size(); ++i) {
        row += ',';
        if (i < values.size()) row += values[i];
    }
    row += '\n';
    write(row);
}

void VxCsvLogger::close() {
    if (!file || closed) return;
    log({}, "shutdown");
    if (!file) return;  // the shutdown row failed and closed it
    std::fclose(file);
    file = nullptr;
    closed = true;
}

void vx_close_logger() {
    std::lock_guard<std::mutex> lock(g_log_mu);
    g_logger.close();
}
