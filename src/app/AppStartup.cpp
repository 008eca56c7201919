#include "app/AppStartup.h"

#include "app/LaunchFunnelOverride.h"

#include "ads/AdActionStorage.h"
#include "ads/InterstitialShowDecider.h"
#include "ads/NoAdsService.h"
#include "core/container/IContainer.h"
#include "core/storage/PrefsDataStorage.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestRewardGenerator.h"
#include "economy/rewards/ChestsProgression.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "ui/debug/DebugFunnelOverride.h"
#include "ui/settings/PlayerSettings.h"

namespace app {

namespace {
constexpr int kGameScene = 1;
constexpr int kMaxPendingAdActions = 4;
constexpr int kChests = 9;
// Chest coins are drawn from 100 up to but not including 300.
constexpr int kChestCoinsMin = 100;
constexpr int kChestCoinsEnd = 300;
constexpr int kKeysPerChest = 3;
}  // namespace

void AppStartup::Install(core::IContainer& container) {
  _colorsGroup = std::make_shared<game::GenericColorsGroup>();
  _colorsGroup->Config = _colorsConfig;
  container.Bind<game::GenericColorsGroup>(_colorsGroup);

  auto storage = std::make_shared<core::PrefsDataStorage>();
  container.Bind<core::IKVStorage>(storage);

  engine::Object* saveObject = engine::Object::Create("[SaveService]");
  auto& saveService = saveObject->AddComponent<core::KVStorageSaveService>();
  saveService.KVStorage = storage;
  saveService.SaveLoads.clear();
  engine::DontDestroyOnLoad(saveObject);
  _saveService = &saveService;

  auto inventory = std::make_shared<economy::PlayerInventory>(_slinghshots, _bullets);
  container.Bind<economy::PlayerInventory>(inventory);
  container.Bind<economy::SlinghshotsGroup>(_slinghshots);
  container.Bind<economy::BulletsGroup>(_bullets);

  auto box = std::make_shared<economy::BoxRewardGenerator>(
      inventory, _bullets, _slinghshots, _firsChestRewardID, _firstGiftBoxId, _secondGiftBoxId);
  container.Bind<economy::BoxRewardGenerator>(box);
  container.Bind<economy::ChestRewardGenerator>(std::make_shared<economy::ChestRewardGenerator>(
      kChests, box, kChestCoinsMin, kChestCoinsEnd));

  auto rewards = std::make_shared<economy::PlayerRewardGroup>(storage);
  rewards->Load();
  container.Bind<economy::PlayerRewardGroup>(rewards);

  auto chests = std::make_shared<economy::ChestsProgression>(storage, kKeysPerChest);
  chests->Load();
  container.Bind<economy::ChestsProgression>(chests);

  container.Bind<gameui::PlayerSettings>(std::make_shared<gameui::PlayerSettings>(_mainMixer));

  analytics = std::make_shared<services::LogAnalyticsProvider>();
  container.Bind<services::IAnalyticsProvider>(analytics);

  // Until the mediation service arrives the ads service shows nothing; it needs the action
  // queue when it is made, so the queue comes before the decider here.
  auto actions = std::make_shared<ads::AdActionStorage>(kMaxPendingAdActions);
  auto adsService = std::make_shared<ads::NoAdsService>(actions);
  auto decider = std::make_shared<ads::InterstitialShowDecider>(adsService, analytics);
  container.Bind<ads::AdActionStorage>(actions);
  container.Bind<ads::IAdsService>(std::static_pointer_cast<ads::IAdsService>(adsService));
  container.Bind<ads::InterstitialShowDecider>(decider);

  saveService.AddSavable(rewards).AddSavable(chests);

  // The debug window's level-order override, starting from what the command line asked for.
  const auto& launch = LaunchFunnelOverride::ForProcess();
  auto funnel =
      std::make_shared<gameui::DebugFunnelOverride>(launch.FunnelId(), launch.UseTestLevels());
  container.Bind<game::IFunnelOverride>(funnel);
  container.Bind<gameui::DebugFunnelOverride>(funnel);
}

void AppStartup::Start() {
  engine::Input::SetMultiTouchEnabled(false);
  for (auto& object : dontDestroyOnLoad)
    if (object) engine::DontDestroyOnLoad(object.Get());
  StartRoutine(LoadRoutine());
}

engine::Routine AppStartup::LoadRoutine() {
  // The shared materials of the colour themes load one after another, then the game scene.
  const std::vector<std::string> keys =
      _colorsGroup->Config ? _colorsGroup->Config->Materials : std::vector<std::string>{};
  _colorsGroup->Materials.assign(keys.size(), nullptr);
  for (size_t i = 0; i < keys.size(); ++i) {
    engine::AssetHandle load = engine::AssetLoader::LoadAsync(keys[i]);
    // Named, not a temporary of the co_await: g++ 12 destroys such a temporary's captures twice
    // when the routine is torn down while it waits.
    engine::WaitUntil loaded([load] { return load.IsDone(); });
    co_await loaded;
    _colorsGroup->Materials[i] = load.Result<engine::Material>();
  }
  _colorsGroup->Init();
  engine::WaitUntil sceneLoaded =
      engine::WaitFor(engine::Runtime::Get().Scenes().LoadSceneAsync(kGameScene));
  co_await sceneLoaded;
}

void AppStartup::LoadGame() {
  engine::Runtime::Get().Scenes().LoadSceneAsync(kGameScene);
}

}  // namespace app
