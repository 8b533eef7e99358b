// The example report: the embedded history counted from memory, so it
// needs no file and no writable folder.
#include "mock.h"

#include "command_table.h"
#include "logic.h"
#include "scanner.h"

namespace {

const char kExampleHistory[] =
    "git commit -m x\nls\nsudo apt update\ndocker ps\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n";

}  // namespace

Result mock_result() {
    Result r;
    stats_reset();
    scan_buffer(kExampleHistory, sizeof kExampleHistory - 1);
    stats_sort();
    logic_append_report(r, "example", 3, false);
    r.out += "example history, nothing read\n";
    return r;
}
