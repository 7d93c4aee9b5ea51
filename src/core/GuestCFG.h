#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EndingCFG.h"
#include "localization/Translation.h"
#include "localization/TranslationAudio.h"

namespace engine {
class FieldVisitor;
}

// One guest who comes to the door: passport, figure, line, voice, ending and whether it is welcome.
class GuestCFG {
  public:
    enum class Types : std::int32_t {
        Boy = 0,
        Girl = 1,
        Bloger = 2,
        WrongBloger = 3,
        Enemy = 4,
        Meme = 5,
    };

    // "Boy", "Girl", ... as written in content.
    static std::string TypeName(Types type);
    static std::optional<Types> TypeFromName(std::string_view name);

    std::int32_t ID = 0;
    std::string View;       // portrait picture on the passports
    std::string ViewGuest;  // figure picture at the door
    std::vector<Translation> Titles;
    std::vector<Translation> Names;
    std::vector<Translation> Purposes;
    std::vector<Translation> Places;
    std::vector<Translation> Monologues;
    std::vector<TranslationAudio> Audios;
    EndingCFG Ending;
    Types Type = Types::Boy;
    bool IsTrue = true;

    // Every field is required. Type is a name ("Boy", ...) or its number (0..5).
    void Describe(engine::FieldVisitor& f);

  private:
    // IDs are authored; nothing reads or advances this at run time.
    inline static std::int32_t _nextID = 1;
};
