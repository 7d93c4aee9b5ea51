#include <gtest/gtest.h>

#include <string>

#include "app/PackRun.h"

namespace {

using pack_run::Json;

// Where an object lies in a dump: its centre and size.
Json Place(const Json& dump, const std::string& path) {
    const Json* object = pack_run::Object(dump, path);
    return object == nullptr
               ? Json()
               : Json::array({(*object)["x"], (*object)["y"], (*object)["w"], (*object)["h"]});
}

// The question mark flies the hint panel to its open place and back out of sight: in the guided
// night, and in the shop between nights, whose panel leaves it free to tap.
TEST(HintPlay, TheQuestionMarkOpensAndClosesTheHintPanel) {
    const struct {
        const char* name;
        const char* script;  // from the menu to where the hint is tapped
        std::string preferences;
    } cases[] = {
        {"guided night", "wait 1\ntap NewGameButton\nwait 2\n", ""},
        {"shop", "wait 1\ntap ContinueButton\nwait 1\n",
         R"({"Session":{"Gold":40,"CurrentNight":1},"Tutor":{"IsPassed":true}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = pack_run::Play(std::string(c.script) +
                                            "dump\ntap HintButton\nwait 1\ndump\n"
                                            "tap HintButton\nwait 1\ndump\n",
                                        c.preferences);

        ASSERT_EQ(run.outcome.code, 0) << run.outcome.err;
        ASSERT_EQ(run.dumps.size(), 3u);
        const Json& before = run.dumps[0];
        EXPECT_EQ(pack_run::Visible(before, "Gameplay/ShopPanel"), c.preferences != "");
        const Json open = Place(before, "Gameplay/HintOpenRect");
        const Json closed = Place(before, "Gameplay/HintCloseRect");
        ASSERT_FALSE(open.is_null());
        EXPECT_EQ(Place(before, "Gameplay/HintPanel"), closed);
        EXPECT_EQ(Place(run.dumps[1], "Gameplay/HintPanel"), open);
        EXPECT_EQ(Place(run.dumps[2], "Gameplay/HintPanel"), closed);
    }
}

}  // namespace
