/*
 * Feeds hand-made input to the checks of Invariants and compares the sentence that comes back,
 * where nullopt means nothing is wrong. OfDump and FreezersOf get JSON built by Dump,
 * OfSavedRecord reads a preferences.json in a scratch folder, and SanitizerReport searches plain
 * text. No game runs here, so the paths, component types and state fields in these strings must
 * keep the shape the checks look for.
 */
#include "Invariants.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = Invariants::Json;

// A dump of `objects` (JSON text of the array) at `timeScale`.
Json Dump(double timeScale, const std::string& objects = "[]") {
    // With the default empty array no panel is up, so a focused game is expected to run at scale
    // 1.
    return Json{{"scene", "scenes/gameplay.json"},
                {"timeScale", timeScale},
                {"objects", Json::parse(objects)}};
}

// Each of these constants is a complete array of one object, so it can go to Dump as it is.
const std::string PauseUp =
    R"([{"path":"Gameplay/PauseMenu","visible":true,"components":[{"type":"PauseMenu"}]}])";
const std::string AdUp = R"([{"path":"Advertising/Advertisement","visible":true,
    "components":[{"type":"AdOverlay"}]}])";
// Not visible on purpose: the panel must count as freezing time all the same, both in the cases
// below and in FreezersOf.
const std::string GameOverUp = R"([{"path":"Gameplay/GameOverPanelGopnik","visible":false,
    "components":[{"type":"GameOverPanel","ContinueButton":null}]}])";

TEST(Invariants, TheTimeScaleFollowsTheFreezingPanelsAndTheFocus) {
    struct Case {
        double scale;
        std::string objects;
        bool focused;
        std::string problem;      // a part of the sentence, empty when the screen is right
        bool overlapped = false;  // two freezing panels were up together since none was
    };
    // With focus and nothing up the scale must be 1; with a panel up or the focus lost it must be
    // 0. An earlier overlap excuses scale 1 under a panel, but neither scale 1 under an
    // advertisement nor scale 0 with nothing up. In the last case both the focus and the
    // advertisement call for 0, and the advertisement is the one named.
    const Case cases[] = {
        {1.0, "[]", true, ""},
        {0.0, "[]", true, "time scale 0 with no freezing panel up"},
        {0.5, "[]", true, "time scale 0.5 with no freezing panel up"},
        {0.0, PauseUp, true, ""},
        {0.0, GameOverUp, true, ""},  // up while it still fades in: active, not yet visible
        {1.0, PauseUp, true, "time scale 1 while Gameplay/PauseMenu is up"},
        {0.0, "[]", false, ""},
        {1.0, "[]", false, "time scale 1 while the game has no focus"},
        // The pause menu opened in the frame the night was lost, then resumed: the panels do
        // not count one another, so time runs under the game over.
        {1.0, GameOverUp, true, "", true},
        {0.0, "[]", true, "time scale 0 with no freezing panel up", true},
        // An advertisement holds the game still, even after panels overlapped.
        {0.0, AdUp, true, ""},
        {1.0, AdUp, true, "time scale 1 while Advertising/Advertisement is up"},
        {1.0, AdUp, true, "time scale 1 while Advertising/Advertisement is up", true},
        {1.0, AdUp, false, "time scale 1 while Advertising/Advertisement is up"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem =
            Invariants::OfDump(Dump(c.scale, c.objects), c.focused, c.overlapped);

        // An empty text would be found in any sentence, so a right screen needs its own branch
        // that demands no problem at all.
        if (c.problem.empty()) {
            EXPECT_EQ(problem, std::nullopt) << c.scale << " " << c.objects;
        } else {
            // Must stop the test here, as the next line dereferences the result.
            ASSERT_TRUE(problem.has_value()) << c.scale << " " << c.objects;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
    // Cuts the closing bracket of one array and the opening bracket of the other, so [a] and [b]
    // become [a,b]. The paths are expected in the order of the dump.
    const std::string both = PauseUp.substr(0, PauseUp.size() - 1) + "," + GameOverUp.substr(1);
    EXPECT_EQ(Invariants::FreezersOf(Dump(0.0, both)),
              (std::vector<std::string>{"Gameplay/PauseMenu", "Gameplay/GameOverPanelGopnik"}));
}

TEST(Invariants, NoStackOrScannerHoldsLessThanNothing) {
    // Scale 1 with no freezing panel is right for the time check, so only the count can be
    // reported. Zero is the lowest count allowed.
    const auto with = [](const std::string& type, int value) {
        return Dump(1.0, R"([{"path":"Gameplay/X","visible":true,"components":[{"type":")" + type +
                             R"(","state":{"value":)" + std::to_string(value) + "}}]}]");
    };

    EXPECT_EQ(Invariants::OfDump(with("TreatButtonMB", 0), true), std::nullopt);
    EXPECT_EQ(Invariants::OfDump(with("ScannerMB", 0), true), std::nullopt);
    EXPECT_EQ(Invariants::OfDump(with("TreatButtonMB", -1), true), "Gameplay/X holds -1 treats");
    EXPECT_EQ(Invariants::OfDump(with("ScannerMB", -2), true),
              "Gameplay/X holds -2 scanner charges");
    EXPECT_EQ(Invariants::OfDump(Json::parse(R"({"error":1})"), true),
              "the answer is not a dump line");
}

