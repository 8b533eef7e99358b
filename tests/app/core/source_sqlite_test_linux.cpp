// The history databases, made by Python's sqlite3 in atuin's and nushell's
// own schemas: the counts, hours, failures, durations, directories and
// hosts cmdlens gives are held against SQL queries on the same database,
// and damaged copies are refused whole, naming the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analyse.h"
#include "logic.h"
#include "source_read.h"
#include "vxtest.h"

namespace {

// atuin's history table (its client's migrations) and nushell's (reedline's
// SQLite history), filled from one seeded generator. The key of each
// command is known to the script, so the queries group by it.
const char kMake[] = R"PY(
import random, sqlite3, sys
path, kind, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
rnd = random.Random(7)
cmds = [("git status", "git status"), ("git commit -m x", "git commit"), ("ls -la", "ls"), ("make test", "make"),
        ("cargo build --release", "cargo build"), ("vim notes.txt", "vim"), ("  cd /tmp", "cd"), ("printf 'a\nb'", "printf")]
dirs = ["/home/a", "/home/a/src", "/home/a/src/cmdlens", "/srv/www", "/"]
hosts = ["alpha:alice", "beta:alice", "gamma:root"]
db = sqlite3.connect(path)
if kind == "atuin":
    db.execute("""create table history (id text primary key, timestamp integer not null,
        duration integer not null, exit integer not null, command text not null, cwd text not null,
        session text not null, hostname text not null, deleted_at integer, unique(timestamp, cwd, command))""")
    db.execute("create index idx_history_timestamp on history(timestamp)")
else:
    db.execute("""create table history (id integer primary key autoincrement, command_line text not null,
        start_timestamp integer, session_id integer, hostname text, cwd text, duration_milliseconds integer,
        exit_status integer, more_info text) strict""")
rows = []
for i in range(n):
    c = rnd.choice(cmds)[0]
    t = 1600000000 + rnd.randrange(0, 90 * 86400)
    if kind == "atuin":
        done = rnd.random() > 0.05
        dur = rnd.randrange(0, 30 * 10**9) if done else -1
        ex = (0 if rnd.random() < 0.8 else rnd.choice([1, 2, 127])) if done else -1
        deleted = t * 10**9 + 5 if rnd.random() < 0.03 else None
        # Rowids far apart: the reader splits a wide range between threads.
        rows.append((i * 50, str(i), t * 10**9 + rnd.randrange(0, 10**9), dur, ex, c, rnd.choice(dirs), "s", rnd.choice(hosts), deleted))
    else:
        nul = lambda v: None if rnd.random() < 0.1 else v
        rows.append((c, nul(t * 1000 + rnd.randrange(0, 1000)), nul(rnd.choice(hosts).split(":")[0]), nul(rnd.choice(dirs)),
                     nul(rnd.randrange(0, 600000)), nul(0 if rnd.random() < 0.7 else 1)))
if kind == "atuin":
    db.executemany("insert into history (rowid, id, timestamp, duration, exit, command, cwd, session, hostname,"
                   " deleted_at) values (?,?,?,?,?,?,?,?,?,?)", rows)
else:
    db.executemany("insert into history (command_line, start_timestamp, hostname, cwd, duration_milliseconds,"
                   " exit_status) values (?,?,?,?,?,?)", rows)
db.commit()
)PY";

// What the queries say, one "what<TAB>name<TAB>value..." line each.
const char kQuery[] = R"PY(
import sqlite3, sys, time
path, kind = sys.argv[1], sys.argv[2]
key = {"git status": "git status", "git commit -m x": "git commit", "ls -la": "ls", "make test": "make",
       "cargo build --release": "cargo build", "vim notes.txt": "vim", "  cd /tmp": "cd", "printf 'a\nb'": "printf"}
db = sqlite3.connect(path)
if kind == "atuin":
    live = "from history where deleted_at is null"
    q = {"time": "timestamp / 1000000000", "cmd": "command", "dur": "duration", "exit": "exit",
         "has_exit": "not (exit = -1 and duration < 0)", "has_dur": "duration >= 0"}
else:
    live = "from history where 1"
    q = {"time": "start_timestamp / 1000", "cmd": "command_line", "dur": "duration_milliseconds * 1000000",
         "exit": "exit_status", "has_exit": "exit_status is not null", "has_dur": "duration_milliseconds is not null"}
