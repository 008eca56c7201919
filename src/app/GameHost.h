#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace ecs {
class World;
}
namespace engine {
class IInputBackend;
class Runtime;
}  // namespace engine

namespace app {

// The running game: the runtime with the devices the command line asks for, the start-up scene
// (or the named one) requested. Frames are stepped by Run, or one at a time by tests and tools;
// destruction shuts down cleanly, saving on the way out. The game holds its data directory
// while it runs: a second one on the same directory logs that and is not Ok (no runtime,
// Run returns 1) without touching the directory.
class AutoPlayer;
class Inspector;

class GameHost {
 public:
  explicit GameHost(const CommandLine& commandLine);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  bool Ok() const;
  bool Headless() const;
  engine::Runtime& Runtime();
  // The world of the active scene's world host, or null.
  ecs::World* World() const;
  void Frame();
  // Another source of device events, polled after the ones the command line chose.
  void AddInputBackend(std::unique_ptr<engine::IInputBackend> backend);
  // Runs the frames the command line asked for (or until quit); returns the exit code.
  int Run();
  void PrintSummary() const;
  // The autoplay bot, when the command line asked for one.
  const AutoPlayer* Bot() const;
  // The developer inspector of a window run (F1), else null.
  Inspector* GetInspector() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

// Boots, runs and shuts down; returns the process exit code.
int RunGame(const CommandLine& commandLine);

}  // namespace app
