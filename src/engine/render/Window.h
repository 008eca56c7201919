#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string Title = "Slingshot";
  int Width = 540;  // Portrait, in window units.
  int Height = 960;
  bool Resizable = true;
  bool VSync = true;
};

// The game's SDL window with its OpenGL 3.3 core context. It pumps no events (the input
// backend does); each frame it reads the drawable size and keeps engine::Screen current.
class Window {
 public:
  // Null, with one log line saying why, when no window or GL 3.3 core context can be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const { return _window; }
  void* Context() const { return _context; }  // SDL_GLContext
  // Reads the drawable size (pixels) into engine::Screen; true when it changed.
  bool SyncSize();
  int DrawableWidth() const { return _width; }
  int DrawableHeight() const { return _height; }
  void Swap();

 private:
  Window() = default;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;  // SDL_GLContext
  int _width = 0, _height = 0;
};

}  // namespace engine
