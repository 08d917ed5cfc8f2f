#pragma once
// The mixer's voices played on an SDL audio device. Each frame, Submit hands
// the voice list over (under a short lock); SDL's audio thread mixes it
// into the device buffer: every audible voice read from its clip at its own
// rate (pitch times time scale, resampled to the device rate), at its volume
// (which already holds the listener volume), looped or not, panned and
// attenuated by distance from the listener as far as its spatial blend asks.
// Paused voices, the global pause and an absent listener are silent.
//
// The audio thread keeps its own position in each clip and follows the
// mixer's only when the two drift apart (a seek, a restart, a long stall),
// so sound stays smooth between frames.
//
// Open fails, with SDL's reason, when there is no device; the application
// then keeps the headless back-end (the mixer falls back by itself).

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kRequestedRate = 48000;  // Hz
  // Inside this distance (metres) a placed voice plays at full volume; the
  // gain then falls as minDistance / distance.
  static constexpr float kMinDistance = 1.f;
  // The audio thread trusts its own clip position until the mixer's differs
  // by more than this, in clip seconds.
  static constexpr double kResyncSeconds = 0.15;

  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool Open(std::string& error) override;
  void Submit(const MixFrame& frame) override;
  void Close() override;

  bool isOpen() const { return device_ != 0; }
  // Stops (true) or resumes the device itself, apart from the game's own
  // pause: while the game is not ticking (the window lost the focus) no
  // frame comes to say a looping voice should stop, so the device goes quiet.
  void SetDevicePaused(bool paused);
  bool devicePaused() const;
  int deviceRate() const { return rate_; }  // Hz

  // What the audio thread does: fills `out` (interleaved stereo floats,
  // `frames` frames at `rate` Hz) from the last submitted voices. Public so
  // tests can mix without a device.
  void Mix(float* out, int frames, int rate);

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double time = 0;  // seconds into the clip, as the mixer last said
    double cursor = -1;  // the audio thread's own position; -1 until it starts
    float rate = 1;
    float gainL = 0, gainR = 0;  // volume, pan and distance together
    bool loop = false;
  };
  struct State {
    std::vector<Voice> voices;  // audible ones only
    bool fresh = false;         // not yet taken by the audio thread
  };
  static void Callback(void* self, uint8_t* stream, int bytes);
  void TakeSubmitted();

  uint32_t device_ = 0;  // SDL_AudioDeviceID
  int rate_ = kRequestedRate;
  bool subsystem_ = false;
  std::mutex lock_;
  State pending_;              // written by Submit, under lock_
  std::vector<Voice> active_;  // the audio thread's own
};

}  // namespace engine
