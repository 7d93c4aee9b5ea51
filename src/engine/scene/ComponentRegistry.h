#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The component types a layout may name in "components", by name. The game registers its own
// types (one place per subsystem); the engine knows the names of its own elements, for problem
// lines about references of the wrong type.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentRegistry();

    // A type that layouts can create; `factory` may hand over values that do not come from
    // content (a command-line switch, say).
    template <class T>
    void Register(const std::string& name, Factory factory = {}) {
        Name<T>(name);
        _authored.insert(typeid(T));
        _factories[name] = factory ? std::move(factory) : [] { return std::make_unique<T>(); };
    }
    // Only the name of a type, for problem lines.
    template <class T>
    void Name(const std::string& name) {
        _names[typeid(T)] = name;
    }

    // The factory of a registered type, or null.
    const Factory* Find(const std::string& name) const;
    // The name a type was registered with, "object" for a scene object.
    std::string NameOf(std::type_index type) const;
    // Whether layouts can name the type (the engine's own elements cannot).
    bool IsAuthored(std::type_index type) const { return _authored.count(type) != 0; }
    std::vector<std::string> Names() const;

  private:
    std::map<std::string, Factory> _factories;
    std::map<std::type_index, std::string> _names;
    std::set<std::type_index> _authored;
};

}  // namespace engine
