#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

union SDL_Event;
struct ImGuiContext;

namespace engine {
class Runtime;
class SdlInputBackend;
class Object;
}  // namespace engine

namespace app {

namespace inspection {
struct ComponentView;
}

// The developer's window over the running game (F1): the entity world and its systems, the
// scene's objects, the preference store, the ad queue, analytics and frame graphs, with every
// described field editable in place. It draws only over a window; it takes the pointer and keys
// only while they are over it or typing into it.
class Inspector {
 public:
  // Null when the game has no window to draw over.
  static std::unique_ptr<Inspector> Attach(engine::Runtime& runtime, engine::SdlInputBackend& input,
                                           bool open);
  ~Inspector();
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  void SetOpen(bool open);
  bool IsOpen() const { return _open; }

 private:
  Inspector(engine::Runtime& runtime, engine::SdlInputBackend& input);
  bool Filter(const SDL_Event& e);
  void TrackMouse(const SDL_Event& e);
  bool OverPane(const SDL_Event& e) const;
  void Sample();
  void Draw(int width, int height);
  void DrawWorld();
  void DrawSystems();
  void DrawScene();
  void DrawObject(engine::Object& object);
  void DrawPrefs();
  void DrawAds();
  void DrawAnalytics();
  void DrawFrames();
  void DrawFields(const inspection::ComponentView& view);

  static constexpr int kSamples = 240;
  engine::Runtime& _runtime;
  engine::SdlInputBackend& _input;
  ImGuiContext* _context = nullptr;
  bool _open = false;
  int _frameHook = -1;
  int _logToken = -1;
  std::array<float, kSamples> _frameMs{};
  std::array<float, kSamples> _allocations{};
  int _sample = 0;
  std::int64_t _lastFrameNs = 0;
  // The pointer as the window's events tell it: polling SDL for it lost button releases on
  // some X servers, leaving a button held for good.
  float _mouseX = -1.0f, _mouseY = -1.0f;
  std::array<bool, 3> _mouseDown{}, _mousePressed{};
  // The pane as last drawn: a press inside it is the inspector's even before ImGui has seen
  // the pointer arrive there.
  float _paneX0 = 0, _paneY0 = 0, _paneX1 = 0, _paneY1 = 0;
  long _lastAllocations = 0;
  std::uint32_t _selectedEntity = 0;
  std::string _entityFilter;
  std::string _editError;
  std::deque<std::string> _analytics;
};

}  // namespace app
