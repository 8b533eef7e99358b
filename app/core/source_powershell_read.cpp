#include "source_powershell_read.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "source_powershell.h"
#include "source_records.h"
#include "vx_os.h"

namespace {

// Bytes of the file from `base` on, read on demand into a buffer that is
// never cleared first (the read fills it) and grows by doubling, so a part
// read at once costs one copy of its bytes, not a fill and a copy more.
class Window {
public:
    Window(const VxRandomAccess& f, long long base) : f_(f), base_(base) {}

    // Room for `n` bytes without growing again.
    void reserve(size_t n) {
        if (n <= cap_) return;
        std::unique_ptr<char[]> b(new char[n]);
        if (size_) std::memcpy(b.get(), buf_.get(), size_);
        buf_ = std::move(b);
        cap_ = n;
    }

    // Whether the bytes up to `end` (at most the file's length) are here.
    bool cover(long long end) {
        while (base_ + static_cast<long long>(size_) < end) {
            const size_t want = static_cast<size_t>(
                std::max<long long>(end - base_ - static_cast<long long>(size_), 1 << 16));
            if (size_ + want > cap_) reserve(std::max(size_ + want, cap_ * 2));
            size_t got = 0;
            if (!vx_read_at(f_, buf_.get() + size_, want, base_ + static_cast<long long>(size_), got))
                return false;
            size_ += got;
            if (got == 0) return false;
        }
        return true;
    }
    char at(long long p) const { return buf_[static_cast<size_t>(p - base_)]; }
    const char* data(long long p) const { return buf_.get() + (p - base_); }

private:
    const VxRandomAccess& f_;
    long long base_;
    std::unique_ptr<char[]> buf_;
    size_t size_ = 0, cap_ = 0;
};

// The first place at or after `from` where a part may start: the file's
// end, or just past a '\n' whose line ends in neither a backtick nor
// several CRs, with no byte-order mark's bytes after it. Every part ends
// where the next one starts: both ask the same bytes.
bool cut_at(Window& w, long long from, long long length, long long& cut) {
    for (long long q = std::max(from - 1, 1LL); q < length; ++q) {
        if (!w.cover(q + 1)) return false;
        if (w.at(q) != '\n') continue;
        const char a = w.at(q - 1);
        const bool plain = (a != '\r' && a != '`') || (a == '\r' && q >= 2 && w.at(q - 2) != '\r' && w.at(q - 2) != '`');
        if (!plain) continue;
        if (q + 1 >= from) {
            const long long next = std::min(q + 4, length);
            if (!w.cover(next)) return false;
            const bool bom = next - (q + 1) == 3 && static_cast<unsigned char>(w.at(q + 1)) == 0xEF &&
                             static_cast<unsigned char>(w.at(q + 2)) == 0xBB &&
                             static_cast<unsigned char>(w.at(q + 3)) == 0xBF;
            if (!bom) {
                cut = q + 1;
                return true;
            }
        }
    }
    cut = length;
    return true;
}

}  // namespace

PartsRead powershell_read_parts(const std::string& path, RecordTally& tally, long long& bytes, long long min_bytes) {
    std::string reason;
    std::FILE* f = vx_open_input(path.c_str(), reason);
    if (!f) return PartsRead::kNotTaken;
    VxRandomAccess file;
    if (f == stdin || !vx_random_access(f, file) || file.length <= min_bytes) {
        if (f != stdin) std::fclose(f);
        return PartsRead::kNotTaken;
    }
    const long long length = file.length;
    bytes = length;
    char head[4] = {};
    size_t got = 0;
    if (!vx_read_at(file, head, sizeof head, 0, got) || got < 4) {
        std::fclose(f);
        return PartsRead::kChanged;
    }
    if (utf16_text(head, got)) {
        std::fclose(f);
        return PartsRead::kUtf16;
    }
    const long long cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    const long long parts = std::max(1LL, std::min(cores, length / (1 << 19)));
    std::vector<std::unique_ptr<RecordTally>> tallies;
    std::vector<char> ok(static_cast<size_t>(parts), 0);
    std::vector<std::thread> threads;
    for (long long i = 0; i < parts; ++i) {
        tallies.push_back(tally.part());
        threads.emplace_back([&, i] {
            const long long from = length / parts * i, to = i + 1 == parts ? length : length / parts * (i + 1);
            Window w(file, std::max(0LL, from - 3));
            // The part and a little past its end, where it is cut.
            w.reserve(static_cast<size_t>(to - std::max(0LL, from - 3)) + (1 << 16));
            long long start = 0, end = length;
            if (i > 0 && !cut_at(w, from, length, start)) return;
            if (i + 1 < parts && !cut_at(w, to, length, end)) return;
            if (start < end) {
                if (!w.cover(end)) return;
                SourceRecord rec;
                RecordTally& t = *tallies[static_cast<size_t>(i)];
                powershell_commands(w.data(start), static_cast<size_t>(end - start), [&](std::string_view c) {
                    rec.text = c;
                    t.add(rec, RecordKeyRule::kPowerShell);
                });
            }
            ok[static_cast<size_t>(i)] = 1;
        });
    }
    for (std::thread& t : threads) t.join();
    std::fclose(f);
    for (char v : ok)
        if (!v) return PartsRead::kChanged;
    for (auto& t : tallies) tally.absorb(*t);
    return PartsRead::kRead;
}
