#include "engine/io/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {

Log::Log() = default;

bool Log::OpenFile(const std::filesystem::path& path) {
    _file.open(path, std::ios::app);
    return _file.is_open();
}

void Log::Write(const std::string& line) {
    if (_echo) {
        std::cerr << line << '\n';
    }
    if (_file.is_open()) {
        _file << line << '\n';
        _file.flush();
    }
    _recent.push_back(line);
    if (_recent.size() > RecentLimit) {
        _recent.pop_front();
    }
}

bool Log::Contains(const std::string& line) const {
    return std::find(_recent.begin(), _recent.end(), line) != _recent.end();
}

}  // namespace engine
