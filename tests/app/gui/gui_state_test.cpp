// The remembered state as text: written, read back, and a damaged file
// refused as a whole; the file replaced atomically in the settings folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui_remember.h"
#include "gui_state.h"
#include "vx_os_config.h"
#include "vxtest.h"
#include "vxtest_env.h"

namespace {

// Pins the remembered state's text format and where it is kept. The tests format a state and
// compare the exact text, parse it back, then send it through a real file in a temporary folder,
// where a load gives either the state or the defaults with a note. sample() supplies a state with
// a value other than the default in each field it sets, so a field lost on the way shows up when
// expect_same() compares the two. The last tests cover the window title made from a path and the
// state file's path made from the environment.
GuiState sample() {
    GuiState s;
    s.file = "~/odd\\name\nwith line\r";
    s.top = "7";
    s.by_hour = true;
    s.since = 2;
    s.theme = "nord";
    s.width = 900;
    s.height = 610;
    s.chart_tab = 1;
    return s;
}

// Compares field by field with EXPECT, so one run reports every field that differs. The answer
// bar's ignore, answer and smart_keys are not compared here; AnswerBarChoicesReadBack checks
// those.
void expect_same(const GuiState& a, const GuiState& b) {
    EXPECT_EQ(a.file, b.file);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.by_hour, b.by_hour);
    EXPECT_EQ(a.since, b.since);
    EXPECT_EQ(a.theme, b.theme);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.chart_tab, b.chart_tab);
}

TEST(GuiState, WrittenTextReadsBackAndEscapesLineBreaks) {
    const std::string text = gui_state_format(sample());
    // The format holds one key per line, so a raw line break in the file name would end its value
    // early; backslash, LF and CR are therefore written as two characters each. Choices are stored
    // as words, not indexes: since 2 becomes 7d and chart_tab 1 becomes week.
    EXPECT_EQ(text,
              "cmdlens-state 1\nfile=~/odd\\\\name\\nwith line\\r\ntop=7\nby_hour=1\nsince=7d\n"
              "theme=nord\nsize=900x610\nchart=week\n");
    GuiState back;
    std::string why;
    ASSERT_TRUE(gui_state_parse(text, back, why)) << why;
    expect_same(back, sample());
    // The defaults: no size line, Since "all".
    EXPECT_EQ(gui_state_format(GuiState()),
              "cmdlens-state 1\nfile=\ntop=15\nby_hour=0\nsince=all\ntheme=\nchart=hours\n");
}

// The answer bar's choices: written only when set, read back, a value the
// window does not know refused.
TEST(GuiState, AnswerBarChoicesReadBack) {
    GuiState s;
    // Commas and spaces stay as they are in the text; only the line break is escaped.
    s.ignore = "ls, cd,git*\nx";
    s.answer = "durations";
    s.smart_keys = true;
    const std::string text = gui_state_format(s);
    EXPECT_EQ(text, "cmdlens-state 1\nfile=\ntop=15\nby_hour=0\nsince=all\ntheme=\nchart=hours\n"
                    "ignore=ls, cd,git*\\nx\nanswer=durations\nkeys=smart\n");
    GuiState back;
    std::string why;
    ASSERT_TRUE(gui_state_parse(text, back, why)) << why;
    EXPECT_EQ(back.ignore, s.ignore);
    EXPECT_EQ(back.answer, "durations");
    EXPECT_TRUE(back.smart_keys);
    // A refused word must leave the default answer, "top", in place.
    for (const char* bad : {"cmdlens-state 1\nanswer=pie\n", "cmdlens-state 1\nkeys=full\n"}) {
        GuiState out;
        EXPECT_FALSE(gui_state_parse(bad, out, why)) << bad;
        EXPECT_EQ(out.answer, "top");
    }
}

TEST(GuiState, LenientAboutWhatItDoesNotKnowStrictAboutWhatItDoes) {
    GuiState s;
    std::string why;
    // CR LF line ends, blank lines and keys of a later version pass.
    ASSERT_TRUE(gui_state_parse("cmdlens-state 1\r\ntop=3\r\n\r\nfuture=x\r\nsince=1y\r\n", s, why)) << why;
    EXPECT_EQ(s.top, "3");
    // The word 1y maps back to index 4, and the file key, absent from the text, keeps its empty
    // default.
    EXPECT_EQ(s.since, 4);
    EXPECT_EQ(s.file, "");

    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty"},
        {"top=3\n", "line 1: not a cmdlens state file"},
        {"cmdlens-state 2\ntop=3\n", "line 1: not a cmdlens state file"},
        {"cmdlens-state 1\ntop 3\n", "line 2: no '='"},
        {"cmdlens-state 1\nby_hour=yes\n", "line 2: a bad value for by_hour"},
        {"cmdlens-state 1\nsince=2w\n", "line 2: a bad value for since"},
        {"cmdlens-state 1\nsize=800\n", "line 2: a bad value for size"},
        {"cmdlens-state 1\nsize=0x600\n", "line 2: a bad value for size"},
        {"cmdlens-state 1\nsize=99999999999x600\n", "line 2: a bad value for size"},
        {"cmdlens-state 1\nchart=pie\n", "line 2: a bad value for chart"},
        {"cmdlens-state 1\nfile=a\\tb\n", "line 2: a bad escape"},
        {"cmdlens-state 1\nfile=a\\\n", "line 2: a bad escape"},
        {"cmdlens-state 1\nfile=a\0b\n"s, "line 2: a NUL byte"},
    };
    for (const auto& c : cases) {
        const std::string& text = c.first;
        SCOPED_TRACE(text);
        // Starting from sample() instead of the defaults shows up a parser that resets or partly
        // fills its output before it fails.
        GuiState out = sample();
        EXPECT_FALSE(gui_state_parse(text, out, why));
        EXPECT_EQ(why, c.second);
        expect_same(out, sample());  // untouched
    }
}

