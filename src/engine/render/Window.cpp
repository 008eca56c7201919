#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemLibraryScope.h"

namespace engine {

namespace {

// Mesa's software rasteriser starts a worker per CPU. At 60 fps in a phone-sized window their
// wake-ups and hand-overs cost more than they share out: half a core at 540 x 960 on 15 CPUs,
// against one worker that keeps the pace alone. One worker per that many pixels, unless the
// player set the count; it is read once, when the driver starts.
constexpr long PixelsPerRasterThread = 540L * 960L;

void SizeSoftwareRasteriser(const WindowOptions& options) {
  const long pixels = long{options.Width} * long{options.Height};
  const long threads =
      std::clamp((pixels + PixelsPerRasterThread - 1) / PixelsPerRasterThread, 1L, 16L);
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
  [[maybe_unused]] SystemLibraryScope systemLibraries;
  SizeSoftwareRasteriser(options);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Window: SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;

  std::unique_ptr<Window> window(new Window());
  window->_window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.Width, options.Height, flags);
  if (!window->_window) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  window->_context = SDL_GL_CreateContext(window->_window);
  if (!window->_context) {
    Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->_window, window->_context);
  if (options.VSync && SDL_GL_SetSwapInterval(1) != 0)
    Log::Info("Window: vsync unavailable; frames are not paced by the display");
  window->SyncSize();
  return window;
}

Window::~Window() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) {
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Window::SyncSize() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  if (w <= 0 || h <= 0) return false;  // Minimised: keep the last size.
  bool changed = w != _width || h != _height;
  _width = w;
  _height = h;
  if (Screen::Width() != w || Screen::Height() != h) Screen::SetSize(w, h);
  return changed;
}

void Window::Swap() {
  SDL_GL_SwapWindow(_window);
}

}  // namespace engine
