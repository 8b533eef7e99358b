// The built-in self-test: a small history written to a temporary file,
// analysed, and its numbers checked.
#ifndef CMDLENS_SELFTEST_H
#define CMDLENS_SELFTEST_H

#include "cancel.h"
#include "result.h"

// "cmdlens selftest: PASS\n" with status 0, or the first failed check's
// message with status 1. The temporary file is removed whatever happens.
Result selftest_result(const CancelToken& cancel = CancelToken::never());

#endif
