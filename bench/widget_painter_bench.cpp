// Cost of building the widget draw lists of the real menu on the CPU (no GL), and of laying out
// a paragraph, plus the size of the baked font atlas.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <imgui.h>

#include "data/content.h"
#include "platform/sdl/widget_draw.h"
#include "platform/sdl/widget_fonts.h"
#include "platform/sdl/widget_text_layout.h"
#include "platform/ui/screen_size.h"
#include "platform/world.h"
#include "scenes/game_scene.h"

namespace tf {
namespace {

const std::filesystem::path kContent = TWINFLIP_CONTENT;

// An ImGui context with the content's fonts baked for `scale`; frames are built, never shown.
struct Frame {
    explicit Frame(float scale) : fonts(kContent / "fonts") {
        context = ImGui::CreateContext();
        ImGui::SetCurrentContext(context);
        // With no file name, ImGui neither reads nor writes its settings file, so a run does not
        // depend on an earlier one.
        ImGui::GetIO().IniFilename = nullptr;
        fonts.Prepare(*ImGui::GetIO().Fonts, scale);
    }
    // The destructor body runs before the members are destroyed, so the context and its atlas go
    // while fonts still exists.
    ~Frame() { ImGui::DestroyContext(context); }

    ImGuiContext* context;
    WidgetFonts fonts;
};

void BM_MenuDrawLists(benchmark::State& state) {
    // Declared before world, so the loaded content outlives the world and scene built from it.
    ContentLoadResult loaded = LoadContent(kContent);
    if (!loaded.content) return state.SkipWithError("content does not load");
    World world(1);
    world.service<ScreenSize>() = ScreenSize{540, 960};
    world.localization() = loaded.content->localization;
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(*loaded.content), scene);
    world.LoadScene(GameScene::kName);
    // Thirty steps are half a second of game time, run before anything is timed.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    Frame frame(1.0f);
    // Nothing is rendered, so a made-up non-null handle will do for every picture. The sizes are
    // the sprite's own, as the drawing code would get them in the game.
    const TextureLookup lookup = [](const Sprite& sprite) {
        return WidgetTexture{reinterpret_cast<void*>(std::uintptr_t{1}), sprite.width, sprite.height};
    };
    int vertices = 0;
    std::uint64_t signature = 0;
    for (auto _ : state) {
        ImGuiIO& io = ImGui::GetIO();
        // No platform backend fills these in here, and ImGui needs both before NewFrame.
        io.DisplaySize = ImVec2(540.0f, 960.0f);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        DrawWidgets(world, *ImGui::GetBackgroundDrawList(), frame.fonts, lookup, {540.0f, 960.0f});
        ImGui::Render();
        // The draw data can be read only between Render and the next NewFrame. The signature is
        // computed inside the loop, so its cost is part of the time.
        signature = DrawDataSignature(*ImGui::GetDrawData());
        vertices = ImGui::GetDrawData()->TotalVtxCount;
    }
    benchmark::DoNotOptimize(signature);
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_MenuDrawLists)->Unit(benchmark::kMicrosecond);

void BM_ParagraphLayout(benchmark::State& state) {
    Frame frame(1.0f);
    // \xC2\xA0 is the UTF-8 no-break space that French puts before a colon or an exclamation mark.
    // A hex escape swallows any hex digits that follow, which the punctuation here prevents.
    const std::vector<TextRun> runs{{"Retourne deux cartes\xC2\xA0: si elles forment une paire, elles quittent le plateau. "
                                     "Trouve toutes les paires avant la fin des coups\xC2\xA0!",
                                     false, 22.0f},
                                    {" 12", true, 28.0f}};
    const WidgetFonts::Measurer measurer(frame.fonts, "");
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutText(runs, 1.0f, measurer, {420.0f, 200.0f}, TextAnchor::MiddleCenter));
    }
}
BENCHMARK(BM_ParagraphLayout)->Unit(benchmark::kMicrosecond);

void BM_FontAtlasBake(benchmark::State& state) {
    // Benchmark arguments are whole numbers, so the scale comes as a percentage: 200 gives 2.0.
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    int width = 0, height = 0;
    for (auto _ : state) {
        // A new Frame each time makes the iteration cover context creation, baking and teardown.
        // The atlas dies with it, so its size is read inside the loop.
        Frame frame(scale);
        width = ImGui::GetIO().Fonts->TexWidth;
        height = ImGui::GetIO().Fonts->TexHeight;
    }
    state.counters["atlas_w"] = width;
    state.counters["atlas_h"] = height;
}
BENCHMARK(BM_FontAtlasBake)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf
