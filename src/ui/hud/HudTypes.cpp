/*
 * Makes the HUD classes reachable by text: first each component under its type name, then the
 * methods that templates may bind, then the end-background type. The strings are the contract with
 * the data, so a C++ rename is harmless only while the string beside it stays the same.
 */
#include "ui/hud/HudTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "ui/core/UICoreSystemsProvider.h"
#include "ui/core/UIEvent.h"
#include "ui/hud/AlphaText.h"
#include "ui/hud/NextLevelIssuer.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/RemainingBallsPanel.h"
#include "ui/hud/RotateImages.h"
#include "ui/hud/RoundEndBackground.h"
#include "ui/hud/SkipLevelPanel.h"
#include "ui/hud/StateTransitionButton.h"
#include "ui/hud/TTSButton.h"

namespace gameui {

void RegisterHudTypes(engine::TypeRegistry& r) {
  using UICoreECS::UIEventMethods;
  r.Component<ProgressBar>("ProgressBar");
  r.Component<RemainingBallsPanel>("RemainingBallsPanel");
  r.Component<SkipLevelPanel>("SkipLevelPanel");
  r.Component<NextLevelIssuer>("NextLevelIssuer");
  r.Component<NextLevelStateTransition>("NextLevelStateTransition");
  r.Component<StateTransitionButton>("StateTransitionButton");
  r.Component<TTSButton>("TTSButton");
  r.Component<RoundEndBackground>("RoundEndBackground");
  r.Component<AlphaText>("AlphaText");
  r.Component<RotateImages>("RotateImages");

  // Only methods listed here can be bound by name. SkipLevelPanel::Do is absent because the panel
  // subscribes it to its own button in Awake, and TTSButton needs no entry because it reacts to
  // pointer presses.
  UIEventMethods::Register<SkipLevelPanel>("Show", &SkipLevelPanel::Show);
  UIEventMethods::Register<SkipLevelPanel>("Hide", &SkipLevelPanel::Hide);
  UIEventMethods::Register<NextLevelIssuer>("Issue", &NextLevelIssuer::Issue);
  UIEventMethods::Register<NextLevelStateTransition>("Do", &NextLevelStateTransition::Do);
  UIEventMethods::Register<NextLevelStateTransition>("End", &NextLevelStateTransition::End);
  UIEventMethods::Register<RoundEndBackground>("Show", &RoundEndBackground::Show);
  UIEventMethods::Register<RoundEndBackground>("Hide", &RoundEndBackground::Hide);
  UIEventMethods::Register<AlphaText>("Show", &AlphaText::Show);
  UIEventMethods::Register<AlphaText>("Hide", &AlphaText::Hide);

  // RoundEndBackground has no Init and puts no view on a screen entity as the panels do, so it is
  // made known to the provider by its type.
  UICoreECS::UICoreSystemsProvider::SetEndBackType<RoundEndBackground>();
}

}  // namespace gameui
