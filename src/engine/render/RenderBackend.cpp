/*
 * Builds the two renderers a runtime can own: a headless one that keeps only bookkeeping, and one
 * that draws through OpenGL into a window. Each hooks itself into the runtime's Render phase when
 * constructed and unhooks when destroyed, so the runtime's loop ends the frames. Their shared base
 * bumps the device generation at both ends of its life, which makes texture ids held elsewhere
 * read as stale.
 */
#include "engine/render/RenderBackend.h"
#include "engine/core/SystemLibraryScope.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/NullRenderDevice.h"

namespace engine {

RenderBackend::RenderBackend() {
  detail::RenderDeviceChanged();
}

RenderBackend::~RenderBackend() {
  detail::RenderDeviceChanged();
}

Font& RenderBackend::SharedFont(int pixelSize) {
  auto& slot = _fonts[pixelSize];
  // A size asked for the first time gets a null slot from operator[]. Entries are not erased, so
  // the reference holds as long as the backend.
  if (!slot) slot = std::make_unique<Font>(Font::DefaultPath, pixelSize);
  return *slot;
}

namespace detail {

LiveRenderers* CurrentLiveRenderers() {
  Runtime* runtime = Runtime::Current();
  RenderBackend* backend = runtime ? runtime->Find<RenderBackend>() : nullptr;
  return backend ? &backend->Live() : nullptr;
}

}  // namespace detail

namespace {

class NullBackend final : public RenderBackend {
 public:
  explicit NullBackend(Runtime& runtime) : _runtime(runtime) {
    _hook =
        runtime.AddHook(Runtime::Phase::Render, HookOrder::Drawing, [this] { _device.EndFrame(); });
  }
  // The hook captures `this`, so it has to go before the device it uses.
  ~NullBackend() override { _runtime.RemoveHook(_hook); }
  IRenderDevice& Device() override { return _device; }

 private:
  Runtime& _runtime;
  NullRenderDevice _device;
  int _hook = -1;
};

class GlBackend final : public RenderBackend {
 public:
  GlBackend(Runtime& runtime, std::unique_ptr<Window> window,
            std::unique_ptr<GlRenderDevice> device)
      : _runtime(runtime), _window(std::move(window)), _device(std::move(device)) {
    _hook = runtime.AddHook(Runtime::Phase::Render, HookOrder::Drawing, [this] {
      // The size is read first so that a resize already counts for this frame.
      _window->SyncSize();
      _device->RenderFrame(_window->DrawableWidth(), _window->DrawableHeight());
      _window->Swap();
    });
  }
  ~GlBackend() override {
    _runtime.RemoveHook(_hook);
    _device.reset();  // GL objects go while the window's context still exists.
  }
  IRenderDevice& Device() override { return *_device; }
  Window* GetWindow() override { return _window.get(); }
  bool SetOverlay(const std::function<void(int, int)>& overlay) override {
    _device->SetOverlay(overlay);
    return true;
  }

 private:
  Runtime& _runtime;
  std::unique_ptr<Window> _window;
  std::unique_ptr<GlRenderDevice> _device;
  int _hook = -1;
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullRenderer(Runtime& runtime) {
  return std::make_unique<NullBackend>(runtime);
}

std::unique_ptr<RenderBackend> MakeGlRenderer(Runtime& runtime, const WindowOptions& options) {
  [[maybe_unused]] SystemLibraryScope systemLibraries;
  std::unique_ptr<Window> window = Window::Open(options);
  if (!window) return nullptr;
  auto device = std::make_unique<GlRenderDevice>();
  // Opening the window left its context current, which the device needs. On this early return the
  // device goes before the window, as locals die in reverse order.
  if (!device->Ready()) {
    Log::Error("Renderer: OpenGL set-up failed; no window renderer");
    return nullptr;
  }
  return std::make_unique<GlBackend>(runtime, std::move(window), std::move(device));
}

}  // namespace engine
