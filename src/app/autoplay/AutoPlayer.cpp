#include "app/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/GameHost.h"
#include "bridge/time/DestroyTag.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/rewards/ChestsProgression.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/aiming/AimingConfig.h"
#include "game/aiming/AimingSystem.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/levels/LevelSpawnerProvider.h"
#include "game/shooting/ShootingConfig.h"
#include "game/shooting/SlinghshotView.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HudComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "sdk/testnetwork/TestAdNetwork.h"
#include "services/connectivity/ConnectionCheck.h"
#include "ui/core/ECSUIScreen.h"
#include "ui/core/ScreenComponents.h"
#include "ui/dailyreward/DailyReward.h"
#include "ui/hud/RemainingBallsPanel.h"
#include "ui/rewards/AddCoinsButton.h"
#include "ui/rewards/ChestsPanel.h"
#include "ui/settings/PrivacyPolicyWindow.h"

namespace app {
namespace {

constexpr float kDegrees = engine::math::Rad2Deg;
// Aim good to a fraction of a degree; the ball is a third of a metre wide.
constexpr float kAimTolerance = 0.25f;
// Pointer travel per frame, in pixels, so the game sees a hand-like drag.
constexpr float kMaxStep = 14.0f;
constexpr int kMaxAimFrames = 240;

engine::Vec2 ScreenSize() {
  return {static_cast<float>(engine::Screen::Width()),
          static_cast<float>(engine::Screen::Height())};
}

// The low-arc elevation (degrees) that reaches a point `distance` ahead and `height` above at
// `speed`; the steepest useful shot when it is out of reach.
float LaunchElevation(float distance, float height, float speed) {
  const float g = -engine::Physics::Gravity().y;
  const float v2 = speed * speed;
  const float root = v2 * v2 - g * (g * distance * distance + 2 * height * v2);
  if (root < 0) return 45.0f;
  return std::atan((v2 - std::sqrt(root)) / (g * distance)) * kDegrees;
}

template <class T>
std::shared_ptr<T> ProjectService() {
  std::shared_ptr<T> found;
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(found);
  return found;
}

// A button that is on and can be pressed now.
engine::RectTransform* Pressable(engine::Button* button) {
  if (!button || !button->GetObject().ActiveInHierarchy() || !button->IsInteractable())
    return nullptr;
  return button->GetComponent<engine::RectTransform>();
}

// Coins for watching an ad are not a reward of the round; the bot leaves them.
bool SellsCoins(const engine::Button& button) {
  return button.GetComponent<gameui::AddCoinsForAd>() ||
         button.GetComponent<gameui::AddCoinsButton>();
}

template <class T>
T* InActiveScene(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.Scenes().ActiveScene();
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots())
    if (T* found = root->GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(GameHost& host, float aimError, std::uint32_t seed)
    : _host(host), _aimError(aimError), _aimRandom(seed) {
  if (auto shooting = engine::AssetDatabase::Load<game::ShootingConfig>("config/shooting.json"))
    _launchSpeed = shooting->BulletSpeed;
  if (auto aiming = engine::AssetDatabase::Load<game::AimingConfig>("config/aiming.json"))
    _turnSpeed = aiming->RotationSpeed;
}

engine::Vec2 AutoPlayer::DrawAimOffset() {
  if (_aimError <= 0) return {0, 0};
  // Box-Muller on the engine's raw output, so every standard library draws the same misses;
  // clipped at three spreads, as no hand slips a whole screen.
  auto uniform = [this] {
    return (static_cast<float>(_aimRandom()) + 0.5f) /
           (static_cast<float>(std::mt19937::max()) + 1.0f);
  };
  const float radius = std::sqrt(-2 * std::log(uniform()));
  const float angle = 2 * engine::math::Pi * uniform();
  const engine::Vec2 offset = engine::Vec2{std::cos(angle), std::sin(angle)} * radius * _aimError;
  return glm::clamp(offset, engine::Vec2(-3 * _aimError), engine::Vec2(3 * _aimError));
}

void AutoPlayer::Emit(std::vector<engine::InputEvent>& out, engine::InputEventType type) {
  engine::InputEvent e;
  e.Type = type;
  e.Position = _pointer;
  out.push_back(e);
}

void AutoPlayer::Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) {
  _frame = frame;
  ecs::World* world = _host.World();
  if (!world) return;
  TrackRound(*world, frame);
  // A tap is a press and, one frame later, a release, as a finger does.
  if (_releasePending) {
    Emit(out, engine::InputEventType::PointerUp);
    _releasePending = false;
    return;
  }
  if (_cooldown > 0) {
    --_cooldown;
    return;
  }
  if (HandleOverlays(out)) return;
  const bool playing = !world->Filter<ecs::Inc<game::GamePlayState>>().IsEmpty();
  if (!playing) {
    if (_phase == Phase::Aiming) Emit(out, engine::InputEventType::PointerUp);
    _phase = Phase::Waiting;
    PressOfferedButton(*world, out);
    return;
  }
  if (_phase == Phase::Flying) {
    // The next shot waits until the last ball has gone.
    if (!world->Filter<ecs::Inc<game::LaunchedBullet>>().IsEmpty()) return;
    _phase = Phase::Waiting;
    _cooldown = 10;
    return;
  }
  Aim(*world, out);
}

bool AutoPlayer::HandleOverlays(std::vector<engine::InputEvent>& out) {
  auto network = ProjectService<sdk::TestAdNetwork>();
  sdk::TestAdOverlay* ad = network ? network->OpenOverlay() : nullptr;
  gameui::PrivacyPolicyWindow* consent = gameui::PrivacyPolicyWindow::FindShown();
  services::ConnectionCheck* check = services::ConnectionCheck::InLoadedScenes();
  const bool offline = check && check->Blocking();
  if (!ad && !consent && !offline) return false;
  // Whatever covers the game takes the finger off the slingshot.
  if (_phase == Phase::Aiming) {
    Emit(out, engine::InputEventType::PointerUp);
    _phase = Phase::Waiting;
    return true;
  }
  if (ad) {
    _adSinceLastPress = true;
    const bool watched = ad->Format() != sdk::TestAdFormat::Rewarded || ad->PlayedToTheEnd();
    if (ad->Closable() && watched)
      if (engine::RectTransform* close = Pressable(ad->CloseButton())) Press(*close, out);
  } else if (consent) {
    if (engine::RectTransform* accept = Pressable(consent->AcceptButton())) {
      std::printf("consent: accepted\n");
      std::fflush(stdout);
      Press(*accept, out);
    }
  }
  return true;
}

void AutoPlayer::TrackPresses(ecs::World& world) {
  // The active screens and the calendar, folded into one number.
  std::uint64_t screens = 1469598103934665603ull;
  for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
    const auto& screen = world.Get<UICoreECS::UIScreen>(e);
    if (!screen.Active) continue;
    screens = (screens ^ static_cast<std::uint64_t>(screen.Layer * 4096 + screen.ID + 2048)) *
              1099511628211ull;
  }
  if (auto* daily = InActiveScene<gameui::DailyReward>(_host.Runtime()); daily && daily->IsOpen())
    screens = (screens ^ static_cast<std::uint64_t>(daily->NextDay() + 7)) * 1099511628211ull;
  if (screens != _screens) {
    _screens = screens;
    _tried.clear();
    _lastPressed = nullptr;
    return;
  }
  engine::RectTransform* last = _lastPressed.Get();
  if (!last || _adSinceLastPress) return;
  auto* button = last->GetComponent<engine::Button>();
  if (button && Pressable(button) && !Tried(last)) _tried.push_back({last, _frame});
  _lastPressed = nullptr;
}

bool AutoPlayer::Tried(const engine::RectTransform* control) const {
  return control && std::any_of(_tried.begin(), _tried.end(), [&](const TriedControl& tried) {
           return tried.Control == control && _frame - tried.Frame < kTriedFrames;
         });
}

engine::RectTransform* AutoPlayer::RewardControl(ecs::World& world) {
  if (auto* daily = InActiveScene<gameui::DailyReward>(_host.Runtime()); daily && daily->IsOpen()) {
    const int day = daily->NextDay();
    if (engine::RectTransform* claim = Pressable(daily->ClaimButton()); claim && !Tried(claim)) {
      std::printf("daily reward: claimed day %d\n", day);
      std::fflush(stdout);
      return claim;
    }
    for (engine::Button* next :
         {daily->SecondClaimButton(), daily->NoThanksButton(), daily->CloseButton()})
      if (engine::RectTransform* control = Pressable(next); control && !Tried(control))
        return control;
    return nullptr;
  }
  auto chests = ProjectService<economy::ChestsProgression>();
  if (!chests || chests->CollectedKeys() <= 0) return nullptr;
  for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
    const auto& screen = world.Get<UICoreECS::UIScreen>(e);
    if (!screen.Active || !screen.Is(UICoreECS::RoundCompletedScreens::Chests)) continue;
    UICoreECS::ECSUIScreen* view = screen.Screen.Get();
    auto* panel = view ? view->GetObject().GetComponentInChildren<gameui::ChestsPanel>() : nullptr;
    if (!panel) continue;
    for (const auto& chest : panel->Chests())
      if (gameui::ChestUI* c = chest.Get(); c && !c->IsOpened)
        return c->GetComponent<engine::RectTransform>();
  }
  return nullptr;
}

