/*
 * Walks a layout's object tree once and files each named object's elements and "fields" under its
 * name. Check then answers from the element map without going back to the JSON. Nesting is not
 * recorded, so a requirement is met at any depth.
 */
#include "scenes/LayoutIndex.h"

LayoutIndex::LayoutIndex(const nlohmann::ordered_json& layout) {
    if (layout.is_object() && layout.contains("objects") && layout["objects"].is_array()) {
        for (const auto& object : layout["objects"]) {
            Visit(object);
        }
    }
}

void LayoutIndex::Visit(const nlohmann::ordered_json& object) {
    // An object without a text name is left out with its whole subtree, as the return comes before
    // its children are visited.
    if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) {
        return;
    }
    const std::string name = object["name"].get<std::string>();
    // Creates the entry even for an object with none of the elements below, so that its name
    // counts as present. Objects that share a name add to one set: an image on one and a button on
    // the other meet both requirements.
    auto& elements = _elements[name];
    for (const char* element : {"image", "text", "button", "fade", "grid", "animator"}) {
        if (object.contains(element)) {
            elements.insert(element);
        }
    }
    if (const auto fields = object.find("fields"); fields != object.end() && fields->is_object()) {
        // Unlike the elements, fields do not merge: of objects that share a name, the last one
        // visited wins, with parents visited before children.
        _fields[name] = *fields;
    }
    if (const auto children = object.find("children");
        children != object.end() && children->is_array()) {
        for (const auto& child : *children) {
            Visit(child);
        }
    }
}

void LayoutIndex::Check(const std::string& file, const std::vector<SceneRequirement>& requirements,
                        std::vector<std::string>& problems) const {
    for (const SceneRequirement& required : requirements) {
        const auto it = _elements.find(required.name);
        // A missing object gives one line and no second one about its element. A requirement with
        // an empty element asks only that the name exists.
        if (it == _elements.end()) {
            problems.push_back(file + ": " + required.name + ": missing object");
        } else if (!required.element.empty() && it->second.count(required.element) == 0) {
            problems.push_back(file + ": " + required.name + ": needs a \"" + required.element +
                               "\" element");
        }
    }
}
