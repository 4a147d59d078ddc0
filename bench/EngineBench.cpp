// The engine's per-frame and per-object costs beside plain-C++ floors: a frame of trivial
// update components (alone, and with 10% of the objects also carrying a widget, an animator or
// a collider), a prefab made and destroyed in an empty and in a populated world, a teardown,
// and a long list's layout.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/scene/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// Measures engine frames, prefab copies, teardown and list layout, each beside a plain loop over
// heap objects or arrays. A benchmark creates its engine before any object, and steps at least one
// frame before the timed part so that first-frame work stays out of the figures. Floor and project
// are timed one after the other in the same run, then reported with their ratio. The teardown
// alone sets its iteration times by hand, because it has to rebuild its objects each time.
constexpr double kFrame = 1.0 / 60.0;

// The trivial per-frame component.
class Ticker : public engine::Component {
    ENGINE_COMPONENT(Ticker)
public:
    // Counting gives the update the same small side effect as the plain floor's, so the two differ
    // in how the update is reached and not in what it does.
    long ticks = 0;

protected:
    void Update() override { ++ticks; }
};
ENGINE_REGISTER_COMPONENT(Ticker);

// The floor: a plain loop of virtual calls over heap objects.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker final : PlainBase {
    long ticks = 0;
    void Update() override { ++ticks; }
};
struct PlainWorld {
    // Each object is its own heap allocation held through the base type, so a frame of the floor
    // pays for following a pointer and making a virtual call per object.
    std::vector<std::unique_ptr<PlainBase>> objects;
    explicit PlainWorld(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            objects.push_back(std::make_unique<PlainTicker>());
    }
    void Frame() {
        for (auto& o : objects)
            o->Update();
    }
};

engine::GameObject* MakeCanvas() {
    engine::GameObject* go =
        engine::GameObject::Create("Canvas", std::make_unique<engine::RectTransform>());
    go->AddComponent<engine::Canvas>();
    return go;
}

engine::GameObject* MakeWidget(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go =
        engine::GameObject::Create(name, std::make_unique<engine::RectTransform>());
    go->SetParent(parent, false);
    return go;
}

enum class Extra { None, Widget, Animator, Collider };

// Builds `n` ticking objects, adds the extra component to every tenth, and times whole engine
// frames over them. The four frame benchmarks differ only in `extra`, so their figures can be
// compared with the plain case to see what the extra component costs.
void Frame(benchmark::State& state, Extra extra) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::Engine eng(engine::EngineConfig{});
    // Widgets need a canvas as their parent. The other cases make none, so no canvas adds to their
    // frames, and the null pointer is not used there.
    engine::GameObject* canvas = extra == Extra::Widget ? MakeCanvas() : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        // Indices 0, 10, 20 and so on get the extra, so 1000 objects carry 100 of them. The Ticker
        // goes on all of them.
        const bool more = extra != Extra::None && i % 10 == 0;
        engine::GameObject* go = more && extra == Extra::Widget
                                     ? MakeWidget(canvas, "Widget")
                                     : engine::GameObject::Create("Object");
        go->AddComponent<Ticker>();
        if (more && extra == Extra::Widget)
            go->AddComponent<engine::Image>();
        if (more && extra == Extra::Animator)
            go->AddComponent<engine::Animator>();
        if (more && extra == Extra::Collider) {
            // Spread out on a grid of touching spheres, as units on a board.
            const float x = static_cast<float>(i / 10 % 100), z = static_cast<float>(i / 1000);
            // Collider number i / 10 fills rows of 100, two units apart with radius 1, so
            // neighbours just touch. For i = 1230 it is number 123: x = 23 and z = 1, placed at
            // (46, 0, 2). With 100000 objects the grid is 100 by 100.
            go->GetTransform()->SetPosition({x * 2.0f, 0.0f, z * 2.0f});
            go->AddComponent<engine::SphereCollider>()->radius = 1.0f;
        }
    }
    eng.StepFrame(kFrame);  // every Start
    // The floor has one plain object for each component of the engine's world: 1000 objects with a
    // tenth of extras are matched by 1100 plain ones. The division is exact because the sizes used
    // are multiples of 10.
    PlainWorld plain(n + (extra == Extra::None ? 0 : n / 10));
    const double floor = benchsupport::NsPerCall([&] { plain.Frame(); });
    const double project = benchsupport::TimeLoop(state, [&] { eng.StepFrame(kFrame); });
    benchsupport::Report(state, project, floor);
    // The divisor is the number of game objects, so in the mixed cases the cost of the extra
    // components is spread over all `n`.
    state.counters["ns_per_object"] = project / static_cast<double>(n);
}

