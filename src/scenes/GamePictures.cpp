/*
 * Works out which picture files could appear in which image views of a loaded scene, and calls
 * `show` for the pairs it finds. It flattens the scene into a list of components, notes which
 * objects are the visiting characters, then goes through the list again, reporting some pairs at
 * once and gathering the views and pictures of the rest by kind. Guest files are parsed after
 * that, because their pictures belong to three of those kinds. The gathered kinds are combined
 * last, when both sides are complete.
 */
#include "scenes/GamePictures.h"

#include <set>
#include <vector>

#include "core/GuestLibrary.h"
#include "core/GuestMB.h"
#include "engine/io/Assets.h"
#include "engine/scene/FieldProbe.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "events/EventSelectTheRight.h"
#include "events/GameEventer.h"
#include "hud/Pasport.h"
#include "night/GamePlayController.h"
#include "panels/GameOverPanel.h"
#include "room/EntryPoint.h"
#include "shop/CustomItem.h"
#include "shop/Headshaker.h"
#include "shop/ItemsManager.h"

namespace {

// Appends an object's own components before those of its children, down the whole tree. The
// pointers are borrowed from the scene, so they are good only while it lives.
void Walk(const engine::SceneObject& object, std::vector<engine::Component*>& components) {
    for (const auto& component : object.Components()) {
        components.push_back(component.get());
    }
    for (const auto& child : object.Children()) {
        Walk(*child, components);
    }
}

template <class T>
const engine::SceneObject* ObjectOf(const engine::Ref<T>& reference) {
    // An empty reference gives null, so callers need just one test for the reference and its
    // object.
    const T* target = reference.Get();
    return target != nullptr ? &target->Object() : nullptr;
}

// Every view of one kind, and the pictures that go into all of them.
struct Views {
    // Views and pictures are filled separately, in whatever order they turn up, and ShowAll then
    // pairs them: 2 views and 3 pictures give 6 calls. The set keeps a picture named by several
    // sources from being repeated.
    std::vector<const engine::SceneObject*> objects;
    std::set<std::string> pictures;
    void ShowAll(const GamePictures::Show& show) const {
        for (const engine::SceneObject* view : objects) {
            for (const std::string& picture : pictures) {
                show(*view, picture);
            }
        }
    }
};

void Decorations(const ItemsManager& items, const GamePictures::Show& show) {
    // An empty slot, or a slot without a view, skips its list. Both banner slots get the same
    // list, since one set of banners serves them both.
    const auto into = [&show](const engine::Ref<CustomItem>& slot, const std::vector<Item>& list) {
        if (const engine::SceneObject* view = slot ? ObjectOf(slot->View) : nullptr) {
            for (const Item& item : list) {
                show(*view, item.Sprite);
            }
        }
    };
    into(items.BannerItem1, items.Banners);
    into(items.BannerItem2, items.Banners);
    into(items.BackgroundItem, items.Backgrounds);
    into(items.WindowItem, items.Windows);
    into(items.SpeakerItem, items.Speakers);
    into(items.SwingingItem, items.SwingingItems);
    if (const Headshaker* head = items.HeadshakerItem.Get()) {
        // Unlike the slots above, a head shaker has two views, and an item brings a picture for
        // each; one missing view does not hold back the other.
        for (const HeadShakerCFG& item : items.Headshakers) {
            if (const engine::SceneObject* view = ObjectOf(head->View)) {
                show(*view, item.Sprite);
            }
            if (const engine::SceneObject* body = ObjectOf(head->BodyImage)) {
                show(*body, item.Body);
            }
        }
    }
}

}  // namespace

