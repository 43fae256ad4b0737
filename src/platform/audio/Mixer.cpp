/*
 * Plays clips on a fixed set of voices, with the game thread and the audio thread joined by a
 * command queue. The game-side calls queue commands; Process, reached through Render or Advance,
 * first applies them and then moves the voices on, adding samples when there is a buffer. Progress
 * comes back through atomics, a status slot per voice and lastStarted, which the game-side queries
 * read. A voice is free when its clip is null.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace trifront {

// Game thread --------------------------------------------------------------------------------

bool Mixer::Submit(const MixerCommand& command) {
  if (queue.Push(command)) return true;
  ++dropped;
  return false;
}

PlayId Mixer::Play(SourceId source, const AudioClip& clip, const VoiceParams& params, float volumeScale, bool loop,
                   bool oneShot) {
  // An empty clip would break Run, where Frames() - 1 would wrap around and fmod would get a
  // length of 0.
  if (clip.Frames() == 0) return 0;
  MixerCommand c;
  c.op = MixerOp::Play;
  c.source = source;
  c.play = nextPlay;
  // Only the address travels, so the clip and its samples must outlive the play.
  c.clip = &clip;
  c.params = params;
  c.volume = volumeScale;
  c.loop = loop;
  c.oneShot = oneShot;
  // A number is used up only by a command that got into the queue, so plays are numbered in queue
  // order, which IsActive relies on when it compares with lastStarted.
  if (!Submit(c)) return 0;
  return nextPlay++;
}

bool Mixer::Stop(PlayId play) {
  MixerCommand c;
  c.op = MixerOp::Stop;
  c.play = play;
  return Submit(c);
}

bool Mixer::StopSource(SourceId source) {
  MixerCommand c;
  c.op = MixerOp::StopSource;
  c.source = source;
  return Submit(c);
}

bool Mixer::SetSource(SourceId source, const VoiceParams& params) {
  MixerCommand c;
  c.op = MixerOp::SetSource;
  c.source = source;
  c.params = params;
  return Submit(c);
}

bool Mixer::SetLoop(PlayId play, bool loop) {
  MixerCommand c;
  c.op = MixerOp::SetLoop;
  c.play = play;
  c.loop = loop;
  return Submit(c);
}

bool Mixer::SetListener(float volume, bool paused) {
  MixerCommand c;
  c.op = MixerOp::SetListener;
  c.volume = volume;
  c.paused = paused;
  return Submit(c);
}

bool Mixer::IsActive(PlayId play) const {
  if (play == 0) return false;
  // A play the audio thread has not taken yet is still queued, hence active. The slot is
  // written before lastStarted, so once lastStarted covers it the slots tell the truth.
  if (play > lastStarted.load(std::memory_order_acquire)) return true;
  for (const auto& s : status) {
    if (s.play.load(std::memory_order_acquire) == play) return true;
  }
  return false;
}

float Mixer::PlaybackSeconds(PlayId play) const {
  if (play == 0) return 0;
  for (const auto& s : status) {
    if (s.play.load(std::memory_order_acquire) == play) return s.seconds.load(std::memory_order_relaxed);
  }
  return 0;
}

int Mixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(status.begin(), status.end(), [](const VoiceStatus& s) {
    return s.play.load(std::memory_order_acquire) != 0;
  }));
}

int Mixer::ActiveVoices(SourceId source) const {
  return static_cast<int>(std::count_if(status.begin(), status.end(), [source](const VoiceStatus& s) {
    return s.play.load(std::memory_order_acquire) != 0 && s.source.load(std::memory_order_relaxed) == source;
  }));
}

// Audio thread -------------------------------------------------------------------------------

void Mixer::Render(float* out, int frames) { Process(out, frames); }

void Mixer::Advance(int frames) { Process(nullptr, frames); }

void Mixer::Process(float* out, int frames) {
  MixerCommand command;
  while (queue.Pop(command)) Apply(command);

  if (out) std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  // The queue is drained above even while paused, so stops and a resume still take effect.
  if (!listenerPaused) {
    for (int i = 0; i < kVoiceCount; ++i) {
      Voice& v = voices[i];
      if (!v.clip || v.params.paused) continue;
      // Mute is a gain of 0 rather than a skipped voice: the sound's time runs on, and unmuting
      // finds it where it would have been.
      const float gain = v.params.muted ? 0.0f : v.params.volume * v.volumeScale * listenerVolume;
      if (!Run(v, out, frames, gain)) {
        Free(i);
        continue;
      }
      status[i].seconds.store(static_cast<float>(v.position / v.clip->sampleRate), std::memory_order_relaxed);
    }
  }
  if (out) {
    for (float* p = out; p != out + 2 * static_cast<size_t>(frames); ++p) *p = std::clamp(*p, -1.0f, 1.0f);
  }
}

// Returns false when a one-time sound has ended. Position counts the clip's own frames: pitch 1 on
// a clip at half the output rate gives a step of 0.5, so two output frames pass per clip frame.
bool Mixer::Run(Voice& v, float* out, int frames, float gain) const {
  const double length = v.clip->Frames();
  const double step = static_cast<double>(v.params.pitch) * v.clip->sampleRate / kAudioSampleRate;
  if (!out || gain <= 0.0f) {
    // Inaudible: move on without reading samples.
    v.position += step * frames;
    if (v.position < length) return true;
    if (!v.loop) return false;
    // Wraps by remainder, since one call may cover several loops: position 11 in a clip of 3
    // frames becomes 2.
    v.position = std::fmod(v.position, length);
    return true;
  }
  const float* samples = v.clip->samples.data();
  const uint32_t last = v.clip->Frames() - 1;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= length) {
      if (!v.loop) return false;
      pos = std::fmod(pos, length);
    }
    // Position 98.25 reads sample 98 and goes a quarter of the way to sample 99.
    const auto i0 = static_cast<uint32_t>(pos);
    const float frac = static_cast<float>(pos - i0);
    // Past the last sample a loop reads its start, a one-time sound fades to silence.
    const float next = i0 < last ? samples[i0 + 1] : (v.loop ? samples[0] : 0.0f);
    const float x = (samples[i0] + (next - samples[i0]) * frac) * gain;
    out[2 * i] += x;
    out[2 * i + 1] += x;
    pos += step;
  }
  v.position = pos;
  if (pos >= length && !v.loop) return false;
  return true;
}

void Mixer::Apply(const MixerCommand& c) {
  switch (c.op) {
    case MixerOp::Play:
      Start(c);
      break;
    case MixerOp::Stop:
      for (int i = 0; i < kVoiceCount; ++i) {
        if (voices[i].clip && voices[i].play == c.play) Free(i);
      }
      break;
    case MixerOp::StopSource:
      for (int i = 0; i < kVoiceCount; ++i) {
        if (voices[i].clip && voices[i].source == c.source) Free(i);
      }
      break;
    case MixerOp::SetSource:
      for (auto& v : voices) {
        // volumeScale is left alone, so a play keeps its own level when its source changes.
        if (v.clip && v.source == c.source) v.params = c.params;
      }
      break;
    case MixerOp::SetLoop:
      for (auto& v : voices) {
        if (v.clip && v.play == c.play) v.loop = c.loop;
      }
      break;
    case MixerOp::SetListener:
      listenerVolume = c.volume;
      listenerPaused = c.paused;
      break;
  }
}

void Mixer::Start(const MixerCommand& c) {
  const int i = PickVoice(c.params.priority);
  if (i < 0) {
    refused.fetch_add(1, std::memory_order_relaxed);
    lastStarted.store(c.play, std::memory_order_release);  // no longer queued: it has ended
    return;
  }
  if (voices[i].clip) stolen.fetch_add(1, std::memory_order_relaxed);
  Voice& v = voices[i];
  v.clip = c.clip;
  v.position = 0;
  v.params = c.params;
  v.volumeScale = c.volume;
  v.loop = c.loop;
  v.oneShot = c.oneShot;
  v.play = c.play;
  v.source = c.source;
  v.startOrder = ++startCounter;
  status[i].source.store(c.source, std::memory_order_relaxed);
  status[i].seconds.store(0, std::memory_order_relaxed);
  // Stored after source and seconds, with release order, so a reader that finds this number sees
  // them as well.
  status[i].play.store(c.play, std::memory_order_release);
  lastStarted.store(c.play, std::memory_order_release);
}

// Picks a free voice, or else the least important one: the highest priority number, then one-shots
// before plain plays before loops, then the oldest. Returns -1 when even that voice matters more
// than the new sound: a voice at 100 refuses a new 128, while one at 128 gives way to it.
int Mixer::PickVoice(int priority) const {
  int best = 0;
  int bestRank = 3;
  for (int i = 0; i < kVoiceCount; ++i) {
    const Voice& v = voices[i];
    if (!v.clip) return i;
    const int rank = v.loop ? 2 : (v.oneShot ? 0 : 1);
    const Voice& b = voices[best];
    const bool mattersLess = v.params.priority > b.params.priority;
    const bool alike = v.params.priority == b.params.priority;
    if (i == 0 || mattersLess ||
        (alike && (rank < bestRank || (rank == bestRank && v.startOrder < b.startOrder)))) {
      best = i;
      bestRank = rank;
    }
  }
  return voices[best].params.priority < priority ? -1 : best;
}

void Mixer::Free(int i) {
  // The other fields keep their old values, so code that searches the voices has to test clip
  // first.
  voices[i].clip = nullptr;
  status[i].play.store(0, std::memory_order_release);
}

}  // namespace trifront
