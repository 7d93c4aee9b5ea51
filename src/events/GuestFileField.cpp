/*
 * Reads and writes a guest file reference directly in a string held elsewhere, which must outlive
 * this slot.
 */
#include "events/GuestFileField.h"

#include "core/GuestLibrary.h"
#include "engine/io/Assets.h"

GuestFileField::GuestFileField(std::string& reference) : _reference(reference) {}

void GuestFileField::Read(const engine::FieldSource& source) {
    if (!source.value.is_string()) {
        source.problems.push_back(source.where + ": expected a guest file reference");
        return;
    }
    const std::string reference = source.value.get<std::string>();
    if (!source.assets.Exists(reference)) {
        source.problems.push_back(source.where + ": unknown guest " + reference);
        return;
    }
    // Reached only after both checks, so a bad value leaves the earlier reference in place.
    _reference = reference;
    // Outside a check run it is enough that the file exists.
    if (source.checkOnly) {
        GuestLibrary::CheckFile(source.assets, reference, source.problems, source.warnings);
    }
}

engine::Json GuestFileField::Write() const {
    return _reference;
}
