#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "scenes/GameScenes.h"

namespace {

// Each time a panel is shown it fades in from partly shown, also while the night is frozen and
// when every tween is killed meanwhile.
TEST(PanelFade, FadesInEachTimeItIsShownEvenWhileFrozen) {
    engine::Engine e(QuietOptions(PARTYDOOR_SOURCE_DIR "/content"));
    GameScenes::Register(e, GameOptions{});
    ASSERT_EQ(BuildLayout(e, std::make_shared<const engine::Json>(engine::Json::parse(R"({
      "objects": [{"name": "Panel", "active": false, "fade": {"alpha": 1},
                   "components": [{"type": "PanelFade", "Group": "@.", "Duration": 0.5, "From": 0.2}]}]})"))),
              std::vector<std::string>{});
    engine::SceneObject& panel = *e.Scenes().Persistent().Find("Panel");
    const engine::FadeGroup& group = *panel.GetComponent<engine::FadeGroup>();
    e.Time().SetTimeScale(0.0f);

    panel.SetActive(true);
    const float shown = group.alpha;
    e.Tweens().KillAll();  // as the shop and the results panel do when they open
    e.Run(0.25f, 0.05f);
    const float halfway = group.alpha;
    e.Run(0.3f, 0.05f);
    const float faded = group.alpha;
    panel.SetActive(false);
    panel.SetActive(true);

    EXPECT_FLOAT_EQ(shown, 0.2f);
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1.0f);
    EXPECT_FLOAT_EQ(faded, 1.0f);
    EXPECT_FLOAT_EQ(group.alpha, 0.2f);  // again from the start
}

}  // namespace
