#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/ShopVisit.h"
#include "ecs/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputDevice.h"

namespace ecs {
class World;
}
namespace engine {
class RectTransform;
class Runtime;
}  // namespace engine

namespace app {

class GameHost;

// Plays the game the way a player can: it only produces pointer input. It presses whatever
// button the current screen offers, and in play drags to turn the slingshot until its forward
// axis points along the launch direction that reaches a remaining target (from the launch speed
// and gravity), then releases. Between rounds it takes every reward offered (the daily day, the
// gift box, chests while keys last, extra balls), never coins for an ad, and shops now and then
// (ShopVisit). It watches rewarded videos to the end, closes interstitials once it may,
// accepts the consent window and waits while the no-connection window is up; a control that
// did nothing when pressed (an offer without a loaded ad) is left alone for a few seconds, as a
// player tries something else. Each round becomes one line of the report once its rewards are
// through, with what it brought in.
// Like a hand, its drag ends a little off where it meant to release: each shot draws a fixed
// offset in pixels from a seeded normal distribution, so a run repeats exactly.
class AutoPlayer final : public engine::IInputBackend {
 public:
  struct RoundResult {
    int Level = 0;
    std::string Name;
    bool Won = false;
    int Balls = 0;
    std::int64_t Frames = 0;
    float Seconds = 0;
    // What the round and its rewards brought: coins, keys hit in play, balls and slingshots.
    int Coins = 0;
    int Keys = 0;
    std::vector<std::string> Items;
  };

  // Reads the launch speed and turn rate from the game's own configuration assets.
  // `aimError` is the spread, in pixels, of where the drag ends; 0 aims exactly.
  explicit AutoPlayer(GameHost& host, float aimError = 0, std::uint32_t seed = 1);
  void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override;

  const std::vector<RoundResult>& Results() const { return _results; }
  // True once as many rounds were won as the funnel has levels (the run then quits).
  // The bot gives up (and the run quits) after losing one level this many times in a row.
  static constexpr int kMaxLossesInRow = 3;
  bool PlayedFunnel() const { return _funnelLength > 0 && _played >= _funnelLength; }
  float AimError() const { return _aimError; }
  // Levels won in a row since the start.
  int Wins() const;
  void PrintReport() const;

 private:
  enum class Phase { Waiting, Aiming, Flying };

  struct Holdings {
    int Coins = 0;
    int Keys = 0;
    std::vector<std::string> Items;
  };

  // An ad, the consent window or the no-connection window in front: dealt with as a player
  // would. True while one is up.
  bool HandleOverlays(std::vector<engine::InputEvent>& out);
  void PressOfferedButton(ecs::World& world, std::vector<engine::InputEvent>& out);
  // Forgets offers that did nothing once the screens change; remembers the last press if it
  // did nothing.
  void TrackPresses(ecs::World& world);
  bool Tried(const engine::RectTransform* control) const;
  // The daily calendar's next control, or a closed chest while keys are left.
  engine::RectTransform* RewardControl(ecs::World& world);
  void FinishRound();
  static Holdings ReadHoldings();
  void Aim(ecs::World& world, std::vector<engine::InputEvent>& out);
  // The target to aim at and its entity (dummies first; blocks on a bonus level).
  bool FindTarget(ecs::World& world, engine::Vec3& target, ecs::Entity& entity) const;
  // The balls the HUD's counter shows.
  static int BallsLeft(ecs::World& world);
  // Where a moving target will be when a ball launched now arrives.
  engine::Vec3 Lead(ecs::Entity entity, const engine::Vec3& target, const engine::Vec3& origin);
  void TrackRound(ecs::World& world, std::int64_t frame);
  void Emit(std::vector<engine::InputEvent>& out, engine::InputEventType type);
  // The next shot's miss, in pixels of drag.
  engine::Vec2 DrawAimOffset();
  void Press(engine::RectTransform& control, std::vector<engine::InputEvent>& out);

  GameHost& _host;
  float _launchSpeed = 20;
  float _turnSpeed = 60;
  float _aimError = 0;
  std::mt19937 _aimRandom;
  engine::Vec2 _aimOffset{0, 0};
  Phase _phase = Phase::Waiting;
  engine::Vec2 _pointer{270, 480};
  int _cooldown = 0;
  bool _releasePending = false;
  int _aimFrames = 0;
  bool _inRound = false;
  RoundResult _current;
  std::int64_t _roundStartFrame = 0;
  float _roundStartTime = 0;
  int _launchedSeen = 0;
  int _funnelLength = 0;
  int _played = 0;
  int _lostInRow = 0;
  bool _pending = false;
  bool _quitWhenDone = false;
  Holdings _atStart;
  int _keysSeen = 0;
  ecs::Entity _tracked{};
  engine::Vec3 _trackedAt{0, 0, 0};
  engine::Vec3 _trackedVelocity{0, 0, 0};
  std::int64_t _trackedFrame = -1;
  std::vector<RoundResult> _results;
  ShopVisit _shop;
  struct TriedControl {
    engine::Ref<engine::RectTransform> Control;
    std::int64_t Frame = 0;
  };
  static constexpr std::int64_t kTriedFrames = 180;
  std::vector<TriedControl> _tried;
  std::int64_t _frame = 0;
  engine::Ref<engine::RectTransform> _lastPressed;
  bool _adSinceLastPress = false;
  std::uint64_t _screens = 0;
};

}  // namespace app
