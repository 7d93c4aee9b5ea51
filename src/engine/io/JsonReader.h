#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/ui/Vector.h"

namespace engine {

class Assets;

// Reads typed fields of one JSON object of a content file. A missing field gives the fallback;
// a field of the wrong kind gives the fallback and one problem line "FILE: PATH.FIELD: what is
// wrong", where PATH is the dotted path of the object inside the file.
class JsonReader {
  public:
    // `object` (and `problems`) must outlive the reader and the readers made from it.
    JsonReader(const Json& object, std::string file, std::vector<std::string>& problems,
               std::string where = "");

    const Json& Value() const { return *_object; }
    const std::string& File() const { return _file; }
    const std::string& Where() const { return _where; }
    std::vector<std::string>& Problems() const { return *_problems; }

    bool Has(const char* key) const { return Find(key) != nullptr; }
    // Reports "missing field" when the key is absent; true when it is there.
    bool Require(const char* key);

    // A finite number that fits a float.
    float Number(const char* key, float fallback);
    int Int(const char* key, int fallback);
    bool Flag(const char* key, bool fallback);
    std::string Text(const char* key, const std::string& fallback);
    Vector2 Pair(const char* key, Vector2 fallback);
    // "#rrggbb" or "#rrggbbaa".
    Color Colour(const char* key, Color fallback);
    // An asset reference that must name an existing file; `kind` words the problem, as in
    // "unknown picture pictures/x.png". An empty text is allowed and means none.
    std::string Asset(const char* key, const Assets& assets, const char* kind);

    // The field when it is an array (an object); null when missing or of another kind (reported).
    const Json* Array(const char* key);
    const Json* Object(const char* key);
    // A reader for an object field, at PATH.key; over an empty object when the field is missing
    // or not an object (reported).
    JsonReader Child(const char* key);
    // Readers for the objects of an array field, at PATH.key[i]; other elements are reported.
    std::vector<JsonReader> Items(const char* key);
    // Reports each field whose name is not in `known`.
    void OnlyFields(std::initializer_list<const char*> known);

    void Report(const std::string& key, const std::string& message);
    // A problem with the object as a whole.
    void ReportHere(const std::string& message);

    static bool ParseColour(const std::string& text, Color& out);
    // A JSON number that converts to a finite float.
    static bool FitsFloat(const Json& value);

  private:
    const Json* Find(const char* key) const;
    std::string PathOf(const std::string& key) const;

    const Json* _object;
    std::string _file;
    std::vector<std::string>* _problems;
    std::string _where;
};

}  // namespace engine
