/*
 * Builds a throwaway content folder, starts an engine over it and lets a test read one record from
 * JSON text through FieldReader. What comes of a reading is gathered in an Outcome made anew for
 * each call, so that several reads on one pack do not mix their messages. The folder and the
 * engine are shared by these reads and live as long as the pack.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"
#include "engine/io/TempFolder.h"
#include "engine/scene/FieldReader.h"

// A small content folder for reading records through their declaration: English and Russian
// selectable, the picture pictures/figure.svg and the clip voice/hi.wav.
class RecordPack {
  public:
    struct Outcome {
        std::vector<std::string> problems;
        std::vector<std::string> warnings;
        std::vector<std::string> loaded;  // clips the real load asked for
    };

    RecordPack() : _engine(QuietOptions(Fill(_folder))) {}

    // Reads `record` from `json` as file "records/test.json"; a check loads nothing.
    template <class R>
    Outcome Read(R& record, const std::string& json, bool checkOnly = false) {
        // The reader and the context below are handed this local and write into it while the
        // record is read, so it has to exist before both.
        Outcome outcome;
        const auto parsed = engine::ParseJson(json);
        EXPECT_TRUE(parsed.has_value()) << json;
        // EXPECT_TRUE marks the test failed but does not stop it. JSON that cannot be parsed is
        // therefore read on as an empty object, instead of taking the value of an empty optional.
        const engine::Json object = parsed.value_or(engine::Json::object());
        engine::FieldReader::Context context;
        context.assets = &_engine.Content();
        context.checkOnly = checkOnly;
        context.warnings = &outcome.warnings;
        if (!checkOnly) {
            context.loadClip = [&outcome](const std::string& reference) {
                outcome.loaded.push_back(reference);
                return std::make_shared<const engine::AudioClip>(reference, 1.0f);
            };
        }
        engine::FieldReader::Read(
            record, engine::JsonReader(object, "records/test.json", outcome.problems), context);
        return outcome;
    }

    engine::Engine& Engine() { return _engine; }

  private:
    static std::filesystem::path Fill(const TempFolder& folder) {
        std::filesystem::create_directories(folder / "pictures");
        std::filesystem::create_directories(folder / "voice");
        TempFolder::Put(folder / "languages.json", R"({"selectable": ["en", "ru"]})");
        TempFolder::Put(folder / "pictures/figure.svg",
                        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
        TempFolder::Put(folder / "voice/hi.wav", "RIFF");
        return folder.Path();
    }

    // Declared before the engine on purpose: members are built in this order, so Fill has written
    // the files when the engine starts, and the engine is gone before its folder.
    TempFolder _folder;
    engine::Engine _engine;
};