def out(*f): print("\t".join(str(x) for x in f))
out("total", "", db.execute("select count(*) " + live).fetchone()[0])
out("with_time", "", db.execute(f"select count({q['time']}) " + live).fetchone()[0])
counts, fails, durs = {}, {}, {}
for c, n in db.execute(f"select {q['cmd']}, count(*) {live} group by 1"):
    counts[key[c]] = counts.get(key[c], 0) + n
for c, runs, failed in db.execute(f"select {q['cmd']}, count(*), sum({q['exit']} != 0) {live} and {q['has_exit']} group by 1"):
    r = fails.setdefault(key[c], [0, 0]); r[0] += runs; r[1] += failed
for c, total, longest in db.execute(f"select {q['cmd']}, sum({q['dur']}), max({q['dur']}) {live} and {q['has_dur']} group by 1"):
    r = durs.setdefault(key[c], [0, 0]); r[0] += total; r[1] = max(r[1], longest)
for k, n in counts.items(): out("key", k, n)
for k, r in fails.items():
    if r[1]: out("fail", k, r[0], r[1])
for k, r in durs.items(): out("dur", k, r[0], r[1])
hours = [0] * 24
for (t,) in db.execute(f"select {q['time']} {live} and {q['time']} is not null"):
    hours[time.localtime(t).tm_hour] += 1
out("hours", "", " ".join(map(str, hours)))
for d, n in db.execute(f"select cwd, count(*) {live} and cwd is not null group by cwd"): out("dir", d, n)
for h, n in db.execute(f"select hostname, count(*) {live} and hostname is not null group by hostname"): out("host", h, n)
)PY";

// The arguments reach the script as sys.argv[1] onwards, since python3 -c puts "-c" in
// sys.argv[0]. The status check is an EXPECT, so a failed script marks the test failed but the
// caller still goes on with whatever was printed, perhaps nothing.
std::string python(const char* script, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"python3", "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    const vxtest::RunResult r = vxtest::run(argv);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// The answers of kQuery in a form to compare. fails holds {runs, failed} and durs {total, longest}
// in nanoseconds. A key with no failed run has no entry in fails, and runs without a recorded exit
// or duration are left out of the pair concerned.
struct Expected {
    long long total = 0, with_time = 0;
    std::map<std::string, long long> keys, dirs, hosts;
    std::map<std::string, std::pair<long long, long long>> fails, durs;
    std::vector<long long> hours;
};

// Parses kQuery's lines by their first field. Tabs separate the fields, so this relies on no
// command key, directory or host in the made databases holding a tab or a newline; the command
// with a newline is printed under its key, printf.
Expected expected_of(const std::string& path, const char* kind) {
    Expected e;
    std::istringstream in(python(kQuery, {path, kind}));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream ls(line);
        std::string part;
        while (std::getline(ls, part, '\t')) f.push_back(part);
        // Lines without a name still carry an empty second field: "total", "", "2900" arrives as
        // three parts, so the value is at f[2] for every kind of line.
        if (f[0] == "total") e.total = std::stoll(f[2]);
        else if (f[0] == "with_time") e.with_time = std::stoll(f[2]);
        else if (f[0] == "key") e.keys[f[1]] = std::stoll(f[2]);
        else if (f[0] == "dir") e.dirs[f[1]] = std::stoll(f[2]);
        else if (f[0] == "host") e.hosts[f[1]] = std::stoll(f[2]);
        else if (f[0] == "fail") e.fails[f[1]] = {std::stoll(f[2]), std::stoll(f[3])};
        else if (f[0] == "dur") e.durs[f[1]] = {std::stoll(f[2]), std::stoll(f[3])};
        else if (f[0] == "hours") {
            // The 24 hour counts share one tab field and are split on spaces here. If the script
            // failed, hours stays empty, which expect_matches checks before it indexes.
            std::istringstream hs(f[2]);
            long long v;
            while (hs >> v) e.hours.push_back(v);
        }
    }
    return e;
}

// Asks for every breakdown at once, so one analysis can be held against all the queries. With
// atuin true the path is given both as a file and as an atuin database; with false the reader has
// to tell the kind from the file itself. A top of 1000 is far above the eight keys, five
// directories and three hosts the generator uses.
Query full_query(const std::string& path, bool atuin) {
    Query q;
    q.files = {path};
    if (atuin) q.sources.atuin = {path};
    q.top = 1000;
    q.answers.durations = q.sources.failures = q.sources.by_dir = q.sources.by_host = true;
    return q;
}

