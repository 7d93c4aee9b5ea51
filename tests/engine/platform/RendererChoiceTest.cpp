/*
 * Checks the decision between software and accelerated drawing. The tests of that decision fill a
 * RendererChoice::Facts by hand, so no window or GL library is opened here, then pass it to Choose
 * and read back the kind or the log line. A forced kind outranks what the machine reports, except
 * that forcing acceleration cannot help when no accelerated renderer opened. The device search is
 * tried on a made-up folder in place of the real one, and the flag's parser on plain strings.
 */
#include "engine/platform/RendererChoice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using engine::RendererChoice;
using Kind = RendererChoice::Kind;

// Facts of a machine where an accelerated renderer did open. gpuDevice keeps its default, which
// does not count as a missing device: the Intel case below comes out accelerated with it.
RendererChoice::Facts Opened(std::string name, std::string gl,
                             std::optional<Kind> forced = std::nullopt) {
    RendererChoice::Facts facts;
    facts.forced = forced;
    facts.acceleratedOpened = true;
    facts.acceleratedName = std::move(name);
    facts.glRenderer = std::move(gl);
    return facts;
}

TEST(RendererChoice, ARasteriserOnTheProcessorGetsTheSoftwareRenderer) {
    struct Case {
        const char* gl;
        Kind expected;
    };
    // The AMD name holds "LLVM 15.0.6" just as the llvmpipe one does, yet is expected to be
    // accelerated, so looking for "LLVM" alone would send a real card to software.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Kind::Software},
        {"softpipe", Kind::Software},
        {"Software Rasterizer", Kind::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Kind::Accelerated},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", Kind::Accelerated},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", Kind::Accelerated},
        {"", Kind::Accelerated},  // not GL (another system's renderer): trusted
    };
    for (const Case& c : cases) {
        const RendererChoice choice = RendererChoice::Choose(Opened("opengl", c.gl));

        EXPECT_EQ(choice.kind, c.expected) << c.gl;
        EXPECT_NE(choice.LogLine().find(c.gl), std::string::npos) << choice.LogLine();
    }
}

TEST(RendererChoice, NoAcceleratedRendererMeansSoftware) {
    RendererChoice::Facts facts;
    facts.failure = "Couldn't find matching render driver";

    const RendererChoice choice = RendererChoice::Choose(facts);

    EXPECT_EQ(choice.kind, Kind::Software);
    EXPECT_EQ(choice.LogLine(),
              "renderer: software (no accelerated renderer: Couldn't find matching render driver)");
}

TEST(RendererChoice, TheFlagWinsOverTheMachine) {
    const RendererChoice soft =
        RendererChoice::Choose(Opened("opengl", "Mesa Intel(R) UHD Graphics", Kind::Software));
    const RendererChoice fast =
        RendererChoice::Choose(Opened("opengl", "llvmpipe (LLVM 15.0.6)", Kind::Accelerated));
    RendererChoice::Facts missing;
    missing.forced = Kind::Accelerated;

    EXPECT_EQ(soft.kind, Kind::Software);
    EXPECT_EQ(soft.LogLine(), "renderer: software (asked for with --renderer software)");
    EXPECT_EQ(fast.kind, Kind::Accelerated);
    EXPECT_EQ(fast.LogLine(),
              "renderer: accelerated (opengl on llvmpipe (LLVM 15.0.6), asked "
              "for with --renderer accelerated)");
    // Asked for but not there: the window still draws.
    EXPECT_EQ(RendererChoice::Choose(missing).kind, Kind::Software);
}

// A machine without a graphics device draws in software without asking a GL library; the flag
// still wins.
TEST(RendererChoice, NoGraphicsDeviceMeansSoftwareWithoutAProbe) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dev = fs::path(::testing::TempDir()) / ("devices-" + std::to_string(getpid()));
    fs::remove_all(dev);
    fs::create_directories(dev / "dri");
    // Plain empty files stand in for device nodes, so the search must go by names: by-path in dri
    // does not count, renderD128 does.
    std::ofstream(dev / "dri" / "by-path");
    EXPECT_FALSE(RendererChoice::HasGpuDevice(dev)) << "no node in dri";
    EXPECT_FALSE(RendererChoice::HasGpuDevice(dev / "missing"));
    std::ofstream(dev / "dri" / "renderD128");
    EXPECT_TRUE(RendererChoice::HasGpuDevice(dev));
    // With dri gone, nvidia0 has to be enough on its own.
    fs::remove_all(dev / "dri");
    std::ofstream(dev / "nvidia0");
    EXPECT_TRUE(RendererChoice::HasGpuDevice(dev));
    fs::remove_all(dev);

    RendererChoice::Facts none;
    none.gpuDevice = false;
    EXPECT_EQ(RendererChoice::Choose(none).LogLine(),
              "renderer: software (no graphics device on this machine)");
    // Two reasons for software at once, a rasteriser on the processor and no device, and the
    // forced kind still outranks both.
    RendererChoice::Facts forced = Opened("opengl", "llvmpipe", Kind::Accelerated);
    forced.gpuDevice = false;
    EXPECT_EQ(RendererChoice::Choose(forced).kind, Kind::Accelerated);
}

TEST(RendererChoice, ReadsTheFlagsNames) {
    EXPECT_EQ(RendererChoice::FromName("software"), Kind::Software);
    EXPECT_EQ(RendererChoice::FromName("accelerated"), Kind::Accelerated);
    EXPECT_EQ(RendererChoice::FromName(""), std::nullopt);
    EXPECT_EQ(RendererChoice::FromName("Software"), std::nullopt);
}

}  // namespace
