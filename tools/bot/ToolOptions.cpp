/*
 * Keeps a cursor on argv: a step splits one word into a name and perhaps an inline value, and
 * asking for the value may move the cursor one word further.
 */
#include "ToolOptions.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

bool ToolOptions::Next() {
    if (++_at >= _argc) {
        return false;
    }
    _name = _argv[_at];
    _hasValue = false;
    // Only the first '=' splits, so "--a=b=c" gives the value "b=c".
    if (const std::size_t equals = _name.find('=');
        _name.rfind("--", 0) == 0 && equals != std::string::npos) {
        _value = _name.substr(equals + 1);
        _name.resize(equals);
        _hasValue = true;
    }
    return true;
}

bool ToolOptions::Value(std::string& into) {
    if (!_hasValue) {
        if (_at + 1 >= _argc) {
            return false;
        }
        _value = _argv[++_at];
        _hasValue = true;
    }
    into = _value;
    return !into.empty();
}

std::string ToolOptions::GameBesideMe(const char* argv0) {
    char self[PATH_MAX];
    // readlink adds no ending zero, so the text is bounded by n; argv0 serves when the link cannot
    // be read.
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    const std::filesystem::path me =
        n > 0 ? std::filesystem::path(std::string(self, static_cast<std::size_t>(n)))
              : std::filesystem::path(argv0);
    return (me.parent_path() / "partydoor").string();
}