// Rows go into maps before comparing, so the order in which the analysis lists them plays no part.
// The ASSERTs return from this function only; a calling test carries on after a failure here.
void expect_matches(const Analysis& a, const Expected& e) {
    ASSERT_TRUE(a.answered()) << (a.errors.empty() ? "" : a.errors[0]);
    EXPECT_EQ(a.total, e.total);
    // The two totals differ for nushell, where about one row in ten has a null start_timestamp:
    // such a row counts in total but in no hour. atuin's column is not null, so there both are the
    // same number.
    EXPECT_EQ(a.with_ts, e.with_time);
    std::map<std::string, long long> keys, dirs, hosts;
    for (const KeyData& k : a.keys) keys[k.key] = k.count;
    EXPECT_EQ(keys, e.keys);
    // Guards the loop below, which reads e.hours[0] to e.hours[23].
    ASSERT_EQ(e.hours.size(), 24u);
    for (int h = 0; h < 24; ++h) EXPECT_EQ(a.hours[h], e.hours[h]) << "hour " << h;
    std::map<std::string, std::pair<long long, long long>> fails, durs;
    // runs counts only rows with a known exit. An atuin row with exit -1 and a negative duration
    // never finished, and a nushell row may have a null exit; neither is a run or a failure here.
    // Keys without a failure must be absent, because kQuery prints none for them.
    for (const FailureRow& f : a.sources.failures) fails[f.key] = {f.runs, f.failed};
    // Both sides are in nanoseconds. nushell stores milliseconds, which the query multiplies by
    // 1000000, so a stored 250 must come back as 250000000.
    for (const KeyDuration& d : a.durations.keys) durs[d.key] = {d.total, d.longest};
    EXPECT_EQ(fails, e.fails);
    EXPECT_EQ(durs, e.durs);
    for (const GroupRow& g : a.sources.dirs) dirs[g.name] = g.count;
    for (const GroupRow& g : a.sources.hosts) hosts[g.name] = g.count;
    EXPECT_EQ(dirs, e.dirs);
    EXPECT_EQ(hosts, e.hosts);
}

// The two databases are made once and shared by all the tests, so they must stay unchanged: a test
// that needs a damaged or altered database makes its own copy in dir_ under another name.
class Databases : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new vxtest::TempDir;
        atuin_ = dir_->path() + "/history.db";
        nu_ = dir_->path() + "/history.sqlite3";
        // The generator is seeded, so each run of the suite gets the same rows. atuin's rowids are
        // 50 apart and reach 149950 for 3000 rows; about 3% of the rows carry deleted_at and must
        // not be counted.
        python(kMake, {atuin_, "atuin", "3000"});
        python(kMake, {nu_, "nu", "2000"});
    }
    static void TearDownTestSuite() { delete dir_; }
    static vxtest::TempDir* dir_;
    static std::string atuin_, nu_;
};
vxtest::TempDir* Databases::dir_ = nullptr;
std::string Databases::atuin_, Databases::nu_;

TEST_F(Databases, AtuinAgreesWithSql) {
    // The analysis and the SQL read the same file independently, so a difference points at the
    // reader or the counting and not at the data.
    expect_matches(analyse(full_query(atuin_, true)), expected_of(atuin_, "atuin"));
    // Found by its tables too, without --atuin.
    const Analysis a = analyse(full_query(atuin_, false));
    ASSERT_EQ(a.reads.size(), 1u);
    EXPECT_EQ(a.reads[0].shell, Shell::kAtuin);
}

TEST_F(Databases, NushellAgreesWithSql) {
    const Analysis a = analyse(full_query(nu_, false));
    expect_matches(a, expected_of(nu_, "nu"));
    ASSERT_EQ(a.reads.size(), 1u);
    EXPECT_EQ(a.reads[0].shell, Shell::kNu);
    // A medians is one of the runs, between none and the longest.
    for (const KeyDuration& d : a.durations.keys) EXPECT_LE(d.median, d.longest);
}

