// A line too long for a block, read as a stream: what the line rules would
// make of it (timestamp, key, whether it goes on) is kept, the bytes are
// not, and a short line with the same outcome stands in for it. So no line
// is ever held whole, in any format.
#ifndef CMDLENS_LONG_LINE_H
#define CMDLENS_LONG_LINE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "command_table.h"
#include "history_format.h"
#include "key_hash.h"
#include "line_rules.h"

namespace scanner {

// text_key over a stream of text bytes: the first word after blanks, with
// the second for the tools that keep a subcommand, cut at kMaxKeyLen bytes.
class KeyWords {
  public:
    void feed(char c) {
        const bool blank = is_blank(c);
        switch (state_) {
            case kLead:
                if (blank) break;
                state_ = kWord1;
                [[fallthrough]];
            case kWord1:
                if (!blank) {
                    if (n1_ < static_cast<size_t>(kMaxKeyLen)) w1_[n1_++] = c;
                    break;
                }
                tool_ = word1_takes_subcommand();
                state_ = tool_ ? kGap : kDone;
                break;
            case kGap:
                if (blank) break;
                state_ = kWord2;
                [[fallthrough]];
            case kWord2:
                if (blank) {
                    state_ = kDone;
                    break;
                }
                if (n1_ + 1 + n2_ < static_cast<size_t>(kMaxKeyLen)) w2_[n2_++] = c;
                break;
            case kDone: break;
        }
    }
    // The text ends here: later bytes are not part of it.
    void end() {
        if (state_ == kWord1) tool_ = word1_takes_subcommand();
        state_ = kDone;
    }
    bool started() const { return state_ != kLead; }
    bool done() const { return state_ == kDone; }
    bool has_key() const { return n1_ > 0; }
    // A tool word with no second word: its key is the word alone, and a
    // word after it in a stand-in would become its subcommand.
    bool tool_alone() const { return tool_ && n2_ == 0; }

    // The key's bytes to `put`, as text_key gives them; call after end().
    template <class Put>
    void key(Put put) const {
        for (size_t i = 0; i < n1_; ++i) put(w1_[i]);
        if (n1_ > 0 && tool_ && n2_ > 0) {
            put(' ');
            for (size_t i = 0; i < n2_; ++i) put(w2_[i]);
        }
    }

  private:
    enum State { kLead, kWord1, kGap, kWord2, kDone };

    bool word1_takes_subcommand() const {
        uint64_t head[2];
        key_head(w1_, n1_, head);
        return takes_subcommand(head);
    }

    State state_ = kLead;
    bool tool_ = false;
    // Zero-padded: key_head reads sixteen bytes.
    char w1_[kMaxKeyLen + 1 + kPad] = {};
    char w2_[kMaxKeyLen + 1 + kPad] = {};
    size_t n1_ = 0, n2_ = 0;
};

// The bytes of a line that line_text keeps, one at a time: all up to the
// first NUL, carriage returns at the very end dropped (held back until a
// later byte shows they are not at the end). With `hold_backslash` (zsh)
// a backslash that ends the text is held back too: it says the line goes
// on, and is no part of the text.
template <class Sink>
class TextBytes {
  public:
    TextBytes(Sink& sink, bool hold_backslash) : sink_(sink), hold_backslash_(hold_backslash) {}

    void feed(const char* p, size_t n) {
        for (size_t i = 0; i < n && !ended_; ++i) {
            const char c = p[i];
            any_ = true;
            if (c == '\0') {
                // The carriage returns before a NUL are text, a backslash
                // before them too; one right before the NUL ends the text.
                if (crs_ > 0) flush();
                ended_ = true;
                if (first_nul_ == 0) first_nul_ = 1;
            } else if (c == '\r') {
                ++crs_;
            } else {
                flush();
                if (hold_backslash_ && c == '\\') backslash_ = true;
                else put(c);
            }
            if (first_nul_ == 0) first_nul_ = 2;
        }
    }
    // Whether the text ends in a backslash (the held one); call at the end.
    bool goes_on() const { return backslash_; }
    // Whether the line's first byte was a NUL.
    bool starts_with_nul() const { return first_nul_ == 1; }
    // Whether line_text cut anything off: a NUL, or carriage returns at the
    // end; call at the end.
    bool cut() const { return ended_ || crs_ > 0; }
    bool any_byte() const { return any_; }

