#pragma once

#include <memory>
#include <vector>

#include "ads/MediationAdsService.h"
#include "core/container/AMonoInstaller.h"
#include "core/storage/KVStorageSaveService.h"
#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/inventory/SlinghshotsGroup.h"
#include "engine/audio/AudioMixer.h"
#include "engine/routines/Routine.h"
#include "game/scenery/GenericColorsConfig.h"
#include "game/scenery/GenericColorsGroup.h"
#include "sdk/testnetwork/TestAdNetworkSettings.h"
#include "services/analytics/AnalyticsSettings.h"

namespace ads {
class AdActionStorage;
class IAdsService;
class InterstitialShowDecider;
}  // namespace ads
namespace services {
class IAnalyticsProvider;
}

namespace app {

// The composition root: as an installer of the project container it binds every
// application-wide service in a fixed order; once running it loads the game scene.
class AppStartup final : public core::AMonoInstaller {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_colorsConfig", &AppStartup::_colorsConfig);
    d.Field("_slinghshots", &AppStartup::_slinghshots);
    d.Field("_bullets", &AppStartup::_bullets);
    d.Field("_mediationAds", &AppStartup::_mediationAds);
    d.Field("_adNetwork", &AppStartup::_adNetwork);
    d.Field("_mainMixer", &AppStartup::_mainMixer);
    d.Field("_analyticsSettings", &AppStartup::_analyticsSettings);
    d.Field("_firsChestRewardID", &AppStartup::_firsChestRewardID);
    d.Field("_firstGiftBoxId", &AppStartup::_firstGiftBoxId);
    d.Field("_secondGiftBoxId", &AppStartup::_secondGiftBoxId);
    d.Field("dontDestroyOnLoad", &AppStartup::dontDestroyOnLoad);
  }

  void Install(core::IContainer& container) override;
  void Start() override;

  // Available to events wired in scene data; nothing in the game calls them.
  void LoadGame();
  void InitCallback() { LoadGame(); }

  core::KVStorageSaveService* SaveService() const { return _saveService.Get(); }

 private:
  engine::Routine LoadRoutine();
  void BindAnalytics(core::IContainer& container,
                     std::shared_ptr<economy::PlayerInventory> inventory);
  // The mediation service over the test ad network, or with --no-ads (or no service in the
  // scene) the service that grants at once.
  std::shared_ptr<ads::IAdsService> MakeAdsService(
      core::IContainer& container, const std::shared_ptr<ads::AdActionStorage>& actions);
  engine::Routine InitAdsRoutine(std::shared_ptr<ads::InterstitialShowDecider> interstitialDecider,
                                 std::shared_ptr<ads::AdActionStorage> adActionStorage);

  std::shared_ptr<game::GenericColorsConfig> _colorsConfig;
  std::shared_ptr<economy::SlinghshotsGroup> _slinghshots;
  std::shared_ptr<economy::BulletsGroup> _bullets;
  engine::Ref<ads::MediationAdsService> _mediationAds;
  // The ad network the mediation service is given on this desktop build.
  std::shared_ptr<sdk::TestAdNetworkSettings> _adNetwork;
  std::shared_ptr<engine::AudioMixer> _mainMixer;
  std::shared_ptr<services::AnalyticsSettings> _analyticsSettings;
  int _firsChestRewardID = 0;
  int _firstGiftBoxId = 0;
  int _secondGiftBoxId = 0;
  std::vector<engine::Ref<engine::Object>> dontDestroyOnLoad;
  std::shared_ptr<services::IAnalyticsProvider> analytics;
  engine::Ref<core::KVStorageSaveService> _saveService;
  std::shared_ptr<game::GenericColorsGroup> _colorsGroup;
};

}  // namespace app
