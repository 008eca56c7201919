/*
 * Checks components that copy a remote config value onto a text or an image when they are enabled.
 * Each test makes the manager first and the objects after it, so what an object shows depends on
 * the values active at the moment it is switched on. The colour cases need no server: they pass
 * their text in through the defaults.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "services/remoteconfig/DummyBubbleTextFromRemoteConfig.h"
#include "services/remoteconfig/DummySignTextFromRemoteConfig.h"
#include "services/remoteconfig/ImageColorFromRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigTestSupport.h"
#include "support/TestSupport.h"

namespace {

using remoteconfigtest::RemoteConfigTest;

// The active flag is set before the components are added. With true the Applier runs as soon as it
// is added and overwrites "authored"; with false it waits until the test activates the object.
template <class Applier>
engine::TextMesh& MakeText(bool active) {
  engine::Object* o = engine::Object::Create("Text");
  o->SetActive(active);
  auto& text = o->AddComponent<engine::TextMesh>();
  text.Text = "authored";
  o->AddComponent<Applier>();
  return text;
}

TEST_F(RemoteConfigTest, DummyTextsShowTheValueActiveWhenTheyAreEnabled) {
  testsupport::TempDir dir;
  std::ofstream(dir / "remote.json") << R"({"bubble_speech": "CATCH ME", "sign_speech": "NOPE"})";
  auto& manager = MakeManager("file://" + (dir / "remote.json"));
  // Enabled before any frame has run, so it can only get the default. The two inactive texts are
  // switched on after the fetch.
  auto& earlyBubble = MakeText<services::DummyBubbleTextFromRemoteConfig>(true);
  auto& bubble = MakeText<services::DummyBubbleTextFromRemoteConfig>(false);
  auto& sign = MakeText<services::DummySignTextFromRemoteConfig>(false);
  EXPECT_EQ(earlyBubble.Text, "MISS ME!");

  PumpUntilFetched(manager);
  bubble.GetObject().SetActive(true);
  sign.GetObject().SetActive(true);
  EXPECT_EQ(bubble.Text, "CATCH ME");
  EXPECT_EQ(sign.Text, "NOPE");
  EXPECT_EQ(earlyBubble.Text, "MISS ME!");  // Applied once, when enabled.
}

struct ColorCase {
  const char* Name;
  const char* Remote;
  bool Parses;
  // Read only when Parses is true; the refused cases leave it empty.
  engine::Color Expected;
};

class ImageColorTest : public RemoteConfigTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ImageColorTest, ParsesTheTextAfterAHashOrLeavesTheImage) {
  const ColorCase& c = GetParam();
  auto defaults = std::make_shared<services::RemoteConfigDefaults>();
  defaults->default_store_button_color = c.Remote;
  MakeManager("", defaults);
  runtime.Frame();
  engine::Object* o = engine::Object::Create("Button");
  o->SetActive(false);
  auto& image = o->AddComponent<engine::Image>();
  // Four different channel values, none of them a usual default, so a refused text that still
  // touched a channel would show.
  image.Color = {0.1f, 0.2f, 0.3f, 0.4f};
  o->AddComponent<services::ImageColorFromRemoteConfig>();
  o->SetActive(true);

  // Both counts are checked, so each case must log one outcome and not the other.
  EXPECT_EQ(log.Count("COLOR SUCCESS"), c.Parses ? 1 : 0);
  EXPECT_EQ(log.Count("COLOR FAIL"), c.Parses ? 0 : 1);
  engine::Color want = c.Parses ? c.Expected : engine::Color{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_FLOAT_EQ(image.Color.r, want.r);
  EXPECT_FLOAT_EQ(image.Color.g, want.g);
  EXPECT_FLOAT_EQ(image.Color.b, want.b);
  EXPECT_FLOAT_EQ(image.Color.a, want.a);
}

// Hex D9 is 217, so "00D900" gives green 217/255, and six digits mean alpha 1. With eight digits
// the last pair is alpha: 80 is 128, giving 128/255. The text comes without its hash, so one that
// brings its own is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageColorTest,
    ::testing::Values(
        ColorCase{"SixDigits", "00D900", true, {0, 217 / 255.0f, 0, 1}},
        ColorCase{"EightDigitsLowerCase", "ff800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
        ColorCase{"LeadingHash", "#00D900", false, {}}, ColorCase{"FiveDigits", "00D90", false, {}},
        ColorCase{"NotHex", "00D9G0", false, {}}, ColorCase{"Empty", "", false, {}}),
    [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
