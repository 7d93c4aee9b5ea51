/*
 * Gives each pure virtual function of FieldVisitor an empty body, so running a `Describe` through
 * it leaves the fields as they were and a subclass sees just the kinds it overrides.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace engine {

// A visitor that passes over every declaration, for visitors that look for a few kinds only and
// override just those.
class FieldSkipper : public FieldVisitor {
  public:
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
    // Empty here means that nested records are not entered: the slot's `Describe` is not called,
    // so the fields inside a record stay unseen unless a subclass overrides these two as well and
    // passes itself on.
    void VisitRecord(const char*, RecordSlot&, Need) override {}
    void VisitRecords(const char*, RecordListSlot&, Need) override {}
};

}  // namespace engine
