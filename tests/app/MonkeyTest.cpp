#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "app/GameProcess.h"
#include "app/PackRun.h"

namespace {

namespace fs = std::filesystem;

struct MonkeyRun {
    int code = -1;
    std::string out;
    std::string err;
    double seconds = 0;
    fs::path folder;
};

// Runs the monkey with `args` in a folder of its own; its runs' folders go under it.
MonkeyRun RunMonkey(const std::string& args) {
    MonkeyRun run;
    run.folder = fs::path(::testing::TempDir()) /
                 ("partydoor-monkey-" + std::to_string(getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(run.folder);
    fs::create_directories(run.folder);
    const std::string command =
        "cd '" + run.folder.string() +
        "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" PARTYDOOR_MONKEY
        "' --game '" PARTYDOOR_BINARY "' --work runs " +
        args + " > out 2> err < /dev/null";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = game_process::ReadAll(run.folder / "out");
    run.err = game_process::ReadAll(run.folder / "err");
    return run;
}

// Short random runs of the game's own content from new games and saved records, with every ad
// mode: none crashes, hangs or breaks a rule, and the summary counts them all.
TEST(Monkey, ShortRandomRunsOfTheWholeGameKeepEveryRule) {
    const MonkeyRun run = RunMonkey("--runs 20 --seed 1 --steps 30 --jobs 10 --timeout 30");

    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("runs 20, steps 600, crashes 0, hangs 0, broken invariants 0\n"),
              std::string::npos)
        << run.out << run.err;
    EXPECT_TRUE(fs::is_empty(run.folder / "runs")) << "a passed run leaves no folder";
}

// A game that breaks a rule, dies or stops answering is reported in one line naming the seed and
// the step, its folder kept with the script that was played and what the game wrote.
TEST(Monkey, ReportsEachKindOfFailureWithItsSeedAndStep) {
    struct Case {
        std::string game;  // a stand-in for the game, as a shell script
        std::string line;  // the start of the failure line
        std::string counts;
    };
    const std::string dump = R"(echo '{"scene":null,"timeScale":T,"objects":[]}')";
    const Case cases[] = {
        {"while read l; do [ \"$l\" = dump ] && " +
             std::regex_replace(dump, std::regex("T"), "0.0") + "; done",
         "seed 7 step 1: time scale 0 with no freezing panel up after the start",
         "crashes 0, hangs 0, broken invariants 1"},
        {"n=0; while read l; do if [ \"$l\" = dump ]; then n=$((n+1)); [ $n = 3 ] && "
         "{ echo '==1==ERROR: AddressSanitizer: SEGV on unknown address' >&2; exit 1; }; " +
             std::regex_replace(dump, std::regex("T"), "1.0") + "; fi; done",
         "seed 7 step 3: the game ended after ", "crashes 1, hangs 0, broken invariants 0"},
        {"exec sleep 30", "seed 7 step 1: no answer from the game within 1",
         "crashes 0, hangs 1, broken invariants 0"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const fs::path fake =
            fs::path(::testing::TempDir()) /
            ("partydoor-monkey-fake-" + std::to_string(getpid()) + "-" + std::to_string(index++));
        std::ofstream(fake) << "#!/bin/sh\n" << c.game << "\n";
        fs::permissions(fake, fs::perms::owner_all);

        const MonkeyRun run =
            RunMonkey("--game '" + fake.string() + "' --runs 1 --seed 7 --steps 5 --timeout 1");

        EXPECT_EQ(run.code, 1) << c.game << "\n" << run.out << run.err;
        EXPECT_EQ(run.out.rfind(c.line, 0), 0u) << run.out;
        EXPECT_NE(run.out.find("runs 1, "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.counts), std::string::npos) << run.out;
        EXPECT_TRUE(fs::exists(run.folder / "runs/seed-7/script.pd")) << c.game;
        EXPECT_LT(run.seconds, 10.0) << c.game;
    }
}

// The counts the monkey checks are in the dump: each treat stack's and the scanner's value.
TEST(Monkey, TheDumpShowsTheCountsOfTheStacksAndTheScanner) {
    const pack_run::Run run = pack_run::Play(
        "wait 0.5\ntap ContinueButton\nwait 1\ndump\n",
        R"({"Session":{"Gold":42,"ScannerValue":4,"Treats":[{"Type":"Candy","Value":2},)"
        R"({"Type":"Cake","Value":0}]},"Tutor":{"IsPassed":true}})");

    ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
    ASSERT_EQ(run.dumps.size(), 1u);
    std::map<std::string, int> values;
    for (const pack_run::Json& object : run.dumps[0]["objects"]) {
        for (const pack_run::Json& component :
             object.value("components", pack_run::Json::array())) {
            if (component.contains("state") && component["state"].contains("value")) {
                values[component["type"].get<std::string>() + " " +
                       object["path"].get<std::string>()] = component["state"]["value"];
            }
        }
    }
    EXPECT_EQ(values, (std::map<std::string, int>{{"ScannerMB Gameplay/Scanner", 4},
                                                  {"TreatButtonMB Gameplay/TreatsPlate/Candy", 2},
                                                  {"TreatButtonMB Gameplay/TreatsPlate/Cake", 0}}));
}

}  // namespace
