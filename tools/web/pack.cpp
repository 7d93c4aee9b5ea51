// Makes the browser site's content: checks the content folder as the game does at start-up, then
// writes its content pack and a copy of every file the site serves by address (pictures, sounds)
// in the site's content folder, each copied only when it changed. Broken content stops it with
// one line per problem, so that no site is made of it.
// Usage: partydoor_pack CONTENT PACK SITE_CONTENT
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "engine/platform/ContentPack.h"
#include "scenes/GameBoot.h"

namespace {

bool Same(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code failure;
    return std::filesystem::exists(b, failure) &&
           std::filesystem::file_size(a, failure) == std::filesystem::file_size(b, failure) &&
           std::filesystem::last_write_time(a, failure) <=
               std::filesystem::last_write_time(b, failure) &&
           !failure;
}

}  // namespace

int Pack(int argc, char** argv);

int main(int argc, char** argv) {
    try {
        return Pack(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "partydoor_pack: stopped by an unexpected error: " << e.what() << "\n";
        return 1;
    }
}

int Pack(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: partydoor_pack CONTENT PACK SITE_CONTENT\n";
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path packFile = argv[2];
    const std::filesystem::path site = argv[3];
    {
        BootOptions options;
        options.engine.contentRoot = content;
        options.engine.logToStderr = false;
        options.engine.loadingThread = false;
        const GameBoot game(std::move(options));
        const ContentReport report = game.CheckContent();
        for (const std::string& problem : report.problems) {
            std::cerr << problem << "\n";
        }
        if (!report.problems.empty()) {
            std::cerr << "partydoor_pack: the content of " << content.string()
                      << " is broken; no site is made of it\n";
            return 2;
        }
    }
    std::string pack;
    std::string error;
    if (!engine::ContentPack::Make(content, pack, error)) {
        std::cerr << "partydoor_pack: " << error << "\n";
        return 1;
    }
    engine::ContentPack::Served served;
    if (!engine::ContentPack::List(pack, served, error)) {
        std::cerr << "partydoor_pack: " << error << "\n";
        return 1;
    }
    std::error_code failure;
    for (const auto& [reference, length] : served) {
        const std::filesystem::path from = content / reference;
        const std::filesystem::path to = site / reference;
        if (Same(from, to)) {
            continue;
        }
        std::filesystem::create_directories(to.parent_path(), failure);
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                   failure);
        if (failure) {
            std::cerr << "partydoor_pack: cannot copy " << from.string() << ": "
                      << failure.message() << "\n";
            return 1;
        }
    }
    std::ofstream out(packFile, std::ios::binary | std::ios::trunc);
    out << pack;
    if (!out) {
        std::cerr << "partydoor_pack: cannot write " << packFile.string() << "\n";
        return 1;
    }
    return 0;
}
