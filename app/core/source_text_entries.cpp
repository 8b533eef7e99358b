// The entries as the history reader gives them, each with its text whole.
#include "source_text_entries.h"

#include <string>

#include "history_entries.h"

namespace {

class Joined : public HistoryEntrySink {
public:
    explicit Joined(const std::function<void(const TextEntry&)>& f) : f_(f) {}
    void entry(const HistoryEntry& e) override {
        text_.clear();
        for (size_t i = 0; i < e.lines.size(); ++i) {
            // Newlines go between lines, never after the last: "a" and "b" give "a\nb".
            if (i) text_ += '\n';
            text_ += e.lines[i];
        }
        TextEntry t;
        t.text = text_;
        t.time = e.ts;
        // -1 means no elapsed time was recorded, which keeps a recorded 0 distinct.
        t.elapsed = e.has_elapsed ? e.elapsed : -1;
        f_(t);
    }

private:
    // Held by reference, so the callback must outlive the sink; text_entries ensures it by keeping
    // the sink local.
    const std::function<void(const TextEntry&)>& f_;
    std::string text_;
};

}  // namespace

void text_entries(const char* data, size_t n, Shell shell, const std::function<void(const TextEntry&)>& f) {
    Joined sink(f);
    read_entries(data, n, shell, nullptr, sink);
}
