/*
 * Converts a list of guest kinds between its authored form and the bound vector; names and numbers
 * are both read, but only names are written.
 */
#include "events/GuestTypesField.h"

#include <optional>
#include <string>

GuestTypesField::GuestTypesField(std::vector<GuestCFG::Types>& list) : _list(list) {}

void GuestTypesField::Read(const engine::FieldSource& source) {
    if (!source.value.is_array()) {
        source.problems.push_back(source.where + ": expected a list of guest kinds");
        return;
    }
    // Cleared only once the value is known to be a list, so a field of the wrong type keeps its
    // former kinds.
    _list.clear();
    for (std::size_t i = 0; i < source.value.size(); ++i) {
        const engine::Json& item = source.value[i];
        std::optional<GuestCFG::Types> kind;
        if (item.is_string()) {
            kind = GuestCFG::TypeFromName(item.get<std::string>());
        } else if (item.is_number_integer() && item.get<long long>() >= 0 &&
                   item.get<long long>() <= static_cast<long long>(GuestCFG::Types::Meme)) {
            kind = static_cast<GuestCFG::Types>(item.get<long long>());
        }
        if (kind) {
            _list.push_back(*kind);
        } else {
            // A bad entry is reported with its index and skipped; the good ones around it are
            // kept.
            source.problems.push_back(source.where + "[" + std::to_string(i) +
                                      "]: unknown guest kind " + engine::DumpJson(item));
        }
    }
}

engine::Json GuestTypesField::Write() const {
    engine::Json list = engine::Json::array();
    for (const GuestCFG::Types kind : _list) {
        list.push_back(GuestCFG::TypeName(kind));
    }
    return list;
}
