#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/time/LocalClock.h"

namespace app {

// What the game binary was asked to do. Development flags serve tests, bots and benchmarks.
struct CommandLine {
  struct Screenshot {
    std::int64_t Frame = 0;
    std::string File;
  };

  bool Headless = false;
  // A window run on the fixed-step clock, so scripted input and screenshots repeat exactly.
  bool SimulatedClock = false;
  std::int64_t Frames = -1;  // Negative: until quit.
  std::string DataDir;       // Empty: the platform default.
  std::uint32_t Seed = 1;
  std::string Scene;  // Empty: the start-up scene.
  std::string InputScript;
  std::string RecordInput;
  std::vector<Screenshot> Screenshots;
  std::optional<int> Level;
  std::optional<int> Funnel;  // The debug funnel override.
  bool TestLevels = false;    // `--funnel test`: the development funnel.
  bool Autoplay = false;
  std::string Report;  // With autoplay: an HTML page of the rounds played.
  // `--aim-error PX`: how far, in pixels, the bot's drag typically ends from where it meant to
  // release (a player's hand); 0 aims exactly.
  float AimError = kHumanAimError;
  static constexpr float kHumanAimError = 8.0f;
  // `--window WxH`: the window's size, to see the layout on smaller phones.
  int WindowWidth = 540;
  int WindowHeight = 960;
  // `--date YYYY-MM-DD`: the local date the game believes it is (daily rewards).
  std::optional<bridge::CalendarDate> Date;
  // Ads: `--no-ads` shows none and grants at once; `--ads k=v,...` tunes the test ad network.
  bool NoAds = false;
  std::string Ads;
  // `--region XX`: the device region ads ask consent by, instead of the locale's.
  std::string Region;
  // `--offline` and `--online`: the device reports no network, or always one, whatever the
  // machine's interfaces say.
  bool Offline = false;
  bool Online = false;
  bool Inspector = false;  // `--inspector`: the developer inspector open from the start (F1).
  bool Help = false;

  // Parses argv; on a bad argument returns nothing and sets `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace app
