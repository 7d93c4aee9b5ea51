/*
 * Converts a guest's kind between enum value and content name, and binds every field of a guest to
 * its content key. One table serves both directions: TypeName scans it by value, TypeFromName by
 * text. Describe hands the fields to the visitor one at a time, wrapping the translation and voice
 * lists in field adapters and the kind in a local slot that calls the two lookups.
 */
#include "core/GuestCFG.h"

#include <array>
#include <utility>

#include "engine/scene/FieldVisitor.h"
#include "localization/TranslationsField.h"
#include "localization/VoicesField.h"

namespace {

// A kind left out of this table would be written as "Boy" and its name refused on reading, so
// extend it together with the enum.
constexpr std::array<std::pair<GuestCFG::Types, const char*>, 6> TypeNames{{
    {GuestCFG::Types::Boy, "Boy"},
    {GuestCFG::Types::Girl, "Girl"},
    {GuestCFG::Types::Bloger, "Bloger"},
    {GuestCFG::Types::WrongBloger, "WrongBloger"},
    {GuestCFG::Types::Enemy, "Enemy"},
    {GuestCFG::Types::Meme, "Meme"},
}};

}  // namespace

std::string GuestCFG::TypeName(Types type) {
    for (const auto& [value, name] : TypeNames) {
        if (value == type) {
            return name;
        }
    }
    return "Boy";
}

// The match is exact, case included: "Girl" gives Girl, while "girl" gives nullopt.
std::optional<GuestCFG::Types> GuestCFG::TypeFromName(std::string_view name) {
    for (const auto& [value, text] : TypeNames) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

void GuestCFG::Describe(engine::FieldVisitor& f) {
    using engine::Need;
    // Type as written in content: a name or a number.
    struct TypeField final : engine::ValueSlot {
        explicit TypeField(Types& t) : type(t) {}
        void Read(const engine::FieldSource& source) override {
            const engine::Json& value = source.value;
            std::optional<Types> kind;
            if (value.is_string()) {
                kind = TypeFromName(value.get<std::string>());
            } else if (value.is_number_integer() && value.get<long long>() >= 0 &&
                       value.get<long long>() <= static_cast<long long>(Types::Meme)) {
                // The range is tested before the cast, with Meme as the highest value: 5 becomes
                // Meme, 6 and -1 are reported.
                kind = static_cast<Types>(value.get<long long>());
            }
            if (kind) {
                // Assigned only on success, so an unknown kind leaves the guest's previous one in
                // place.
                type = *kind;
            } else {
                source.problems.push_back(source.where + ": unknown guest kind " +
                                          engine::DumpJson(value));
            }
        }
        engine::Json Write() const override { return TypeName(type); }
        Types& type;
    };

    f.Field("ID", ID, Need::Required);
    f.Picture("View", View, Need::Required);
    f.Picture("ViewGuest", ViewGuest, Need::Required);
    TranslationsField titles(Titles), names(Names), purposes(Purposes), places(Places),
        monologues(Monologues);
    f.Field("Titles", titles, Need::Required);
    f.Field("Names", names, Need::Required);
    f.Field("Purposes", purposes, Need::Required);
    f.Field("Places", places, Need::Required);
    f.Field("Monologues", monologues, Need::Required);
    VoicesField audios(Audios);
    f.Field("Audios", audios, Need::Required);
    f.Record("Ending", Ending, Need::Required);
    TypeField type(Type);
    f.Field("Type", type, Need::Required);
    f.Field("IsTrue", IsTrue, Need::Required);
}
