#include "core/GuestCFG.h"

#include <array>
#include <utility>

namespace {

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

std::optional<GuestCFG::Types> GuestCFG::TypeFromName(std::string_view name) {
    for (const auto& [value, text] : TypeNames) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}
