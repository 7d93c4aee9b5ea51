/*
 * Collects what a record's Describe declares into lists of targets, values and assets. Nested
 * records describe themselves to this same probe while _prefix holds the path of the record around
 * them. Each visit saves the prefix and puts it back, so fields declared afterwards get the outer
 * path again.
 */
#include "engine/scene/FieldProbe.h"

#include <typeindex>

#include "engine/scene/Ref.h"
#include "engine/ui/ImageView.h"

namespace engine {

std::string FieldProbe::PathOf(const char* name) const {
    return _prefix.empty() ? std::string(name) : _prefix + "." + name;
}

std::vector<std::string> FieldProbe::AssetsOf(const std::string& kind) const {
    std::vector<std::string> references;
    for (const AssetField& asset : _assets) {
        if (asset.kind == kind) {
            references.push_back(asset.reference);
        }
    }
    return references;
}

void FieldProbe::Field(const char* name, RefSlot& reference, Need) {
    // A reference with no target leaves no entry.
    if (const SceneObject* object = reference.Target()) {
        _targets.push_back(
            {PathOf(name), object, reference.Type() == std::type_index(typeid(ImageView))});
    }
}

void FieldProbe::Field(const char* name, RefListSlot& references, Need need) {
    for (std::size_t i = 0; i < references.Count(); ++i) {
        // Entries go under the list's name without an index, so a skipped one cannot be told from
        // the result.
        Field(name, references.At(i), need);
    }
}

void FieldProbe::Field(const char* name, ValueSlot& value, Need) {
    _values.emplace_back(PathOf(name), value.Write());
}

void FieldProbe::Asset(const char* name, std::string& reference, const char* kind, Need) {
    // An empty single reference counts as none, while AssetList below records empty entries too.
    if (!reference.empty()) {
        _assets.push_back({PathOf(name), kind, reference});
    }
}

void FieldProbe::AssetList(const char* name, std::vector<std::string>& references, const char* kind,
                           Need) {
    for (const std::string& reference : references) {
        _assets.push_back({PathOf(name), kind, reference});
    }
}

void FieldProbe::VisitRecord(const char* name, RecordSlot& record, Need) {
    const std::string outer = _prefix;
    _prefix = PathOf(name);
    record.Describe(*this);
    _prefix = outer;
}

void FieldProbe::VisitRecords(const char* name, RecordListSlot& records, Need) {
    const std::string outer = _prefix;
    _prefix = PathOf(name);
    // The records of a list share one prefix, so their fields repeat the same paths.
    for (std::size_t i = 0; i < records.Count(); ++i) {
        records.Describe(i, *this);
    }
    _prefix = outer;
}

}  // namespace engine
