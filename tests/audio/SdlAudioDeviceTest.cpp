// The real device path, on SDL's dummy driver: the callback runs the mixer on SDL's thread.
#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace trifront {
namespace {

TEST(SdlAudioDevice, CallbackTakesCommandsAndPlaysSoundsToTheEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Mixer mixer;
  SdlAudioDevice device;
  std::string error;
  ASSERT_TRUE(device.Open(mixer, error)) << error;
  EXPECT_GT(device.BufferFrames(), 0);

  AudioClip clip;
  clip.samples.assign(kAudioSampleRate / 20, 0.5f);  // 50 ms
  const PlayId p = mixer.Play(1, clip, {}, 1, false, false);
  // Not a speed check: wait as long as it takes, up to a generous limit.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (mixer.IsActive(p) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(mixer.IsActive(p));
  device.Close();
  EXPECT_FALSE(device.IsOpen());
}

}  // namespace
}  // namespace trifront