void AutoPlayer::PressOfferedButton(ecs::World& world, std::vector<engine::InputEvent>& out) {
  TrackPresses(world);
  if (engine::RectTransform* reward = RewardControl(world)) {
    Press(*reward, out);
    return;
  }
  if (engine::RectTransform* shop = _shop.NextPress(world)) {
    Press(*shop, out);
    return;
  }
  engine::RectTransform* press = nullptr;
  engine::RectTransform* tapAnywhere = nullptr;
  for (ecs::Entity e : world.Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
    const auto& screen = world.Get<UICoreECS::UIScreen>(e);
    // The HUD's only button is the skip-level offer, which a player wins without.
    if (!screen.Active || screen.Layer == static_cast<int32_t>(UICoreECS::Layers::BackwardLayer) ||
        screen.Is(UICoreECS::MainScreens::GamePlay))
      continue;
    UICoreECS::ECSUIScreen* view = screen.Screen.Get();
    if (!view) continue;
    if (screen.Is(UICoreECS::MainScreens::TTS))
      tapAnywhere = view->GetComponent<engine::RectTransform>();
    for (engine::Button* button : view->GetObject().GetComponentsInChildren<engine::Button>())
      if (engine::RectTransform* control = Pressable(button);
          !press && !SellsCoins(*button) && !ShopVisit::IsPopUpButton(*button) && !Tried(control))
        press = control;
  }
  if (!press) press = tapAnywhere;  // Tap to start: the whole screen is the control.
  if (press) Press(*press, out);
}

