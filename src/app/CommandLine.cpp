/*
 * Turns the argument list into a CommandLine, starting from the struct's defaults. Plain switches
 * are matched in an if-chain; flags with a value go through a table of closures that each store
 * the value and report whether it is acceptable. The first bad argument ends the parse with a
 * message in `error`. A repeated flag overwrites its earlier value, except `--screenshot`, which
 * adds another shot.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <map>

#include "sdk/testnetwork/TestAdNetworkSettings.h"

namespace app {
namespace {

// Accepts only text that is a number to its last character: "12" passes, while "12x", " 12", "+12"
// and the empty string fail. A minus sign is refused for unsigned types such as the seed. `out`
// may already be written when this returns false, as with "12x".
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first colon, so the file name may hold more of them: "120:a:b.png" is frame 120,
// file "a:b.png". "120:" fails for want of a name.
bool ParseScreenshot(const std::string& text, CommandLine::Screenshot& out) {
  auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return false;
  out.File = text.substr(colon + 1);
  return ParseNumber(text.substr(0, colon), out.Frame) && out.Frame >= 0;
}

bool IsRegionCode(const std::string& text) {
  // std::isalpha is undefined for negative values, which a plain char can hold, hence the casts.
  return text.size() == 2 && std::isalpha(static_cast<unsigned char>(text[0])) &&
         std::isalpha(static_cast<unsigned char>(text[1]));
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: ztr [--headless] [--simulated-clock] [--frames N] [--data-dir DIR] [--seed N]\n"
         "           [--scene NAME] [--input-script FILE] [--record-input FILE]\n"
         "           [--screenshot FRAME:FILE]\n"
         "           [--level N] [--funnel N|test]\n"
         "           [--autoplay [--aim-error PX] [--report FILE.html]]\n"
         "           [--window WIDTHxHEIGHT] [--date YYYY-MM-DD] [--inspector]\n"
         "           [--no-ads | --ads KEY=VALUE,...] [--region XX] [--offline | --online]\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
  CommandLine cl;
  std::string adsProblem;
  using ValueFlag = std::function<bool(const std::string&)>;
  // The closures hold references to `cl` and `adsProblem`, so the table must not outlive this
  // call.
  const std::map<std::string, ValueFlag> valued = {
      {"--frames",
       [&](const std::string& v) { return ParseNumber(v, cl.Frames) && cl.Frames >= 0; }},
      {"--data-dir",
       [&](const std::string& v) {
         cl.DataDir = v;
         return !v.empty();
       }},
      {"--seed", [&](const std::string& v) { return ParseNumber(v, cl.Seed); }},
      {"--scene",
       [&](const std::string& v) {
         cl.Scene = v;
         return !v.empty();
       }},
      {"--input-script",
       [&](const std::string& v) {
         cl.InputScript = v;
         return !v.empty();
       }},
      {"--record-input",
       [&](const std::string& v) {
         cl.RecordInput = v;
         return !v.empty();
       }},
      {"--report",
       [&](const std::string& v) {
         cl.Report = v;
         return !v.empty();
       }},
      {"--screenshot",
       [&](const std::string& v) {
         Screenshot s;
         // Parsed into a local first, so a malformed shot is never added to the list.
         if (!ParseScreenshot(v, s)) return false;
         cl.Screenshots.push_back(s);
         return true;
       }},
      {"--aim-error",
       [&](const std::string& v) { return ParseNumber(v, cl.AimError) && cl.AimError >= 0; }},
      {"--level",
       [&](const std::string& v) {
         int n;
         // The comma expression sets Level only after the whole text has parsed; negative numbers
         // pass too.
         return ParseNumber(v, n) && (cl.Level = n, true);
       }},
      {"--window",
       [&](const std::string& v) {
         // "540x960" gives 540 and 960. A capital X is not found, and "540x960x2" fails because
         // "960x2" is not a number.
         const size_t x = v.find('x');
         return x != std::string::npos && ParseNumber(v.substr(0, x), cl.WindowWidth) &&
                ParseNumber(v.substr(x + 1), cl.WindowHeight) && cl.WindowWidth >= 100 &&
                cl.WindowHeight >= 100;  // Smaller than any phone: a typo.
       }},
      {"--date",
       [&](const std::string& v) {
         cl.Date = bridge::LocalClock::Parse(v);
         return cl.Date.has_value();
       }},
      {"--ads",
       [&](const std::string& v) {
         cl.Ads = v;
         // Applied to a temporary just to check the text; the string itself is what is kept. An
         // empty result means it was accepted, otherwise it is the reason shown in the error.
         adsProblem = sdk::TestAdNetworkTuning{}.Apply(v);
         return adsProblem.empty();
       }},
      {"--region",
       [&](const std::string& v) {
         cl.Region = v;
         return IsRegionCode(v);
       }},
      {"--funnel",
       [&](const std::string& v) {
         // The assignment yields true, so "test" is accepted without setting Funnel.
         if (v == "test") return cl.TestLevels = true;
         int n;
         return ParseNumber(v, n) && n >= 0 && (cl.Funnel = n, true);
       }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      cl.Headless = true;
    } else if (a == "--simulated-clock") {
      cl.SimulatedClock = true;
    } else if (a == "--autoplay") {
      cl.Autoplay = true;
    } else if (a == "--inspector") {
      cl.Inspector = true;
    } else if (a == "--no-ads") {
      cl.NoAds = true;
    } else if (a == "--offline") {
      cl.Offline = true;
    } else if (a == "--online") {
      cl.Online = true;
    } else if (a == "--help" || a == "-h") {
      cl.Help = true;
    } else if (auto it = valued.find(a); it != valued.end()) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // Advances `i` past the value, so the message below reads the value from args[i]. Whatever
      // follows the flag is taken as its value, even if it starts with dashes.
      if (!it->second(args[++i])) {
        error = "bad value for " + a + ": '" + args[i] + "'";
        if (a == "--ads") error += " (" + adsProblem + ")";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the two flags doesn't matter.
  if (cl.Offline && cl.Online) {
    error = "--offline and --online exclude each other";
    return std::nullopt;
  }
  return cl;
}

}  // namespace app
