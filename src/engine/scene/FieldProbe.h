#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/FieldSkipper.h"

namespace engine {

class SceneObject;

// Reads back what a `Describe` declares, for tools that look at a built scene without playing it:
// every asset reference by kind, every value of the game's own kinds, and every object a
// reference points at, each under its field's path ("_settings.CharacterSprite"; the entries of
// a list share their list's path).
class FieldProbe final : public FieldSkipper {
  public:
    struct AssetField {
        std::string path;
        std::string kind;  // "picture", "guest", …
        std::string reference;
    };
    struct Target {
        std::string path;
        const SceneObject* object;
        bool image;  // a reference to the object's image view
    };

    template <class R>
    static FieldProbe Of(R& record) {
        FieldProbe probe;
        record.Describe(probe);
        return probe;
    }

    const std::vector<AssetField>& Assets() const { return _assets; }
    const std::vector<std::pair<std::string, Json>>& Values() const { return _values; }
    const std::vector<Target>& Targets() const { return _targets; }
    // The references of one kind, in the order declared.
    std::vector<std::string> AssetsOf(const std::string& kind) const;

    using FieldSkipper::Field;
    void Field(const char* name, RefSlot& reference, Need need) override;
    void Field(const char* name, RefListSlot& references, Need need) override;
    void Field(const char* name, ValueSlot& value, Need need) override;
    void Asset(const char* name, std::string& reference, const char* kind, Need need) override;
    void AssetList(const char* name, std::vector<std::string>& references, const char* kind,
                   Need need) override;
    void VisitRecord(const char* name, RecordSlot& record, Need need) override;
    void VisitRecords(const char* name, RecordListSlot& records, Need need) override;

  private:
    std::string PathOf(const char* name) const;

    std::string _prefix;
    std::vector<AssetField> _assets;
    std::vector<std::pair<std::string, Json>> _values;
    std::vector<Target> _targets;
};

}  // namespace engine
