#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where a placed voice sits for the listener: a gain for each ear.
void Gains(const VoiceView& v, const MixFrame& f, float& left, float& right) {
  float pan = 0, attenuation = 1;
  float blend = std::clamp(v.spatialBlend, 0.f, 1.f);
  if (blend > 0) {
    Vec3 d = v.position - f.listenerPosition;
    float dist = d.Length();
    if (dist > 1e-4f) {
      Vec3 rightAxis = f.listenerRotation * Vec3{1, 0, 0};
      pan = std::clamp(Dot(d, rightAxis) / dist, -1.f, 1.f);
    }
    attenuation = dist > SdlAudioBackend::kMinDistance ? SdlAudioBackend::kMinDistance / dist : 1.f;
  }
  pan *= blend;
  float gain = v.volume * (1 - blend + blend * attenuation);
  // Balance law: the centre keeps both ears at full gain, so a plain stereo
  // voice plays exactly at its volume.
  left = gain * std::min(1.f, 1 - pan);
  right = gain * std::min(1.f, 1 + pan);
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open(std::string& error) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  subsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = kRequestedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms at 48 kHz
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  // SDL converts to whatever the device takes, except the rate, which the
  // mixing follows.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) {
    error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
    return false;
  }
  rate_ = have.freq > 0 ? have.freq : kRequestedRate;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::SetDevicePaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

bool SdlAudioBackend::devicePaused() const {
  return device_ && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED;
}

void SdlAudioBackend::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
  std::lock_guard<std::mutex> hold(lock_);
  pending_ = {};
  active_.clear();
}

void SdlAudioBackend::Submit(const MixFrame& frame) {
  std::lock_guard<std::mutex> hold(lock_);
  // Reuses the list's storage; the clips released here (voices that ended)
  // are freed on the game's thread, never the audio thread's.
  pending_.voices.clear();
  pending_.fresh = true;
  if (!frame.listenerOn || frame.paused) return;
  for (const VoiceView& v : frame.voices) {
    if (!v.audible || v.paused || !v.clip || v.rate <= 0 || v.volume <= 0) continue;
    Voice out;
    out.id = v.id;
    out.clip = v.clip;
    out.time = v.time;
    out.rate = v.rate;
    out.loop = v.loop;
    Gains(v, frame, out.gainL, out.gainR);
    pending_.voices.push_back(std::move(out));
  }
}

void SdlAudioBackend::TakeSubmitted() {
  // Without the lock this callback mixes what it had; the next one catches up.
  std::unique_lock<std::mutex> hold(lock_, std::try_to_lock);
  if (!hold.owns_lock() || !pending_.fresh) return;
  for (Voice& v : pending_.voices) {
    v.cursor = v.time;
    for (const Voice& old : active_)
      if (old.id == v.id && old.cursor >= 0 && std::fabs(old.cursor - v.time) <= kResyncSeconds) v.cursor = old.cursor;
  }
  std::swap(active_, pending_.voices);
  pending_.fresh = false;
}

void SdlAudioBackend::Mix(float* out, int frames, int rate) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
  if (rate <= 0) return;
  TakeSubmitted();
  for (Voice& v : active_) {
    const AudioClip& c = *v.clip;
    double length = c.length();
    double step = static_cast<double>(v.rate) / rate;  // clip seconds per output frame
    double t = v.cursor;
    // Positions are sums of many small steps; a hair short of the end is the end.
    const double endTolerance = 1e-6 / c.sampleRate();
    for (int i = 0; i < frames; ++i) {
      if (t + endTolerance >= length) {
        if (!v.loop || length <= 0) break;
        t = std::fmod(t + endTolerance, length);
      }
      // Linear interpolation between the clip's neighbouring frames.
      double pos = t * c.sampleRate();
      auto f0 = static_cast<size_t>(pos);
      auto frac = static_cast<float>(pos - static_cast<double>(f0));
      size_t f1 = f0 + 1 < c.frames() ? f0 + 1 : (v.loop ? 0 : f0);
      float l = c.Sample(f0, 0) * (1 - frac) + c.Sample(f1, 0) * frac;
      float r = l;
      if (c.channels() == 2) r = c.Sample(f0, 1) * (1 - frac) + c.Sample(f1, 1) * frac;
      out[i * 2] += l * v.gainL;
      out[i * 2 + 1] += r * v.gainR;
      t += step;
    }
    v.cursor = t;
  }
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  backend->Mix(reinterpret_cast<float*>(stream), frames, backend->rate_);
}

}  // namespace engine
