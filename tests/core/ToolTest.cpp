/*
 * Checks the language lookups, the in-place shuffle and the preference reset of Tool. The two
 * lookup tests walk tables of rows that pair a list and a wanted language with the expected
 * result, and pass English as the default for every row. The shuffle and reset tests start a quiet
 * engine of their own, because they need its random generator, or its preference store and scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "app/Initer.h"
#include "core/Tool.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"

namespace {

using L = Language;

// Takes an optional so that a row can tell an entry with no text at all from one whose text is
// empty; the table below has rows for both.
Translation Text(Language language, std::optional<std::string> text) {
    Translation translation;
    translation.language = language;
    translation.translation = std::move(text);
    return translation;
}

// Distinct clip handles for identity checks: the lookup never looks inside a clip.
std::shared_ptr<const engine::AudioClip> Clip(int index) {
    // Static, so an index gives the same address on every call and the address stays valid; the
    // index must be 0 to 3.
    static char markers[4];
    // The aliasing constructor with an empty owner: get() returns the marker's address, but
    // nothing is owned and nothing is ever deleted through it.
    return {std::shared_ptr<void>(), reinterpret_cast<const engine::AudioClip*>(&markers[index])};
}

// A null clip makes an entry that names a language but has nothing to play.
TranslationAudio Voice(Language language, std::shared_ptr<const engine::AudioClip> clip) {
    TranslationAudio audio;
    audio.language = language;
    audio.Audio = std::move(clip);
    return audio;
}

TEST(Tool, TextLookupFallsBackToDefaultThenFirstEntry) {
    struct Row {
        const char* name;
        std::vector<Translation> list;
        Language target;
        std::string expected;
    };
    // Russian stands first and the default second, so a lookup for German that took the first
    // entry instead of the default would give "Привет", not "Hello".
    const std::vector<Translation> ruEn{Text(L::Russian, "Привет"), Text(L::English, "Hello")};
    const std::vector<Row> rows{
        {"target present", ruEn, L::Russian, "Привет"},
        {"target missing: default", ruEn, L::German, "Hello"},
        {"no target, no default: first", {Text(L::Turkish, "Merhaba")}, L::Spanish, "Merhaba"},
        {"empty list", {}, L::Russian, "Translation not available"},
        {"empty target text is kept",
         {Text(L::Russian, ""), Text(L::English, "Hello")},
         L::Russian,
         ""},
        {"absent target text reads empty",
         {Text(L::Russian, std::nullopt), Text(L::English, "Hi")},
         L::Russian,
         ""},
        {"earlier of one language wins",
         {Text(L::English, "One"), Text(L::English, "Two")},
         L::English,
         "One"},
        {"earlier default wins",
         {Text(L::German, "Eins"), Text(L::English, "One"), Text(L::English, "Two")},
         L::Spanish,
         "One"},
        {"default without text: first",
         {Text(L::German, "Hallo"), Text(L::English, std::nullopt)},
         L::Spanish,
         "Hallo"},
        {"first without text",
         {Text(L::English, std::nullopt)},
         L::Spanish,
         "Translation not available"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        const std::string text = Tool::CheckedLanguageOrDefault(row.list, row.target, L::English);

        EXPECT_EQ(text, row.expected);
    }
}

TEST(Tool, ClipLookupReturnsTheMatchingEntryEvenWithoutAClip) {
    struct Row {
        const char* name;
        std::vector<TranslationAudio> list;
        Language target;
        std::shared_ptr<const engine::AudioClip> expected;
    };
    const std::vector<TranslationAudio> ruEn{Voice(L::Russian, Clip(0)),
                                             Voice(L::English, Clip(1))};
    // Unlike the text lookup, a default entry without a clip is not passed over: with English null
    // and German Clip(2), a lookup for Russian gives null and never gets to Clip(2).
    const std::vector<Row> rows{
        {"target present", ruEn, L::Russian, Clip(0)},
        {"target missing: default", ruEn, L::German, Clip(1)},
        {"no target, no default: first", {Voice(L::Turkish, Clip(2))}, L::Spanish, Clip(2)},
        {"empty list", {}, L::Russian, nullptr},
        {"default without clip stops the search",
         {Voice(L::English, nullptr), Voice(L::German, Clip(2))},
         L::Russian,
         nullptr},
        {"target without clip",
         {Voice(L::Russian, nullptr), Voice(L::English, Clip(1))},
         L::Russian,
         nullptr},
        {"earlier of one language wins",
         {Voice(L::English, Clip(1)), Voice(L::English, Clip(2))},
         L::English,
         Clip(1)},
        {"first without clip",
         {Voice(L::Turkish, nullptr), Voice(L::German, Clip(2))},
         L::Spanish,
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);

        const auto clip = Tool::CheckedLanguageOrDefault(row.list, row.target, L::English);

        // Compares addresses, the only identity these markers have.
        EXPECT_EQ(clip.get(), row.expected.get());
    }
}

TEST(Tool, MixListKeepsTheItemsAndReturnsTheSameList) {
    engine::Engine engine(QuietOptions());
    std::vector<int> list(10);
    // Ten different values, so an item lost or doubled by the shuffle shows up once the list is
    // sorted.
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> single{7};
    std::vector<int> none;

    std::vector<int>& mixed = Tool::MixList(list, engine.Rng());
    // One item and no items are the edge cases: there is nothing to swap, and the lists must come
    // back as they were.
    Tool::MixList(single, engine.Rng());
    Tool::MixList(none, engine.Rng());

    EXPECT_EQ(&mixed, &list);
    // Sorts a copy, since the order after mixing is random and only the set of items can be
    // checked.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(single, std::vector<int>{7});
    EXPECT_TRUE(none.empty());
}

TEST(Tool, MixListSwapsTwoItemsAboutHalfTheTime) {
    engine::Engine engine(QuietOptions());
    int swapped = 0;

    for (int i = 0; i < 2000; ++i) {
        std::vector<int> pair{0, 1};
        Tool::MixList(pair, engine.Rng());
        // The first item is 1 exactly when the two were swapped, so the sum counts the swaps.
        swapped += pair[0];
    }

    // A fair shuffle swaps 1000 times out of 2000 on average, with a standard deviation of about
    // 22, so the bounds lie more than four deviations away.
    EXPECT_GT(swapped, 900);
    EXPECT_LT(swapped, 1100);
}

TEST(Tool, CpearPrefResetsTheServicesStoreWhenThereIsOne) {
    engine::Engine engine(QuietOptions());
    auto& preferences = dynamic_cast<engine::MemoryPreferenceStore&>(engine.Preferences());
    Tool::CpearPref();
    // Read before the Initer is created, because the second reset writes to this same store.
    const bool wroteWithoutServices = !preferences.Empty();
    Initer& services = engine.Scenes().Persistent().CreateObject("Initer").AddComponent<Initer>();
    // Kept to compare with later: the reset must put another progress in place, not just clear
    // this one.
    const auto holder = services.SaveLoad().Progress;
    holder->Session.Gold = 99;

    Tool::CpearPref();

    EXPECT_FALSE(wroteWithoutServices);
    EXPECT_NE(services.SaveLoad().Progress, holder);
    // Looks at what was flushed, not only written; at() throws if the key never got there.
    EXPECT_EQ(preferences.flushed.at(SaveLoad::Key), DataExtentions::ToJson(Progress()));
}

}  // namespace
