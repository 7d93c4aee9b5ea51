#include "engine/io/Json.h"

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        if (error != nullptr) {
            // Keep the readable part: "parse error at line 1, column 3: ...".
            std::string message = failure.what();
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

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