void BM_Frame(benchmark::State& state) {
    Frame(state, Extra::None);
}
void BM_FrameTenthWidgets(benchmark::State& state) {
    Frame(state, Extra::Widget);
}
void BM_FrameTenthAnimators(benchmark::State& state) {
    Frame(state, Extra::Animator);
}
void BM_FrameTenthColliders(benchmark::State& state) {
    Frame(state, Extra::Collider);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameTenthWidgets)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameTenthAnimators)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameTenthColliders)->Arg(1000)->Arg(10000)->Arg(100000);

// A 50-node prefab: a root with seven branches of seven leaves, each node with a component.
std::string FiftyNodePrefab() {
    const std::string node =
        R"({"name": "Leaf", "components": [{"type": "AudioSource", "loop": true}]})";
    std::string branches;
    for (int b = 0; b < 7; ++b) {
        std::string leaves;
        for (int l = 0; l < 7; ++l)
            leaves += (l ? "," : "") + node;
        // A comma goes before every item but the first, since JSON allows none after the last. The
        // explicit std::string is needed because two string literals can't be joined with +.
        branches += std::string(b ? "," : "") +
                    R"({"name": "Branch", "components": [{"type": "AudioSource"}], "children": [)" +
                    leaves + "]}";
    }
    return R"({"name": "Root", "components": [{"type": "AudioSource"}], "children": [)" + branches +
           "]}";
}

// The floor: the same tree of plain heap nodes, each with a heap component, made and freed.
struct PlainNode {
    // A node owns its children and its component, so releasing the root frees the whole tree.
    std::vector<std::unique_ptr<PlainNode>> children;
    std::unique_ptr<PlainBase> component;
};
// Mirrors the shape of the prefab text: 1 root, 7 branches and 49 leaves, 57 nodes with one
// component each. If one of the two shapes changes, the other must follow or the ratio loses its
// meaning.
std::unique_ptr<PlainNode> PlainTree() {
    auto root = std::make_unique<PlainNode>();
    root->component = std::make_unique<PlainTicker>();
    for (int b = 0; b < 7; ++b) {
        auto branch = std::make_unique<PlainNode>();
        branch->component = std::make_unique<PlainTicker>();
        for (int l = 0; l < 7; ++l) {
            auto leaf = std::make_unique<PlainNode>();
            leaf->component = std::make_unique<PlainTicker>();
            branch->children.push_back(std::move(leaf));
        }
        root->children.push_back(std::move(branch));
    }
    return root;
}

