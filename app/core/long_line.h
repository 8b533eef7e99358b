// A line too long for a block, read as a stream: what the line rules would
// make of it (timestamp or key) is kept, the bytes are not, and a short line
// with the same outcome stands in for it. So no line is ever held whole.
#ifndef CMDLENS_LONG_LINE_H
#define CMDLENS_LONG_LINE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "command_table.h"
#include "key_hash.h"
#include "line_rules.h"

namespace scanner {

// Mirrors BashLines::line byte by byte: a line whose first byte is NUL is
// empty; the text ends at the first NUL; carriage returns at the very end of
// the line are dropped (they are held back until a later byte shows they
// are not at the end); a timestamp is '#' and a digit, its time the number
// of the digits there; the key is the first word after blanks, with the
// second for the tools that keep a subcommand, cut at kMaxKeyLen bytes.
class LongLine {
  public:
    void feed(const char* p, size_t n) {
        for (size_t i = 0; i < n && !text_ended_; ++i) {
            const char c = p[i];
            if (c == '\0') {
                flush_crs();
                text_ended_ = true;
                if (!any_byte_) empty_ = true;
            } else if (c == '\r') {
                ++held_crs_;
            } else {
                flush_crs();
                take(c);
            }
            any_byte_ = true;
        }
    }

    // The stand-in line, '\n' included, into `out` (room for kMaxBytes).
    static constexpr size_t kMaxBytes = kMaxKeyLen + 8;
    size_t emit(char* out) {
        // Carriage returns still held back are the line's end: dropped.
        if (key_ == kWord1) tool_ = word1_takes_subcommand();
        size_t n = 0;
        if (ts_ == kDigits || ts_ == kAfter) {
            char digits[24];
            size_t k = 0;
            unsigned long long v = over_ ? 0 : value_;
            do {
                digits[k++] = static_cast<char>('0' + v % 10);
                v /= 10;
            } while (v > 0);
            out[n++] = '#';
            while (k > 0) out[n++] = digits[--k];
        } else if (!empty_) {
            // A blank first keeps the stand-in from reading as a timestamp
            // and from being empty when the line has no key.
            out[n++] = ' ';
            std::memcpy(out + n, w1_, n1_);
            n += n1_;
            if (n1_ > 0 && tool_ && n2_ > 0) {
                out[n++] = ' ';
                std::memcpy(out + n, w2_, n2_);
                n += n2_;
            }
            // A word after the key neither changes it; a tool word alone
            // must stay alone.
            if (n1_ > 0 && !(tool_ && n2_ == 0)) {
                out[n++] = ' ';
                out[n++] = '\x01';
            }
        }
        out[n++] = '\n';
        return n;
    }

  private:
    enum Ts { kStart, kHash, kDigits, kAfter, kNot };
    enum Key { kLead, kWord1, kGap, kWord2, kDone };

    bool word1_takes_subcommand() const {
        uint64_t head[2];
        key_head(w1_, n1_, head);
        return takes_subcommand(head);
    }

    void flush_crs() {
        for (; held_crs_ > 0; --held_crs_) take('\r');
    }

    void take(char c) {
        step_timestamp(static_cast<unsigned char>(c));
        step_key(c);
    }

    void step_timestamp(unsigned char c) {
        const bool digit = c >= '0' && c <= '9';
        switch (ts_) {
            case kStart: ts_ = c == '#' ? kHash : kNot; break;
            case kHash:
                if (!digit) {
                    ts_ = kNot;
                    break;
                }
                ts_ = kDigits;
                [[fallthrough]];
            case kDigits:
                if (!digit) {
                    ts_ = kAfter;
                    break;
                }
                if (value_ > (9223372036854775807ULL - (c - '0')) / 10) over_ = true;
                else value_ = value_ * 10 + (c - '0');
                break;
            case kAfter:
            case kNot: break;
        }
    }

    void step_key(char c) {
        const bool blank = is_blank(c);
        switch (key_) {
            case kLead:
                if (blank) break;
                key_ = kWord1;
                [[fallthrough]];
            case kWord1:
                if (!blank) {
                    if (n1_ < static_cast<size_t>(kMaxKeyLen)) w1_[n1_++] = c;
                    break;
                }
                tool_ = word1_takes_subcommand();
                key_ = tool_ ? kGap : kDone;
                break;
            case kGap:
                if (blank) break;
                key_ = kWord2;
                [[fallthrough]];
            case kWord2:
                if (blank) {
                    key_ = kDone;
                    break;
                }
                if (n1_ + 1 + n2_ < static_cast<size_t>(kMaxKeyLen)) w2_[n2_++] = c;
                break;
            case kDone: break;
        }
    }

    bool text_ended_ = false;
    bool any_byte_ = false;
    bool empty_ = false;  // the first byte is NUL: readline skips the line
    size_t held_crs_ = 0;
    Ts ts_ = kStart;
    bool over_ = false;
    unsigned long long value_ = 0;
    Key key_ = kLead;
    bool tool_ = false;
    // Zero-padded: key_head reads sixteen bytes.
    char w1_[kMaxKeyLen + 1 + kPad] = {};
    char w2_[kMaxKeyLen + 1 + kPad] = {};
    size_t n1_ = 0, n2_ = 0;
};

}  // namespace scanner

#endif