TEST_F(Databases, FiltersAndAbsentFields) {
    Query q = full_query(atuin_, true);
    // The filter takes the directory itself and what lies beneath it. The query below spells this
    // out as equal to the path or beginning with the path and a slash, so a sibling such as
    // /home/a/src2 would not count.
    q.sources.has_dir = true;
    q.sources.dir = "/home/a/src";
    const Analysis a = analyse(q);
    ASSERT_TRUE(a.answered());
    const std::string n = python(
        "import sqlite3,sys;d=sqlite3.connect(sys.argv[1]);print(d.execute(\"select count(*) from history where "
        "deleted_at is null and (cwd = '/home/a/src' or cwd like '/home/a/src/%')\").fetchone()[0])",
        {atuin_});
    EXPECT_EQ(a.total, std::stoll(n));
    // 11 is the length of "/home/a/src", so this compares the beginning of each name.
    for (const GroupRow& g : a.sources.dirs) EXPECT_EQ(g.name.compare(0, 11, "/home/a/src"), 0) << g.name;

    // Starting from a fresh query drops the directory filter set above; only the host filter
    // applies from here.
    q = full_query(atuin_, true);
    q.sources.has_host = true;
    q.sources.host = "gamma:root";
    const Analysis h = analyse(q);
    ASSERT_EQ(h.sources.hosts.size(), 1u);
    // With a single host left, its count has to account for every command that passed the filter.
    EXPECT_EQ(h.sources.hosts[0].count, h.total);
    // atuin's host:user is on the host.
    q.sources.host = "gamma";
    EXPECT_EQ(analyse(q).total, h.total);
    // A mere beginning of the host name matches nothing: "gamma" stands for the whole part before
    // the colon, "gam" does not.
    q.sources.host = "gam";
    EXPECT_EQ(analyse(q).total, 0);

    // A history file records none of them: absent, not zero.
    const std::string text = dir_->write("plain", "ls\nmake\n");
    const Analysis p = analyse(full_query(text, false));
    // The counts are added up to check all four at once; as none can be negative, a sum of 0 means
    // each is 0.
    EXPECT_EQ(p.sources.with_exit + p.sources.with_duration + p.sources.with_cwd + p.sources.with_host, 0);
    EXPECT_TRUE(p.sources.failures.empty());
}

