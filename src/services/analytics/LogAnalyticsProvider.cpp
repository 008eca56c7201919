/*
 * Turns each call into one log line by chaining parameters onto a short-lived Line and writing it
 * at the end. All methods build in the one shared `_line` buffer, so a line must be finished
 * before the next is begun. VideoAdAvailable also stores the ad type and placement, which the
 * one-argument VideoAdsWatch reads back.
 */
#include "services/analytics/LogAnalyticsProvider.h"
#include "engine/core/Format.h"

#include <charconv>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"

namespace services {
namespace {

// Builds "Analytics: Operation a=1 b=two" in the provider's buffer, which keeps its room from
// line to line.
class Line {
 public:
  // Starting a line discards the text of the last one, so a second Line opened on the same buffer
  // would wipe the first before it is written.
  Line(std::string& text, std::string_view operation) : _text(text) {
    _text.assign("Analytics: ").append(operation);
  }
  Line& Add(std::string_view name, std::string_view value) {
    Name(name).append(value);
    return *this;
  }
  Line& Add(std::string_view name, std::int64_t value) {
    // The longest 64-bit value, "-9223372036854775808", takes 20 characters, so the conversion
    // always fits. No terminator is written; the returned pointer marks the end.
    char digits[24];
    Name(name).append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
  }
  Line& Add(std::string_view name, int value) { return Add(name, std::int64_t{value}); }
  // Flags need this call: a bool handed to Add would pick the int overload and print 1 or 0.
  Line& AddFlag(std::string_view name, bool value) {
    return Add(name, std::string_view(value ? "true" : "false"));
  }
  Line& Add(const AnalyticsParameter& parameter) {
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          // The choice is made at compile time for each alternative. The last branch takes the one
          // type not tested, std::int64_t. For a double, Name puts " name=" into the buffer first
          // and the number is then appended to it.
          if constexpr (std::is_same_v<V, std::string>)
            Add(parameter.Name, std::string_view(value));
          else if constexpr (std::is_same_v<V, double>)
            engine::AppendShortestText(value, Name(parameter.Name));
          else if constexpr (std::is_same_v<V, bool>)
            AddFlag(parameter.Name, value);
          else
            Add(parameter.Name, value);
        },
        parameter.Value);
    return *this;
  }
  void Write() const { engine::Log::Info(_text); }

 private:
  // Returns the buffer so that the value can follow directly: level 3 after "LevelStart" gives
  // "LevelStart level=3".
  std::string& Name(std::string_view name) { return _text.append(" ").append(name).append("="); }

  std::string& _text;
};

}  // namespace

void LogAnalyticsProvider::VideoAdAvailable(std::string_view adType, std::string_view adPlacement,
                                            bool available) {
  // Copied into strings, since the caller's views need not outlive this call.
  _lastAdType = adType;
  _lastPlacement = adPlacement;
  Line(_line, "VideoAdAvailable")
      .Add("adType", adType)
      .Add("adPlacement", adPlacement)
      .AddFlag("available", available)
      .Write();
}

void LogAnalyticsProvider::VideAdsStarted(std::string_view result) {
  Line(_line, "VideAdsStarted").Add("result", result).Write();
}

void LogAnalyticsProvider::VideoAdsWatch(std::string_view adType, std::string_view adPlacement,
                                         std::string_view result) {
  Line(_line, "VideoAdsWatch")
      .Add("adType", adType)
      .Add("adPlacement", adPlacement)
      .Add("result", result)
      .Write();
}

void LogAnalyticsProvider::VideoAdsWatch(std::string_view result) {
  // Before the first VideoAdAvailable both stored values are empty, and the line shows "adType=
  // adPlacement=".
  VideoAdsWatch(_lastAdType, _lastPlacement, result);
}

void LogAnalyticsProvider::RateUS(int rateResult) {
  Line(_line, "RateUS").Add("rateResult", rateResult).Write();
}

void LogAnalyticsProvider::LevelStart(int level, std::string_view name, std::string_view diff) {
  Line(_line, "LevelStart").Add("level", level).Add("name", name).Add("diff", diff).Write();
}

void LogAnalyticsProvider::LevelFinish(int level, std::string_view name, std::string_view diff,
                                       bool win, int progress) {
  Line(_line, "LevelFinish")
      .Add("level", level)
      .Add("name", name)
      .Add("diff", diff)
      .AddFlag("win", win)
      .Add("progress", progress)
      .Write();
}

void LogAnalyticsProvider::SkinUnlock(std::string_view name, std::string_view unlockType,
                                      bool isBullet) {
  Line(_line, "SkinUnlock")
      .Add("name", name)
      .Add("unlockType", unlockType)
      .AddFlag("isBullet", isBullet)
      .Write();
}

void LogAnalyticsProvider::DailyReward(int number) {
  Line(_line, "DailyReward").Add("number", number).Write();
}

void LogAnalyticsProvider::TryLogEvent(std::string_view eventName,
                                       const AnalyticsParameters& eventParameters) {
  // The number of parameters is known only at run time, so the line is named and filled in a loop,
  // in the order given.
  Line line(_line, "TryLogEvent");
  line.Add("eventName", eventName);
  for (const AnalyticsParameter& parameter : eventParameters) line.Add(parameter);
  line.Write();
}

}  // namespace services
