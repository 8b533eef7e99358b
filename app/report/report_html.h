// Any report as one self-contained HTML page: inline CSS in the theme's
// colours, charts as inline SVG with their alt texts (a title and a
// description each), real headings and text, a print style, and a small
// inline script that only adds hover read-outs (the page reads the same
// without it). Nothing is fetched: no fonts, images or scripts from outside.
#ifndef CMDLENS_REPORT_HTML_H
#define CMDLENS_REPORT_HTML_H

#include <string>

#include "analysis.h"
#include "report_time.h"
#include "vx_theme.h"

// The year in review when the analysis holds one, else the plain report
// (header, table, hour and weekday charts, the calendar of its days).
// `theme` null: the first theme of the catalogue.
std::string html_page(const Analysis& a, const VxTheme* theme, const LocalZone& zone);

// Text for HTML: &, <, >, " and ' as references, control bytes and bytes
// that are not valid UTF-8 as "\xHH" (so the page stays valid UTF-8).
std::string html_text(const std::string& s);

#endif
