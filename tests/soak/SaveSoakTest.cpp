// Kills the real game with SIGKILL while it saves, again and again: every kill must leave a data
// folder that loads to the record before the kill or the one it was writing, and the next run
// must save. SOAK_KILLS (default 30) sets how many kills, SOAK_SEED the draw of their moments,
// SOAK_DELAY_US the longest wait (default 4000) between a run's first save and its kill. Every
// fourth kill comes instead within 0.4 s of the game's start, while it starts and loads.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "soak/InPlaceSaver.h"
#include "soak/SaveSoak.h"

namespace {

namespace fs = std::filesystem;

int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

save_soak::Options OptionsFromEnvironment() {
    save_soak::Options options;
    options.kills = FromEnvironment("SOAK_KILLS", options.kills);
    options.maxDelayMicroseconds = FromEnvironment("SOAK_DELAY_US", options.maxDelayMicroseconds);
    options.seed = static_cast<std::uint32_t>(
        FromEnvironment("SOAK_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
    return options;
}

fs::path Folder(const std::string& name) {
    // One folder per process, so that a long soak and the suite may run side by side.
    return fs::path(::testing::TempDir()) /
           ("partydoor-soak-" + name + "-" + std::to_string(::getpid())) / "data";
}

std::string Summary(const save_soak::Figures& figures, const save_soak::Options& options) {
    std::string text = std::to_string(figures.kills) + " kills (" +
                       std::to_string(figures.midSave) + " in the middle of a save, " +
                       std::to_string(figures.startup) + " while starting), " +
                       std::to_string(figures.losses) + " losses, " +
                       std::to_string(figures.saves) + " saves done, " +
                       std::to_string(figures.seconds) + " s, seed " + std::to_string(options.seed);
    for (const std::string& problem : figures.problems) {
        text += "\n  " + problem;
    }
    return text;
}

TEST(SaveSoak, KillingTheGameWhileItSavesNeverLosesTheRecord) {
    const char* binary = std::getenv("PARTYDOOR_BINARY");
    const save_soak::Saver game{binary != nullptr && *binary != '\0' ? binary : PARTYDOOR_BINARY,
                                {"--headless", "--script", "-", "--no-ads"}};
    const save_soak::Options options = OptionsFromEnvironment();

    const save_soak::Figures figures = save_soak::Soak(game, Folder("game"), options);

    std::cout << "soak: " << Summary(figures, options) << std::endl;
    EXPECT_EQ(figures.kills, options.kills) << Summary(figures, options);
    EXPECT_EQ(figures.losses, 0) << Summary(figures, options);
    EXPECT_EQ(figures.faults, 0) << Summary(figures, options);
}

// The same soak finds the loss of a saver that writes the file in place.
TEST(SaveSoak, FindsTheLossOfASaverThatWritesInPlace) {
    const save_soak::Saver inPlace{"/proc/self/exe", {"--in-place-saver"}};
    save_soak::Options options = OptionsFromEnvironment();
    options.kills = 200;
    options.stopAtLoss = true;

    const save_soak::Figures figures = save_soak::Soak(inPlace, Folder("in-place"), options);

    std::cout << "soak of the in-place saver: " << Summary(figures, options) << std::endl;
    EXPECT_EQ(figures.faults, 0) << Summary(figures, options);
    EXPECT_GE(figures.losses, 1) << Summary(figures, options);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--in-place-saver" &&
        std::string(argv[2]) == "--data-dir") {
        return save_soak::RunInPlaceSaver(argv[3]);
    }
    // A write to a saver that was just killed must fail with EPIPE, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
