/*
 * Sets up the shop's items and converts them to and from JSON. The shop reads its list and passes
 * each entry on to the item's own from_json. A fresh item has no purchases and a SaveIndex of 0.
 */
#include "save/Shop.h"

#include <utility>

#include "save/JsonFields.h"

Shop::Item::Item(std::string id) : ID(std::move(id)) {}

Shop::Shop()
    : Items{Item("BannerItem1"), Item("BannerItem2"),  Item("BackgroundItem"), Item("WindowItem"),
            Item("SpeakerItem"), Item("SwingingItem"), Item("HeadshakerItem")} {}

void to_json(nlohmann::ordered_json& json, const Shop::Item& item) {
    json = nlohmann::ordered_json::object();
    json["ID"] = item.ID;
    json["PurchasedIndices"] = item.PurchasedIndices;
    json["SaveIndex"] = item.SaveIndex;
}

void from_json(const nlohmann::ordered_json& json, Shop::Item& item) {
    JsonFields::Read(json, "ID", item.ID);
    JsonFields::Read(json, "PurchasedIndices", item.PurchasedIndices);
    JsonFields::Read(json, "SaveIndex", item.SaveIndex);
}

void to_json(nlohmann::ordered_json& json, const Shop& shop) {
    json = nlohmann::ordered_json::object();
    json["Items"] = shop.Items;
}

void from_json(const nlohmann::ordered_json& json, Shop& shop) {
    const auto* items = JsonFields::Find(json, "Items");
    if (items == nullptr || !items->is_array()) {
        return;
    }
    // From here the stored list replaces the default items rather than merging with them, so a
    // slot the save does not name has no item afterwards. Stored order and repeated IDs are kept.
    shop.Items.clear();
    for (const auto& stored : *items) {
        std::string id;
        if (JsonFields::Read(stored, "ID", id)) {
            // An item cannot be made without an ID, hence the separate read above.
            // {"ID":"WindowItem"} alone becomes an item with no purchases.
            Shop::Item item(id);
            from_json(stored, item);
            shop.Items.push_back(item);
        }
    }
}
