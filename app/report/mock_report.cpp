/*
 * Formats example_analysis() with default settings and appends a fixed closing line.
 */
#include "mock_report.h"

#include "mock.h"
#include "report_text.h"

Result mock_result() {
    Result r;
    r.out = text_report(example_analysis(), TextForm{});
    r.out += "example history, nothing read\n";
    return r;
}