void AutoPlayer::Press(engine::RectTransform& control, std::vector<engine::InputEvent>& out) {
  _lastPressed = &control;
  _adSinceLastPress = false;
  _pointer = control.ScreenRect().Center();
  Emit(out, engine::InputEventType::PointerDown);
  _releasePending = true;
  _cooldown = 20;
}

bool AutoPlayer::FindTarget(ecs::World& world, engine::Vec3& target, ecs::Entity& entity) const {
  // A key holder first, as a player goes for the key before the round ends, but only with a
  // ball to spare over the dummies left: a missed key must not cost the round.
  const int dummies =
      world.Filter<ecs::Inc<game::TargetDummy>, ecs::Exc<bridge::DestroyTag>>().Count();
  if (BallsLeft(world) > dummies)
    for (ecs::Entity e : world.Filter<ecs::Inc<game::KeyHolder>, ecs::Exc<bridge::DestroyTag>>())
      if (engine::Rigidbody* body = world.Get<game::KeyHolder>(e).Rb.Get()) {
        target = body->GetTransform().Position();
        entity = e;
        return true;
      }
  // Then dummies (they end the round); on a bonus level the nearest block.
  float best = 1e9f;
  bool found = false;
  for (ecs::Entity e : world.Filter<ecs::Inc<game::TargetDummy>, ecs::Exc<bridge::DestroyTag>>())
    if (engine::Transform* t = world.Get<game::TargetDummy>(e).KillFXPoint.Get();
        t && t->Position().z < best) {
      best = t->Position().z;
      target = t->Position();
      entity = e;
      found = true;
    }
  if (found) return true;
  // Without targets (a bonus level), the lowest block: knocking a base out brings down what
  // stands on it.
  float lowest = 1e9f;
  for (ecs::Entity e : world.Filter<ecs::Inc<game::Block>, ecs::Exc<bridge::DestroyTag>>())
    if (auto* renderer = world.Get<game::Block>(e).MeshRenderer.Get()) {
      engine::Vec3 p = renderer->GetTransform().Position();
      if (p.y < lowest - 0.05f ||
          (std::abs(p.y - lowest) <= 0.05f && std::abs(p.x) < std::abs(target.x))) {
        lowest = std::min(lowest, p.y);
        target = p;
        entity = e;
        found = true;
      }
    }
  return found;
}

int AutoPlayer::BallsLeft(ecs::World& world) {
  // What the HUD's counter says, as a player reads it.
  for (ecs::Entity e : world.Filter<ecs::Inc<game::RemainingBallsView>>()) {
    auto* panel = dynamic_cast<gameui::RemainingBallsPanel*>(
        world.Get<game::RemainingBallsView>(e).View.Get());
    engine::Text* amount = panel ? panel->Amount.Get() : nullptr;
    if (amount) return std::atoi(amount->GetText().c_str());
  }
  return 0;
}

