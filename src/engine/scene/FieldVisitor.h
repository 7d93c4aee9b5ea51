#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/ui/Vector.h"

namespace engine {

class ActionList;
class Assets;
class AudioClip;
class EasingCurve;
class RefListSlot;
class RefSlot;
class Template;

// Whether a layout or content file must give a field. An optional field keeps its construction
// value when it is not given.
enum class Need { Optional, Required };

// Where a value of the game's own kind is read from, and where its problems go. `where` is
// "FILE: PATH.FIELD", ready to start a problem line.
struct FieldSource {
    const Json& value;
    std::string where;
    std::vector<std::string>& problems;
    std::vector<std::string>& warnings;
    const Assets& assets;
    // Checking only: nothing is loaded, only looked up.
    bool checkOnly = false;
    // Loads a clip by asset reference on a real load; may be empty.
    std::function<std::shared_ptr<const AudioClip>(const std::string&)> loadClip;
};

// A field of a kind the engine does not know (a translation list, say): the game reads it.
class ValueSlot {
  public:
    virtual ~ValueSlot() = default;
    virtual void Read(const FieldSource& source) = 0;
    // The value as the state dump shows it; nothing by default.
    virtual Json Write() const { return nullptr; }
};

// A nested plain record: anything with a `Describe(FieldVisitor&)` of its own.
class RecordSlot {
  public:
    virtual ~RecordSlot() = default;
    virtual void Describe(class FieldVisitor& fields) = 0;
};

// A list of nested records.
class RecordListSlot {
  public:
    virtual ~RecordListSlot() = default;
    virtual void Resize(std::size_t count) = 0;
    virtual std::size_t Count() const = 0;
    virtual void Describe(std::size_t index, class FieldVisitor& fields) = 0;
};

// Visits the authored fields and the operations that a component or record declares in its
// `Describe`. One declaration serves loading a layout, reading a content file and checking both:
//
//     void SoundButton::Describe(engine::FieldVisitor& f) {
//         f.Field("_view", _view);
//         f.Picture("_onSprite", _onSprite);
//     }
//
// References are required unless marked optional; every other kind is optional unless marked
// required.
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, int& value, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, float& value, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, bool& value, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, std::string& value, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, Color& value, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, EasingCurve& curve, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, RefSlot& reference, Need need = Need::Required) = 0;
    virtual void Field(const char* name, RefListSlot& references, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, ActionList& actions, Need need = Need::Optional) = 0;
    virtual void Field(const char* name, Template& objectTemplate, Need need = Need::Required) = 0;
    virtual void Field(const char* name, ValueSlot& value, Need need = Need::Optional) = 0;
    // An asset reference that must name an existing file; `kind` words the problem ("scene").
    virtual void Asset(const char* name, std::string& reference, const char* kind,
                       Need need = Need::Optional) = 0;
    // A list of asset references, each of which must name an existing file.
    virtual void AssetList(const char* name, std::vector<std::string>& references, const char* kind,
                           Need need = Need::Optional) = 0;
    void Picture(const char* name, std::string& reference, Need need = Need::Optional) {
        Asset(name, reference, "picture", need);
    }
    virtual void Clip(const char* name, std::shared_ptr<const AudioClip>& clip,
                      Need need = Need::Optional) = 0;
    virtual void Clips(const char* name, std::vector<std::shared_ptr<const AudioClip>>& clips,
                       Need need = Need::Optional) = 0;
    virtual void VisitRecord(const char* name, RecordSlot& record, Need need) = 0;
    virtual void VisitRecords(const char* name, RecordListSlot& records, Need need) = 0;
    // A parameterless operation that authored action lists may call.
    virtual void Operation(const char* /*name*/, std::function<void()> /*run*/) {}

    template <class R>
    void Record(const char* name, R& record, Need need = Need::Optional) {
        struct Slot final : RecordSlot {
            explicit Slot(R& r) : record(r) {}
            void Describe(FieldVisitor& fields) override { record.Describe(fields); }
            R& record;
        } slot(record);
        VisitRecord(name, slot, need);
    }
    template <class R>
    void Records(const char* name, std::vector<R>& records, Need need = Need::Optional) {
        struct Slot final : RecordListSlot {
            explicit Slot(std::vector<R>& r) : list(r) {}
            void Resize(std::size_t count) override { list.resize(count); }
            std::size_t Count() const override { return list.size(); }
            void Describe(std::size_t index, FieldVisitor& fields) override {
                list[index].Describe(fields);
            }
            std::vector<R>& list;
        } slot(records);
        VisitRecords(name, slot, need);
    }
};

}  // namespace engine
