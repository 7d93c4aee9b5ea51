#include "app/ReadingTexts.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "save/Access.h"

namespace {

constexpr float LetterWidth = 0.6f;  // of the size, a bold letter on average
constexpr float LineHeight = 1.2f;   // of the size

// Letters, not bytes: UTF-8 continuation bytes do not count.
std::size_t Letters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool Fits(const std::string& text, float size, float width, float height, bool wrap) {
    const float line = static_cast<float>(Letters(text)) * LetterWidth * size;
    if (!wrap) {
        return line <= width;
    }
    const float lines = std::max(1.0f, std::ceil(line / std::max(1.0f, width)));
    return lines * LineHeight * size <= height;
}

}  // namespace

float ReadingTexts::Fit(const std::string& text, float authored, float scale, float width,
                        float height, bool wrap) {
    // Down from the largest in steps of a pixel: the first that fits.
    for (float size = std::floor(authored * scale); size > authored; size -= 1.0f) {
        if (Fits(text, size, width, height, wrap)) {
            return size;
        }
    }
    return authored;
}

void ReadingTexts::Describe(engine::FieldVisitor& fields) {
    fields.Field("Texts", Texts);
}

void ReadingTexts::DescribeState(engine::Json& state) const {
    state["textSize"] = Access::TextSize();
    engine::Json sizes = engine::Json::array();
    for (const auto& text : Texts) {
        sizes.push_back(text ? text->fontSize : 0.0f);
    }
    state["sizes"] = sizes;
}

void ReadingTexts::Awake() {
    _fitted.resize(Texts.size());
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        if (const engine::TextLabel* label = Texts[i].Get()) {
            _fitted[i].authored = label->fontSize;
        }
    }
    Listen(Access::Changed(), [this] { Apply(true); });
    Apply(true);
}

void ReadingTexts::Update(float /*deltaTime*/) {
    Apply(false);
}

void ReadingTexts::Apply(bool force) {
    const float scale = Access::TextScale();
    for (std::size_t i = 0; i < Texts.size(); ++i) {
        engine::TextLabel* label = Texts[i].Get();
        Fitted& fitted = _fitted[i];
        if (label == nullptr ||
            (!force && fitted.revision == label->Revision() && fitted.scale == scale)) {
            continue;
        }
        const engine::Vector2 box = label->Object().GetRect().size;
        label->fontSize = Fit(label->Text(), fitted.authored, scale, box.x, box.y, label->wrap);
        fitted.revision = label->Revision();
        fitted.scale = scale;
    }
}
