/*
 * Drives AudioSource on a headless device, where playback advances with the runtime's frames and
 * makes no sound. The fixture hands a NullAudioDevice to the AudioModule and keeps a raw pointer
 * to it for counting voices; the tests then run a set number of frames and ask the source what it
 * is doing. Further tests load the sound assets and run the sound generator against the committed
 * files.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/TestRuntime.h"
#include "support/TestSupport.h"

namespace {

// Half a second at 60 frames a second is 30 frames.
std::shared_ptr<engine::AudioClip> HalfSecond() {
  return std::make_shared<engine::AudioClip>(
      engine::PcmSound{22050, 1, std::vector<std::int16_t>(11025, 100)});
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    auto device = std::make_unique<engine::NullAudioDevice>();
    // Taken before the move, which leaves the unique_ptr empty; the module owns the device from
    // then on.
    _device = device.get();
    _runtime.Add<engine::AudioModule>(std::move(device));
  }

  engine::AudioSource& MakeSource(bool playOnAwake) {
    engine::Object* o = engine::Object::Create("speaker");
    // Adding a component to an active object wakes it at once, before Clip and PlayOnAwake are
    // set. Staying inactive until both are in place puts off Awake.
    o->SetActive(false);
    auto& source = o->AddComponent<engine::AudioSource>();
    source.Clip = HalfSecond();
    source.PlayOnAwake = playOnAwake;
    o->SetActive(true);
    return source;
  }

  testsupport::TestRuntime _runtime;
  engine::NullAudioDevice* _device = nullptr;
};

TEST_F(AudioSourceTest, HeadlessClipPlaysForItsLengthOnUnscaledTime) {
  auto& source = MakeSource(true);
  EXPECT_TRUE(source.IsPlaying());
  engine::Time::SetScale(0);  // Sound keeps real time, like a speaker.
  // One frame short of the clip's 30; the two further frames below pass its end, after which Time
  // reads 0 again.
  _runtime.Run(29);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 29.0f / 60, 1e-3f);
  _runtime.Run(2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
  auto& source = MakeSource(false);
  EXPECT_FALSE(source.IsPlaying());
  source.PlayOneShot(HalfSecond());
  source.Play();
  _runtime.Run(10);
  EXPECT_TRUE(source.IsPlaying());
  // One voice for the clip and one for the one-shot; Stop has to end both.
  EXPECT_EQ(_device->PlayingCount(), 2);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(_device->PlayingCount(), 0);

  // A one-shot alone keeps the source playing until it ends; deactivation stops it.
  source.PlayOneShot(HalfSecond());
  EXPECT_TRUE(source.IsPlaying());
  source.GetObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipNeverEnds) {
  auto& source = MakeSource(false);
  source.Loop = true;
  source.Play();
  // 200 frames are about 3.3 seconds, more than six passes of the clip, so Time has to wrap to
  // stay under 0.5.
  _runtime.Run(200);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_LT(source.Time(), 0.5f);
}

TEST_F(AudioSourceTest, ClipAndMixerAssetsLoadFromTheAssetFolder) {
  engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
  auto clip = engine::AssetDatabase::Load<engine::AudioClip>("sounds/coin.json");
  auto mixer = engine::AssetDatabase::Load<engine::AudioMixer>("sounds/master_mixer.json");
  ASSERT_TRUE(clip && mixer);
  EXPECT_NEAR(clip->Length(), 0.45f, 1e-3f);
  float db = 1;
  EXPECT_TRUE(mixer->GetFloat("SoundVolume", db));
  EXPECT_EQ(db, 0.0f);
}

// The committed sound files are exactly what the generator writes.
TEST(SfxGenTest, CommittedSoundsMatchTheGenerator) {
  const std::filesystem::path tool = std::filesystem::path(ZTR_BINARY_DIR) / "tools" / "sfxgen";
  if (!std::filesystem::exists(tool)) GTEST_SKIP() << "sfxgen is not built";
  const std::string dir = (testsupport::SourceDir() / "assets" / "sounds").string();
  const std::string toolPath = tool.string();
  // The argument array ends with a null pointer and borrows its strings, so toolPath and dir are
  // named variables that live past the spawn.
  char* argv[] = {const_cast<char*>(toolPath.c_str()), const_cast<char*>("--check"),
                  const_cast<char*>(dir.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawn returns an error number, with 0 for success; how the tool itself fared is known
  // only from waitpid.
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit code has meaning only if the process ended normally, so WIFEXITED is tested first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
