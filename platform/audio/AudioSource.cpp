/*
 * Turns calls on a source into voices held by the AudioMixer, keeping only the id of the main
 * clip's voice here. Play and PlayOneShot reach the mixer through MixerFor, which finds it on
 * first use and logs a refusal. The other calls use the mixer already found and do nothing to
 * voices before that. Playing state and clip time are not stored but read from the voice at each
 * query.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

const OperationTable* AudioSource::operations() const {
  static const OperationTable table = OperationsOf<AudioSource>()
                                          .Add("Play", &AudioSource::Play)
                                          .Add("Stop", &AudioSource::Stop)
                                          .Add("Pause", &AudioSource::Pause)
                                          .Add("UnPause", &AudioSource::UnPause)
                                          .Add("SetMute", &AudioSource::SetMute)
                                          .Add("SetVolume", &AudioSource::SetVolume)
                                          .Build();
  return &table;
}

void AudioSource::OnEnable() {
  // Testing the clip first keeps a source without one from logging Play's error at every enable.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Only the mixer already found: this also runs while the engine tears its
  // scenes down, when the services may be gone.
  if (AudioMixer* m = mixer_.get()) m->StopSourceVoices(*this);
  voice_ = 0;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
  // Compares pointers, not samples: setting the clip already held lets it play on, while a second
  // copy of the same sound stops it.
  if (c == clip_) return;
  if (AudioMixer* m = mixer_.get(); m && voice_) m->StopVoice(voice_);
  voice_ = 0;
  clip_ = std::move(c);
}

void AudioSource::SetVolume(float v) {
  // std::clamp would pass a NaN through, since both its comparisons are false; infinities do
  // clamp, so +inf gives 1.
  if (!std::isnan(v)) volume_ = std::clamp(v, 0.f, 1.f);
}

void AudioSource::SetPitch(float p) {
  if (!std::isnan(p)) pitch_ = std::clamp(p, 0.f, kMaxPitch);
}

void AudioSource::SetSpatialBlend(float b) {
  if (!std::isnan(b)) spatialBlend_ = std::clamp(b, 0.f, 1.f);
}

AudioMixer* AudioSource::MixerFor(std::string_view action) {
  if (!isActiveAndEnabled()) {
    log().Error("AudioSource on '" + gameObject().name() + "' cannot " + std::string(action) +
                ": it is not active and enabled");
    return nullptr;
  }
  // Runs again whenever the Ref is empty, so a play refused for want of a mixer can succeed later.
  if (!mixer_) mixer_ = engine().services().Get<AudioMixer>();
  if (!mixer_) {
    log().Error("AudioSource on '" + gameObject().name() + "' cannot " + std::string(action) +
                ": there is no AudioMixer service");
    return nullptr;
  }
  return mixer_.get();
}

bool AudioSource::Play() {
  if (!clip_) {
    log().Error("AudioSource on '" + gameObject().name() + "' has no clip to play");
    return false;
  }
  AudioMixer* m = MixerFor("play");
  if (!m) return false;
  if (voice_) m->StopVoice(voice_);
  // The source plays again, so one-shots held by Pause carry on too.
  m->PauseSourceVoices(*this, false);
  voice_ = m->StartSourceVoice(*this, clip_, VoiceKind::SourceClip, 1);
  return true;
}

bool AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    log().Error("AudioSource on '" + gameObject().name() + "' was given no clip for a one-shot");
    return false;
  }
  AudioMixer* m = MixerFor("play a one-shot");
  if (!m) return false;
  // Unlike the setters, a NaN here counts as 0: the one-shot still starts, silently, and the call
  // returns true. A scale of 2.5 becomes 1.
  float scale = std::isnan(volumeScale) ? 0.f : std::clamp(volumeScale, 0.f, 1.f);
  // The returned id is dropped, so this source can stop its one-shots only all together.
  m->StartSourceVoice(*this, std::move(oneShot), VoiceKind::SourceOneShot, scale);
  return true;
}

void AudioSource::Stop() {
  if (AudioMixer* m = mixer_.get()) m->StopSourceVoices(*this);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (AudioMixer* m = mixer_.get()) m->PauseSourceVoices(*this, true);
}

void AudioSource::UnPause() {
  if (AudioMixer* m = mixer_.get()) m->PauseSourceVoices(*this, false);
}

// voice_ keeps its id when a clip ends by itself, so non-zero does not mean playing; the lookup
// decides. Read the result at once, as the mixer stores voices by value in a vector and adding or
// removing one can move them.
const AudioMixer::Voice* AudioSource::voice() const {
  const AudioMixer* m = mixer_.get();
  return m && voice_ ? m->FindVoice(voice_) : nullptr;
}

bool AudioSource::isPlaying() const {
  const AudioMixer::Voice* v = voice();
  return v && !v->paused;
}

bool AudioSource::isPaused() const {
  const AudioMixer::Voice* v = voice();
  return v && v->paused;
}

double AudioSource::clipTime() const {
  const AudioMixer::Voice* v = voice();
  return v ? v->time : 0.0;
}

}  // namespace engine