void AutoPlayer::Aim(ecs::World& world, std::vector<engine::InputEvent>& out) {
  ecs::Entity sling = world.Filter<ecs::Inc<game::Slingshot>>().First();
  if (!world.IsAlive(sling)) return;
  const game::Slingshot& slingshot = world.Get<game::Slingshot>(sling);
  game::SlinghshotView* view = slingshot.View.Get();
  engine::Vec3 target;
  ecs::Entity entity{};
  if (!view || slingshot.ControllLocked || !FindTarget(world, target, entity)) return;
  const engine::Vec3 origin = view->SpawnPoint().Position();
  target = Lead(entity, target, origin);

  if (_phase == Phase::Waiting) {
    _pointer = ScreenSize() * engine::Vec2{0.5f, 0.45f};
    Emit(out, engine::InputEventType::PointerDown);
    _phase = Phase::Aiming;
    _aimFrames = 0;
    _aimOffset = DrawAimOffset();
    return;
  }
  const engine::Vec3 to = target - origin;
  const float distance = std::sqrt(to.x * to.x + to.z * to.z);
  // The hand's miss, turned into the aim it ends on: the same drag-to-turn rates as below.
  const float speed = _turnSpeed;
  const float wantYaw = std::atan2(to.x, to.z) * kDegrees - _aimOffset.x / ScreenSize().x * speed;
  const float wantPitch = LaunchElevation(distance, to.y, _launchSpeed) -
                          _aimOffset.y / ScreenSize().y * speed * game::AimingSystem::PitchFactor;
  const engine::Vec3 f = view->GetTransform().Forward();
  const float yaw = std::atan2(f.x, f.z) * kDegrees;
  const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDegrees;
  const float yawError = wantYaw - yaw, pitchError = wantPitch - pitch;

  // Turning right needs the pointer to move left; raising the aim needs it to move down.
  engine::Vec2 step{-yawError / speed * ScreenSize().x,
                    -pitchError / (speed * game::AimingSystem::PitchFactor) * ScreenSize().y};
  // The drag must begin before the ball loads; until then any movement counts.
  const bool loaded =
      !world.Filter<ecs::Inc<game::Bullet>, ecs::Exc<game::LaunchedBullet>>().IsEmpty();
  if (!loaded) step = {0, -kMaxStep};
  if (glm::length(step) > kMaxStep) step = glm::normalize(step) * kMaxStep;
  const bool aimed =
      loaded && std::abs(yawError) < kAimTolerance && std::abs(pitchError) < kAimTolerance;
  if (aimed || ++_aimFrames > kMaxAimFrames) {
    Emit(out, engine::InputEventType::PointerUp);
    _phase = Phase::Flying;
    _cooldown = 5;
    return;
  }
  _pointer = glm::clamp(_pointer + step, engine::Vec2{1, 1}, ScreenSize() - engine::Vec2{1, 1});
  Emit(out, engine::InputEventType::PointerMove);
}

engine::Vec3 AutoPlayer::Lead(ecs::Entity entity, const engine::Vec3& target,
                              const engine::Vec3& origin) {
  // A player watches a walker for a moment and aims ahead of it by the ball's flight time.
  const float dt = engine::Time::Delta();
  const std::int64_t frame = engine::Time::FrameCount();
  if (entity != _tracked) {
    _tracked = entity;
    _trackedVelocity = {0, 0, 0};
  } else if (dt > 0 && frame != _trackedFrame) {
    _trackedVelocity = glm::mix(_trackedVelocity, (target - _trackedAt) / dt, 0.25f);
  }
  _trackedAt = target;
  _trackedFrame = frame;
  engine::Vec3 ahead = target;
  for (int i = 0; i < 2; ++i) {
    const engine::Vec3 to = ahead - origin;
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    const float pitch = LaunchElevation(distance, to.y, _launchSpeed) / kDegrees;
    const float flight = distance / (_launchSpeed * std::cos(pitch));
    ahead = target + _trackedVelocity * flight;
  }
  return ahead;
}

AutoPlayer::Holdings AutoPlayer::ReadHoldings() {
  Holdings h;
  economy::WalletsFacade* wallets = nullptr;
  if (auto* scene = core::SceneContainer::Instance()) scene->TryGetComponent(wallets);
  if (wallets) h.Coins = wallets->Player().Amount() + wallets->RoundReward().Amount();
  if (auto chests = ProjectService<economy::ChestsProgression>()) h.Keys = chests->CollectedKeys();
  auto inventory = ProjectService<economy::PlayerInventory>();
  auto balls = ProjectService<economy::BulletsGroup>();
  auto slingshots = ProjectService<economy::SlinghshotsGroup>();
  if (!inventory || !balls || !slingshots) return h;
  for (std::int32_t id : inventory->PurchasedBullets)
    if (id >= 0 && id < static_cast<int>(balls->Bullets.size()) && balls->Bullets[id].View)
      h.Items.push_back(balls->Bullets[id].View->Name());
  for (std::int32_t id : inventory->PurchasedSlingshots)
    if (id >= 0 && id < static_cast<int>(slingshots->Slingshots.size()) &&
        slingshots->Slingshots[id].View)
      h.Items.push_back(slingshots->Slingshots[id].View->Name());
  return h;
}

