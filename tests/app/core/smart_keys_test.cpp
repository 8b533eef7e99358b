// The key rules beside the default one: the smart rule's prefixes, paths
// and global options, whole lines, and the cutting into segments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history_entries.h"
#include "smart_keys.h"

namespace {

// One row of the table below: a history line and the key the smart rule must give for it, where an
// empty string means the line has no command to name.
struct KeyCase {
    const char* line;
    const char* smart;
};

// Each row peels one layer or several. In `sudo -E env FOO=1 nice -n 5 time make install`, sudo
// goes with its flag, env with its assignment, nice with `-n` and the 5 that belongs to it, then
// time. That leaves `make`, which keeps no second word here, so the key is not `make install`. An
// option that takes a value must swallow it, or `-u postgres` would make `postgres` the key. A
// prefix with nothing behind it, such as `sudo -i`, is itself the key.
TEST(SmartKeys, ReadsThroughWhatHidesTheCommand) {
    const KeyCase cases[] = {
        // assignments and env
        {"AWS_PROFILE=dev aws s3 ls", "aws s3"},
        {"A=1 B=2 make -j8", "make"},
        {"env -i PATH=/bin FOO=bar python3 x.py", "python3"},
        {"env -u HOME -C /tmp ls", "ls"},
        {"env", "env"},
        {"X=1", ""},
        // sudo and doas with their options and values
        {"sudo -u postgres psql", "psql"},
        {"sudo -uroot -E vim /etc/hosts", "vim"},
        {"sudo --user=www-data -H php artisan", "php"},
        {"sudo -- rm -rf /tmp/x", "rm"},
        {"sudo", "sudo"},
        {"sudo -i", "sudo"},
        {"doas -u root apt upgrade", "apt upgrade"},
        {"sudo DEBIAN_FRONTEND=noninteractive apt-get install -y x", "apt-get install"},
        // the other prefixes, nested
        {"command ls -la", "ls"},
        {"exec -a name bash", "bash"},
        {"time make", "make"},
        {"time -p -f %e cargo build", "cargo build"},
        {"nohup ./server.sh &", "server.sh"},
        {"nice -n 10 make", "make"},
        {"nice -n10 tar czf x.tgz .", "tar"},
        {"xargs -I{} -n 1 rm {}", "rm"},
        {"xargs -0 -P 4 gzip", "gzip"},
        {"sudo -E env FOO=1 nice -n 5 time make install", "make"},
        // paths to programs
        {"/usr/bin/git status", "git status"},
        {"./build/cmdlens --doctor", "cmdlens"},
        {"~/bin/deploy prod", "deploy"},
        // global options of the subcommand tools
        {"git -C ~/src/x --no-pager log -p", "git log"},
        {"git -c user.name=x commit -m y", "git commit"},
        {"git --git-dir=.git --work-tree=. status", "git status"},
        {"git", "git"},
        {"git --version", "git"},
        {"kubectl -n kube-system get pods", "kubectl get"},
        {"kubectl --context prod --namespace=x logs -f p", "kubectl logs"},
        {"docker --context c run --rm -it alpine", "docker run"},
        {"docker -H tcp://x:2375 ps", "docker ps"},
        {"cargo +nightly build --release", "cargo build"},
        {"go test ./...", "go test"},
        {"apt-get -o Dpkg::Options::=--force-confold -y upgrade", "apt-get upgrade"},
        {"brew install jq", "brew install"},
        {"pip install -r requirements.txt", "pip install"},
        {"terraform -chdir=infra plan", "terraform plan"},
        {"helm -n monitoring upgrade prom x", "helm upgrade"},
        {"systemctl --user restart pipewire", "systemctl restart"},
        {"journalctl -u nginx -f", "journalctl"},
        {"gh -R owner/repo pr list", "gh pr"},
        {"yarn --cwd web add react", "yarn add"},
        {"pnpm -C app install", "pnpm install"},
        {"dotnet build", "dotnet build"},
        {"az --subscription s vm list", "az vm"},
        {"aws --profile dev --region eu-west-1 ec2 describe-instances", "aws ec2"},
        {"gcloud --project p compute instances list", "gcloud compute"},
        {"npm -w pkg run test", "npm run"},
        // quotes and blanks
        {"  'git'\t\"status\"  ", "git status"},
        {"\"my tool\" --x", "my tool"},
        {"", ""},
        {"   \t ", ""},
        // words a default key keeps that the smart one does not
        {"ls -la", "ls"},
        {"vim", "vim"},
    };
    // Default-constructed, so only the built-in tools take a second word; one object serves every
    // row.
    const SubcommandTools tools;
    for (const KeyCase& c : cases) EXPECT_EQ(smart_key(c.line, tools), c.smart) << c.line;
}

// The same lines are read with and without a user list, so the second word can only come from that
// list.
TEST(SmartKeys, UserSubcommandToolsAndLimits) {
    const SubcommandTools none;
    // The list mixes a comma with a blank and a double blank, and each name must still come out
    // whole, as the `mise` and `task` lines check.
    const SubcommandTools mine = SubcommandTools::with_user_list("just, mise  task");
    EXPECT_EQ(smart_key("just build", none), "just");
    EXPECT_EQ(smart_key("just build", mine), "just build");
    EXPECT_EQ(smart_key("mise --verbose run dev", mine), "mise run");
    EXPECT_EQ(smart_key("task lint", mine), "task lint");
    // A key is cut at 511 bytes, as every key is.
    EXPECT_EQ(smart_key(std::string(2000, 'x'), none).size(), 511u);
    // The limit holds for the joined key and not for each word: `git ` takes 4 bytes, which leaves
    // 507 for the second word.
    EXPECT_EQ(smart_key("git " + std::string(2000, 'y'), none).size(), 511u);
    // Past the first words nothing is read: a line of a million prefixes ends.
    std::string many;
    // Half a million bytes of nothing but prefixes, with the real command at the very end.
    for (int i = 0; i < 100000; ++i) many += "sudo ";
    // The answer is `sudo` and not `ls`: reading gives up long before the last word and falls back
    // to the prefix, as it does for a bare `sudo`. Peeling without a bound would turn this into
    // `ls`.
    EXPECT_EQ(smart_key(many + "ls", none), "sudo");
}

TEST(SmartKeys, RuleNamesAndFullLines) {
    // Starts as kDefault and is asked for `smart` first, so each successful call below has to
    // change the value to pass.
    KeyRule r = KeyRule::kDefault;
    EXPECT_TRUE(key_rule_from_name("smart", r));
    EXPECT_EQ(r, KeyRule::kSmart);
    EXPECT_TRUE(key_rule_from_name("full", r));
    EXPECT_EQ(r, KeyRule::kFull);
    EXPECT_TRUE(key_rule_from_name("default", r));
    EXPECT_EQ(r, KeyRule::kDefault);
    // Names match by exact case, and an empty name is no rule. Only the return value is checked
    // here, not what r holds after a refusal.
    EXPECT_FALSE(key_rule_from_name("Smart", r));
    EXPECT_FALSE(key_rule_from_name("", r));

    const SubcommandTools tools;
    // The full rule trims blanks at both ends but leaves the inner ones, so the two blanks after
    // `git` stay.
    EXPECT_EQ(key_by_rule("  git  status -s \t", KeyRule::kFull, tools), "git  status -s");
    // Taken with the next line, this shows one command under two rules: the default keeps `sudo`
    // and the word after it, the smart rule drops `sudo` and then reads apt's subcommand.
    EXPECT_EQ(key_by_rule("sudo apt update", KeyRule::kDefault, tools), "sudo apt");
    EXPECT_EQ(key_by_rule("sudo apt update", KeyRule::kSmart, tools), "apt update");
    EXPECT_EQ(full_key(std::string(600, 'z')).size(), 511u);
}

// A segment is the text between operators with its blanks kept, so the expected strings carry
// leading and trailing spaces on purpose.
TEST(SmartKeys, Segments) {
    struct Case {
        const char* line;
        std::vector<std::string> segments;
    };
    // An `&` cuts in `sleep 1 & wait` but not in `2>&1` or `&>`, where it is part of a
    // redirection. Operators inside quotes, behind a backslash, in `$( )` or in backticks do not
    // cut either. `|&` counts as one operator, and pieces that are empty or blank are dropped, so
    // `;; | &&` gives no segment at all.
    const Case cases[] = {
        {"ls", {"ls"}},
        {"cat x | grep y | wc -l", {"cat x ", " grep y ", " wc -l"}},
        {"make && make install || echo failed; date", {"make ", " make install ", " echo failed", " date"}},
        {"sleep 1 & wait", {"sleep 1 ", " wait"}},
        {"cmd 2>&1 | tee log", {"cmd 2>&1 ", " tee log"}},
        {"cmd &>/dev/null", {"cmd &>/dev/null"}},
        {"echo 'a | b' \"c && d\" e\\;f", {"echo 'a | b' \"c && d\" e\\;f"}},
        {"x=$(ls | wc -l); echo $x", {"x=$(ls | wc -l)", " echo $x"}},
        {"echo `ls | head`", {"echo `ls | head`"}},
        {"a |& b", {"a ", " b"}},
        {";; | &&", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(line_segments(c.line), c.segments) << c.line;
}

}  // namespace
