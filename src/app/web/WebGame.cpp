/*
 * Runs the game inside a web page. Run opens the saved progress, builds the engine, loads the
 * scene, makes a WebGL context and then gives the thread back to the browser, which calls Frame
 * for a step, a drawing and now and then a console line. The C functions at the end are what the
 * page calls; they reach the one game through WebGame::Instance and pass on pointer, size, pause
 * and progress. Pointer positions and safe-area insets are turned to the game's bottom-left origin
 * on the way.
 */
#include "app/web/WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>

#include "app/SaveFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/LoadError.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SyntheticInput.h"
#include "platform/prefs/GamePrefsStore.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsTransaction.h"
#include "platform/web/LocalStoragePrefsStore.h"
#include "platform/ui/ScreenSystem.h"

// The page draws with the game's OpenGL ES 3.0 renderer (WebGL2 is its browser form) once that
// renderer is part of the build; until then the page runs the game without drawing it.
#if __has_include("platform/render/Renderer.h")
#include <GLES3/gl3.h>

#include "platform/render/Renderer.h"
#define BULWARK_WEB_DRAWS 1
#endif

// clang-format off
EM_JS(void, bulwark_page_message, (const char* text, int fatal), {
    if (Module.onGameMessage) Module.onGameMessage(UTF8ToString(text), !!fatal);
});
EM_JS(void, bulwark_page_started, (), { if (Module.onGameStarted) Module.onGameStarted(); });
// clang-format on

