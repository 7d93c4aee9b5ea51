/*
 * Flattens the scene trees into a list ordered back to front and hashes that list so that an
 * unchanged frame can be recognised. Collect starts a fresh list and walks each root; Visit passes
 * the product of the fade alphas down by value, so one branch's fading does not reach its
 * siblings. The signatures read pictures and label settings through the pointers kept in the
 * items, so those components must still be alive when a signature is taken.
 */
#include "engine/ui/DrawList.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// FNV-1a over the bytes of each value in turn.
class Digest {
  public:
    // Hashes the raw bytes, so a struct with padding must be added field by field, as
    // ItemSignature does; a pointer counts by its address. Strings pick the overload below.
    template <class T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            Byte(bytes[i]);
        }
    }
    void Add(const std::string& text) {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        Add(text.size());
        for (const char c : text) {
            Byte(static_cast<unsigned char>(c));
        }
    }
    std::uint64_t Value() const { return _hash; }

  private:
    void Byte(unsigned char byte) {
        _hash ^= byte;
        _hash *= 1099511628211ull;
    }
    std::uint64_t _hash = 14695981039346656037ull;
};

}  // namespace

std::uint64_t DrawList::Signature() const {
    Digest digest;
    digest.Add(_items.size());
    for (const DrawItem& item : _items) {
        // Order counts: the same items listed in another order give another value, as overlaps
        // would change.
        digest.Add(ItemSignature(item));
    }
    return digest.Value();
}

std::uint64_t DrawList::ItemSignature(const DrawItem& item) {
    Digest digest;
    {
        digest.Add(item.object);
        digest.Add(item.world.a);
        digest.Add(item.world.b);
        digest.Add(item.world.c);
        digest.Add(item.world.d);
        digest.Add(item.world.tx);
        digest.Add(item.world.ty);
        digest.Add(item.topLeft.x);
        digest.Add(item.topLeft.y);
        digest.Add(item.size.x);
        digest.Add(item.size.y);
        for (const float side : item.grow) {
            digest.Add(side);
        }
        digest.Add(item.color.r);
        digest.Add(item.color.g);
        digest.Add(item.color.b);
        digest.Add(item.color.a);
        if (item.image != nullptr) {
            digest.Add(item.image->picture);
            digest.Add(item.image->preserveAspect);
        }
        if (item.label != nullptr) {
            const TextLabel& label = *item.label;
            // The text itself is not hashed; a change of text reaches the signature only through
            // Revision().
            digest.Add(label.Revision());
            digest.Add(label.fontSize);
            digest.Add(label.minFontSize);
            digest.Add(label.horizontal);
            digest.Add(label.vertical);
            digest.Add(label.wrap);
            digest.Add(label.bold);
        }
    }
    return digest.Value();
}

void DrawList::Collect(const std::vector<Scene*>& drawOrder, const Button* held) {
    _items.clear();
    _held = held;
    for (const Scene* scene : drawOrder) {
        for (const auto& root : scene->Roots()) {
            Visit(*root, 1.0f);
        }
    }
}

void DrawList::Visit(const SceneObject& object, float alpha) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    if (const auto* group = object.GetComponent<FadeGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        // Nested groups multiply: 0.5 inside 0.5 leaves 0.25 for what lies below. A disabled group
        // changes nothing.
        alpha *= group->alpha;
    }
    if (alpha <= 0.0f) {
        return;
    }
    const Rect& rect = object.GetRect();
    const Affine world = rect.WorldMatrix();
    const SideAmounts grow = rect.ScreenGrowth();
    if (const auto* image = object.GetComponent<ImageView>();
        image != nullptr && image->IsActiveAndEnabled()) {
        Color color = image->color;
        if (const auto* button = object.GetComponent<Button>(); button != nullptr) {
            // Not being interactable wins over being held, so a dimmed button does not also darken
            // under a finger.
            const Color tint = !button->interactable ? button->dimmedTint
                               : button == _held     ? button->pressedTint
                                                     : Color{1, 1, 1, 1};
            color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
        }
        color.a *= alpha;
        _items.push_back(
            {&object, image, nullptr, world, rect.LocalTopLeft(), rect.size, color, grow});
    }
    // Listed after the image, so an object's text lies over its own picture. Its growth stays
    // empty, which keeps the text in the authored rect.
    if (const auto* label = object.GetComponent<TextLabel>();
        label != nullptr && label->IsActiveAndEnabled() && !label->Text().empty()) {
        Color color = label->color;
        color.a *= alpha;
        _items.push_back(
            {&object, nullptr, label, world, rect.LocalTopLeft(), rect.size, color, {}});
    }
    for (const auto& child : object.Children()) {
        Visit(*child, alpha);
    }
}

}  // namespace engine
