#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/SceneRequirement.h"

// The names in a layout file and the elements each carries, for checking a scene before it opens.
class LayoutIndex {
  public:
    explicit LayoutIndex(const nlohmann::ordered_json& layout);

    bool Has(const std::string& name) const { return _elements.count(name) > 0; }
    // One problem line per requirement the layout does not meet.
    void Check(const std::string& file, const std::vector<SceneRequirement>& requirements,
               std::vector<std::string>& problems) const;
    // The authored "fields" of every object that has them, by object name.
    const std::map<std::string, nlohmann::ordered_json>& Fields() const { return _fields; }

  private:
    void Visit(const nlohmann::ordered_json& object);

    std::map<std::string, std::set<std::string>> _elements;
    std::map<std::string, nlohmann::ordered_json> _fields;
};
