// The --csv=table|hours|weekdays|days answers: one RFC 4180 table each,
// a header row first, every record ended by CR LF.
//
// Columns:
//   table     key,count,share,first,last,first_date,last_date
//   hours     hour,count            (0..23)
//   weekdays  weekday,count         (Mon..Sun)
//   days      date,count            (YYYY-MM-DD, local)
//   durations key,runs,total,median,longest  (seconds; with --durations)
//   sessions  date,first,last,commands,active (local HH:MM, seconds; with --sessions)
//   aliases   kind,text,count,saved,alias   (suggestion or covered; with --suggest-aliases)
// share is the percent of the counted commands (ignored ones are out),
// one decimal; first and last are epoch seconds, empty when never timed,
// and their dates are local. The table lists every key, or the top N when
// -n was given.
//
// A field is quoted when it holds a comma, a double quote, CR or LF, its
// quotes doubled; every other byte (control bytes and bytes that are not
// UTF-8 included) is written as it is. CSV has no escape syntax: any
// invented one (say "\x1b") could not be told from a key that holds those
// characters, while the quoting above gives every reader the exact bytes.
#ifndef CMDLENS_REPORT_CSV_H
#define CMDLENS_REPORT_CSV_H

#include <string>

#include "analysis.h"
#include "result.h"
#include "report_time.h"

enum class CsvTable { Table, Hours, Weekdays, Days, Failures, Durations, Sessions, Dirs, Hosts, Aliases };

// Reads the value of --csv=NAME. On failure `error` is the usage message
// quoting it (status 2).
bool parse_csv_table(const std::string& name, CsvTable& table, std::string& error);

// Appends one field, quoted when it must be.
void csv_append_field(std::string& out, const std::string& field);
// Appends a field that came from outside (a key, a command, a directory):
// escaped as terminal_text shows it with `terminal`, a "'" before a
// formula with `safe`, then quoted when it must be.
void csv_append_text(std::string& out, const std::string& field, bool terminal, bool safe);

// With `terminal` (the table goes to a terminal) each key is written as
// terminal_text shows it, so no control byte reaches the terminal.
// With `safe` (--csv-safe) a key that a spreadsheet would open as a formula
// (csv_opens_as_formula) gets a leading "'"; by default the bytes stay.
std::string report_csv(const Analysis& data, CsvTable table, const LocalZone& zone, bool terminal = false,
                       bool safe = false);

// The same table handed to `sink` as it is produced, in pieces that end at
// a record's end. False when a piece could not be written: the rest is not
// produced.
bool write_report_csv(const Analysis& data, CsvTable table, const LocalZone& zone, bool terminal, bool safe,
                      const ReportSink& sink);

// Whether a spreadsheet reads `field` as a formula: it starts with '=',
// '+', '-', '@', a tab or a CR.
bool csv_opens_as_formula(const std::string& field);

#endif
