/*
 * Runs GuestLibrary against three content packs: one with faults, one with only warnings, and the
 * shipped content. Check fills two lists, problems and warnings, and the tests compare them whole,
 * so wording and order both count. LoadAllAsync takes one callback for the finished guests and one
 * that turns a clip reference into a clip; the tests then run engine frames until the guests
 * arrive. The last test reads the same guests again through ReadIndex and Parse and compares the
 * two results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "QuietOptions.h"
#include "core/GuestLibrary.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/scene/FieldWriter.h"

namespace {

// The macro has to be a string literal, since the path is joined to it by literal concatenation.
const std::string BrokenPack = PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/guests_broken";
const std::string WarnedPack = PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/guests_warned";
const std::string ShippedPack = PARTYDOOR_SOURCE_DIR "/content";

TEST(GuestLibrary, CheckReportsEachProblemAndWarningWithFileAndField) {
    engine::Engine engine(QuietOptions(BrokenPack));
    std::vector<std::string> problems, warnings;

    GuestLibrary::Check(engine.Content(), problems, warnings);

    // One fault does not end the reading: bad.json alone gives twelve entries, and notjson.json is
    // still reported after it.
    const std::vector<std::string> expected{
        "guests/guests.json: guests[5]: expected an asset reference",
        "guests/missing.json: file is missing (listed in guests/guests.json)",
        "guests/bad.json: ID: expected a whole number",
        "guests/bad.json: View: expected a string",
        "guests/bad.json: ViewGuest: unknown picture pictures/nope.svg",
        "guests/bad.json: Names[0].language: unknown language \"xx\"",
        "guests/bad.json: Names[1].text: missing field",
        "guests/bad.json: Purposes: expected a list",
        "guests/bad.json: Audios[0].audio: unknown clip voice/none.ogg",
        "guests/bad.json: Ending: expected an object",
        "guests/bad.json: Type: unknown guest kind \"Dragon\"",
        "guests/bad.json: IsTrue: expected true or false",
        "guests/bad.json: Colour: unknown field",
        "guests/bad.json: Titles: missing field",
        "guests/notjson.json: not a JSON object",
    };
    EXPECT_EQ(problems, expected);
    // A file can be in both lists, as bad.json is. When two files share an ID, the warning is put
    // on the later one and names the earlier.
    const std::vector<std::string> expectedWarnings{
        "guests/good.json: missing translations: Names (ru), Purposes (ru), Places (ru), "
        "Ending.Descriptions (ru)",
        "guests/bad.json: missing translations: Places (en, ru), Monologues (ru)",
        "guests/twin.json: missing translations: Titles (en, ru), Names (en, ru), Purposes (en, "
        "ru), Places (en, ru)",
        "guests/twin.json: ID: 1 is also used by guests/good.json; the two count as one guest",
    };
    EXPECT_EQ(warnings, expectedWarnings);
}

TEST(GuestLibrary, ShippedGuestsPassTheCheck) {
    engine::Engine engine(QuietOptions(ShippedPack));
    std::vector<std::string> problems, warnings;

    GuestLibrary::Check(engine.Content(), problems, warnings);

    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

TEST(GuestLibrary, SharedIDsAndMissingTranslationsAreWarningsTheGamePlaysWith) {
    engine::Engine engine(QuietOptions(WarnedPack));
    std::vector<std::string> problems, warnings;

    GuestLibrary::Check(engine.Content(), problems, warnings);

    EXPECT_EQ(problems, std::vector<std::string>{});
    const std::vector<std::string> expected{
        "guests/ann_again.json: ID: 1 is also used by guests/ann.json; the two count as one guest",
        "guests/bob.json: missing translations: Monologues (ru), Audios (ru)",
    };
    EXPECT_EQ(warnings, expected);
}

TEST(GuestLibrary, LoadAllDeliversReadableGuestsInIndexOrderOnALaterFrame) {
    engine::Engine engine(QuietOptions(BrokenPack));
    std::optional<std::vector<GuestLibrary::Guest>> loaded;
    std::vector<std::string> clips;
    GuestLibrary::LoadAllAsync(
        engine, [&](std::vector<GuestLibrary::Guest> guests) { loaded = guests; },
        [&](const std::string& reference) {
            // Recording the reference before returning a null clip shows what was asked for
            // without loading any audio.
            clips.push_back(reference);
            return nullptr;
        });
    // Taken before the first frame, to prove that the callback is not called from inside
    // LoadAllAsync.
    const bool answeredAtOnce = loaded.has_value();

    // The bound makes a load that never answers fail at the assertion below instead of hanging the
    // test.
    for (int frame = 0; frame < 100 && !loaded; ++frame) {
        engine.Content().WaitIdle();
        engine.Frame(1.0f / 60.0f);
    }

    EXPECT_FALSE(answeredAtOnce);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->size(), 3u);  // good, bad, twin; the missing and broken files yield none
    const GuestCFG& good = *(*loaded)[0];
    EXPECT_EQ(good.ID, 1);
    EXPECT_EQ(good.View, "pictures/guest.svg");
    EXPECT_EQ(good.Type, GuestCFG::Types::WrongBloger);
    EXPECT_FALSE(good.IsTrue);
    EXPECT_EQ(Tool::CheckedLanguageOrDefault(good.Titles, Language::Russian, Language::English),
              "Гость");
    EXPECT_EQ(good.Audios.size(), 2u);
    EXPECT_EQ(good.Ending.Sprite, "pictures/guest.svg");
    // One description fits the warning above that the Russian one is missing from good.json.
    EXPECT_EQ(good.Ending.Descriptions.size(), 1u);
    // Check reports voice/none.ogg as unknown, yet the load still asks for it.
    EXPECT_EQ(clips, (std::vector<std::string>{"pictures/guest.svg", "voice/none.ogg"}));
    EXPECT_EQ((*loaded)[1]->ID, 0);  // the bad guest keeps construction values
    // The value in bad.json is not a boolean, so true is what construction left; good.json shows
    // that false is read when it is valid.
    EXPECT_TRUE((*loaded)[1]->IsTrue);
    EXPECT_EQ((*loaded)[2]->Type, GuestCFG::Types::Meme);
    EXPECT_TRUE(engine.Logger().Contains("guests/bad.json: Titles: missing field"));
}

// The shipped guests, read and given their voices on the loading thread, are the records and the
// very clips that reading them on the main thread gives; no voice file is opened on the main one.
TEST(GuestLibrary, TheLoadingThreadHandsOverTheGuestsTheMainThreadWouldRead) {
    engine::Engine engine(QuietOptions(ShippedPack));
    const std::thread::id mainThread = std::this_thread::get_id();
    // The clip callback can run on the loading thread while this one runs frames, so both counters
    // are atomic.
    std::atomic<int> openedOnMain{0};
    std::atomic<int> opened{0};
    std::optional<std::vector<GuestLibrary::Guest>> loaded;
    GuestLibrary::LoadAllAsync(
        engine, [&](std::vector<GuestLibrary::Guest> guests) { loaded = guests; },
        [&](const std::string& reference) {
            ++opened;
            // The comparison adds 1 on the main thread and 0 on another.
            openedOnMain += std::this_thread::get_id() == mainThread;
            return engine.Audio().LoadClip(reference);
        });
    for (int frame = 0; frame < 100 && !loaded; ++frame) {
        engine.Frame(1.0f / 60.0f);
    }
    ASSERT_TRUE(loaded.has_value());

    std::vector<std::string> problems;
    const std::vector<std::string> files = GuestLibrary::ReadIndex(engine.Content(), problems);
    // Guests and files are paired by position below, so a differing size has to stop the test
    // here.
    ASSERT_EQ(loaded->size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const GuestLibrary::Guest here = GuestLibrary::Parse(
            engine.Content().ReadText(files[i]).value_or(""), files[i], engine.Content(), problems,
            [&engine](const std::string& clip) { return engine.Audio().LoadClip(clip); });
        ASSERT_TRUE(here) << files[i];
        engine::FieldWriter mine, theirs;
        // Describe is not const while a Guest points to a const record, hence the casts.
        const_cast<GuestCFG&>(*here).Describe(mine);
        const_cast<GuestCFG&>(*(*loaded)[i]).Describe(theirs);
        EXPECT_EQ(theirs.Result(), mine.Result()) << files[i];
        ASSERT_EQ((*loaded)[i]->Audios.size(), here->Audios.size()) << files[i];
        for (std::size_t a = 0; a < here->Audios.size(); ++a) {
            // Checked first because two null clips would also compare equal.
            ASSERT_TRUE(here->Audios[a].Audio) << files[i];
            EXPECT_EQ((*loaded)[i]->Audios[a].Audio, here->Audios[a].Audio) << files[i];
        }
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
    // Without this, a callback that was never called would also leave openedOnMain at zero. The
    // Parse calls above use their own loader, so their main-thread loads are not counted.
    EXPECT_GT(opened.load(), 0);
    EXPECT_EQ(openedOnMain.load(), 0);
}

}  // namespace
