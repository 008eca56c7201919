/*
 * Checks how the sound and vibration switches are read from preferences, saved again and applied
 * to the mixer, and how a scene's sound group obeys them. PlayerSettings reads both switches and
 * sets the mixer volume when it is constructed. The AudioGroup tests add a project container
 * holding those settings, which has to exist before the group is activated, since a group without
 * one removes itself.
 */
#include "ui/settings/PlayerSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/container/ProjectContainer.h"
#include "economy/StoreFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "ui/settings/AudioGroup.h"

namespace {

using gameui::AudioGroup;
using gameui::PlayerSettings;

float Volume(const engine::AudioMixer& mixer) {
  // A value that no test expects, so a parameter the mixer does not know fails the comparison and
  // cannot pass as 0.
  float value = 1234;
  mixer.GetFloat("SoundVolume", value);
  return value;
}

class PlayerSettingsTest : public economytest::StoreFixture {
 protected:
  std::shared_ptr<engine::AudioMixer> mixer = std::make_shared<engine::AudioMixer>();
};

TEST_F(PlayerSettingsTest, StoredSwitchesReadAsOnOnlyWhenMissingOrOne) {
  struct Case {
    std::optional<int> Stored;
    bool On;
  };
  // On means missing or exactly 1. The 2 and -1 rows rule out a reading where anything but 0 is
  // on.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Case& c : cases) {
    engine::Prefs::DeleteAll();
    if (c.Stored) {
      engine::Prefs::SetInt("sounds_enabled", *c.Stored);
      engine::Prefs::SetInt("vibro_enabled", *c.Stored);
    }
    PlayerSettings settings(mixer);
    // 99 labels the missing value in a failure message and is not stored.
    const int stored = c.Stored.value_or(99);
    EXPECT_EQ(settings.SoundsEnabled, c.On) << stored;
    EXPECT_EQ(settings.VibroEnbaled, c.On) << stored;
    // Nothing here calls UpdateSound, so the volume comes from the constructor. The mixer is
    // shared by all rows, so going from on to off also shows that an earlier level is replaced.
    EXPECT_EQ(Volume(*mixer), c.On ? 0.0f : -80.0f) << stored;
  }
}

TEST_F(PlayerSettingsTest, AStoredSwitchOfAnotherTypeReadsAsOnAndIsLogged) {
  engine::Prefs::SetString("sounds_enabled", "off");
  engine::LogCapture log;
  PlayerSettings settings(mixer);
  EXPECT_TRUE(settings.SoundsEnabled);
  EXPECT_EQ(
      log.Count("PlayerSettings: stored \"sounds_enabled\" is the text \"off\", not an integer; "
                "it reads as 1"),
      1);
}

TEST_F(PlayerSettingsTest, SavingWritesOneOrZeroAndTheMixerFollows) {
  PlayerSettings settings(mixer);
  settings.SoundsEnabled = false;
  settings.Save();
  settings.UpdateSound();
  EXPECT_EQ(Volume(*mixer), -80.0f);
  EXPECT_EQ(OnDisk()->GetInt("sounds_enabled", -1), 0);
  // Vibration was not touched, yet it is on disk as 1, so Save writes both switches. The fallback
  // -1 tells a missing key from either value.
  EXPECT_EQ(OnDisk()->GetInt("vibro_enabled", -1), 1);

  Relaunch();
  // A fresh mixer has not heard of the earlier change, so its -80 can only come from the stored
  // switch.
  auto other = std::make_shared<engine::AudioMixer>();
  PlayerSettings next(other);
  EXPECT_FALSE(next.SoundsEnabled);
  EXPECT_TRUE(next.VibroEnbaled);
  EXPECT_EQ(Volume(*other), -80.0f);
}

// A game scene's sound group under a project container that holds the settings.
class AudioGroupTest : public PlayerSettingsTest {
 protected:
  void MakeProject() {
    project = &engine::Object::Create("[ProjectContainer]")->AddComponent<core::ProjectContainer>();
    settings = std::make_shared<PlayerSettings>(mixer);
    project->Bind<PlayerSettings>(settings);
  }
  AudioGroup& MakeGroup(int sources) {
    engine::Object* object = engine::Object::Create("[Audio]");
    // The group stays inactive while its sources are added, so it wakes with the full list when
    // SetActive(true) runs below.
    object->SetActive(false);
    auto& group = object->AddComponent<AudioGroup>();
    for (int i = 0; i < sources; ++i) {
      auto& source = engine::Object::Create("Sound")->AddComponent<engine::AudioSource>();
      // A source that started by itself would make IsPlaying true without any call to PlaySound.
      source.PlayOnAwake = false;
      // 22050 samples at 22050 per second in one channel make one second, so the sound does not
      // end before it is checked.
      source.Clip = std::make_shared<engine::AudioClip>(
          engine::PcmSound{22050, 1, std::vector<std::int16_t>(22050, 100)});
      group.Sources().push_back(&source);
    }
    object->SetActive(true);
    return group;
  }

  engine::NullAudioDevice& device = runtime.Audio();
  core::ProjectContainer* project = nullptr;
  std::shared_ptr<PlayerSettings> settings;
};

TEST_F(AudioGroupTest, SoundsPlayOnlyWhileSoundIsOn) {
  MakeProject();
  AudioGroup& group = MakeGroup(2);
  group.PlaySound(1);
  EXPECT_TRUE(group.Sources()[1]->IsPlaying());
  EXPECT_FALSE(group.Sources()[0]->IsPlaying());

  // Stopped first, so that the count of 0 below speaks only of sounds asked for after the switch
  // went off.
  group.Sources()[1]->Stop();
  settings->SoundsEnabled = false;
  settings->UpdateSound();
  group.PlaySound(0);
  group.PlaySound(1);
  EXPECT_EQ(device.PlayingCount(), 0);
  EXPECT_EQ(Volume(*mixer), -80.0f);
}

TEST_F(AudioGroupTest, BindsItselfAndReportsAnUnknownSound) {
  MakeProject();
  AudioGroup& group = MakeGroup(1);
  group.Register(*project);
  EXPECT_EQ(project->Component<AudioGroup>().get(), &group);
  engine::LogCapture log;
  // One source means that index 0 is the last valid one; sound 1 is reported in the log and does
  // not index past the list.
  group.PlaySound(1);
  EXPECT_TRUE(log.Contains("AudioGroup on '[Audio]': no audio source for sound 1"));
}

TEST_F(AudioGroupTest, WithoutAProjectContainerTheGroupRemovesItself) {
  // Keeps the object and not the group, because the group is gone after the frame while its object
  // remains to be asked.
  engine::Object& object = MakeGroup(1).GetObject();
  runtime.Frame();
  EXPECT_EQ(object.GetComponent<AudioGroup>(), nullptr);
}

}  // namespace
