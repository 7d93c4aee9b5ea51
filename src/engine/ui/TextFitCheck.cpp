/*
 * Finds label texts that overflow their boxes in a built scene. A walk over the object tree first
 * gathers the labels and the texts that components declare for them; the texts are then grouped by
 * label, and each is stripped of tags and laid out. Overflowing ones are appended to the caller's
 * warnings, which are not cleared first.
 */
#include "engine/ui/TextFitCheck.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RichTextTags.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

std::string Whole(float value) {
    return std::to_string(static_cast<int>(std::lround(value)));
}

// Names from the root down, leaving out the nameless holder a template is checked under.
std::string PathOf(const SceneObject& object) {
    std::string path;
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (!o->Name().empty()) {
            // The walk goes upwards, so each name is put in front: "Text" becomes "Panel/Text".
            path = path.empty() ? o->Name() : o->Name() + "/" + path;
        }
    }
    return path;
}

}  // namespace

void TextFitCheck::Check(const Scene& scene, const TextMeasure& measure, const std::string& file,
                         std::vector<std::string>& warnings) {
    std::vector<const TextLabel*> labels;
    std::vector<ShownText> texts;
    const std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
                labels.push_back(label);
            }
            // Every component is asked, not only labels, so one component can supply texts for a
            // label on another object.
            component->TextsToFit(texts);
        }
        for (const auto& child : object.Children()) {
            walk(*child);
        }
    };
    for (const auto& root : scene.Roots()) {
        walk(*root);
    }
    // The map points into `texts`, so it is filled only after the walk: a push_back that
    // reallocates the vector would leave earlier pointers dangling.
    std::map<const TextLabel*, std::vector<const ShownText*>> spoken;
    for (const ShownText& text : texts) {
        if (text.label != nullptr) {
            spoken[text.label].push_back(&text);
        }
    }
    const auto fit = [&](const TextLabel& label, const std::string& tag, const std::string& text) {
        const RichTextTags::Plain plain = RichTextTags::Strip(text);
        if (plain.text.empty()) {
            return;
        }
        TextFit::Rule rule = label.FitRule();
        // Bold from the markup counts as well as the label's own, because it can change the
        // measured width.
        rule.bold = rule.bold || plain.bold;
        const Vector2 box = label.Object().GetRect().size;
        const TextFit::Laid laid = TextFit::Lay(plain.text, rule, box, measure);
        if (laid.fits) {
            return;
        }
        warnings.push_back(file + ": " + PathOf(label.Object()) + ": " +
                           (tag.empty() ? std::string() : tag + ": ") + "\"" + plain.text +
                           "\" does not fit its " + Whole(box.x) + "x" + Whole(box.y) +
                           " box at size " + Whole(laid.size) + " (it takes " +
                           Whole(laid.extent.x) + "x" + Whole(laid.extent.y) + ")");
    };
    // Going through `labels` instead of the map, which is ordered by pointer, keeps the warnings
    // in scene order.
    for (const TextLabel* label : labels) {
        const auto found = spoken.find(label);
        if (found == spoken.end()) {
            // A label no component speaks for is checked with its own text; otherwise that text is
            // not checked.
            fit(*label, "", label->Text());
            continue;
        }
        for (const ShownText* text : found->second) {
            fit(*label, text->tag, text->text);
        }
    }
}

}  // namespace engine