void AutoPlayer::TrackRound(ecs::World& world, std::int64_t frame) {
  const bool playing = !world.Filter<ecs::Inc<game::GamePlayState>>().IsEmpty();
  // A round's line waits for its rewards: it is written when the next level is entered or the
  // same level resumes with extra balls.
  if (_pending && (playing || !world.Filter<ecs::Inc<game::NextLevelState>>().IsEmpty()))
    FinishRound();
  if (playing && !_inRound) {
    _inRound = true;
    _current = {};
    _shop.NewLevel();
    _roundStartFrame = frame;
    _roundStartTime = engine::Time::Seconds();
    _atStart = ReadHoldings();
    _keysSeen = _atStart.Keys;
    engine::Scene* scene = _host.Runtime().Scenes().ActiveScene();
    if (engine::Object* spawner = scene ? scene->Find("[LevelSpawner]") : nullptr)
      if (auto* provider = spawner->GetComponent<game::LevelSpawnerProvider>())
        if (provider->Progression()) {
          _funnelLength = provider->CurrentNumOfLevels;
          _current.Level = provider->Progression()->CurrentLevel + 1;
          _current.Name = provider->Progression()->LastSpawnedLevel;
        }
  }
  if (!_inRound) return;
  const int launched = world.Filter<ecs::Inc<game::LaunchedBullet>>().Count();
  if (launched > _launchedSeen) _current.Balls += launched - _launchedSeen;
  _launchedSeen = launched;
  const int keys = ReadHoldings().Keys;
  if (keys > _keysSeen) _current.Keys += keys - _keysSeen;
  _keysSeen = keys;
  const bool won = !world.Filter<ecs::Inc<game::RoundCompletedState>>().IsEmpty();
  const bool lost = !world.Filter<ecs::Inc<game::RoundFailedState>>().IsEmpty();
  if (!won && !lost) return;
  _current.Won = won;
  _current.Frames = frame - _roundStartFrame;
  _current.Seconds = engine::Time::Seconds() - _roundStartTime;
  _inRound = false;
  _pending = true;
  _launchedSeen = 0;
  // One pass: as many rounds won as the funnel has levels (a lost round is played again, but
  // not for ever: a level it cannot win ends the run). The run ends once the rewards are in.
  _lostInRow = won ? 0 : _lostInRow + 1;
  if (_lostInRow >= kMaxLossesInRow) {
    std::printf("autoplay: gave up on level %d after %d losses in a row\n", _current.Level,
                _lostInRow);
    _quitWhenDone = true;
  }
  if (won && ++_played >= _funnelLength && _funnelLength > 0) _quitWhenDone = true;
}

void AutoPlayer::FinishRound() {
  _pending = false;
  const Holdings now = ReadHoldings();
  _current.Coins = now.Coins - _atStart.Coins;
  for (const std::string& item : now.Items)
    if (std::find(_atStart.Items.begin(), _atStart.Items.end(), item) == _atStart.Items.end())
      _current.Items.push_back(item);
  _results.push_back(_current);
  std::string items;
  for (const std::string& item : _current.Items) items += " " + item;
  // What the shop sold before this round began.
  const std::string bought = _shop.TakeBought();
  std::printf("level %2d %-26s %-4s balls %d  frames %5lld  %6.2f s  coins %+d  keys %d%s%s%s%s\n",
              _current.Level, _current.Name.c_str(), _current.Won ? "won" : "lost", _current.Balls,
              static_cast<long long>(_current.Frames), _current.Seconds, _current.Coins,
              _current.Keys, items.empty() ? "" : "  items", items.c_str(),
              bought.empty() ? "" : "  ", bought.c_str());
  std::fflush(stdout);
  if (_quitWhenDone) _host.Runtime().RequestQuit();
}

int AutoPlayer::Wins() const {
  int n = 0;
  for (const auto& r : _results) n += r.Won ? 1 : 0;
  return n;
}

void AutoPlayer::PrintReport() const {
  std::printf("autoplay: %zu rounds, %d won\n", _results.size(), Wins());
}

}  // namespace app
