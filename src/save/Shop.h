#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The saved decoration purchases: one item per decoration slot.
class Shop {
  public:
    // One decoration slot: what was bought in it and which decoration it shows.
    class Item {
      public:
        explicit Item(std::string id);

        std::string ID;
        std::vector<std::int32_t> PurchasedIndices;
        std::int32_t SaveIndex = 0;

        bool operator==(const Item&) const = default;
    };

    Shop();

    std::vector<Item> Items;

    bool operator==(const Shop&) const = default;
};

void to_json(nlohmann::ordered_json& json, const Shop::Item& item);
void from_json(const nlohmann::ordered_json& json, Shop::Item& item);
void to_json(nlohmann::ordered_json& json, const Shop& shop);
// A stored item keeps its place only when it has a text `ID`.
void from_json(const nlohmann::ordered_json& json, Shop& shop);
