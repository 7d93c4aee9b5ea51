// A guest's file and the guest index, read from any bytes: problems are lines, never a crash, and
// a guest read without problems writes out fields that read back to the same guest.

#include <string>
#include <vector>

#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "core/GuestLibrary.h"
#include "engine/io/Json.h"
#include "engine/scene/FieldWriter.h"

namespace {

engine::Json Fields(const GuestCFG& guest) {
    GuestCFG copy = guest;
    engine::FieldWriter writer;
    copy.Describe(writer);
    return writer.Result();
}

}  // namespace

PD_FUZZ_TARGET(guest)(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto e = MakeFuzzEngine(false);
    const engine::Assets& assets = e->Content();

    std::vector<std::string> problems;
    GuestLibrary::ParseIndex(text, GuestLibrary::IndexFile, problems);

    problems.clear();
    const GuestLibrary::Guest guest =
        GuestLibrary::Parse(text, "guests/fuzz.json", assets, problems);
    if (guest == nullptr || !problems.empty()) {
        return 0;
    }
    const engine::Json fields = Fields(*guest);
    std::vector<std::string> again;
    const GuestLibrary::Guest reread =
        GuestLibrary::Parse(engine::DumpJson(fields), "guests/fuzz.json", assets, again);
    PD_FUZZ_EXPECT(reread != nullptr && again.empty());
    PD_FUZZ_EXPECT(Fields(*reread) == fields);
    return 0;
}
