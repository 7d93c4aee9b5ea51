#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <system_error>

// A copy of the shipped content whose nights draw from 2,400 guests: the shipped guest files
// again and again under new IDs, each a file of its own, with the same pictures and voices. Made
// once per bench process in the temporary folder, and removed when the process ends.
class CrowdPack {
  public:
    static constexpr int Guests = 2400;

    static const std::filesystem::path& Folder() {
        static CrowdPack pack;
        return pack._root;
    }

    CrowdPack(const CrowdPack&) = delete;
    CrowdPack& operator=(const CrowdPack&) = delete;
    ~CrowdPack() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

  private:
    CrowdPack()
        : _root(std::filesystem::temp_directory_path() /
                ("partydoor-crowd-" + std::to_string(getpid()))) {
        namespace fs = std::filesystem;
        const fs::path shipped = PARTYDOOR_SOURCE_DIR "/content";
        std::error_code ignored;
        fs::remove_all(_root, ignored);
        fs::copy(shipped, _root, fs::copy_options::recursive);
        const nlohmann::ordered_json index = Read(shipped / "guests/guests.json");
        nlohmann::ordered_json session = Read(shipped / "config/session.json");
        nlohmann::ordered_json references = nlohmann::ordered_json::array();
        fs::create_directories(_root / "guests/crowd");
        const nlohmann::ordered_json& originals = index["guests"];
        for (int i = 0; i < Guests; ++i) {
            const std::string original = originals[static_cast<std::size_t>(i) % originals.size()];
            nlohmann::ordered_json guest = Read(shipped / original);
            guest["ID"] = 10000 + i;
            const std::string reference = "guests/crowd/guest_" + std::to_string(i) + ".json";
            std::ofstream(_root / reference) << guest.dump(2);
            references.push_back(reference);
        }
        session["_guestRefs"] = references;
        std::ofstream(_root / "config/session.json") << session.dump(2);
        std::ofstream(_root / "guests/guests.json")
            << nlohmann::ordered_json{{"guests", references}}.dump(2);
    }

    static nlohmann::ordered_json Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::ordered_json::parse(text.str(), nullptr, false);
    }

    std::filesystem::path _root;
};