  private:
    void flush() {
        if (backslash_) {
            backslash_ = false;
            put('\\');
        }
        for (; crs_ > 0; --crs_) put('\r');
    }
    void put(char c) { sink_.text(c); }

    Sink& sink_;
    bool hold_backslash_;
    bool ended_ = false;
    bool any_ = false;
    bool backslash_ = false;
    int first_nul_ = 0;  // 1: the first byte was NUL; 2: it was not
    size_t crs_ = 0;
};

// Writes a number's digits.
inline size_t put_number(char* out, unsigned long long v) {
    char digits[24];
    size_t k = 0;
    do {
        digits[k++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    size_t n = 0;
    while (k > 0) out[n++] = digits[--k];
    return n;
}

// bash's rules (BashLines::line): a line whose first byte is NUL is empty;
// a timestamp is '#' and a digit, its time the number of the digits there;
// otherwise the line's key.
class LongLine {
  public:
    LongLine() : bytes_(*this, false) {}
    LongLine(const LongLine&) = delete;
    LongLine& operator=(const LongLine&) = delete;

    void feed(const char* p, size_t n) { bytes_.feed(p, n); }

    // The stand-in line, '\n' included, into `out` (room for kMaxBytes).
    static constexpr size_t kMaxBytes = kMaxKeyLen + 8;
    size_t emit(char* out) {
        key_.end();
        size_t n = 0;
        if (ts_ == kDigits || ts_ == kAfter) {
            out[n++] = '#';
            n += put_number(out + n, over_ ? 0 : value_);
        } else if (!bytes_.starts_with_nul()) {
            // A blank first keeps the stand-in from reading as a timestamp
            // and from being empty when the line has no key.
            out[n++] = ' ';
            key_.key([&](char c) { out[n++] = c; });
            // A word after the key neither changes it nor lets a carriage
            // return end the line; a tool word alone must stay alone.
            if (key_.has_key() && !key_.tool_alone()) {
                out[n++] = ' ';
                out[n++] = '\x01';
            }
        }
        out[n++] = '\n';
        return n;
    }

    // TextBytes' sink.
    void text(char c) {
        step_timestamp(static_cast<unsigned char>(c));
        key_.feed(c);
    }

  private:
    enum Ts { kStart, kHash, kDigits, kAfter, kNot };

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

    TextBytes<LongLine> bytes_;
    Ts ts_ = kStart;
    bool over_ = false;
    unsigned long long value_ = 0;
    KeyWords key_;
};

// zsh's rules (ZshLines::line): `: <start>:<elapsed>;` before the text, or
// `\:` for a text that starts with a colon; the text metafied (0x83 then b
// stands for b ^ 0x20, and a NUL so written ends it); a backslash at the
// end says the entry goes on. The rules read two keys of a line: that of
// its text, and that of the whole line (for a line that continues an
// entry). With a prefix the whole line's key is ":"; with `\:` it is the
// text's key after a backslash; otherwise the two are the same. So the
// stand-in keeps the prefix's kind, the text's key and the backslash.
class LongZshLine {
  public:
    LongZshLine() : bytes_(*this, true) {}
    LongZshLine(const LongZshLine&) = delete;
    LongZshLine& operator=(const LongZshLine&) = delete;

    void feed(const char* p, size_t n) { bytes_.feed(p, n); }

    // ": " and the start, ":" and the elapsed time, ";", the key with every
    // byte metafied, a word after it, the backslash and '\n'.
    static constexpr size_t kMaxBytes = 2 + 24 + 1 + 20 + 1 + 2 * kMaxKeyLen + 2 + 2 + 1;
    size_t emit(char* out) {
        if (prefix_ == kP1) {
            // The text is ":" alone.
            decode(':');
        } else if (prefix_ == kBackslash) {
            decode('\\');
        } else if (prefix_ == kP2 || prefix_ == kP3) {
            decode(':');
            decode(' ');
        }
        key_.end();
        size_t n = 0;
        if (prefix_ == kExtended) {
            out[n++] = ':';
            out[n++] = ' ';
            n += put_number(out + n, static_cast<unsigned long long>(start_));
            out[n++] = ':';
            if (elapsed_digits_ == 0) out[n++] = '0';
            std::memcpy(out + n, elapsed_, elapsed_digits_);
            n += elapsed_digits_;
            out[n++] = ';';
        } else if (prefix_ == kColon) {
            out[n++] = '\\';  // the key starts with the colon
        } else {
            out[n++] = ' ';
        }
        key_.key([&](char c) {
            // Metafied where the byte would otherwise end the line or be
            // read as metafied itself.
            if (c == '\n' || c == '\x83') {
                out[n++] = '\x83';
                out[n++] = static_cast<char>(c ^ 0x20);
            } else {
                out[n++] = c;
            }
        });
        if (key_.has_key() && !key_.tool_alone()) {
            out[n++] = ' ';
            out[n++] = '\x01';
        }
        if (bytes_.goes_on()) out[n++] = '\\';
        out[n++] = '\n';
        return n;
    }

    // TextBytes' sink: the bytes the prefix rules read.
    void text(char c) {
        const bool digit = c >= '0' && c <= '9';
        switch (prefix_) {
            case kStart:
                if (c == ':') prefix_ = kP1;
                else if (c == '\\') prefix_ = kBackslash;
                else prefix_ = kPlain, decode(c);
                break;
            case kBackslash:
                prefix_ = c == ':' ? kColon : kPlain;
                if (prefix_ == kPlain) decode('\\');
                decode(c);
                break;
            case kP1:
                if (c == ' ') {
                    prefix_ = kP2;
                } else {
                    prefix_ = kPlain;
                    decode(':');
                    decode(c);
                }
                break;
            case kP2:
                if (digit) {
                    ++digits_;
                    start_ = start_ * 10 + (c - '0');
                    if (start_ > kMaxStamp) start_ = kMaxStamp;
                } else if (c == ':' && digits_ > 0) {
                    prefix_ = kP3;
                    digits_ = 0;
                } else {
                    not_extended();
                }
                break;
            case kP3:
                if (digit) {
                    ++digits_;
                    // Leading zeros go; past 20 digits the time is kept as
                    // its first 20.
                    if ((elapsed_digits_ > 0 || c != '0') && elapsed_digits_ < sizeof elapsed_) elapsed_[elapsed_digits_++] = c;
                } else if (c == ';' && digits_ > 0) {
                    prefix_ = kExtended;
                } else {
                    not_extended();
                }
                break;
            case kExtended:
            case kColon:
            case kPlain: decode(c); break;
            case kDone: break;
        }
    }

  private:
    enum Prefix { kStart, kBackslash, kP1, kP2, kP3, kExtended, kColon, kPlain, kDone };

    // ": " and no whole prefix: the text is the line, whose key is ":".
    void not_extended() {
        prefix_ = kDone;
        decode(':');
        decode(' ');
    }

    void decode(char c) {
        if (key_.done()) return;
        if (meta_) {
            meta_ = false;
            c = static_cast<char>(c ^ 0x20);
            if (c == '\0') {
                key_.end();
                return;
            }
            key_.feed(c);
        } else if (c == '\x83') {
            meta_ = true;
        } else {
            key_.feed(c);
        }
    }

    TextBytes<LongZshLine> bytes_;
    Prefix prefix_ = kStart;
    size_t digits_ = 0;
    long long start_ = 0;
    char elapsed_[20] = {};
    size_t elapsed_digits_ = 0;
    bool meta_ = false;
    KeyWords key_;
};

// fish's rules (FishLines::line): `- cmd: <text>`, whose key is that of its
// first line that is not blank ("\n" escapes a newline, "\\" a
// backslash); `when:` after blanks and a number, the record's time; any
// other line is passed over.
class LongFishLine {
  public:
    LongFishLine() : bytes_(*this, false) {}
    LongFishLine(const LongFishLine&) = delete;
    LongFishLine& operator=(const LongFishLine&) = delete;

    void feed(const char* p, size_t n) { bytes_.feed(p, n); }

    // "- cmd: ", the key with each backslash doubled, a word after it, '\n'.
    static constexpr size_t kMaxBytes = 7 + 2 * kMaxKeyLen + 2 + 1;
    size_t emit(char* out) {
        size_t n = 0;
        if (state_ == kCmd || (state_ == kHead && got_ == 6 && std::memcmp(head_, "- cmd:", 6) == 0)) {
            if (escape_) key_.feed('\\');
            key_.end();
            std::memcpy(out, "- cmd: ", 7);
            n = 7;
            key_.key([&](char c) {
                if (c == '\\') out[n++] = '\\';
                out[n++] = c;
            });
            if (key_.has_key() && !key_.tool_alone()) {
                out[n++] = ' ';
                out[n++] = '\x01';
            }
        } else if (state_ == kDigits && !negative_ && value_ > 0) {
            std::memcpy(out, "  when: ", 8);
            n = 8 + put_number(out + 8, static_cast<unsigned long long>(value_));
        } else {
            out[n++] = 'x';
        }
        out[n++] = '\n';
        return n;
    }

    // TextBytes' sink.
    void text(char c) {
        switch (state_) {
            case kHead:
                if (got_ == 0 && is_blank(c)) {
                    state_ = kBlanks;
                    break;
                }
                head_[got_++] = c;
                if (got_ <= 6 && c != "- cmd:"[got_ - 1]) state_ = kOther;
                else if (got_ == 7) state_ = c == ' ' ? kCmd : kOther;
                break;
            case kBlanks:
                if (is_blank(c)) break;
                state_ = kWhen;
                [[fallthrough]];
            case kWhen:
                if (c != "when:"[got_++]) state_ = kOther;
                else if (got_ == 5) state_ = kSpace;
                break;
            case kSpace:
                if (is_c_space(static_cast<unsigned char>(c))) break;
                if (c == '+' || c == '-') {
                    negative_ = c == '-';
                    state_ = kSign;
                    break;
                }
                [[fallthrough]];
            case kSign:
                if (c < '0' || c > '9') {
                    state_ = kOther;
                    break;
                }
                state_ = kDigits;
                [[fallthrough]];
            case kDigits:
                if (c < '0' || c > '9') {
                    state_ = kOther;
                    break;
                }
                value_ = value_ * 10 + (c - '0');
                if (value_ > kMaxStamp) value_ = kMaxStamp;
                break;
            case kCmd: command(c); break;
            case kOther: break;
        }
    }

  private:
    enum State { kHead, kBlanks, kWhen, kSpace, kSign, kDigits, kCmd, kOther };

    // The record's text, unescaped: the key ends with the first line that
    // has one.
    void command(char c) {
        if (key_.done()) return;
        if (escape_) {
            escape_ = false;
            if (c == 'n') {
                if (key_.started()) key_.end();
                return;
            }
            key_.feed('\\');
            if (c == '\\') return;
        } else if (c == '\\') {
            escape_ = true;
            return;
        }
        key_.feed(c);
    }

    TextBytes<LongFishLine> bytes_;
    State state_ = kHead;
    char head_[8] = {};
    size_t got_ = 0;
    bool negative_ = false;
    long long value_ = 0;
    bool escape_ = false;
    KeyWords key_;
};

// fish 1.x's rules (FishLines::line_v1), read before the line's place in
// an item is known: as a timestamp line `#...` (its time the number after
// the first digit, only blanks after it) and as a line of a command (its
// key, an odd run of backslashes before its '\n' saying the command goes
// on, that backslash no part of the text when the text is the whole
// line). The stand-in gives the same for both readings.
class LongFish1Line {
  public:
    LongFish1Line() : bytes_(*this, true) {}
    LongFish1Line(const LongFish1Line&) = delete;
    LongFish1Line& operator=(const LongFish1Line&) = delete;

    void feed(const char* p, size_t n) {
        // The backslashes that end the raw line, NUL bytes and all.
        size_t k = 0;
        while (k < n && p[n - 1 - k] == '\\') ++k;
        run_ = k == n ? run_ + k : k;
        bytes_.feed(p, n);
    }
    // Whether a '\n' ended the line (not the end of the input).
    void set_newline(bool newline) { newline_ = newline; }

    // A blank or the timestamp's words, the key, its digits or a word that
    // keeps the time 0, a NUL where the text was cut, the backslash, '\n'.
    static constexpr size_t kMaxBytes = 1 + kMaxKeyLen + 1 + 22 + 2 + 2 + 1;
    size_t emit(char* out) {
        const bool more = newline_ && (run_ & 1) != 0;
        const bool cut = bytes_.cut();
        if (bytes_.goes_on()) {
            // The held backslash ends the text: the time reads it, the key
            // only when it is not the one that continues the command.
            stamp('\\');
            if (!(more && !cut)) key_.feed('\\');
        }
        key_.end();
        size_t n = 0;
        if (hash_) {
            key_.key([&](char c) { out[n++] = c; });
            const bool timed = (stamp_ == kNumber || stamp_ == kTrail) && !over_ && value_ > 0;
            if (timed && tail_digits_ > 0) {
                if (blank_seen_) out[n++] = ' ';
                std::memcpy(out + n, tail_, tail_digits_);
                n += tail_digits_;
            } else if (!timed) {
                out[n++] = ' ';
                out[n++] = '\x01';
            }
        } else {
            out[n++] = ' ';
            key_.key([&](char c) { out[n++] = c; });
            if (key_.has_key() && !key_.tool_alone()) {
                out[n++] = ' ';
                out[n++] = '\x01';
            }
        }
        if (cut) out[n++] = '\0';
        if (more) out[n++] = '\\';
        out[n++] = '\n';
        return n;
    }

    // TextBytes' sink.
    void text(char c) {
        if (at_ == 0) hash_ = c == '#';
        stamp(c);
        key_.feed(c);
        ++at_;
    }

  private:
    enum Stamp { kSeek, kNumber, kTrail, kBad };

    // fish1_stamp, byte by byte. Of the number's digits those past the
    // key's first word are kept (leading zeros dropped when none came
    // before), so the stand-in's word and digits read as the same number.
    void stamp(char c) {
        const bool digit = c >= '0' && c <= '9';
        if (is_blank(c)) blank_seen_ = true;
        const bool in_word = !blank_seen_ && at_ < static_cast<size_t>(kMaxKeyLen);
        switch (stamp_) {
            case kSeek:
                if (!digit) break;
                stamp_ = kNumber;
                [[fallthrough]];
            case kNumber:
                if (digit) {
                    const unsigned d = static_cast<unsigned>(c - '0');
                    if (value_ > (9223372036854775807ULL - d) / 10) over_ = true;
                    else value_ = value_ * 10 + d;
                    if (in_word) {
                        if (d != 0) nonzero_in_word_ = true;
                    } else if ((tail_digits_ > 0 || nonzero_in_word_ || d != 0) && tail_digits_ < sizeof tail_) {
                        tail_[tail_digits_++] = c;
                    }
                    break;
                }
                stamp_ = is_c_space(static_cast<unsigned char>(c)) ? kTrail : kBad;
                break;
            case kTrail:
                if (!is_c_space(static_cast<unsigned char>(c))) stamp_ = kBad;
                break;
            case kBad: break;
        }
    }

    TextBytes<LongFish1Line> bytes_;
    size_t run_ = 0;
    bool newline_ = true;
    size_t at_ = 0;  // text bytes so far
    bool hash_ = false;
    Stamp stamp_ = kSeek;
    bool over_ = false;
    unsigned long long value_ = 0;
    bool blank_seen_ = false;
    bool nonzero_in_word_ = false;
    // Past 20 significant digits the number overflows: no time.
    char tail_[22] = {};
    size_t tail_digits_ = 0;
    KeyWords key_;
};

}  // namespace scanner

#endif
