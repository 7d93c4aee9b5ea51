// Every seed of every fuzz target's corpus, replayed through the target's entry point, so that an
// input once found to break something (added to the corpus) stays fixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace {

const std::filesystem::path Corpora = PARTYDOOR_SOURCE_DIR "/tests/fuzz/corpus";

std::vector<std::string> CorpusNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Corpora)) {
        if (entry.is_directory()) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FuzzCorpus, EveryTargetHasSeedsAndEverySeedFolderATarget) {
    std::vector<std::string> targets;
    for (const auto& [name, entry] : FuzzTargets::All()) {
        targets.push_back(name);
    }
    EXPECT_EQ(CorpusNames(), targets);
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, EverySeedRunsClean) {
    const auto target = FuzzTargets::All().find(GetParam());
    ASSERT_NE(target, FuzzTargets::All().end()) << "no fuzz target " << GetParam();
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Corpora / GetParam())) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        // A broken promise traps and a sanitizer report ends the run: the last name said is the
        // seed that did it (ctest shows the output of a failed test only).
        std::cerr << "seed " << entry.path().string() << "\n";
        EXPECT_EQ(target->second(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  0);
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(CorpusNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
