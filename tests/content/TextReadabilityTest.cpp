/*
 * Measures the text labels of JSON layouts for size and contrast as seen on a narrow phone, and
 * reports faults as lines of text. Unreadable walks a layout's tree depth first, carrying the
 * chain of ancestors with their combined scale, so that each label can look upwards for what is
 * drawn behind it. The colour helpers turn hex strings into a contrast ratio. One test expects no
 * faults in the shipped layouts, the other expects an exact list from a fixture with planted ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A 390-CSS-pixel-wide phone shows the 1080-pixel-wide canvas at this many CSS pixels per
// canvas pixel.
constexpr double CssPerCanvas = 390.0 / 1080.0;
// In canvas pixels at scale 1, 14 CSS pixels are about 38.8, 12 are about 33.2 and 18.66 are about
// 51.7.
constexpr double ReadingCss = 14.0;  // texts that wrap: passport, subtitles, hints, panel texts
constexpr double LabelCss = 12.0;    // every other label
constexpr double LargeCss = 18.66;   // bold and this large: a large label
constexpr double Contrast = 4.5;
constexpr double LargeContrast = 3.0;

// Channels run from 0 to 1; an alpha of 1 is opaque.
struct Rgba {
    double r, g, b, a;
};

std::optional<Rgba> ParseColour(const std::string& hex) {
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is checked first because sscanf ignores what follows a match: "#ff000080" would
    // otherwise pass here as opaque red and lose its alpha of 128/255.
    if (hex.size() == 7 && std::sscanf(hex.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
        return Rgba{r / 255.0, g / 255.0, b / 255.0, 1.0};
    }
    if (hex.size() == 9 && std::sscanf(hex.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        return Rgba{r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
    return std::nullopt;
}

// Undoes the sRGB curve on each channel, then weighs them. The weights add up to 1, so black gives
// 0 and white gives 1; alpha plays no part.
double Luminance(const Rgba& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black and white 1.05 / 0.05 = 21.
double Ratio(const Rgba& a, const Rgba& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text against a backdrop that may let what is under it through: the worse of it laid over
// black and over white.
double WorstRatio(const Rgba& text, const Rgba& backdrop) {
    const auto over = [&](double under) {
        const double a = backdrop.a;
        return Rgba{backdrop.r * a + under * (1 - a), backdrop.g * a + under * (1 - a),
                    backdrop.b * a + under * (1 - a), 1.0};
    };
    // White text on black at alpha 0.5 has 21 over black, but over white the backdrop turns mid
    // grey and the ratio drops to about 4.0, which is the one returned.
    return std::min(Ratio(text, over(0.0)), Ratio(text, over(1.0)));
}

std::string Fixed(double value) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", value);
    return out;
}

// Every text label of a layout against the figures above: its smallest size (the fit rule's
// minimum) as a phone shows it, and its colour against the colour drawn behind it, which is the
// label's own "backdrop", else the nearest image above it that is not fully transparent (a plain
// colour, or a picture's main colour from pictures/main_colours.json). One line per fault.
std::vector<std::string> Unreadable(const fs::path& pack, const std::string& layout) {
    std::vector<std::string> faults;
    // A file that is missing or not valid JSON makes parse throw, which fails the test rather than
    // passing an empty layout.
    const Json scene = Json::parse(std::ifstream(pack / layout));
    const Json mainColours = Json::parse(std::ifstream(pack / "pictures/main_colours.json"));
    struct Step {
        // Points into the JSON being walked, so a step must be popped before the list holding its
        // node goes away.
        const Json* node;
        double scale;
    };
    const auto walk = [&](const auto& self, const Json& node, std::vector<Step>& chain,
                          const std::string& path) -> void {
        const std::string here =
            path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
        double scale = chain.empty() ? 1.0 : chain.back().scale;
        if (node.contains("rect") && node["rect"].contains("scale")) {
            // Scales multiply down the tree: 0.5 inside 0.5 leaves a label of size 48 at 12 canvas
            // pixels, about 4.3 CSS pixels.
            scale *= node["rect"]["scale"][0].get<double>();
        }
        chain.push_back({&node, scale});
        if (node.contains("text")) {
            const Json& text = node["text"];
            const bool reading = text.value("wrap", true);
            const bool bold = text.value("bold", false);
            const double size = text.value("minSize", text.value("size", 48.0)) * scale;
            const double css = size * CssPerCanvas;
            const double least = reading ? ReadingCss : LabelCss;
            // The slack of 0.05 forgives rounding: 38.7 canvas pixels come to 13.975 and pass as
            // 14.
            if (css < least - 0.05) {
                faults.push_back(layout + ": " + here + ": " + Fixed(css) + " CSS px, below " +
                                 Fixed(least) + (reading ? " for a reading text" : ""));
            }
            std::optional<Rgba> backdrop;
            std::string from;
            if (text.contains("backdrop")) {
                backdrop = ParseColour(text["backdrop"].get<std::string>());
                from = "its backdrop";
            }
            // Starts at the label's own node, so an image on the same object counts before those
            // of its ancestors. Siblings are not looked at.
            for (auto it = chain.rbegin(); !backdrop && it != chain.rend(); ++it) {
                if (!it->node->contains("image")) {
                    continue;
                }
                const Json& image = (*it->node)["image"];
                if (image.contains("picture")) {
                    const std::string picture = image["picture"].get<std::string>();
                    if (!mainColours.contains(picture)) {
                        from = picture + " (no main colour)";
                        // Stops here with no backdrop, so the label is reported along with the
                        // picture's name. Going on would measure it against an image farther up
                        // that this picture covers.
                        break;
                    }
                    backdrop = ParseColour(mainColours[picture].get<std::string>());
                    from = picture;
                } else if (const auto colour = ParseColour(image.value("color", "#ffffff"));
                           colour && colour->a > 0.0) {
                    // An image with no colour given counts as white. A partly transparent one is
                    // accepted too, since WorstRatio allows for what shows through.
                    backdrop = colour;
                    from = it->node->value("name", "") + "'s colour";
                }
            }
            const auto colour = ParseColour(text.value("color", "#000000"));
            if (!backdrop || !colour) {
                faults.push_back(layout + ": " + here + ": nothing says what is drawn behind it" +
                                 (from.empty() ? "" : ", " + from));
            } else {
                const double ratio = WorstRatio(*colour, *backdrop);
                const bool large = bold && css >= LargeCss;
                const double needed = large ? LargeContrast : Contrast;
                if (ratio < needed) {
                    faults.push_back(layout + ": " + here + ": contrast " + Fixed(ratio) +
                                     " : 1 against " + from + ", below " + Fixed(needed));
                }
            }
        }
        for (const Json& child : node.value("children", Json::array())) {
            self(self, child, chain, here);
        }
        // The chain is shared by the whole walk; without this pop, the next sibling would inherit
        // this node's scale and image.
        chain.pop_back();
    };
    for (const char* list : {"objects", "templates"}) {
        for (const Json& root : scene.value(list, Json::array())) {
            // Each root starts with an empty chain, so a template is judged at scale 1 and only
            // against images within itself, not those of a parent it may be placed under later.
            std::vector<Step> chain;
            walk(walk, root, chain, list == std::string("templates") ? "templates" : "");
        }
    }
    return faults;
}

TEST(TextReadability, EveryShippedLabelIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
    for (const char* layout :
         {"scenes/menu.json", "scenes/gameplay.json", "ads/advertising.json"}) {
        // Comparing with an empty list, rather than checking a flag, prints the fault lines when
        // the test fails.
        EXPECT_EQ(Unreadable(PARTYDOOR_SOURCE_DIR "/content", layout), std::vector<std::string>{});
    }
}

TEST(TextReadability, APlantedSmallPaleOrUnbackedLabelIsNamed) {
    const std::vector<std::string> expected{
        "scenes/menu.json: MainMenu/Panel/Tiny: 10.1 CSS px, below 14.0 for a reading text",
        "scenes/menu.json: MainMenu/Panel/Button/Label: contrast 1.4 : 1 against "
        "pictures/ui/button_secondary.svg, below 4.5",
        "scenes/menu.json: MainMenu/Floating: nothing says what is drawn behind it",
        "scenes/menu.json: MainMenu/Shaded/Scaled: 11.6 CSS px, below 12.0",
    };

    // The whole list is compared, so a missed fault, an extra one or a change in walking order
    // fails. A label of 28 canvas pixels, for instance, would read as 10.1.
    EXPECT_EQ(
        Unreadable(PARTYDOOR_SOURCE_DIR "/tests/fixtures/content/readability", "scenes/menu.json"),
        expected);
}

}  // namespace