namespace bulwark {

WebGame* WebGame::instance_ = nullptr;

struct WebGame::Drawing {
#ifdef BULWARK_WEB_DRAWS
    Renderer renderer;
#endif
};

// Defined here and not in the header, because the unique_ptr members need the complete types of
// store, engine and Drawing to delete them.
WebGame::~WebGame() = default;

namespace {

constexpr unsigned long kReportEvery = 30;  // frames between the console's status lines

void FrameCallback() { WebGame::Instance()->Frame(); }

// The hero's moving body, when the scene has a hero (the hero template walks its Player child).
GameObject* FindHero(Engine& engine) {
    if (!engine.HasActiveScene()) return nullptr;
    for (const char* name : {"Hero/Player", "Player", "Hero"})
        if (GameObject* go = engine.ActiveScene().Find(name)) return go;
    return nullptr;
}

}  // namespace

int WebGame::Run(const AppOptions& options) {
    // Static, since the frame callback and the page's calls use it long after Run's own code has
    // stopped.
    static WebGame game;
    instance_ = &game;
    GamePrefsOpenResult prefs = OpenGamePrefsStore("/");
    // Three outcomes: a store, perhaps with a notice; a refusal, where play goes on with progress
    // held in memory; any other error, which ends the start. The word "refuses" in the error text
    // picks the second, so rewording that message changes the outcome.
    if (prefs) {
        game.prefs_ = std::move(prefs.store);
        if (!prefs.notice.empty()) bulwark_page_message(("Bulwark: " + prefs.notice + ".").c_str(), 0);
    } else if (prefs.error.find("refuses") != std::string::npos) {
        // The player can still play; they are told nothing will be kept.
        bulwark_page_message((prefs.error + ". You can play, but progress will not be kept.").c_str(), 0);
        game.prefs_ = std::make_unique<MemoryPrefsStore>();
    } else {
        bulwark_page_message(prefs.error.c_str(), 1);
        return 1;
    }
    EngineOptions engineOptions;
    engineOptions.realClock = true;
    if (options.seed) engineOptions.seed = *options.seed;
    game.engine_ = std::make_unique<Engine>(engineOptions);
    Engine& engine = *game.engine_;
    // Pointer needs a height to flip y even if a touch comes before the page's first Resize.
    game.height_ = engine.System<ScreenSystem>().Height();
    engine.SetPrefsStore(game.prefs_.get());
    engine.System<ContentLibrary>().SetDirectory(DefaultContentDirectory());
    LoadErrors errors;
    if (!SceneManager::LoadSceneNow(engine, options.scene, errors)) {
        std::string text = "scene " + std::to_string(options.scene) + " cannot be loaded:\n" + FormatErrors(errors);
        bulwark_page_message(text.c_str(), 1);
        return 1;
    }
    if (std::string error; !game.StartDrawing(error)) {
        bulwark_page_message(error.c_str(), 1);
        return 1;
    }
    bulwark_page_started();
    // 0 asks for the browser's own animation frames; 1 makes the call leave Run by a throw that
    // keeps the stack, so the return below is not reached and main does not end the program.
    emscripten_set_main_loop(FrameCallback, 0, 1);
    return 0;
}

bool WebGame::StartDrawing(std::string& error) {
#ifdef BULWARK_WEB_DRAWS
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#game", &attributes);
    // Emscripten gives a handle above zero on success; zero and negative values are failures.
    if (context <= 0) {
        error = "This browser cannot show Bulwark: it gives no WebGL 2.0 context.";
        return false;
    }
    // GL calls go to the current context, so this must come before the renderer's Init.
    emscripten_webgl_make_context_current(context);
    drawing_ = std::make_unique<Drawing>();
    if (!drawing_->renderer.Init(error)) {
        error = "The renderer cannot start: " + error;
        return false;
    }
#else
    (void)error;
#endif
    return true;
}

void WebGame::Draw() {
#ifdef BULWARK_WEB_DRAWS
    const ScreenSystem& screen = engine_->System<ScreenSystem>();
    // Framebuffer 0 is the canvas itself. The size is read anew at each drawing, so a Resize takes
    // effect at the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.Width(), screen.Height());
    drawing_->renderer.Render(*engine_, screen.Width(), screen.Height());
#endif
}

void WebGame::Frame() {
    // A paused frame is neither counted nor timed, so the sums behind a report cover exactly 30
    // stepped frames: 45 ms of ticks among them prints tick_ms=1.500.
    if (paused_ || !engine_) return;
    const double start = emscripten_get_now();
    engine_->Tick();
    const double ticked = emscripten_get_now();
    tickMs_ += ticked - start;
    Draw();
    drawMs_ += emscripten_get_now() - ticked;
    if (++frames_ % kReportEvery == 0) Report();
}

// One line a half second or so, for the page's tests and anyone watching the console.
void WebGame::Report() {
    char line[200];
    const Vector2 p = engine_->System<InputSystem>().Feed().LastPosition();
    // n is the length written so far; the hero's part is appended from there, and without a hero
    // the line ends as it is.
    int n = std::snprintf(line, sizeof line,
                          "bulwark: frame=%lu tick_ms=%.3f draws=%d draw_ms=%.3f time_scale=%.2f pointer=%s,%.0f,%.0f",
                          frames_, tickMs_ / kReportEvery, drawing_ ? 1 : 0, drawMs_ / kReportEvery,
                          engine_->GetTime().timeScale, pointerDown_ ? "down" : "up", p.x, p.y);
    tickMs_ = drawMs_ = 0;
    if (GameObject* hero = FindHero(*engine_)) {
        const Vector3 h = hero->GetTransform().Position();
        std::snprintf(line + n, sizeof line - n, " hero=%.3f,%.3f,%.3f", h.x, h.y, h.z);
    }
    std::puts(line);
}

void WebGame::SetPaused(bool paused) {
    // A repeated state is dropped, so the game hears of a change once.
    if (paused == paused_ || !engine_) return;
    paused_ = paused;
    // The browser stops animation frames of hidden pages anyway; the loop stays and steps
    // nothing while paused, and the real clock caps the gap at resume to one long frame.
    engine_->SendApplicationPause(paused);
    std::printf("bulwark: %s\n", paused ? "paused" : "resumed");
}

void WebGame::Pointer(int kind, float x, float y) {
    if (!engine_) return;
    SyntheticInput& input = engine_->System<InputSystem>().Feed();
    // With a height of 720, a touch 20 pixels below the top edge becomes y = 700.
    const Vector2 at{x, static_cast<float>(height_) - y};  // the game counts from the bottom
    if (kind == 0) {
        pointerDown_ = true;
        input.PointerDown(at);
    } else if (kind == 1) {
        input.PointerMove(at);
    } else {
        pointerDown_ = false;
        input.PointerUp(at);
    }
}

void WebGame::Resize(int width, int height, float safeLeft, float safeTop, float safeRight, float safeBottom) {
    if (!engine_) return;
    ScreenSystem& screen = engine_->System<ScreenSystem>();
    screen.SetResolution(width, height);
    // Read back from the screen system rather than taken from the argument, so Pointer flips y
    // with the height the game uses.
    height_ = screen.Height();
    const float w = static_cast<float>(screen.Width()), h = static_cast<float>(screen.Height());
    // The four values are insets from the edges. On an 800 by 400 screen, left 40 and bottom 20
    // with the rest 0 give Rect(40, 20, 760, 380); y is the bottom inset because the origin is at
    // the bottom.
    if (safeLeft + safeRight + safeTop + safeBottom <= 0) screen.ClearSafeArea();
    else screen.SetSafeArea(Rect(safeLeft, safeBottom, w - safeLeft - safeRight, h - safeTop - safeBottom));
}

std::string WebGame::ExportProgress(std::string& error) const {
    return SaveFile::Write(prefs_->Values(), error);
}

bool WebGame::ImportProgress(const std::string& text, std::string& error) {
    SaveFile::ReadResult save = SaveFile::Read(text);
    if (!save.errors.empty()) {
        for (const std::string& e : save.errors) error += (error.empty() ? "" : "\n") + e;
        return false;
    }
    // The copy is made before the wipe; if it fails, no value has been replaced yet.
    if (!prefs_->Backup()) {
        error = "the progress as it is could not be kept as the last-good copy";
        return false;
    }
    // Begun before DeleteAll, so the wipe and the new values belong to one Commit. The wipe is
    // needed because keys missing from the document would otherwise survive.
    PrefsTransaction replace(prefs_.get());
    prefs_->DeleteAll();
    for (const auto& [key, value] : save.values) {
        // Whatever is not a 32-bit number is taken as text; a third kind of value would need a
        // branch of its own, as std::get throws on a mismatch.
        if (const auto* number = std::get_if<int32_t>(&value)) prefs_->SetInt(key, *number);
        else prefs_->SetString(key, std::get<std::string>(value));
    }
    if (!replace.Commit()) {
        error = "the browser would not store it";
        return false;
    }
    return true;
}

}  // namespace bulwark

