// The one way into the core: a Query in, every answer out.
#ifndef CMDLENS_ANALYSE_H
#define CMDLENS_ANALYSE_H

#include <cstddef>

#include "analysis.h"
#include "cancel.h"
#include "query.h"

// Reads the query's files one after another (the first that cannot be read
// ends it with status 1 and its message) and answers the query. A cancel
// stops the read at its next block and the analysis comes back cancelled,
// without answers. Safe to run on several threads at once: nothing is
// shared between calls.
Analysis analyse(const Query& query, const CancelToken& cancel = CancelToken::never());

// The same for a history held in memory, named by the query's one file
// name (which is never opened). `query.shell` kAuto detects the format
// from the content alone.
Analysis analyse_text(const Query& query, const char* data, size_t size);

#endif
