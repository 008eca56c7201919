/*
 * Checks how analytics events are turned into JSON and stored as rows. The parameter writer is
 * held against the nlohmann library as its reference, except for text that is not valid UTF-8,
 * where the expected replacements are spelled out. The other tests record events and read the rows
 * back, or append straight to an outbox while watching the memory pool under SQLite.
 */
#include "services/analytics/AnalyticsRecorder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/platform/SqliteMemory.h"
#include "support/TestSupport.h"

namespace {

using services::AnalyticsParameters;

// What the events' parameters read as when the JSON library wrote them.
std::string LibraryJson(const AnalyticsParameters& parameters) {
  // The ordered object keeps parameters in the order of insertion; the plain json type would sort
  // them by name. Assigning through the name also gives repeated names their rule: the first place
  // stays and the last value wins.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const services::AnalyticsParameter& p : parameters)
    std::visit([&](const auto& value) { object[p.Name] = value; }, p.Value);
  return object.dump();
}

TEST(AnalyticsRecorderTest, ParametersReadAsTheJsonLibraryWritesThem) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The cases sit where two JSON writers are likely to differ: escapes and control characters, the
  // ends of the 64-bit range, negative zero, the smallest and largest doubles, the switch to
  // exponents, and values that are not finite, which the library writes as null.
  const std::vector<AnalyticsParameters> cases = {
      {},
      {{"adType", std::string("banner")}, {"value", 0.000123}, {"currency", std::string("USD")}},
      {{"quote\"and\\slash", std::string("tab\tline\nfeed\rback\bform\f")},
       {"control", std::string("\x01\x1f\x7f")},
       {"utf8", std::string("caf\xc3\xa9 \xe6\xbc\xa2 \xf0\x9f\x8e\xaf")},
       {"empty", std::string()}},
      {{"min", std::numeric_limits<std::int64_t>::min()},
       {"max", std::numeric_limits<std::int64_t>::max()},
       {"zero", std::int64_t{0}},
       {"yes", true},
       {"no", false}},
      {{"a", 0.0},
       {"b", -0.0},
       {"c", 1e-5},
       {"d", 0.0001},
       {"e", 0.1},
       {"f", 1.5},
       {"g", -2.25e-7},
       {"h", 1e15},
       {"i", 1e16},
       {"j", 123456789012345678.0},
       {"k", 1e21},
       {"l", 5e-324},
       {"m", DBL_MAX},
       {"n", 100.0},
       {"o", 0.02}},
      {{"nan", nan}, {"inf", inf}, {"minus inf", -inf}},
      // A repeated name keeps its first place and takes its last value.
      {{"x", std::int64_t{1}}, {"y", std::string("y")}, {"x", std::string("last")}},
  };
  for (const AnalyticsParameters& parameters : cases) {
    const std::string expected = LibraryJson(parameters);
    EXPECT_EQ(services::ParametersJson(parameters), expected);
  }
}

// The library refuses such text outright, which would lose the whole event.
TEST(AnalyticsRecorderTest, TextThatIsNotUtf8KeepsItsEventWithReplacementCharacters) {
  // Builds the UTF-8 bytes of U+FFFD, the replacement character, the given number of times.
  const auto replaced = [](int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += "\xef\xbf\xbd";
    return text;
  };
  // Each byte that cannot be used gets its own mark: a three-byte character cut after two bytes
  // reads as two marks, and an encoded surrogate as three. The literal "a\xff" is split from "b"
  // because b is a hex digit and would be read as part of the escape.
  const struct {
    std::string Text;
    std::string Reads;
  } cases[] = {
      {"a\xff"
       "b",
       "a" + replaced(1) + "b"},
      {"cut \xe6\xbc", "cut " + replaced(2)},
      {"overlong \xc0\xaf", "overlong " + replaced(2)},
      {"surrogate \xed\xa0\x80", "surrogate " + replaced(3)},
      {"past the top \xf4\x90\x80\x80", "past the top " + replaced(4)},
  };
  for (const auto& c : cases) {
    const std::string json = services::ParametersJson({{"text", c.Text}});
    // Parsing with the library also proves that the text is valid JSON, since parse throws on
    // anything else.
    EXPECT_EQ(nlohmann::json::parse(json)["text"], c.Reads) << json;
  }
}

// Events share one buffer: a short event after a long one carries nothing of it.
TEST(AnalyticsRecorderTest, EachRowHoldsOnlyItsOwnEvent) {
  testsupport::TempDir dir;
  services::AnalyticsRecorder recorder(dir.Path(), {});
  ASSERT_TRUE(recorder.IsWorking());
  // The first event is far longer than the second in both name and parameters, so any bytes left
  // over in the buffer would show up in the second row.
  const std::string longText(3000, 'x');
  ASSERT_TRUE(recorder.Record("eventlog", "a_rather_long_event_name_indeed",
                              {{"text", longText}, {"n", std::int64_t{7}}}));
  ASSERT_TRUE(recorder.Record("metrics", "short", {{"n", std::int64_t{8}}}));
  const std::vector<services::OutboxEvent> rows = recorder.Waiting(10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "a_rather_long_event_name_indeed");
  EXPECT_EQ(rows[0].Parameters, "{\"text\":\"" + longText + "\",\"n\":7}");
  EXPECT_EQ(rows[1].Service, "metrics");
  EXPECT_EQ(rows[1].Name, "short");
  EXPECT_EQ(rows[1].Parameters, "{\"n\":8}");
  EXPECT_EQ(rows[1].Session, recorder.Session());
  // The sequence counts across services: this is the first "metrics" event but the second of the
  // session.
  EXPECT_EQ(rows[1].Sequence, 2);
  EXPECT_NE(rows[0].Id, rows[1].Id);
  EXPECT_EQ(rows[1].Id.size(), 36u);
}

// SQLite draws on the pool, and the outbox reserves what writing takes when it opens: the
// events of a long session reach the system's allocator not once.
TEST(AnalyticsRecorderTest, AnOpenOutboxWritesFromTheMemoryItReserved) {
  testsupport::TempDir dir;
  auto outbox = services::AnalyticsOutbox::Open(dir.Path() / "outbox.sqlite", 10000);
  ASSERT_TRUE(outbox);
  const engine::BlockPool& pool = engine::detail::SqliteBlocks();
  ASSERT_GT(pool.Statistics().InUse, 0) << "SQLite is not on the pool";
  // The baseline is taken after the outbox has opened, so what opening reserves is not counted,
  // only what the appends below would add.
  const std::int64_t taken = pool.Statistics().FromSystem;
  services::OutboxEvent e;
  e.Session = services::NewEventId();
  // The placement runs through lengths of 0 to 299 twice, so rows of many sizes are written and
  // the reserve is not tried with one size alone.
  for (int i = 0; i < 600; ++i) {
    e.Id = services::NewEventId();
    e.Sequence = i + 1;
    e.Service = "eventlog";
    e.Name = "purchase";
    e.Parameters =
        services::ParametersJson({{"adType", std::string("banner")},
                                  {"value", 0.0001 * i},
                                  {"adUnitIdentifier", "banner-unit-" + std::to_string(i * 7919)},
                                  {"placement", std::string(static_cast<size_t>(i % 300), 'p')}});
    ASSERT_TRUE(outbox->Append(e));
  }
  EXPECT_EQ(pool.Statistics().FromSystem, taken);
  EXPECT_EQ(outbox->Count(), 600);
}

}  // namespace