TEST(GuiState, SavedIntoAFolderItMakesAndLoadedWithANoteWhenDamaged) {
    vxtest::TempDir dir;
    // Neither cfg nor cmdlens exists yet, so the save has to make both levels.
    const std::string path = dir.path() + "/cfg/cmdlens/state";
    std::string note, error;
    // Missing: the defaults, silently.
    expect_same(gui_state_load(path, note), GuiState());
    EXPECT_EQ(note, "");

    ASSERT_TRUE(gui_state_save(path, sample(), error)) << error;
    EXPECT_EQ(vxtest::read_file(path), gui_state_format(sample()));
    expect_same(gui_state_load(path, note), sample());
    EXPECT_EQ(note, "");
    // Saved again over itself: the one file, no temporary left beside it.
    GuiState other;
    other.top = "9";
    ASSERT_TRUE(gui_state_save(path, other, error)) << error;
    EXPECT_EQ(vxtest::read_file(path), gui_state_format(other));
    // A temporary file left behind would make this count 2.
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/cfg/cmdlens")) entries += !e.is_directory();
    EXPECT_EQ(entries, 1u);

    // The explicit length of 10 keeps the two trailing NULs, which a plain literal would lose.
    dir.write("cfg/cmdlens/state", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    expect_same(gui_state_load(path, note), GuiState());
    EXPECT_EQ(note, "cmdlens: note: state file " + path + " is garbled (line 1: not a cmdlens state file), starting fresh");

    // A folder where the file should be cannot be read.
    const std::string folder = dir.path() + "/cfg/cmdlens";
    expect_same(gui_state_load(folder, note), GuiState());
    // rfind from position 0 tests for a prefix only, since the reason in the brackets is left
    // open.
    EXPECT_EQ(note.rfind("cmdlens: note: state file " + folder + " is unreadable (", 0), 0u) << note;
}

TEST(GuiState, TitleNamesTheFileByItsLastComponent) {
    struct Case {
        const char* path;
        const char* title;
    };
    // Both kinds of slash separate components, and a trailing one is dropped: rel/dir/ gives dir.
    // The bytes E2 80 94 are a dash in UTF-8.
    for (const Case& c : std::vector<Case>{{"/home/u/.bash_history", ".bash_history \xE2\x80\x94 cmdlens"},
                                           {"C:\\Users\\u\\h.txt", "h.txt \xE2\x80\x94 cmdlens"},
                                           {"rel/dir/", "dir \xE2\x80\x94 cmdlens"},
                                           {"h\xC3\xA9.txt", "h\xC3\xA9.txt \xE2\x80\x94 cmdlens"}})
        EXPECT_EQ(gui_file_title(c.path), c.title) << c.path;
}

TEST(GuiState, PathIsInTheSettingsFolder) {
#ifdef _WIN32
    vxtest::set_env("APPDATA", "C:\\Users\\u\\AppData\\Roaming");
    EXPECT_EQ(gui_state_path(), "C:\\Users\\u\\AppData\\Roaming\\cmdlens\\state");
#else
    vxtest::set_env("HOME", "/home/u");
    // The trailing slash must not be doubled in the joined path.
    vxtest::set_env("XDG_CONFIG_HOME", "/xdg/");
    EXPECT_EQ(gui_state_path(), "/xdg/cmdlens/state");
    // A relative value is not a base directory: the default is used.
    vxtest::set_env("XDG_CONFIG_HOME", "rel");
    EXPECT_EQ(gui_state_path(), "/home/u/.config/cmdlens/state");
    vxtest::unset_env("XDG_CONFIG_HOME");
    EXPECT_EQ(gui_state_path(), "/home/u/.config/cmdlens/state");
    vxtest::unset_env("HOME");
    // With neither variable set there is no base folder, and the path comes back empty.
    EXPECT_EQ(gui_state_path(), "");
#endif
}

}  // namespace
