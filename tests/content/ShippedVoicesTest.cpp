#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuietOptions.h"
#include "core/CharacterCFG.h"
#include "core/EndingCFG.h"
#include "core/GuestLibrary.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Json.h"
#include "engine/io/JsonReader.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/scene/FieldReader.h"
#include "localization/LanguageCodes.h"
#include "localization/SelectableLanguages.h"

namespace {

// A character's next line starts after the typing (2.5 s) and MonologueDelay (2 s) and cuts the
// voice before it, so a character's line must be done a little before that.
constexpr double CharacterLineSeconds = 4.3;
// A guest's line at the door and an ending are not cut by anything, but must not drag.
constexpr double LongLineSeconds = 8.0;
// Peaks as a fraction of full scale: the clips are normalised close to 1.
constexpr double SilentPeak = 0.1;
constexpr double LoudEnd = 0.25;  // over the last 10 ms: a clip that stops mid-word
// Faster speech than this is a clip that lost its end, not a fast talker.
constexpr double SecondsPerCharacter = 0.03;

// What a decoded clip sounds like, measured on the mixer's own samples.
struct Sound {
    double seconds = 0.0;
    double peak = 0.0;
    double endPeak = 0.0;
};

// Decodes through SDL_mixer as the game's backend does, once the backend has opened the mixer.
std::optional<Sound> Measure(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        return std::nullopt;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    EXPECT_EQ(format, AUDIO_S16SYS) << "the game's mixer plays 16-bit samples";
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t count = chunk->alen / sizeof(Sint16);
    const std::size_t end = static_cast<std::size_t>(frequency * channels / 100);
    int peak = 0;
    int endPeak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int level = std::abs(static_cast<int>(samples[i]));
        peak = std::max(peak, level);
        if (i + end >= count) {
            endPeak = std::max(endPeak, level);
        }
    }
    Mix_FreeChunk(chunk);
    return Sound{static_cast<double>(count) / channels / frequency, peak / 32768.0,
                 endPeak / 32768.0};
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Finds every spoken line of a content pack through the game's own records and tells, one line
// each, what is wrong with its voices in the selectable languages.
class VoiceCheck {
  public:
    explicit VoiceCheck(const std::filesystem::path& content) : _engine(QuietOptions(content)) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _mixer = std::make_unique<engine::SdlAudioBackend>();
    }

    // The mixer is open as the game opens it, so clips decode to the samples the game plays.
    bool MixerOpen() const { return _mixer->IsOpen(); }

    std::vector<std::string> Problems() {
        std::vector<std::string> ignored;  // faults of form are the content check's business
        _languages = SelectableLanguages::Read(_engine.Content(), ignored);
        ReadGuests();
        ReadConfigs();
        return std::move(_problems);
    }

  private:
    // Keeps each reference the records ask for; Judge decodes the file once, as the game would.
    static TranslationReader::AudioLoader Loader() {
        return [](const std::string& reference) {
            return std::make_shared<const engine::AudioClip>(reference, 0.0f);
        };
    }

    void ReadGuests() {
        std::vector<std::string> ignored;
        for (const std::string& file : GuestLibrary::ReadIndex(_engine.Content(), ignored)) {
            const auto text = _engine.Content().ReadTextQuiet(file, _readError);
            const auto guest =
                text ? GuestLibrary::Parse(*text, file, _engine.Content(), ignored, Loader())
                     : nullptr;
            if (!guest) {
                continue;
            }
            Check(Name(file, "Monologues", guest->Monologues), LongLineSeconds, guest->Monologues,
                  guest->Audios);
            if (!guest->Ending.Descriptions.empty()) {
                Check(Name(file, "Ending.Descriptions", guest->Ending.Descriptions),
                      LongLineSeconds, guest->Ending.Descriptions, guest->Ending.AudioClip);
            }
        }
    }

    // Every config file and scene layout, walked for the records that hold spoken lines wherever
    // they sit: a Monologue (its Translations) and an ending (its Descriptions), such as the one
    // a game-over panel is authored with.
    void ReadConfigs() {
        for (const char* name : {"config", "scenes"}) {
            const std::filesystem::path folder = _engine.Content().Root() / name;
            if (!std::filesystem::is_directory(folder)) {
                continue;
            }
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().extension() == ".json") {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
            for (const auto& path : files) {
                const std::string file = std::string(name) + "/" + path.filename().string();
                const auto text = _engine.Content().ReadTextQuiet(file, _readError);
                if (const auto json = text ? engine::ParseJson(*text) : std::nullopt) {
                    Walk(*json, file, "");
                }
            }
        }
    }

    void Walk(const engine::Json& value, const std::string& file, const std::string& where) {
        if (value.is_object()) {
            if (value.contains("Translations") && value["Translations"].is_array()) {
                CharacterCFG::Monologue line;
                Read(line, value, file, where);
                Check(Name(file, where, line.Translations), CharacterLineSeconds, line.Translations,
                      line.Audios);
            }
            if (value.contains("Descriptions") && value["Descriptions"].is_array() &&
                value.contains("AudioClip")) {
                EndingCFG ending;
                Read(ending, value, file, where);
                if (!ending.Descriptions.empty()) {
                    Check(Name(file, where + ".Descriptions", ending.Descriptions), LongLineSeconds,
                          ending.Descriptions, ending.AudioClip);
                }
            }
            for (auto it = value.begin(); it != value.end(); ++it) {
                Walk(it.value(), file, where.empty() ? it.key() : where + "." + it.key());
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                Walk(value[i], file, where + "[" + std::to_string(i) + "]");
            }
        }
    }

