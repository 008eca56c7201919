#pragma once

#include <cstdint>

namespace UICoreECS {

// The layers screens live on; each shows at most one screen at a time.
enum class Layers : int32_t {
  BackwardLayer = 0,
  MainLayer = 1,
  TutorialLayer = 2,
  RoundCompletedSequence = 3,
  PopUps = 4,
};

enum class BackwardScreens : int32_t { StatusOverlay = 0 };

enum class MainScreens : int32_t {
  TTS = 0,  // Tap to start.
  GamePlay = 1,
  RoundCompleted = 2,
  RoundFailed = 3,
  GetBalls = 4,
  Slots = 5,
};

enum class TutorialScreens : int32_t { AimingTutorial = 0 };

enum class RoundCompletedScreens : int32_t {
  GiftBox = 0,
  Chests = 1,
  BonusCoins = 2,
  EmptyScreen = 3,
};

enum class PopUpScreens : int32_t {
  Shop = 0,
  RateUs = 1,
  Reward = 2,
  PrivacyPolicy = 5,
};

// The layer whose screens an id enumeration names.
template <class Id>
struct ScreenLayer;
template <>
struct ScreenLayer<BackwardScreens> {
  static constexpr Layers Value = Layers::BackwardLayer;
};
template <>
struct ScreenLayer<MainScreens> {
  static constexpr Layers Value = Layers::MainLayer;
};
template <>
struct ScreenLayer<TutorialScreens> {
  static constexpr Layers Value = Layers::TutorialLayer;
};
template <>
struct ScreenLayer<RoundCompletedScreens> {
  static constexpr Layers Value = Layers::RoundCompletedSequence;
};
template <>
struct ScreenLayer<PopUpScreens> {
  static constexpr Layers Value = Layers::PopUps;
};

// A typed screen id: the screen's layer comes with its type.
template <class Id>
concept ScreenId = requires {
  ScreenLayer<Id>::Value;
};

// The id of a request that hides whatever its layer shows; it matches no screen.
inline constexpr int32_t kHideScreenID = -100;

}  // namespace UICoreECS
