// Builds a scene layout of a thousand objects, each holding a component with a reference to
// another object, the way a scene load does on the main thread: objects, components, fields,
// references, wake. The target is under 5 ms a build. Reading and parsing the file happen on the
// loading thread; their cost is measured apart.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"

namespace {

constexpr int Groups = 20;
constexpr int PerGroup = 49;  // with the group objects and the root: 1,000 objects

// A component that refers to its neighbour.
class Neighbour : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> next;
    int value = 0;
    void Describe(engine::FieldVisitor& fields) override {
        fields.Field("next", next);
        fields.Field("value", value);
    }
};

// 1 root, 20 groups of 49 items; every item and group refers to another object: 1,000 references.
std::string Layout() {
    std::string groups;
    for (int g = 0; g < Groups; ++g) {
        std::string items;
        for (int i = 0; i < PerGroup; ++i) {
            const std::string next = i + 1 < PerGroup ? "@../Item" + std::to_string(i + 1)
                                                      : "@/Root/Group" + std::to_string(g);
            items += std::string(i == 0 ? "" : ",") + R"({"name": "Item)" + std::to_string(i) +
                     R"(", "rect": {"position": [10, 20], "size": [100, 50]}, "components": [)" +
                     R"({"type": "Neighbour", "value": )" + std::to_string(i) + R"(, "next": ")" +
                     next + R"("}]})";
        }
        groups += std::string(g == 0 ? "" : ",") + R"({"name": "Group)" + std::to_string(g) +
                  R"(", "components": [{"type": "Neighbour", "next": "@Item0"}], "children": [)" +
                  items + "]}";
    }
    return R"({"objects": [{"name": "Root", "components": [{"type": "Neighbour", "next": "@."}],)"
           R"( "children": [)" +
           groups + "]}]}";
}

void BM_BuildLayout(benchmark::State& state) {
    engine::EngineOptions options;
    options.logToStderr = false;
    engine::Engine e(options);
    e.Components().Register<Neighbour>("Neighbour");
    const auto layout = std::make_shared<const engine::Json>(engine::Json::parse(Layout()));

    std::size_t objects = 0;
    for (auto _ : state) {
        e.Scenes().Open("scenes/big.json", layout);
        state.PauseTiming();
        objects = 0;
        for (const auto& root : e.Scenes().Active()->Roots()) {
            objects += 1 + root->Children().size() * (1 + PerGroup);
        }
        e.Frame(0.0f);  // the previous build is torn down here, outside the measure
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["references"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildLayout)->Unit(benchmark::kMillisecond);

void BM_ParseLayout(benchmark::State& state) {
    const std::string text = Layout();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ParseJson(text));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
