#pragma once

#include "engine/io/Json.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

// Writes the authored fields that a `Describe` declares as one JSON object, for the state dump:
// references as the path of their target ("@Menu/Panel", null when absent), actions and
// templates as they are written in a layout.
class FieldWriter final : public FieldVisitor {
  public:
    const Json& Result() const { return _object; }

    void Field(const char* name, int& value, Need need) override;
    void Field(const char* name, float& value, Need need) override;
    void Field(const char* name, bool& value, Need need) override;
    void Field(const char* name, std::string& value, Need need) override;
    void Field(const char* name, Color& value, Need need) override;
    void Field(const char* name, EasingCurve& curve, Need need) override;
    void Field(const char* name, RefSlot& reference, Need need) override;
    void Field(const char* name, RefListSlot& references, Need need) override;
    void Field(const char* name, ActionList& actions, Need need) override;
    void Field(const char* name, Template& objectTemplate, Need need) override;
    void Field(const char* name, ValueSlot& value, Need need) override;
    void Asset(const char* name, std::string& reference, const char* kind, Need need) override;
    void AssetList(const char* name, std::vector<std::string>& references, const char* kind,
                   Need need) override;
    void Clip(const char* name, std::shared_ptr<const AudioClip>& clip, Need need) override;
    void Clips(const char* name, std::vector<std::shared_ptr<const AudioClip>>& clips,
               Need need) override;
    void VisitRecord(const char* name, RecordSlot& record, Need need) override;
    void VisitRecords(const char* name, RecordListSlot& records, Need need) override;

  private:
    Json _object = Json::object();
};

}  // namespace engine
