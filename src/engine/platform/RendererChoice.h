#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which renderer a window draws with: the accelerated one where a GPU does the drawing, the
// software one where the "accelerated" renderer would only emulate a GPU on the processor (there
// the software renderer is far cheaper, since only it keeps the window's pixels between frames).
// Free of SDL, so that the rule is tested on its own.
class RendererChoice {
  public:
    enum class Kind { Accelerated, Software };

    // What is known when choosing.
    struct Facts {
        std::optional<Kind> forced;  // --renderer, or nothing
        bool gpuDevice = true;       // the machine has a graphics device node
        bool acceleratedOpened = false;
        std::string
            acceleratedName;     // the accelerated renderer's own name ("opengl"), if it opened
        std::string glRenderer;  // its GL_RENDERER string, when it draws with GL
        std::string failure;     // why the accelerated renderer did not open
    };

    Kind kind = Kind::Accelerated;
    std::string reason;  // one line for the log

    static RendererChoice Choose(const Facts& facts);
    // Whether a device folder ("/dev") holds a graphics device a GL library could draw with: a
    // direct rendering node or card, or a vendor's own device. Without one, the accelerated
    // renderer can only be a rasteriser on the processor, and nothing needs to be asked.
    static bool HasGpuDevice(const std::filesystem::path& devices);
    // Whether a GL_RENDERER string names a rasteriser that runs on the processor.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    // "software" or "accelerated", as --renderer takes them.
    static std::optional<Kind> FromName(std::string_view name);
    static const char* Name(Kind kind);
    // The log line: "renderer: software (...)".
    std::string LogLine() const;
};

}  // namespace engine