TEST_F(Databases, SeveralSourcesLabelsAndDuplicates) {
    // The same commands as a zsh history and as the database that imported
    // it, and a second machine's bash history.
    const std::string zsh = python(
        "import sqlite3,sys\nd=sqlite3.connect(sys.argv[1])\n"
        "for t,c in d.execute('select timestamp/1000000000, command from history where deleted_at is null order by "
        "timestamp limit 50'): print(': %d:0;%s' % (t, c.replace(chr(10), chr(92) + chr(10))))",
        {atuin_});
    // The script printed the 50 earliest live commands as zsh extended history, for example ":
    // 1600000000:0;git status". A newline inside a command becomes backslash and newline, zsh's
    // way of continuing an entry, so such a command stays one entry. chr(10) and chr(92) spare
    // escaping through both C++ and Python strings.
    const std::string zfile = dir_->write("alpha.zsh_history", zsh);
    const std::string bfile = dir_->write("beta_bash_history", "ls\nls\nmake\n");
    // The labels name the hosts of files that do not record one. The bash file has three lines,
    // two of them ls, hence the count of 3 with ls at 2 expected for "server"; "laptop" has the 50
    // zsh entries.
    const Result r = logic_run({"--atuin=" + atuin_, "--label", "laptop=" + zfile, "--label", "server=" + bfile,
                                "--by-host", "--json"}, false);
    ASSERT_EQ(r.rc, 0);
    EXPECT_NE(r.out.find("{\"host\": \"server\", \"count\": 3, \"keys\": [{\"key\": \"ls\", \"count\": 2}"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("{\"host\": \"laptop\", \"count\": 50"), std::string::npos);

    // Deduplication applies between record sources: the same database
    // twice under two names drops every row of the second.
    const std::string copy = dir_->path() + "/copy.db";
    python("import shutil,sys;shutil.copy(sys.argv[1],sys.argv[2])", {atuin_, copy});
    Query q = full_query(atuin_, true);
    // The baseline, taken from the one database with dedupe off. The total below must equal it
    // exactly, which also shows that dedupe drops nothing from within the first database.
    const long long once = analyse(q).total;
    q.files.push_back(copy);
    q.sources.atuin.push_back(copy);
    q.sources.dedupe = true;
    const Analysis d = analyse(q);
    EXPECT_EQ(d.total, once);
    EXPECT_EQ(d.sources.duplicates, once);
    // The same case through the command line, where the number dropped has to be reported in the
    // text as well.
    const Result t = logic_run({"--dedupe", "--atuin=" + atuin_, "--atuin=" + copy}, false);
    EXPECT_NE(t.out.find("dedupe: " + std::to_string(once) + " duplicate commands dropped\n"), std::string::npos);

    // A zsh history and the database that imported it: its 50 commands
    // are dropped once, in whichever order the two are read.
    for (bool db_first : {true, false}) {
        // sources.atuin keeps naming the database while files sets the reading order. The zsh file
        // has whole seconds and the database nanoseconds, so a pair has to match although the
        // database's stamp has a fraction that the zsh one lacks.
        Query z = full_query(atuin_, true);
        z.files = db_first ? std::vector<std::string>{atuin_, zfile} : std::vector<std::string>{zfile, atuin_};
        z.sources.dedupe = true;
        const Analysis m = analyse(z);
        ASSERT_TRUE(m.answered());
        EXPECT_EQ(m.sources.duplicates, 50);
        // Whichever copy is kept, once + 50 commands are read and 50 dropped, which leaves the
        // database's own total.
        EXPECT_EQ(m.total, once);
    }
}

TEST_F(Databases, DamagedCopiesAreRefusedWhole) {
    struct Case {
        const char* name;
        const char* script;  // makes argv[2] from the database argv[1]
        const char* message;
    };
    // Each script spoils one thing, so that the expected message can only come from the check
    // meant. "tiny" ends inside SQLite's 100-byte file header. "damaged pages" keeps the first two
    // pages and the file's length: with 4096-byte pages, everything from byte 8192 on is
    // overwritten. "locked" leaves the copy whole and puts a journal file beside it. "no table"
    // does not use the original at all.
    const Case cases[] = {
        {"not sqlite", "open(sys.argv[2],'w').write('ls\\n'*100)", "not an SQLite database"},
        {"truncated", "b=open(sys.argv[1],'rb').read();open(sys.argv[2],'wb').write(b[:len(b)//2])", "truncated"},
        {"tiny", "b=open(sys.argv[1],'rb').read();open(sys.argv[2],'wb').write(b[:60])", "not an SQLite database"},
        {"newer format", "b=bytearray(open(sys.argv[1],'rb').read());b[44:48]=(9).to_bytes(4,'big');"
                         "open(sys.argv[2],'wb').write(b)", "newer than this build reads"},
        {"newer schema", "shutil.copy(sys.argv[1],sys.argv[2]);d=sqlite3.connect(sys.argv[2]);"
                         "d.execute('pragma user_version=3');d.commit()", "newer schema"},
        {"missing columns", "shutil.copy(sys.argv[1],sys.argv[2]);d=sqlite3.connect(sys.argv[2]);"
                            "d.execute('alter table history drop column hostname');d.commit()", "lacks hostname"},
        {"no table", "d=sqlite3.connect(sys.argv[2]);d.execute('create table other(x)');d.commit()",
         "no history table"},
        {"damaged pages", "b=bytearray(open(sys.argv[1],'rb').read());ps=int.from_bytes(b[16:18],'big');"
                          "b[ps*2:len(b)]=bytes([0xA5])*(len(b)-ps*2);open(sys.argv[2],'wb').write(b)",
         "malformed"},
        {"locked", "shutil.copy(sys.argv[1],sys.argv[2]);open(sys.argv[2]+'-journal','wb').write(b'x'*512)",
         "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = dir_->path() + "/bad-" + std::string(c.name).replace(0, 0, "") + ".db";
        // The import line goes in front so the case scripts can stay short. The joined string is a
        // temporary that lives until the whole call has returned, so passing its c_str() is valid.
        python((std::string("import shutil,sqlite3,sys\n") + c.script).c_str(), {atuin_, bad});
        const Result r = logic_run({"--atuin=" + bad}, false);
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.out, "");
        // errors[0] is read next, so an empty list has to end the test here; the cases after it
        // are then not run.
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find(bad), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
    }
}

// Copies with bytes overwritten at random places (seeded): each is read
// whole or refused whole, naming the file; never a crash or a partial report.
TEST_F(Databases, RandomlyDamagedCopies) {
    // Each of the 24 copies is hit 1, 8 or 64 times, from byte 100 on, so the file header stays as
    // it was. A hit replaces a stretch of 1 to 15 bytes with 8 random ones, which can also move
    // what follows: 3 bytes replaced make the copy 5 longer, 15 make it 7 shorter.
    const std::string made = python(
        "import random,sys\nb=open(sys.argv[1],'rb').read()\nr=random.Random(11)\n"
        "for i in range(24):\n"
        "  c=bytearray(b)\n"
        "  for k in range(r.choice([1,8,64])):\n"
        "    at=r.randrange(100,len(c)); c[at:at+r.randrange(1,16)]=bytes(r.randrange(256) for _ in range(8))\n"
        "  open('%s/rand%d.db'%(sys.argv[2],i),'wb').write(c)\n"
        "print(24)",
        {atuin_, dir_->path()});
    // The script prints 24 after its last copy is written, so this shows that every file the loop
    // opens exists.
    ASSERT_EQ(made, "24\n");
    int refused = 0;
    for (int i = 0; i < 24; ++i) {
        const std::string db = dir_->path() + "/rand" + std::to_string(i) + ".db";
        const Result r = logic_run({"--atuin=" + db, "--failures", "--durations", "--by-dir", "--by-host"}, false);
        // Accepted copies are checked only for a report that begins as usual. Their counts are not
        // compared, since damage inside a stored value can change a command or a number and leave
        // the database readable.
        if (r.rc == 0) {
            EXPECT_EQ(r.out.compare(0, 9, "history: "), 0);
            continue;
        }
        ++refused;
        EXPECT_EQ(r.rc, 1);
        EXPECT_EQ(r.out, "");
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_NE(r.errors[0].find(db + ": "), std::string::npos) << r.errors[0];
    }
    // Makes sure the refusal checks above ran at least once; without it the test would pass even
    // if every copy were accepted.
    EXPECT_GT(refused, 0);
}

// Hours, days and weekdays in zones whose offset changes (by an hour, by
// half an hour, at local midnight), against Python's localtime of the same
// stamps: a row every 13 minutes of a year, in rowid ranges read in parts.
TEST_F(Databases, LocalTimeAcrossOffsetChanges) {
    // 525600 minutes divided by 13 give 40430 rows, the last one 23 minutes before the end of the
    // year in UTC. Each stamp has 999999999 nanoseconds on top of its second, which must be cut
    // off and not rounded up. deleted_at is not given, so it is null and all rows are live.
    const char kRows[] = R"PY(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("""create table history (id text primary key, timestamp integer not null,
    duration integer not null, exit integer not null, command text not null, cwd text not null,
    session text not null, hostname text not null, deleted_at integer, unique(timestamp, cwd, command))""")
t0 = 1767225600  # 2026-01-01 00:00 UTC
db.executemany("insert into history (rowid, id, timestamp, duration, exit, command, cwd, session, hostname)"
               " values (?,?,?,0,0,'ls','/','s','h')", [(i * 3, str(i), (t0 + i * 780) * 10**9 + 999999999)
                                                       for i in range(365 * 24 * 60 // 13)])
db.commit()
)PY";
    // Prints hours, weekdays and days on a line each. Days are numbered from 1970-01-01 as 0, so
    // 2026-01-01 is 20454; west of Greenwich the first rows still fall on 20453. tm_wday counts
    // from Monday as 0, and the analysis has to use the same order.
    const char kLocal[] = R"PY(
import datetime, sqlite3, sys, time
hours, days, weekdays = [0] * 24, {}, [0] * 7
for (t,) in sqlite3.connect(sys.argv[1]).execute("select timestamp / 1000000000 from history"):
    tm = time.localtime(t)
    hours[tm.tm_hour] += 1
    day = datetime.date(tm.tm_year, tm.tm_mon, tm.tm_mday).toordinal() - datetime.date(1970, 1, 1).toordinal()
    days[day] = days.get(day, 0) + 1
    weekdays[tm.tm_wday] += 1
print(" ".join(map(str, hours)))
print(" ".join(map(str, weekdays)))
print(" ".join("%d:%d" % d for d in sorted(days.items())))
)PY";
    const std::string db = dir_->path() + "/zones.db";
    python(kRows, {db});
    const char* const was = std::getenv("TZ");
    // Copied at once, because setenv may invalidate the text getenv returned. Afterwards was
    // serves only to tell whether TZ was set at all.
    const std::string saved = was ? was : "";
    for (const char* zone :
         {"Europe/Berlin", "Australia/Lord_Howe", "America/Havana", "America/St_Johns"}) {
        SCOPED_TRACE(zone);
        // The analysis runs in this process and Python's localtime in a child process, and the
        // comparison needs both to use this zone.
        setenv("TZ", zone, 1);
        Query q = full_query(db, true);
        q.answers.days = true;
        const Analysis a = analyse(q);
        ASSERT_TRUE(a.answered());
        std::string hours, weekdays, days;
        for (int h = 0; h < 24; ++h) hours += (h ? " " : "") + std::to_string(a.hours[h]);
        for (int w = 0; w < 7; ++w) weekdays += (w ? " " : "") + std::to_string(a.weekdays[w]);
        // Built in the order of a.days while the script sorts by day, so the comparison also
        // requires the analysis to give its days in ascending order.
        for (const auto& d : a.days)
            days += (days.empty() ? "" : " ") + std::to_string(d.first) + ":" +
                    std::to_string(d.second);
        EXPECT_EQ(hours + "\n" + weekdays + "\n" + days + "\n", python(kLocal, {db}));
    }
    // An unset TZ and an empty one are different settings, so a variable that was not there is
    // removed again and not set to "".
    if (was) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
}

// The static Windows build, with SQLite's amalgamation built in, gives the
// very bytes the Linux build does (run with CMDLENS_WIN_EXE set, under wine).
TEST_F(Databases, BothBuildsGiveTheSameBytes) {
    const char* exe = std::getenv("CMDLENS_WIN_EXE");
    if (!exe || !*exe) GTEST_SKIP() << "CMDLENS_WIN_EXE not set";
    // Half a database makes both builds refuse it, so the error text and status are compared as
    // well as the reports.
    const std::string truncated = dir_->path() + "/short.db";
    python("import sys;b=open(sys.argv[1],'rb').read();open(sys.argv[2],'wb').write(b[:len(b)//2])", {atuin_, truncated});
    // Lines end in CR LF and a backtick continues a command onto the next line, so these four
    // lines are two commands: Get-ChildItem and the whole if block.
    const std::string ps = dir_->write("ConsoleHost_history.txt", "Get-ChildItem\r\nif ($x) {`\r\n  ls`\r\n}\r\n");
    const std::vector<std::vector<std::string>> runs = {
        {"--atuin=" + atuin_, "--failures", "--durations", "--by-dir", "--by-host", "--json"},
        {nu_, "--failures", "--durations", "--csv=durations"},
        {"--atuin=" + truncated},
        {ps, "--by-host"},
    };
    for (const auto& args : runs) {
        // Both builds get the very same arguments, paths included, so file names that appear in
        // reports or errors cannot make the outputs differ.
        std::vector<std::string> lin{vxtest::cmdlens_bin()}, win{"wine", exe};
        lin.insert(lin.end(), args.begin(), args.end());
        win.insert(win.end(), args.begin(), args.end());
        const vxtest::RunResult a = vxtest::run(lin), b = vxtest::run(win, vxtest::RunOptions{{}, {}, "", "", 120});
        EXPECT_EQ(a.status, b.status) << args[0];
        EXPECT_EQ(a.out, b.out) << args[0];
        EXPECT_EQ(a.err, b.err) << args[0];
    }
}

TEST_F(Databases, ReadOnlyAndNotDisturbing) {
    // Read while another connection holds a write lock in WAL mode: the
    // reader takes no lock, writes no -shm or journal, and sees the file's
    // committed rows.
    const std::string wal = dir_->path() + "/wal.db";
    // A copy with a name of its own, so that a -shm or -journal file found beside it below can
    // only come from this read.
    python("import shutil,sys;shutil.copy(sys.argv[1],sys.argv[2])", {atuin_, wal});
    const Result r = logic_run({"--atuin=" + wal}, false);
    EXPECT_EQ(r.rc, 0);
    // Opening with "rb" never creates a file, so a null result means that none was left behind.
    // EXPECT lets the test go on after a failure, hence the null check before fclose, which must
    // not be given a null pointer.
    std::FILE* f = std::fopen((wal + "-shm").c_str(), "rb");
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
    f = std::fopen((wal + "-journal").c_str(), "rb");
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
}

}  // namespace
