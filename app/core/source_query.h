// What a query asks of the richer sources: their answers, the directory
// and host filters, the labels of several machines' files, and duplicates.
#ifndef CMDLENS_SOURCE_QUERY_H
#define CMDLENS_SOURCE_QUERY_H

#include <string>
#include <vector>

struct SourceQuery {
    bool failures = false;   // per key runs, failed runs, failure share
    bool by_dir = false;     // top directories and their top keys
    bool by_host = false;    // top hosts and their top keys
    bool has_dir = false;
    std::string dir;         // --dir: only commands run in this subtree
    bool has_host = false;
    std::string host;        // --host: only commands of this host
    bool dedupe = false;     // drop a command seen with the same time in an earlier source
    // Files read as atuin databases whatever they look like (--atuin).
    std::vector<std::string> atuin;
    // Per file of the query (same index), its host label; empty: none
    // (the parent folder's name when several files are read).
    std::vector<std::string> labels;

};

#endif
