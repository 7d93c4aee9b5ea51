#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

// The scene's reading texts (lines, hints, descriptions) at the player's text size: each grows
// from its authored size by the kept factor as far as its text still fits its box, never below
// the authored size. A text that changes is fitted again.
class ReadingTexts : public engine::Component {
  public:
    engine::RefList<engine::TextLabel> Texts;

    // The largest size from `authored` up to `authored * scale` at which `text` fits a box of
    // `width` by `height`, by an estimate of the font's letters (a bold letter is about 0.6 of
    // the size wide on average, a line 1.2 of it tall); wrapping or on one line.
    static float Fit(const std::string& text, float authored, float scale, float width,
                     float height, bool wrap);

    void Describe(engine::FieldVisitor& fields) override;
    void DescribeState(engine::Json& state) const override;

  protected:
    void Awake() override;
    void Update(float deltaTime) override;

  private:
    struct Fitted {
        float authored = 0.0f;
        std::uint64_t revision = 0;
        float scale = 0.0f;
    };
    void Apply(bool force);

    std::vector<Fitted> _fitted;
};