    template <class R>
    void Read(R& record, const engine::Json& value, const std::string& file,
              const std::string& where) {
        std::vector<std::string> ignored;
        engine::FieldReader::Context context;
        context.assets = &_engine.Content();
        context.loadClip = Loader();
        engine::FieldReader::Read(record, engine::JsonReader(value, file, ignored, where), context);
    }

    static std::string Name(const std::string& file, const std::string& where,
                            const std::vector<Translation>& texts) {
        std::string english;
        for (const Translation& text : texts) {
            if (text.language == Language::English && text.translation) {
                english = *text.translation;
                break;
            }
        }
        if (CodePoints(english) > 40) {
            std::size_t cut = 0;
            for (std::size_t kept = 0; kept < 39; ++kept) {
                do {
                    ++cut;
                } while (cut < english.size() && (english[cut] & 0xC0) == 0x80);
            }
            english = english.substr(0, cut) + "…";
        }
        return file + ": " + where + " \"" + english + "\"";
    }

    template <class Entry>
    static const Entry* Of(const std::vector<Entry>& list, Language language) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [language](const Entry& e) { return e.language == language; });
        return it != list.end() ? &*it : nullptr;
    }

    // One line: `name` says where it is; `limit` is the longest its voice may speak.
    void Check(const std::string& name, double limit, const std::vector<Translation>& texts,
               const std::vector<TranslationAudio>& voices) {
        for (const Language language : _languages) {
            const std::string at = name + " (" + LanguageCodes::ToCode(language) + "): ";
            const Translation* text = Of(texts, language);
            if (text == nullptr || !text->translation) {
                _problems.push_back(at + "no text");
            }
            const TranslationAudio* voice = Of(voices, language);
            if (voice == nullptr || !voice->Audio) {
                _problems.push_back(at + "no voice");
                continue;
            }
            if (const auto problem = Judge(*voice->Audio, text ? *text->translation : "", limit)) {
                _problems.push_back(at + *problem);
            }
        }
    }

    std::optional<std::string> Judge(const engine::AudioClip& clip, const std::string& text,
                                     double limit) {
        const std::string& reference = clip.Reference();
        if (!_engine.Content().Exists(reference)) {
            return reference + " does not exist";
        }
        const auto file = _engine.Content().Resolve(reference);
        const auto sound = file ? Measure(*file) : std::nullopt;
        if (!sound) {
            return reference + " does not decode";
        }
        if (sound->peak < SilentPeak) {
            return reference + " is silent (peak " + Fixed(sound->peak, 2) + ")";
        }
        if (sound->seconds > limit) {
            return reference + " is " + Fixed(sound->seconds, 1) + " s, longer than " +
                   Fixed(limit, 1) + " s";
        }
        const std::size_t characters = CodePoints(text);
        if (sound->seconds < characters * SecondsPerCharacter) {
            return reference + " is " + Fixed(sound->seconds, 1) + " s, too short for " +
                   std::to_string(characters) + " characters: cut off?";
        }
        if (sound->endPeak > LoudEnd) {
            return reference + " ends at level " + Fixed(sound->endPeak, 1) + ": cut off?";
        }
        return std::nullopt;
    }

    engine::Engine _engine;
    std::unique_ptr<engine::SdlAudioBackend> _mixer;
    std::vector<Language> _languages;
    std::vector<std::string> _problems;
    std::string _readError;  // a file that cannot be read is the content check's business
};

// Strict: every line of our own pack speaks in every selectable language.
TEST(ShippedVoices, EveryLineHasAVoiceInEveryLanguageThatSoundsWholeAndFitsItsTime) {
    VoiceCheck check(PARTYDOOR_SOURCE_DIR "/content");
    ASSERT_TRUE(check.MixerOpen());

    EXPECT_EQ(check.Problems(), std::vector<std::string>{});
}

TEST(ShippedVoices, EachFaultIsOneLineNamingTheLineAndLanguage) {
    VoiceCheck check(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/voice_faults");
    ASSERT_TRUE(check.MixerOpen());
    const std::string ann = "guests/ann.json: ";
    const std::string night = "config/night.json: Character.Monologues";

    const std::vector<std::string> expected{
        ann + "Monologues \"Hello, I am Ann.\" (ru): no voice",
        ann +
            "Ending.Descriptions \"Ann ate the whole cake, then the candle…\" (en): "
            "voices/short.ogg is 0.3 s, too short for 73 characters: cut off?",
        ann +
            "Ending.Descriptions \"Ann ate the whole cake, then the candle…\" (ru): "
            "voices/broken.ogg does not decode",
        night + "[0] \"Good evening.\" (en): voices/missing.ogg does not exist",
        night + "[0] \"Good evening.\" (ru): voices/silent.ogg is silent (peak 0.00)",
        night + "[1] \"Have a nice night.\" (en): voices/long.ogg is 5.0 s, longer than 4.3 s",
        night + "[1] \"Have a nice night.\" (ru): voices/cut.ogg ends at level 0.5: cut off?",
        night + "[2] \"Bye.\" (ru): no text",
        night + "[2] \"Bye.\" (ru): no voice",
    };

    EXPECT_EQ(check.Problems(), expected);
}

}  // namespace
