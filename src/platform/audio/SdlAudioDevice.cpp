#include "platform/audio/SdlAudioDevice.h"

#include "platform/audio/Mixer.h"

#include <SDL.h>

namespace trifront {

namespace {
// SDL's audio thread. Must not allocate, lock or wait: the mixer keeps to that.
void Callback(void* user, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream), frames);
}
}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(Mixer& mixer, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystemStarted = true;
  SDL_AudioSpec want{};
  want.freq = kAudioSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms: short enough for gunfire, long enough for phones
  want.callback = &Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts for the hardware, so the mixer always sees this format.
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    error = SDL_GetError();
    Close();
    return false;
  }
  bufferFrames = have.samples;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  if (subsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted = false;
  }
}

}  // namespace trifront