TEST(Invariants, TheSavedRecordParsesAndHoldsNoNegativeCount) {
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal clears leftovers from an earlier process with the same id.
    const fs::path data =
        fs::path(::testing::TempDir()) / ("partydoor-invariants-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    // Replaces the file with `text` as it stands, valid or not, then runs the check. The stream is
    // a temporary, so it is flushed and closed at the end of its statement, before the file is
    // read.
    const auto stored = [&data](const std::string& text) {
        std::ofstream(data / "preferences.json", std::ios::trunc) << text;
        return Invariants::OfSavedRecord(data);
    };
    // The progress is JSON kept as a string inside JSON, and dump() escapes the inner text. The
    // file and the record can therefore each fail to parse, with a message of their own.
    const auto progress = [](const std::string& text) { return Json{{"Progress", text}}.dump(); };

    // Has to come before the first call of stored(), which creates the file.
    EXPECT_EQ(Invariants::OfSavedRecord(data), std::nullopt) << "no record yet is fine";
    // Gold may go below zero, here to -5; only treats and scanner charges may not.
    EXPECT_EQ(stored(progress(R"({"Session":{"Gold":-5,"ScannerValue":0,
        "Treats":[{"Type":"Candy","Value":0}]},"Tutor":{"IsPassed":true}})")),
              std::nullopt);
    EXPECT_EQ(stored(R"({"Volume":"0.5"})"), std::nullopt) << "no progress saved yet";
    EXPECT_EQ(stored(R"({"Progress":)"), "preferences.json does not parse as a JSON object");
    // The outer object is whole and only the inner text is cut off, so the record is named and not
    // the file.
    EXPECT_EQ(stored(progress("{\"Session\":")),
              "the saved record \"Progress\" does not parse as a JSON object");
    EXPECT_EQ(stored(progress(R"({"Session":{"ScannerValue":-1}})")),
              "the saved record holds -1 scanner charges");
    EXPECT_EQ(stored(progress(R"({"Session":{"Treats":[{"Type":"Cake","Value":-3}]}})")),
              "the saved record holds -3 Cake treats");
    fs::remove_all(data);
}

TEST(Invariants, ASanitizerReportIsFoundAmongOtherLines) {
    EXPECT_EQ(Invariants::SanitizerReport("partydoor: a warning\n"), std::nullopt);
    // Only the line with the report comes back, without its neighbours or its line break.
    EXPECT_EQ(Invariants::SanitizerReport(
                  "a line\nsrc/x.cpp:4:2: runtime error: signed integer overflow\nmore\n"),
              "src/x.cpp:4:2: runtime error: signed integer overflow");
    EXPECT_EQ(Invariants::SanitizerReport("==12==ERROR: AddressSanitizer: heap-use-after-free"),
              "==12==ERROR: AddressSanitizer: heap-use-after-free");
}

}  // namespace
