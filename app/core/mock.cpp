// The example history counted from memory, so it needs no file and no
// writable folder.
#include "mock.h"

#include "analyse.h"

namespace {

const char kExampleHistory[] =
    "git commit -m x\nls\nsudo apt update\ndocker ps\n#1700000000\nls -la\n#1700003600\ngit status\n#1700007200\nls /tmp\n";

}  // namespace

Analysis example_analysis() {
    Query q;
    q.files.push_back("example");
    q.top = 3;
    return analyse_text(q, kExampleHistory, sizeof kExampleHistory - 1);
}
