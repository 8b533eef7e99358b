// The example report: the embedded history through the real driver.
#include "mock.h"

#include "logic.h"
#include "vx_os.h"

namespace {

// The last four commands carry no time line of their own.
const char kExampleHistory[] =
    "#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\ngit commit -m x\nls\n"
    "sudo apt update\ndocker ps\n";

}  // namespace

Result mock_result() {
    Result r;
    std::string path;
    if (!vx_write_temp_file("/tmp/cmdlens-mock-XXXXXX", kExampleHistory, path)) {
        r.rc = 1;
        return r;
    }
    Result run = logic_run({"-f", path, "-n", "3"});
    // The run has returned its text by now, so the file can be removed.
    vx_remove_file_utf8(path);
    std::string out = run.out;
    // Part of the path differs between runs; a fixed word in its place keeps the output
    // repeatable.
    for (size_t at = out.find(path); at != std::string::npos; at = out.find(path))
        out.replace(at, path.size(), "example");
    r.out = out + "example history, nothing read\n";
    r.errors = run.errors;
    r.rc = run.rc;
    return r;
}
