// Which reader takes a query's file (the scanner for bash, zsh and fish;
// the record readers for PowerShell, nushell and the databases), and the
// record readers' side of an analysis.
#ifndef CMDLENS_SOURCE_READ_H
#define CMDLENS_SOURCE_READ_H

#include <string>

#include "analysis.h"
#include "cancel.h"
#include "command_table.h"
#include "history_format.h"
#include "source_records.h"

// The format of `path` under the query's `shell`: kBash, kZsh or kFish
// (and kAuto) for the scanner, kPowerShell, kNu or kAtuin for a record
// reader. kAtuin also stands for a nushell database when `shell` is kNu
// or kAuto found one. `atuin`: the file was given as --atuin.
// `error` is set (and kAuto returned) for a PowerShell history in UTF-16.
Shell pick_source(const std::string& path, Shell shell, bool atuin, std::string& error);

// Reads `path` as `format` (a record format from pick_source) into the
// tally. False with `error` set when it cannot be read; `read` gets its
// bytes and commands, `cancelled` says a cancel stopped it.
bool read_records(const std::string& path, Shell format, Shell asked, bool atuin, RecordTally& tally,
                  FileRead& read, SourceAnswers& notes, std::string& error, const CancelToken& cancel,
                  bool& cancelled);

enum class SourceStep { kScanner, kDone, kFailed };

// The query's file `i` before the scanner may take it: a record format is
// read here into the tally (its FileRead added to `a`: kDone), a file the
// --dir or --host filter leaves out whole is skipped with a note (kDone),
// a failure or a cancel ends the analysis (kFailed, `a` says which). For a
// file the scanner reads (kScanner) with --by-host asked, its keys are
// counted under its label first.
SourceStep read_source(const Query& q, size_t i, Stats& st, RecordTally& tally, Analysis& a,
                       const CancelToken& cancel);

// The host label of the query's file `i`: its --label, or with several
// files its parent folder's name; empty for none.
std::string source_label(const Query& q, size_t i);

#endif