void GamePictures::Shown(const engine::Scene& scratch, const engine::Assets& assets,
                         const Show& show) {
    std::vector<engine::Component*> components;
    for (const auto& root : scratch.Roots()) {
        Walk(*root, components);
    }
    std::set<std::string> guestFiles;
    // The visiting characters' figure: the one the night's controller names its character.
    std::set<const engine::SceneObject*> characterObjects;
    // Has to finish before the main loop: a GuestMB can stand before the controller in the list,
    // and would then be counted as the guest at the door.
    for (engine::Component* component : components) {
        if (dynamic_cast<GamePlayController*>(component) != nullptr) {
            const engine::FieldProbe probe = engine::FieldProbe::Of(*component);
            for (const auto& target : probe.Targets()) {
                if (target.path == "_refs.Character") {
                    characterObjects.insert(target.object);
                }
            }
        }
    }
    Views figures;     // the guest at the door
    Views characters;  // the visiting characters
    Views portraits;   // the passports
    Views endings;     // the game-over panels
    Views money;       // the decorations' buy buttons: the money or the advertisement icon
    for (engine::Component* component : components) {
        const engine::FieldProbe probe = engine::FieldProbe::Of(*component);
        // What a component declares as pictures may show in any image view it points at.
        for (const engine::FieldProbe::Target& target : probe.Targets()) {
            // The image targets are paired with the same component's pictures at once, outside the
            // gathered kinds.
            if (target.image) {
                for (const std::string& picture : probe.AssetsOf("picture")) {
                    show(*target.object, picture);
                }
            }
        }
        for (const std::string& file : probe.AssetsOf("guest")) {
            guestFiles.insert(file);
        }
        // For this event any string value is taken as a possible guest file; one that leads to no
        // guest is dropped after parsing.
        if (dynamic_cast<EventSelectTheRight*>(component) != nullptr) {
            for (const auto& [path, value] : probe.Values()) {
                if (value.is_string()) {
                    guestFiles.insert(value.get<std::string>());
                }
            }
        }
        if (const auto* guest = dynamic_cast<GuestMB*>(component)) {
            if (const engine::SceneObject* view = ObjectOf(guest->View)) {
                (characterObjects.count(&guest->Object()) != 0 ? characters : figures)
                    .objects.push_back(view);
            }
        } else if (const auto* passport = dynamic_cast<Pasport*>(component)) {
            if (const engine::SceneObject* view = ObjectOf(passport->Refs.View)) {
                portraits.objects.push_back(view);
            }
        } else if (const auto* panel = dynamic_cast<GameOverPanel*>(component)) {
            if (const engine::SceneObject* view = ObjectOf(panel->View)) {
                endings.objects.push_back(view);
            }
        } else if (const auto* item = dynamic_cast<CustomItem*>(component)) {
            if (const engine::SceneObject* view = ObjectOf(item->GoldView)) {
                money.objects.push_back(view);
            }
        } else if (const auto* items = dynamic_cast<ItemsManager*>(component)) {
            Decorations(*items, show);
        }
        // The nights' characters and the events' visitors come to the door; the default ending
        // shows on the game-over panels.
        if (dynamic_cast<GamePlayController*>(component) != nullptr ||
            dynamic_cast<GameEventer*>(component) != nullptr) {
            // The test is on the field's path and minds case: a path with "Ending" in it sends its
            // picture to the game-over panels, while "ending" would send it to the characters.
            for (const engine::FieldProbe::AssetField& asset : probe.Assets()) {
                if (asset.kind != "picture") {
                    continue;
                }
                (asset.path.find("Ending") != std::string::npos ? endings : characters)
                    .pictures.insert(asset.reference);
            }
        }
        // The root declares two pictures, GoldSprite and AdSprite, and both are paired with the
        // buy buttons' views.
        if (dynamic_cast<EntryPoint*>(component) != nullptr) {
            for (const std::string& picture : probe.AssetsOf("picture")) {
                money.pictures.insert(picture);
            }
        }
    }
    // The set holds a file name once, so a guest named by several components is parsed once. A
    // file that cannot be read is parsed as an empty text.
    for (const std::string& file : guestFiles) {
        std::vector<std::string> ignored;  // the content check reports them
        const GuestLibrary::Guest guest =
            GuestLibrary::Parse(assets.ReadText(file).value_or(""), file, assets, ignored);
        if (guest) {
            figures.pictures.insert(guest->ViewGuest);
            portraits.pictures.insert(guest->View);
            endings.pictures.insert(guest->Ending.Sprite);
        }
    }
    // Comes after the guest loop, which still adds pictures to three of the kinds; shown earlier,
    // the guests' figures, portraits and endings would be missing.
    figures.ShowAll(show);
    characters.ShowAll(show);
    portraits.ShowAll(show);
    endings.ShowAll(show);
    money.ShowAll(show);
}
