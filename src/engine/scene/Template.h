#pragma once

#include <memory>
#include <string>

#include "engine/io/Json.h"

namespace engine {

// An object template of a layout file ("templates" in the layout), built into a scene at run time
// with `Engine::Instantiate`. Holds the layout it came from, so it stays valid after the load.
class Template {
  public:
    Template() = default;
    Template(std::string file, std::string name, std::shared_ptr<const Json> layout,
             const Json* node)
        : _file(std::move(file)), _name(std::move(name)), _layout(std::move(layout)), _node(node) {}

    bool Empty() const { return _node == nullptr; }
    const std::string& File() const { return _file; }
    const std::string& Name() const { return _name; }
    const std::shared_ptr<const Json>& Layout() const { return _layout; }
    const Json* Node() const { return _node; }

  private:
    std::string _file;
    std::string _name;
    std::shared_ptr<const Json> _layout;
    const Json* _node = nullptr;
};

}  // namespace engine