void BM_PrefabCreateDestroy(benchmark::State& state) {
    engine::Engine eng(engine::EngineConfig{});
    // The bystanders take no part in the copying. Comparing 0 with 10000 of them shows whether
    // making and destroying a prefab gets dearer as the world fills.
    for (long i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("Bystander")->AddComponent<Ticker>();
    eng.StepFrame(kFrame);
    // The text is parsed once, before timing, so the loop measures instantiation and destruction
    // without the JSON work.
    const auto prefab = engine::Prefab::FromText(FiftyNodePrefab());
    // The returned tree is a temporary, so it is freed at the end of the same expression and the
    // timed call covers both building and freeing.
    const double floor = benchsupport::NsPerCall([] { benchmark::DoNotOptimize(PlainTree()); });
    // Each copy is destroyed at once, without waiting for a frame, so the world has the same size
    // at the start of every call.
    const double project = benchsupport::TimeLoop(
        state, [&] { engine::Object::DestroyImmediate(engine::Object::Instantiate(prefab)); });
    benchsupport::Report(state, project, floor);
}
BENCHMARK(BM_PrefabCreateDestroy)->Arg(0)->Arg(10000);

// Every object destroyed in one frame: the end-of-frame teardown.
void BM_Teardown(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::Engine eng(engine::EngineConfig{});
    double project = 0.0;
    for (auto _ : state) {
        std::vector<engine::GameObject*> objects;
        for (std::size_t i = 0; i < n; ++i) {
            objects.push_back(engine::GameObject::Create("Object"));
            objects.back()->AddComponent<Ticker>();
        }
        // This frame runs before the clock starts, so the first update of the new objects is not
        // counted as teardown.
        eng.StepFrame(kFrame);
        const auto start = benchsupport::Clock::now();
        for (engine::GameObject* o : objects)
            engine::Object::Destroy(o);
        // Destroy leaves the removal to the end of the frame, so this step has to lie inside the
        // timed stretch for the teardown to be measured.
        eng.StepFrame(kFrame);
        const double seconds = benchsupport::Seconds(start);
        // Registered with manual time, the benchmark counts only this value, which leaves out
        // creating the objects and their first frame.
        state.SetIterationTime(seconds);
        // Keeps the fastest iteration, with 0 standing for no measurement yet. After 9 ms, 7 ms
        // and 8 ms the figure is 7 ms.
        project = project == 0.0 ? seconds * 1e9 : std::min(project, seconds * 1e9);
    }
    const double floor = benchsupport::NsPerCall([&] {
        std::vector<std::unique_ptr<PlainNode>> plain;
        for (std::size_t i = 0; i < n; ++i) {
            plain.push_back(std::make_unique<PlainNode>());
            plain.back()->component = std::make_unique<PlainTicker>();
        }
        plain.clear();
    });
    benchsupport::Report(state, project, floor);
    state.counters["ns_per_object"] = project / static_cast<double>(n);
}
BENCHMARK(BM_Teardown)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 200-row list: a vertical group that controls the row heights, under a fitter; each row a
// text.
struct List {
    // These pointers are borrowed: the objects belong to the engine's world, so a List must not be
    // used after its engine is gone. The text at `rows[i]` belongs to row i from the top.
    engine::GameObject* list;
    std::vector<engine::Text*> rows;
};
List MakeList() {
    engine::GameObject* canvas = MakeCanvas();
    List out{MakeWidget(canvas, "List"), {}};
    auto* group = out.list->AddComponent<engine::VerticalLayoutGroup>();
    // The same gap of 4 is written into PlainLayout, so a change here has to be made there too.
    group->spacing = 4;
    group->childControlHeight = true;
    out.list->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* row = MakeWidget(out.list, "Row");
        auto* text = row->AddComponent<engine::Text>();
        text->fontSize = 20;
        text->text = "Row " + std::to_string(i);
        out.rows.push_back(text);
    }
    return out;
}

// The floor: heights summed into row positions and the list's height.
float PlainLayout(const std::vector<float>& heights, std::vector<float>& tops) {
    // `tops` must be at least as long as `heights`, since it is written by index. Rows of height
    // 20 start at 0, 24, 48 and so on, and 200 of them return 4800, as each row adds its height
    // and the gap.
    float y = 0.0f;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        tops[i] = y;
        y += heights[i] + 4.0f;
    }
    return y;
}

void ListLayout(benchmark::State& state, bool change) {
    engine::Engine eng(engine::EngineConfig{});
    List list = MakeList();
    eng.StepFrame(kFrame);
    eng.StepFrame(kFrame);
    // The sizes match the 200 rows of MakeList. The heights are fixed values, so the floor
    // measures the summing alone and no text measuring.
    std::vector<float> heights(200, 20.0f), tops(200);
    const double floor =
        benchsupport::NsPerCall([&] { benchmark::DoNotOptimize(PlainLayout(heights, tops)); });
    bool twoLines = false;
    const double project = benchsupport::TimeLoop(state, [&] {
        if (change) {
            // Flipping first makes every call write a string different from the one in place: row
            // 100 starts as "Row 100", so the first call sets the two-line text and the next one
            // puts it back. An assignment of equal text could pass for no change.
            twoLines = !twoLines;
            list.rows[100]->text = twoLines ? "Row\n100" : "Row 100";
        }
        eng.StepFrame(kFrame);
    });
    benchsupport::Report(state, project, floor);
}
void BM_ListUnchanged(benchmark::State& state) {
    ListLayout(state, false);
}
void BM_ListOneRowChanged(benchmark::State& state) {
    ListLayout(state, true);
}
BENCHMARK(BM_ListUnchanged);
BENCHMARK(BM_ListOneRowChanged);

}  // namespace

BENCHMARK_MAIN();
