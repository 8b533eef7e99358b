// The chooser's folders, names and keys on a real folder tree, without a
// display: what it lists and in which order, the hidden files, completion,
// paths of both styles, and a whole choice made from the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gtk_entry.h"
#include "vx_file_chooser.h"
#include "vx_os.h"
#include "vxtest.h"

namespace {

std::vector<std::string> labels(const VxChooserModel& m) {
    std::vector<std::string> out;
    for (const VxChooserRow& r : m.rows) out.push_back(r.label);
    return out;
}

class Chooser : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_.path();
        dir_.write("b.txt", "x");
        dir_.write("a_history", "x");
        dir_.write(".hidden", "x");
        vx_make_dir(root_ + "/zsub");
        vx_make_dir(root_ + "/asub");
        dir_.write("zsub/inner.txt", "x");
        m_.home = root_;
#ifdef _WIN32
        m_.sep = '\\';
        m_.windows = true;
#endif
    }
    std::string s(const std::string& name) const { return std::string(1, m_.sep) + name; }
    vxtest::TempDir dir_;
    std::string root_;
    VxChooserModel m_;
};

TEST_F(Chooser, ListsShortcutsParentFoldersThenFilesAndTogglesHidden) {
    m_.shortcuts = {"/somewhere/.bash_history"};
    ASSERT_TRUE(m_.enter(root_)) << m_.error;
    const std::string p(1, m_.sep);
    EXPECT_EQ(labels(m_), (std::vector<std::string>{"/somewhere/.bash_history", ".." + p, "asub" + p, "zsub" + p,
                                                     "a_history", "b.txt"}));
    EXPECT_EQ(m_.rows[2].path, m_.join(root_, "asub"));
    m_.show_hidden = true;
    ASSERT_TRUE(m_.refresh());
    EXPECT_EQ(m_.rows[4].label, ".hidden");
    // A folder that cannot be read: the reason, and still the way up.
    EXPECT_FALSE(m_.enter(m_.join(root_, "missing")));
    EXPECT_FALSE(m_.error.empty());
    EXPECT_EQ(m_.rows.back().kind, VxChooserRow::kParent);
    // "sub/.." is the folder itself.
    ASSERT_TRUE(m_.enter(m_.join(m_.join(root_, "zsub"), "..")));
    EXPECT_EQ(m_.folder, root_);
}

TEST_F(Chooser, CompletesAndResolvesTypedNames) {
    ASSERT_TRUE(m_.enter(root_));
    struct Case {
        std::string typed, want;
    };
    for (const Case& c : std::vector<Case>{{"z", "zsub" + s("")},
                                           {"zsub" + s("in"), "zsub" + s("inner.txt")},
                                           {"a", "a"},  // asub and a_history share only "a"
                                           {"as", "asub" + s("")},
                                           {".h", ".hidden"},  // a typed dot reaches hidden names
                                           {"q", "q"},
                                           {"~" + s("b"), "~" + s("b.txt")}})
        EXPECT_EQ(m_.complete(c.typed), c.want) << c.typed;
    EXPECT_EQ(m_.resolve("b.txt"), m_.join(root_, "b.txt"));
    EXPECT_EQ(m_.resolve("~"), root_);
    EXPECT_EQ(m_.resolve(""), root_);
}

TEST(ChooserPaths, ParentsAndAbsolutePathsOfBothStyles) {
    VxChooserModel posix;
    EXPECT_EQ(posix.parent_of("/a/b"), "/a");
    EXPECT_EQ(posix.parent_of("/a/b/"), "/a");
    EXPECT_EQ(posix.parent_of("/a"), "/");
    EXPECT_EQ(posix.parent_of("/"), "/");
    EXPECT_TRUE(posix.is_absolute("/x"));
    EXPECT_FALSE(posix.is_absolute("x/y"));
    VxChooserModel win;
    win.sep = '\\';
    win.windows = true;
    EXPECT_EQ(win.parent_of("C:\\a\\b"), "C:\\a");
    EXPECT_EQ(win.parent_of("C:\\a"), "C:\\");
    EXPECT_EQ(win.parent_of("C:\\"), "C:\\");
    EXPECT_TRUE(win.is_absolute("C:\\x"));
    EXPECT_TRUE(win.is_absolute("\\\\srv\\share"));
    EXPECT_FALSE(win.is_absolute("C:x"));
    EXPECT_EQ(win.join("C:\\", "x"), "C:\\x");
    EXPECT_EQ(win.join("C:\\a", "x"), "C:\\a\\x");
}

TEST_F(Chooser, KeyboardAloneEntersAFolderAndChoosesAFile) {
    VxFileChooser c;
    std::vector<std::string> chosen;
    int cancelled = 0;
    c.on_choose = [&](const std::string& p) { chosen.push_back(p); };
    c.on_cancel = [&] { ++cancelled; };
    c.show(root_, "", 800, 600);
    ASSERT_TRUE(c.open);
    for (const char* ch : {"z", "s"}) c.on_key(ch[0], ch, 0);
    c.on_key(XK_Tab, "", 0);
    EXPECT_EQ(c.field->text, "zsub" + s(""));
    c.on_key(XK_Return, "", 0);
    EXPECT_EQ(c.model.folder, m_.join(root_, "zsub"));
    EXPECT_EQ(c.field->text, "");
    // "../" then "inner.txt": Down twice puts the file's name in the field.
    c.on_key(XK_Down, "", 0);
    EXPECT_EQ(c.field->text, "inner.txt");
    c.on_key(XK_Return, "", 0);
    EXPECT_FALSE(c.open);
    EXPECT_EQ(chosen, std::vector<std::string>{m_.join(m_.join(root_, "zsub"), "inner.txt")});

    // A name typed in full is chosen whether or not it exists yet (saving).
    c.show(root_, "new.json", 800, 600);
    c.on_key(XK_Return, "", 0);
    EXPECT_EQ(chosen.back(), m_.join(root_, "new.json"));
    c.show(root_, "", 800, 600);
    c.on_key(XK_h, "h", ControlMask);
    EXPECT_TRUE(c.model.show_hidden);
    c.on_key(XK_Escape, "", 0);
    EXPECT_FALSE(c.open);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(c.on_key(XK_Return, "", 0));  // closed: not taken
}

}  // namespace
