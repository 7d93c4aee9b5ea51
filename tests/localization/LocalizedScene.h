#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameHarness.h"
#include "app/Initer.h"
#include "engine/io/Json.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

// The real game booted to its menu, then a small test scene of labels and language buttons opened
// in its place; the services object (and its language) lives on across the switch.
class LocalizedScene {
  public:
    explicit LocalizedScene(std::vector<std::string> deviceLanguages = {"en"})
        : game(std::move(deviceLanguages)) {
        EXPECT_TRUE(game.RunUntilScene(GameScenes::MenuScene));
    }

    // Opens the scene of these root objects and runs its first frame.
    void Open(const std::string& objects) {
        const auto layout = engine::ParseJson(R"({"objects": )" + objects + "}");
        ASSERT_TRUE(layout.has_value()) << objects;
        game.Engine().Scenes().Open("scenes/test.json",
                                    std::make_shared<const engine::Json>(*layout));
        game.Frames(1);
    }
    void Language(::Language language) {
        Initer::Instance()->ChangeLanguage(language);
        game.Frames(1);
    }
    std::string Text(const std::string& name) const {
        const engine::SceneObject* object = game.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object == nullptr ? "" : object->GetComponent<engine::TextLabel>()->Text();
    }
    bool FrameShown(const std::string& name) const {
        const engine::SceneObject* object = game.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr && object->ActiveInHierarchy() &&
               object->GetComponent<engine::ImageView>()->Enabled();
    }

    GameHarness game;
};
