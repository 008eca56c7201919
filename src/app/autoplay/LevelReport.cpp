/*
 * Turns the bot's finished rounds into one HTML page with inline SVG charts. WriteLevelReport
 * drives the rest: DifficultyCurve folds consecutive rounds of a level into points, CurveChart
 * draws those points, BarChart draws the raw rounds once per measured value, and a table closes
 * the page with one row per round. The helpers keep no state and return their markup as strings,
 * so the page's layout follows the order in which WriteLevelReport streams them. Names of rounds
 * and items go through Escape on the way.
 */
#include "app/autoplay/LevelReport.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace app {
namespace {

// Builds a separate string, so the ampersand of an inserted entity is not escaped a second time.
// It works byte by byte; multi-byte UTF-8 characters contain none of the replaced bytes and pass
// through unchanged.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One horizontal bar per round, scaled to the largest value.
std::string BarChart(const std::vector<AutoPlayer::RoundResult>& rounds, const char* title,
                     double (*value)(const AutoPlayer::RoundResult&), const char* unit) {
  // Starts just above zero so the division below has a nonzero divisor when each value is 0; those
  // bars then get width 0.
  double largest = 1e-9;
  for (const auto& r : rounds) largest = std::max(largest, value(r));
  const int row = 22, left = 220, width = 420;
  std::ostringstream svg;
  // The extra 80 pixels hold the label behind the longest bar, which ends at 640 of 720.
  svg << "<h2>" << title << "</h2>\n<svg width=\"" << left + width + 80 << "\" height=\""
      << rounds.size() * row + 10 << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  for (size_t i = 0; i < rounds.size(); ++i) {
    const auto& r = rounds[i];
    const double v = value(r);
    const int y = static_cast<int>(i) * row + 4;
    // With a largest value of 12, a round of 3 gets a bar of 420 * 3 / 12 = 105 pixels, and its
    // label starts at 220 + 105 + 6 = 331.
    svg << "<text x=\"0\" y=\"" << y + 14 << "\">" << r.Level << " " << Escape(r.Name) << "</text>"
        << "<rect x=\"" << left << "\" y=\"" << y << "\" height=\"16\" width=\""
        << static_cast<int>(width * v / largest) << "\" fill=\"" << (r.Won ? "#3c8" : "#d54")
        << "\"/><text x=\"" << left + static_cast<int>(width * v / largest) + 6 << "\" y=\""
        << y + 14 << "\">" << v << " " << unit << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

// Balls and retries per level as paired bars, in the order the levels were played.
std::string CurveChart(const std::vector<LevelCurvePoint>& curve, float aimError) {
  // Here the scale is fixed at 40 pixels per ball or lost round, not fitted to the largest value,
  // so bar lengths compare between reports. The drawing is 12 units wide plus the label's room.
  const int row = 22, left = 220, unit = 40;
  std::ostringstream svg;
  svg << "<h2>Difficulty curve</h2>\n<p>At the bot's aim error of " << aimError
      << " px: green, the balls of the winning round; red, the rounds lost before it.</p>\n"
      << "<svg width=\"" << left + 12 * unit + 80 << "\" height=\"" << curve.size() * row + 10
      << "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  for (size_t i = 0; i < curve.size(); ++i) {
    const LevelCurvePoint& p = curve[i];
    const int y = static_cast<int>(i) * row + 4;
    // The red bar starts where the green one ends: 3 balls and 2 retries give green from 220 to
    // 340, red to 420 and the label at 426. A level not won has 0 balls, so its red bar starts at
    // the left edge.
    svg << "<text x=\"0\" y=\"" << y + 14 << "\">" << p.Level << " " << Escape(p.Name)
        << "</text><rect x=\"" << left << "\" y=\"" << y << "\" height=\"16\" width=\""
        << p.Balls * unit << "\" fill=\"#3c8\"/><rect x=\"" << left + p.Balls * unit << "\" y=\""
        << y << "\" height=\"16\" width=\"" << p.Retries * unit << "\" fill=\"#d54\"/><text x=\""
        << left + (p.Balls + p.Retries) * unit + 6 << "\" y=\"" << y + 14 << "\">"
        << (p.Won ? std::to_string(p.Balls) + " balls" : std::string("not won")) << ", "
        << p.Retries << " retries</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace

// Merges only neighbouring rounds of the same level. Level 1 lost, level 1 won with 3 balls, then
// level 2 lost gives two points: level 1 with 3 balls and 1 retry, and level 2 not won with 1
// retry.
std::vector<LevelCurvePoint> DifficultyCurve(const std::vector<AutoPlayer::RoundResult>& rounds) {
  std::vector<LevelCurvePoint> curve;
  for (const auto& r : rounds) {
    // A level played again after a win (a second pass) starts a new point.
    if (curve.empty() || curve.back().Level != r.Level || curve.back().Won)
      curve.push_back({r.Level, r.Name, 0, 0, false});
    // Fetched after the push_back above, which may move the elements and would invalidate an
    // earlier reference.
    LevelCurvePoint& p = curve.back();
    if (r.Won) {
      p.Won = true;
      p.Balls = r.Balls;
    } else {
      ++p.Retries;
    }
  }
  return curve;
}

bool WriteLevelReport(const std::vector<AutoPlayer::RoundResult>& rounds, const std::string& path,
                      float aimError) {
  // Opening truncates an existing report at this path.
  std::ofstream out(path);
  if (!out) {
    engine::Log::Error("Level report: cannot write " + path);
    return false;
  }
  out << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Level report</title>"
         "</head><body style=\"font-family:sans-serif\">\n<h1>Level report</h1>\n";
  out << CurveChart(DifficultyCurve(rounds), aimError);
  out << BarChart(
      rounds, "Balls used", [](const auto& r) { return double(r.Balls); }, "balls");
  out << BarChart(
      rounds, "Time to finish", [](const auto& r) { return double(r.Seconds); }, "s");
  out << "<h2>Rounds</h2>\n<table border=\"1\" cellpadding=\"4\"><tr><th>Level</th><th>Asset</th>"
         "<th>Result</th><th>Balls</th><th>Frames</th><th>Seconds</th><th>Coins</th><th>Keys</th>"
         "<th>Items</th></tr>\n";
  for (const auto& r : rounds) {
    std::string items;
    // The separator goes in only once something is there, so a round without items leaves an empty
    // cell.
    for (const std::string& item : r.Items) items += (items.empty() ? "" : ", ") + Escape(item);
    out << "<tr><td>" << r.Level << "</td><td>" << Escape(r.Name) << "</td><td>"
        << (r.Won ? "won" : "lost") << "</td><td>" << r.Balls << "</td><td>" << r.Frames
        << "</td><td>" << r.Seconds << "</td><td>" << r.Coins << "</td><td>" << r.Keys
        << "</td><td>" << items << "</td></tr>\n";
  }
  out << "</table>\n</body></html>\n";
  // A stream's error state persists, so an insertion that failed further up still shows here.
  return static_cast<bool>(out);
}

}  // namespace app
