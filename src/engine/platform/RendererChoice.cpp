/*
 * Decides between the two renderers from facts gathered beforehand and words the reason for the
 * log. The checks in Choose run in order and the first that applies wins: a forced software
 * choice, no device, a failed opening, a forced accelerated choice, then the renderer's own name.
 */
#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace engine {

namespace {

// Takes unsigned char because tolower is undefined for negative values, which a plain char above
// 127 can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    // Mesa's rasterisers on the processor, and the generic names GL libraries give theirs.
    static constexpr std::array<std::string_view, 5> Software{
        "llvmpipe", "softpipe", "software rasterizer", "swrast", "software renderer"};
    // The words in the list must be lower case, as they are sought anywhere in the lowered name.
    const std::string name = Lower(glRenderer);
    return std::any_of(Software.begin(), Software.end(), [&name](std::string_view word) {
        return name.find(word) != std::string::npos;
    });
}

bool RendererChoice::HasGpuDevice(const std::filesystem::path& devices) {
    std::error_code error;
    // With the error code, a missing "dri" folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", error)) {
        const std::string name = entry.path().filename().string();
        // A match at position 0 is a prefix test, so "renderD128" and "card0" both count.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return std::filesystem::exists(devices / "nvidia0", error);
}

RendererChoice RendererChoice::Choose(const Facts& facts) {
    if (facts.forced == Kind::Software) {
        return {Kind::Software, "asked for with --renderer software"};
    }
    // Forcing the accelerated renderer skips this check, but it must still have opened to be
    // chosen.
    if (!facts.forced && !facts.gpuDevice) {
        return {Kind::Software, "no graphics device on this machine"};
    }
    if (!facts.acceleratedOpened) {
        const std::string why = facts.failure.empty() ? "" : ": " + facts.failure;
        return {Kind::Software, "no accelerated renderer" + why};
    }
    const std::string drawsWith =
        facts.acceleratedName + (facts.glRenderer.empty() ? "" : " on " + facts.glRenderer);
    // Comes before the rasteriser test, so a forced choice stands even on "llvmpipe".
    if (facts.forced == Kind::Accelerated) {
        return {Kind::Accelerated, drawsWith + ", asked for with --renderer accelerated"};
    }
    if (IsSoftwareRasteriser(facts.glRenderer)) {
        return {Kind::Software,
                "the accelerated renderer is " + drawsWith + ", a rasteriser on the processor"};
    }
    return {Kind::Accelerated, drawsWith};
}

// Matches exactly, case included; any other text gives nothing.
std::optional<RendererChoice::Kind> RendererChoice::FromName(std::string_view name) {
    if (name == "software") {
        return Kind::Software;
    }
    if (name == "accelerated") {
        return Kind::Accelerated;
    }
    return std::nullopt;
}

const char* RendererChoice::Name(Kind kind) {
    return kind == Kind::Software ? "software" : "accelerated";
}

std::string RendererChoice::LogLine() const {
    return std::string("renderer: ") + Name(kind) + " (" + reason + ")";
}

}  // namespace engine
