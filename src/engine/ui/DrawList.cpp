#include "engine/ui/DrawList.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void DrawList::Collect(const std::vector<Scene*>& drawOrder) {
    _items.clear();
    for (const Scene* scene : drawOrder) {
        for (const auto& root : scene->Roots()) {
            Visit(*root, 1.0f);
        }
    }
}

void DrawList::Visit(const SceneObject& object, float alpha) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    if (const auto* group = object.GetComponent<FadeGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        alpha *= group->alpha;
    }
    if (alpha <= 0.0f) {
        return;
    }
    const Rect& rect = object.GetRect();
    const Affine world = rect.WorldMatrix();
    if (const auto* image = object.GetComponent<ImageView>();
        image != nullptr && image->IsActiveAndEnabled()) {
        Color color = image->color;
        if (const auto* button = object.GetComponent<Button>();
            button != nullptr && !button->interactable) {
            color = {color.r * button->dimmedTint.r, color.g * button->dimmedTint.g,
                     color.b * button->dimmedTint.b, color.a * button->dimmedTint.a};
        }
        color.a *= alpha;
        _items.push_back({&object, image, nullptr, world, rect.LocalTopLeft(), rect.size, color});
    }
    if (const auto* label = object.GetComponent<TextLabel>();
        label != nullptr && label->IsActiveAndEnabled() && !label->Text().empty()) {
        Color color = label->color;
        color.a *= alpha;
        _items.push_back({&object, nullptr, label, world, rect.LocalTopLeft(), rect.size, color});
    }
    for (const auto& child : object.Children()) {
        Visit(*child, alpha);
    }
}

}  // namespace engine
