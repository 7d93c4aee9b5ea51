#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextLabel.h"

// The scene's reading texts (lines, hints, descriptions) at the player's text size: each is laid
// out from its authored size times the kept factor, and the labels' fit rule shrinks it back as
// far as its authored size (or its authored minimum, when that is smaller) so that it stays
// inside its box.
class ReadingTexts : public engine::Component {
  public:
    engine::RefList<engine::TextLabel> Texts;

    void Describe(engine::FieldVisitor& fields) override;
    void DescribeState(engine::Json& state) const override;

  protected:
    void Awake() override;

  private:
    struct Authored {
        float size = 0.0f;
        float minSize = 0.0f;
    };
    void Apply();

    std::vector<Authored> _authored;
};
