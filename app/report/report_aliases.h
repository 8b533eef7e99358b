// The --suggest-aliases writers: text and the JSON field.
#ifndef CMDLENS_REPORT_ALIASES_H
#define CMDLENS_REPORT_ALIASES_H

#include <string>

#include "analysis.h"

// Up to `top` suggestions and every covered alias.
// With `terminal`, the lines and aliases are shown as terminal_text shows them.
std::string aliases_text(const Analysis& a, int top, bool terminal = false);
// The CSV table kind,text,count,saved,alias: every suggestion, then every
// covered line with its alias's name; fields from outside as
// csv_append_text writes them.
std::string aliases_csv(const Analysis& a, bool terminal = false, bool safe = false);
// ",\n\"aliases\": {...}" with every suggestion.
std::string aliases_json_field(const Analysis& a);

#endif
