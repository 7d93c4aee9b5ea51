/*
 * Finds one named operation among a component's declarations and keeps its callable. The finder is
 * built with the name, handed to the component as its visitor, then asked through Found whether
 * Result can be called.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// Walks a component's declarations looking for one operation by name; fields are passed over.
class OperationFinder final : public FieldVisitor {
  public:
    explicit OperationFinder(std::string name) : _name(std::move(name)) {}

    bool Found() const { return static_cast<bool>(_found); }
    // Empty until a match, and calling an empty std::function throws std::bad_function_call. The
    // reference lasts only as long as this finder.
    const std::function<void()>& Result() const { return _found; }

    void Operation(const char* name, std::function<void()> run) override {
        // A match does not end the walk, so when two operations share the name the later one
        // replaces the earlier.
        if (_name == name) {
            _found = std::move(run);
        }
    }
    // The empty bodies write nothing through the references they receive, so a lookup leaves
    // authored values alone.
    void Field(const char*, int&, Need) override {}
    void Field(const char*, float&, Need) override {}
    void Field(const char*, bool&, Need) override {}
    void Field(const char*, std::string&, Need) override {}
    void Field(const char*, Color&, Need) override {}
    void Field(const char*, EasingCurve&, Need) override {}
    void Field(const char*, RefSlot&, Need) override {}
    void Field(const char*, RefListSlot&, Need) override {}
    void Field(const char*, ActionList&, Need) override {}
    void Field(const char*, Template&, Need) override {}
    void Field(const char*, ValueSlot&, Need) override {}
    void Asset(const char*, std::string&, const char*, Need) override {}
    void AssetList(const char*, std::vector<std::string>&, const char*, Need) override {}
    void Clip(const char*, std::shared_ptr<const AudioClip>&, Need) override {}
    void Clips(const char*, std::vector<std::shared_ptr<const AudioClip>>&, Need) override {}
    void VisitRecord(const char*, RecordSlot&, Need) override {}
    void VisitRecords(const char*, RecordListSlot&, Need) override {}

  private:
    std::string _name;
    std::function<void()> _found;
};

}  // namespace engine
