// Advances a thousand live tweens of mixed kinds per frame; reports the time per frame and the heap
// allocations made while doing so, which should be none.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/EasingCurve.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/TextLabel.h"

namespace {

// With 1000 tweens over 11 kinds (1000 = 90 × 11 + 10), kinds 0 to 9 start 91 times each and the
// sequence kind 90 times.
constexpr int TweenCount = 1000;
constexpr int KindCount = 11;
constexpr float Long = 1.0e6f;  // nothing finishes while measured

// Starts tween number i; every kind the game uses comes round in turn, sequences included.
void StartTween(engine::TweenRegistry& tweens, int i, engine::SceneObject& object,
                const engine::EasingCurve& curve, int& sink, std::string& counter) {
    const float f = static_cast<float>(i);
    // KindCount must equal the number of branches here, default included. With a smaller value the
    // last kinds would never start; with a larger one default would take more than its share.
    switch (i % KindCount) {
        case 0:
            tweens.MoveTo(object, {f, 2 * f}, Long);
            break;
        case 1:
            tweens.AnchorTo(object, {-f, f}, Long).SetEase(engine::Ease::InOutSine);
            break;
        case 2:
            tweens.ResizeTo(object, {f, f}, Long).SetEase(engine::Ease::OutBack);
            break;
        case 3:
            tweens.RotateTo(object, f, Long);
            break;
        case 4:
            tweens.ShakeRotation(object, Long, 45.0f, 25, 90.0f);
            break;
        case 5:
            tweens.JumpTo(object, {f, f}, 35.0f, 5, Long).SetEase(curve);
            break;
        case 6:
            tweens.FadeTo(*object.GetComponent<engine::FadeGroup>(), 0.0f, Long);
            break;
        case 7:
            // Slow, yet letters keep appearing while measured.
            tweens.TypeText(*object.GetComponent<engine::TextLabel>(),
                            "<color=#ff0000>Привет</color>, мир! Это длинная строка текста.",
                            3000.0f);
            break;
        case 8:
            // A money counter writes its number as text (short enough to need no heap).
            tweens.CountTo(
                0, 1000000, Long, [&counter](int v) { counter = std::to_string(v); }, &counter);
            break;
        case 9:
            tweens.FloatTo(0.0f, f, Long, [&sink](float v) { sink += static_cast<int>(v); });
            break;
        default: {
            // The fade is inserted at 0 and so runs alongside the move, while the callback waits
            // behind the move and the pause, beyond 1.0e6, and is not reached during the
            // measurement.
            engine::Sequence sequence = tweens.CreateSequence(&object);
            sequence.Append(tweens.MoveTo(object, {f, f}, Long))
                .Insert(0.0f, tweens.FadeTo(*object.GetComponent<engine::FadeGroup>(), 1.0f, Long))
                .AppendInterval(1.0f)
                .AppendCallback([&sink] { ++sink; });
            break;
        }
    }
}

void BM_TweenFrame(benchmark::State& state) {
    engine::EngineOptions options;
    options.logToStderr = false;
    engine::Engine e(options);
    engine::Scene& scene = e.Scenes().Persistent();
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& object = scene.CreateObject("Object" + std::to_string(i));
        // StartTween dereferences both components without a null check, so every object needs them
        // before the first tween starts.
        object.AddComponent<engine::FadeGroup>();
        object.AddComponent<engine::TextLabel>();
        objects.push_back(&object);
    }
    std::vector<std::string> problems;
    const auto curve = engine::EasingCurve::FromJson(
        nlohmann::ordered_json::parse(R"({"keys": [[0,0],[0.3,0.5,1.2,1.2],[0.8,0.9],[1,1]]})"),
        problems);
    // The tween callbacks capture sink and counter by reference, so both must outlive every Update
    // below.
    int sink = 0;
    std::string counter;
    engine::TweenRegistry& tweens = e.Tweens();
    for (int i = 0; i < TweenCount; ++i) {
        // Objects repeat every 100 tweens and 100 % 11 is 1, so one object gets ten different
        // kinds: object 0 takes tweens 0, 100, ... 900, which are kinds 0 to 9.
        StartTween(tweens, i, *objects[static_cast<std::size_t>(i) % objects.size()], curve, sink,
                   counter);
    }
    constexpr float delta = 1.0f / 60.0f;
    // Allocations made by these first updates fall before the counter is read, so they stay out of
    // the result.
    for (int i = 0; i < 10; ++i) {
        tweens.Update(delta, delta);  // every tween starts and reads its start value
    }

    const long long before = allocations.load();
    for (auto _ : state) {
        tweens.Update(delta, delta);
    }
    // The count covers every operator new in the program, so it is read before the named counters
    // below can allocate and add to it.
    const long long made = allocations.load() - before;

    // Keeps the compiler from dropping the callbacks' writes to sink as unused work.
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = static_cast<double>(tweens.Count());
    // An average over all iterations: 5 allocations in 1000 frames give 0.005, so even a small
    // fraction means that some frame allocated.
    state.counters["allocs_per_frame"] =
        static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
