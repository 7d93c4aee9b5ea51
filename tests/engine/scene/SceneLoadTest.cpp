#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/TempFolder.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

class Speaker : public engine::Component {
  public:
    std::string line;
    std::shared_ptr<const engine::AudioClip> voice;
    void Describe(engine::FieldVisitor& f) override {
        f.Field("line", line);
        f.Clip("voice", voice);
    }
};

// A scene's layout, the content files its entries include and the sounds they name are all opened
// on the loading thread, and the files they name looked up there: changed or gone from the disk by
// the time the scene is built, they are taken as they were.
TEST(SceneLoad, BuildingTheSceneOpensNoFile) {
    TempFolder pack;
    TempFolder::Put(pack / "scene.json",
                    R"({"objects": [{"name": "A", "image": {"picture": "face.svg"},
        "components": [{"type": "Speaker", "include": "lines.json"}]}]})");
    TempFolder::Put(pack / "face.svg", "<svg/>");
    TempFolder::Put(pack / "lines.json", R"({"line": "from the file", "voice": "hello.ogg"})");
    std::filesystem::copy_file(PARTYDOOR_SOURCE_DIR "/content/audio/effects/click.ogg",
                               pack / "hello.ogg");
    engine::Engine e(QuietOptions(pack.Path()));
    e.Components().Register<Speaker>("Speaker");

    ASSERT_TRUE(e.Scenes().LoadAsync("scene.json"));
    e.Content().WaitIdle();
    TempFolder::Put(pack / "lines.json", R"({"line": "read in the frame", "voice": "hello.ogg"})");
    TempFolder::Put(pack / "hello.ogg", "no sound any more");
    std::filesystem::remove(pack / "face.svg");  // looked up already: not looked for again
    e.Frame(1.0f / 60.0f);

    ASSERT_NE(e.Scenes().Active(), nullptr);
    const engine::SceneObject* a = e.Scenes().Active()->Find("A");
    ASSERT_NE(a, nullptr);
    const Speaker* speaker = a->GetComponent<Speaker>();
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->line, "from the file");
    ASSERT_NE(speaker->voice, nullptr);
    EXPECT_EQ(speaker->voice->Reference(), "hello.ogg");
    EXPECT_TRUE(e.Logger().Recent().empty()) << e.Logger().Recent().front();
}

}  // namespace
