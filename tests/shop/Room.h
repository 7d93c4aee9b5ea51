/*
 * Builds a playable shop scene from layout text and lets a test act on it by object path and read
 * the outcome as short strings. The constructor seeds the preferences, adds the services, builds
 * the layout and runs one frame, and the helpers rely on all of that being done. Tap clicks real
 * buttons in the scene and Shows reads back the views. Record gives the progress in memory, Stored
 * the text in the preference store, and the save counter links the two.
 */
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BuildLayout.h"
#include "QuietOptions.h"
#include "ads/ScriptedAdMediation.h"
#include "ads/ServicesWithAds.h"
#include "app/Initer.h"
#include "engine/Engine.h"
#include "engine/io/MemoryPreferenceStore.h"
#include "engine/scene/LayoutLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextLabel.h"
#include "room/EntryPoint.h"
#include "save/DataExtentions.h"
#include "save/SaveLoad.h"
#include "scenes/GameScenes.h"
#include "shop/CustomItem.h"

// A room with the shop and three of its slots on the game's content, beside the services object
// with a scripted ad provider: two banners sharing a catalogue of a free entry, one for 5 and
// one for an advertisement, and a bobblehead of two entries. A run past the guided night, so
// the scene starts in the shop.
class Room {
  public:
    // The first and third entries both cost 0, so the price alone does not tell the free entry
    // from the one for an advertisement.
    static constexpr const char* Banners = R"([
        {"Sprite": "pictures/ui/panel.svg", "Price": 0},
        {"Sprite": "pictures/ui/button_primary.svg", "Price": 5},
        {"Sprite": "pictures/ui/button_secondary.svg", "Price": 0}])";

    // `stored` is the save the scene starts from (a passed tutorial by default); `banners` the
    // banners' catalogue as layout text.
    explicit Room(std::optional<Progress> stored = std::nullopt,
                  const std::string& banners = Banners)
        : e(Options(stored)) {
        // Runs before BuildLayout, whose text names component types of the game such as EntryPoint
        // and CustomItem.
        GameScenes::Register(e, GameOptions{});
        Initer& services = AddServicesWithAds(e, "Initer");
        // The lambda captures this room's address, so a copied or moved room would leave the
        // counting with the old object.
        saves = services.SaveLoad().OnGameSaved.Connect([this] { ++saved; });
        // The text is one JSON document pasted together from raw strings, the Slot pieces and the
        // banners argument, which must therefore be a whole JSON array. What BuildLayout reports
        // is kept in problems for a test to check.
        problems = BuildLayout(e, std::make_shared<const engine::Json>(
                                      engine::Json::parse(R"({
          "objects": [{"name": "Root", "components": [{"type": "EntryPoint", "Refs": {
              "GamePlayController": "@Controller", "Wallet": "@Wallet", "Timer": "@Timer",
              "ItemsManager": "@ItemsManager", "Headshaker": "@Bobble",
              "GoldSprite": "pictures/ui/icon_coin.svg", "AdSprite": "pictures/ui/icon_ad.svg"}}],
            "children": [
              {"name": "Controller", "components": [{"type": "GamePlayController"}]},
              {"name": "Wallet", "text": {}, "components": [{"type": "WalletMB", "Text": "@."}]},
              {"name": "Timer", "text": {}, "components": [{"type": "TimerMB", "Text": "@."}]},
              )" + Slot("Banner1", "CustomItem", "") + ", " +
                                                          Slot("Banner2", "CustomItem", "") + ", " +
                                                          Slot("Bobble", "Headshaker", R"(,
                "HeadButton": "@Head", "BodyButton": "@Body", "Head": "@Head",
                "BodyImage": "@Body")") + R"(,
              {"name": "NextDayButton", "button": {}},
              {"name": "ItemsManager", "components": [{"type": "ItemsManager",
                "BuyText": [{"language": "en", "text": "Watch"}],
                "ScarcityText": [{"language": "en", "text": "Not enough"}],
                "Banners": )" + banners + R"(,
                "Headshakers": [
                  {"Sprite": "pictures/guests/cat_portrait.svg", "Body": "pictures/guests/cat_figure.svg", "Price": 0},
                  {"Sprite": "pictures/guests/frog_portrait.svg", "Body": "pictures/guests/frog_figure.svg", "Price": 3}],
                "BannerItem1": "@../Banner1", "BannerItem2": "@../Banner2",
                "HeadshakerItem": "@../Bobble", "NextDayButton": "@../NextDayButton"}]}]}]})")));
        // Taken only now because the EntryPoint component comes from the layout just built.
        root = EntryPoint::Instance();
        e.Frame(0.01f);  // the scene starts in the shop
        // Forgets the saves made while the scene was starting, so a test counts from zero.
        saved = 0;
    }

    // Called while e is still being constructed, so it must not touch e or the members declared
    // after it.
    engine::EngineOptions Options(const std::optional<Progress>& stored) {
        engine::EngineOptions options = QuietOptions(PARTYDOOR_SOURCE_DIR "/content");
        Progress passed;
        passed.Tutor.IsPassed = true;
        // A given save is used whole: passed only stands in when there is none, and its tutorial
        // flag is not merged into the given one. The JSON is made here and captured by value, so
        // the factory does not depend on the argument's lifetime.
        options.makePreferences =
            [json = DataExtentions::ToJson(stored.value_or(passed))](engine::Log&) {
                auto store = std::make_unique<engine::MemoryPreferenceStore>();
                // The same key that Stored reads, so before the first save Stored gives back this
                // seed.
                store->Write(SaveLoad::Key, json);
                return store;
            };
        return WithScriptedAds(options, provider);
    }

    // A slot object with its arrows and its buy button with icon and caption.
    static std::string Slot(const std::string& name, const std::string& type,
                            const std::string& more) {
        // The text in more lands inside the component object, right after its last field, so it
        // must be empty or begin with a comma. Head and Body are made for every slot, though only
        // the bobblehead refers to them.
        return R"({"name": ")" + name + R"(", "image": {}, "components": [{"type": ")" + type +
               R"(", "View": "@.", "GoldView": "@Buy/Icon", "NextButton": "@Next",
                "PreviousButton": "@Prev", "BuyButton": "@Buy", "BuyText": "@Buy/Caption")" +
               more +
               R"(}], "children": [{"name": "Next", "button": {}}, {"name": "Prev", "button": {}},
                {"name": "Buy", "button": {}, "children": [{"name": "Icon", "image": {}},
                                                           {"name": "Caption", "text": {}}]},
                {"name": "Head", "image": {}, "button": {}}, {"name": "Body", "image": {}, "button": {}}]})";
    }

    CustomItem& Slot(const char* name) { return *Find(name).GetComponent<CustomItem>(); }
    // Paths start below Root: "Banner1/Buy" is the first banner's buy button. The path must exist,
    // as the problem text is not passed on.
    engine::SceneObject& Find(const std::string& path) {
        std::string problem;
        return *engine::LayoutLoader::Resolve(*e.Scenes().Persistent().Find("Root"), path, problem);
    }
    void Tap(const std::string& path) { Find(path).GetComponent<engine::Button>()->Click(); }
    // What a slot shows: its picture's name, then its buy button as "-" when hidden, else its
    // caption and icon, and "inert" when it takes no clicks.
    std::string Shows(const std::string& slot) {
        std::string out = Name(Find(slot).GetComponent<engine::ImageView>()->picture);
        // With the picture "pictures/ui/panel.svg", a hidden buy button gives "panel -"; a visible
        // one with caption "5" and the coin icon gives "panel 5 icon_coin", plus " inert" when it
        // is not interactable.
        engine::SceneObject& buy = Find(slot + "/Buy");
        if (!buy.ActiveSelf()) {
            return out + " -";
        }
        out += " " + Find(slot + "/Buy/Caption").GetComponent<engine::TextLabel>()->Text() + " " +
               Name(Find(slot + "/Buy/Icon").GetComponent<engine::ImageView>()->picture);
        return buy.GetComponent<engine::Button>()->interactable ? out : out + " inert";
    }
    // "pictures/ui/icon_coin.svg" becomes "icon_coin". Without a slash, npos + 1 wraps to 0 and
    // the whole text is kept; without a dot nothing is cut off.
    static std::string Name(const std::string& picture) {
        const std::string file = picture.substr(picture.find_last_of('/') + 1);
        return file.substr(0, file.find('.'));
    }
    ItemsManager& Shop() { return *root->Refs.ItemsManager; }
    WalletMB& Wallet() { return *root->Refs.Wallet; }
    // Returns the live record, not a copy, so writing to it changes the progress in memory but not
    // the stored text. Shop::Item still names the type beside the method Shop, because lookup
    // before :: ignores functions.
    Shop::Item& Record(const std::string& id) {
        for (Shop::Item& item : root->Progress()->Shop.Items) {
            if (item.ID == id) {
                return item;
            }
        }
        // An unknown id ends the test with its name in the message.
        throw std::runtime_error("no record " + id);
    }
    std::string Stored() { return e.Preferences().Read(SaveLoad::Key).value_or(""); }

    // Must stay declared before e: members are initialized in order, and e's initializer hands
    // this pointer to WithScriptedAds. Declared later, its nullptr would overwrite whatever was
    // set there.
    ScriptedAdMediation* provider = nullptr;
    engine::Engine e;
    std::vector<std::string> problems;
    EntryPoint* root = nullptr;
    int saved = 0;
    // Declared last, so it is destroyed first, while the counter and the engine still exist.
    engine::Connection saves;
};
