#pragma once
// The sound card, through SDL: a stereo float stream at kAudioSampleRate whose callback
// runs the mixer on SDL's audio thread. SDL converts to whatever the hardware wants.

#include <cstdint>
#include <string>

namespace trifront {

class Mixer;

class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the default output and starts it. Returns false and sets `error` when there is no
  // usable device; the mixer must outlive the open device.
  bool Open(Mixer& mixer, std::string& error);
  void Close();
  bool IsOpen() const { return device != 0; }
  int BufferFrames() const { return bufferFrames; }  // frames per callback

 private:
  uint32_t device = 0;
  bool subsystemStarted = false;
  int bufferFrames = 0;
};

}  // namespace trifront
