/*
 * Wraps the JSON library so that bad text gives an empty optional and a short message instead of
 * an exception. ParseJson runs NestsDeeperThan before the parser sees the text, and DumpJson turns
 * values back into text.
 */
#include "engine/io/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    if (NestsDeeperThan(text, MaxJsonDepth)) {
        if (error != nullptr) {
            *error = "nested deeper than " + std::to_string(MaxJsonDepth) + " levels";
        }
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        if (error != nullptr) {
            // Keep the readable part: "parse error at line 1, column 3: ...".
            std::string message = failure.what();
            // Cuts the library's tag, "[json.exception...] ", off the front; the 2 covers the
            // bracket and the space.
            if (const auto end = message.find("] ");
                message.rfind("[json.", 0) == 0 && end != std::string::npos) {
                message.erase(0, end + 2);
            }
            // The echo of the bytes read last may hold anything, even binary: leave it out.
            if (const auto echo = message.find("; last read: "); echo != std::string::npos) {
                message.erase(echo);
            }
            *error = message;
        }
        return std::nullopt;
    }
}

bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[[" stops at the third bracket, while "[][][]" never gets past
            // depth 1.
            if (++depth > limit) {
                return true;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
