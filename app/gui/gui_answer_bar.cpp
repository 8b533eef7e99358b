/*
 * Keeps in one shared Bar the answers on offer, the current pick, the fields the last scan found,
 * and the report in the view with its columns. Selecting an answer or offering fields works out
 * the list again and refills the dropdown, while a pick by index only changes the current answer
 * and tells the caller whether it did. The kept report is what a resize writes again, without a
 * new scan.
 */
#include "gui_answer_bar.h"

#include <algorithm>
#include <vector>

#include "gtk_label.h"
#include "gtk_text_view.h"
#include "gui_actions.h"
#include "gui_widgets.h"
#include "vx_dropdown.h"

namespace {

struct Bar {
    // With no fields found and kTop current, this starts as the five answers that need no field.
    std::vector<GuiAnswer> offered = gui_answers_offered(GuiSourceFields(), GuiAnswer::kTop);
    GuiAnswer current = GuiAnswer::kTop;
    GuiSourceFields fields;
    bool shown = false;
    // The report in the view, to be written again at another width.
    GuiRun report;
    TableColumns columns;
};

Bar& bar() {
    static Bar b;
    return b;
}

void fill_choice() {
    Bar& b = bar();
    std::vector<std::string> items;
    int at = 0;
    for (size_t i = 0; i < b.offered.size(); ++i) {
        items.push_back(gui_answer_label(b.offered[i]));
        if (b.offered[i] == b.current) at = static_cast<int>(i);
    }
    g_answer->set_items(items, at);
}

}  // namespace

GuiAnswer gui_answer_current() { return bar().current; }

void gui_answer_select(GuiAnswer a) {
    Bar& b = bar();
    b.current = a;
    b.offered = gui_answers_offered(b.fields, a);
    fill_choice();
}

bool gui_answer_picked(int index) {
    Bar& b = bar();
    // The index is a position in `offered`, which fill_choice turned into items in the same order.
    if (index < 0 || index >= static_cast<int>(b.offered.size())) return false;
    const GuiAnswer a = b.offered[static_cast<size_t>(index)];
    if (a == b.current) return false;
    b.current = a;
    return true;
}

void gui_answer_offer(const GuiSourceFields& fields) {
    Bar& b = bar();
    b.fields = fields;
    b.offered = gui_answers_offered(fields, b.current);
    fill_choice();
}

bool gui_answer_bar_shown() { return bar().shown; }
void gui_answer_bar_show() { bar().shown = true; }

void gui_report_keep(const GuiRun& run, const TableColumns& columns) {
    Bar& b = bar();
    b.report = run;
    b.columns = columns;
}

void gui_report_forget() {
    Bar& b = bar();
    b.report = GuiRun();
}

bool gui_report_refit() {
    Bar& b = bar();
    if (!b.report.analysis) return false;
    const TableColumns want = gui_report_columns(g_frame.width, g_frame.scale, b.report.analysis->with_ts);
    // A resize that leaves both columns as they are costs no new text.
    if (want.share == b.columns.share && want.first_last == b.columns.first_last) return false;
    b.columns = want;
    render_run(b.report, want);
    // Shown again, not printed again: the scan's output went out once.
    const int top = g_view->top_row;
    show_result(b.report.result, g_status_label->text, &b.report, false);
    // Capped, as the rewritten report may have fewer rows than the old scroll position needs.
    g_view->top_row = std::min(top, g_view->max_top_row());
    return true;
}

TableColumns gui_report_columns_shown() {
    const Bar& b = bar();
    return b.report.analysis ? b.columns : TableColumns();
}
