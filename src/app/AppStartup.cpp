#include "app/AppStartup.h"

#include "app/GameAnalyticsContext.h"
#include "app/LaunchAdsOptions.h"
#include "app/LaunchFunnelOverride.h"

#include "ads/AdActionStorage.h"
#include "ads/InterstitialShowDecider.h"
#include "ads/MediationAdsService.h"
#include "ads/NoAdsService.h"
#include "core/container/IContainer.h"
#include "core/storage/PrefsDataStorage.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestRewardGenerator.h"
#include "economy/rewards/ChestsProgression.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/render/Material.h"
#include "sdk/testnetwork/TestAdNetwork.h"
#include "sdk/testnetwork/TestHeaderBidder.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "services/analytics/MetricsAnalyticsProvider.h"
#include "services/analytics/SocialSdk.h"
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

  BindAnalytics(container, inventory);

  // The no-ads service needs the action queue when it is made, so the queue comes first.
  auto actions = std::make_shared<ads::AdActionStorage>(kMaxPendingAdActions);
  std::shared_ptr<ads::IAdsService> adsService = MakeAdsService(container, actions);
  const bool mediated = !std::dynamic_pointer_cast<ads::NoAdsService>(adsService);
  auto decider = std::make_shared<ads::InterstitialShowDecider>(adsService, analytics);
  if (mediated) StartRoutine(InitAdsRoutine(decider, actions));
  container.Bind<ads::AdActionStorage>(actions);
  // The mediation service is a component: bound by address, lookups read null once it is gone.
  if (mediated)
    container.Bind<ads::IAdsService>(adsService.get());
  else
    container.Bind<ads::IAdsService>(adsService);
  container.Bind<ads::InterstitialShowDecider>(decider);

  saveService.AddSavable(rewards).AddSavable(chests);

  // The debug window's level-order override, starting from what the command line asked for.
  const auto& launch = LaunchFunnelOverride::ForProcess();
  auto funnel =
      std::make_shared<gameui::DebugFunnelOverride>(launch.FunnelId(), launch.UseTestLevels());
  container.Bind<game::IFunnelOverride>(funnel);
  container.Bind<gameui::DebugFunnelOverride>(funnel);
}

void AppStartup::BindAnalytics(core::IContainer& container,
                               std::shared_ptr<economy::PlayerInventory> inventory) {
  const services::AnalyticsSettings defaults;
  const services::AnalyticsSettings& settings = _analyticsSettings ? *_analyticsSettings : defaults;
  auto recorder =
      std::make_shared<services::AnalyticsRecorder>(engine::Paths::DataDir(), settings.Options());
  auto eventLog = std::make_shared<services::EventLogService>(recorder);
  container.Bind<services::AnalyticsRecorder>(recorder);
  container.Bind<services::EventLogService>(eventLog);
  container.Bind<services::SocialSdk>(std::make_shared<services::SocialSdk>(recorder));
  auto metrics = std::make_shared<services::MetricsService>(recorder);
  container.Bind<services::MetricsService>(metrics);
  // The log keeps one line per call for developers beside what the services are sent.
  analytics = std::make_shared<services::MetricsAnalyticsProvider>(
      std::make_shared<GameAnalyticsContext>(std::move(inventory)), metrics, eventLog,
      std::make_shared<services::LogAnalyticsProvider>());
  container.Bind<services::IAnalyticsProvider>(analytics);
}

std::shared_ptr<ads::IAdsService> AppStartup::MakeAdsService(
    core::IContainer& container, const std::shared_ptr<ads::AdActionStorage>& actions) {
  const LaunchAdsOptions& launch = LaunchAdsOptions::ForProcess();
  ads::MediationAdsService* mediation = _mediationAds.Get();
  if (launch.NoAds || !mediation || !_adNetwork) {
    if (!launch.NoAds)
      engine::Log::Error(
          "AppStartup: no mediation ads service or ad network in the scene; ads "
          "show nothing and grant at once");
    return std::make_shared<ads::NoAdsService>(actions);
  }
  engine::DeviceLocale locale = engine::DeviceLocale::FromEnvironment();
  if (!launch.Region.empty()) locale.Region = launch.Region;
  sdk::TestAdNetworkTuning tuning = _adNetwork->Tuning;
  if (std::string problem = tuning.Apply(launch.NetworkOverrides); !problem.empty())
    engine::Log::Error("AppStartup: --ads " + launch.NetworkOverrides + ": " + problem +
                       "; the test network keeps its settings");
  auto network = std::make_shared<sdk::TestAdNetwork>(
      _adNetwork, tuning, engine::Runtime::Get().Options().Seed, locale.Region);
  mediation->UseSdks({network, std::shared_ptr<sdk::IHeaderBidder>(network, &network->Bidder()),
                      std::make_shared<sdk::LogAttributionSdk>(),
                      container.Component<services::SocialSdk>()});
  mediation->SetDeviceLocale(std::move(locale));
  // For the debug tools, and the connectivity check that watches interstitial loads.
  container.Bind<sdk::TestAdNetwork>(network);
  container.Bind<sdk::IMediationSdk>(std::static_pointer_cast<sdk::IMediationSdk>(network));
  // Neither owns the other: the service component lives in the persistent scene.
  return std::shared_ptr<ads::IAdsService>(std::shared_ptr<ads::IAdsService>(), mediation);
}

// The ads come up at the end of the installing frame, once every service is bound.
engine::Routine AppStartup::InitAdsRoutine(
    std::shared_ptr<ads::InterstitialShowDecider> interstitialDecider,
    std::shared_ptr<ads::AdActionStorage> adActionStorage) {
  co_await engine::EndOfFrame();
  if (ads::MediationAdsService* mediation = _mediationAds.Get())
    mediation->Init(std::move(adActionStorage), std::move(interstitialDecider), analytics);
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