// The page's calls.
extern "C" {
// EMSCRIPTEN_KEEPALIVE keeps the linker from dropping functions that no C++ code calls. Calls made
// before Run has set the instance do nothing.
EMSCRIPTEN_KEEPALIVE void bulwark_pointer(int kind, float x, float y) {
    if (auto* game = bulwark::WebGame::Instance()) game->Pointer(kind, x, y);
}
EMSCRIPTEN_KEEPALIVE void bulwark_set_paused(int paused) {
    if (auto* game = bulwark::WebGame::Instance()) game->SetPaused(paused != 0);
}
// Returns a malloc'ed text the page frees: the save document, or "error:" and why.
EMSCRIPTEN_KEEPALIVE char* bulwark_export_progress() {
    std::string error, text;
    if (auto* game = bulwark::WebGame::Instance()) text = game->ExportProgress(error);
    // An empty document stands for failure, and an empty error then means there was no game to
    // ask.
    if (text.empty()) text = "error:" + (error.empty() ? std::string("the game has not started") : error);
    return strdup(text.c_str());
}
// Returns a malloc'ed text the page frees: empty when imported, else every problem.
EMSCRIPTEN_KEEPALIVE char* bulwark_import_progress(const char* document) {
    std::string error = "the game has not started";
    if (auto* game = bulwark::WebGame::Instance()) {
        // The text set above holds for a missing game only; with a game, an error left empty tells
        // the page that the import worked, so the returned bool is not needed.
        error.clear();
        game->ImportProgress(document, error);
    }
    return strdup(error.c_str());
}
EMSCRIPTEN_KEEPALIVE void bulwark_resize(int width, int height, float left, float top, float right, float bottom) {
    if (auto* game = bulwark::WebGame::Instance()) game->Resize(width, height, left, top, right, bottom);
}
}
