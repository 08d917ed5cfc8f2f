/*
 * Keeps the list of voices, moves them on by game time in Render and hands the back-end a frame of
 * views and events. Sources start, pause and stop their voices through the methods here; starts
 * and stops are recorded as they happen and go out with the next Render. Listeners are kept in the
 * order they were enabled, and without an active one every volume is 0. The constructor always
 * leaves a back-end in place, so later calls use it without a null test.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
constexpr size_t kVoiceReserve = 64;  // voices alive at once in a busy level
}

AudioMixer::AudioMixer(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : time_(engine.time()), log_(engine.log()), backend_(std::move(backend)) {
  voices_.reserve(kVoiceReserve);
  views_.reserve(kVoiceReserve);
  events_.reserve(kVoiceReserve);
  std::string error;
  // A back-end that fails to open is dropped here, so that it falls into the same headless path as
  // a null one.
  if (backend_ && !backend_->Open(error)) {
    log_.Error("Audio output could not be opened (" + error + "); the game runs without sound");
    backend_.reset();
  }
  if (!backend_) {
    backend_ = std::make_unique<HeadlessAudioBackend>();
    backend_->Open(error);
  }
}

AudioMixer::~AudioMixer() { backend_->Close(); }

bool AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend, std::string& error) {
  if (!backend) {
    error = "no back-end";
    return false;
  }
  // The new back-end is opened before the old one is closed, so a failure leaves the current
  // output running.
  if (!backend->Open(error)) return false;
  backend_->Close();
  backend_ = std::move(backend);
  return true;
}

void AudioMixer::SetListenerVolume(float v) {
  // std::clamp lets a NaN through, and it would then spread to every voice's volume.
  if (std::isnan(v)) return;
  listenerVolume_ = std::clamp(v, 0.f, 1.f);
}

const AudioListener* AudioMixer::activeListener() const {
  // Searches from the newest back, passing over listeners that are gone or inactive, so an earlier
  // one takes over.
  for (size_t i = listeners_.size(); i-- > 0;)
    if (const AudioListener* l = listeners_[i].get(); l && l->isActiveAndEnabled()) return l;
  return nullptr;
}

void AudioMixer::ListenerEnabled(AudioListener& l) {
  // Taking it out first moves a listener enabled again to the end and keeps it from being listed
  // twice.
  ListenerDisabled(l);
  listeners_.emplace_back(&l);
  if (listeners_.size() > 1)
    log_.Info(std::to_string(listeners_.size()) + " audio listeners are enabled; only the one on '" +
              l.gameObject().name() + "' is heard");
}

void AudioMixer::ListenerDisabled(const AudioListener& l) {
  std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &l; });
}

// The returned reference points into voices_, so use it only until the next voice is added or
// erased.
AudioMixer::Voice& AudioMixer::AddVoice(VoiceKind kind, std::shared_ptr<const AudioClip> clip) {
  Voice& v = voices_.emplace_back();
  v.id = nextId_++;
  v.kind = kind;
  v.clip = std::move(clip);
  v.startFrame = time_.frameCount;
  return v;
}

bool AudioMixer::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume) {
  if (!clip) {
    log_.Error("PlayClipAtPoint was given no clip");
    return false;
  }
  Voice& v = AddVoice(VoiceKind::AtPoint, std::move(clip));
  v.sourceName = kOneShotAtPoint;
  v.point = position;
  // A NaN volume becomes silence; the voice still starts and is recorded.
  v.scale = std::isnan(volume) ? 0.f : std::clamp(volume, 0.f, 1.f);
  Record(VoiceEventKind::OneShot, v);
  return true;
}

uint64_t AudioMixer::StartSourceVoice(AudioSource& src, std::shared_ptr<const AudioClip> clip, VoiceKind kind,
                                      float scale) {
  Voice& v = AddVoice(kind, std::move(clip));
  v.source = &src;
  v.sourceName = src.gameObject().name();
  v.scale = scale;
  // Recorded last, because Record reads the source, name and scale set above.
  Record(kind == VoiceKind::SourceClip ? VoiceEventKind::Play : VoiceEventKind::OneShot, v);
  return v.id;
}

void AudioMixer::StopVoice(uint64_t id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  // Recorded before the erase, which destroys the voice that Record reads.
  Record(VoiceEventKind::Stop, *it);
  voices_.erase(it);
}

void AudioMixer::StopSourceVoices(const AudioSource& src) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source.get() != &src) return false;
    Record(VoiceEventKind::Stop, v);
    return true;
  });
}

void AudioMixer::PauseSourceVoices(const AudioSource& src, bool on) {
  for (Voice& v : voices_)
    if (v.source.get() == &src) v.paused = on;
}

const AudioMixer::Voice* AudioMixer::FindVoice(uint64_t id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

float AudioMixer::VolumeOf(const Voice& v) const {
  float base = v.scale;
  // The source's volume is read afresh each time, so a change reaches voices already playing.
  // Source volume 0.5, scale 0.5 and listener volume 0.8 give 0.2.
  if (const AudioSource* s = v.source.get()) base = s->mute() ? 0.f : s->volume() * v.scale;
  return listenerOn() ? base * listenerVolume_ : 0.f;
}

Vec3 AudioMixer::PositionOf(const Voice& v) const {
  if (const AudioSource* s = v.source.get()) return s->transform().position();
  return v.point;
}

void AudioMixer::Record(VoiceEventKind kind, const Voice& v) {
  VoiceEvent& e = events_.emplace_back();
  e.kind = kind;
  e.frame = time_.frameCount;
  e.time = time_.time;
  e.voice = v.id;
  e.clip = v.clip->name();
  e.source = v.sourceName;
  e.atPoint = v.kind == VoiceKind::AtPoint;
  e.position = PositionOf(v);
  e.volume = VolumeOf(v);
}

void AudioMixer::Render() {
  const AudioListener* listener = activeListener();
  const bool on = listener != nullptr;

  // Advance, then drop what ended, before any view points into a voice.
  for (Voice& v : voices_) {
    const AudioSource* src = v.source.get();
    if (v.kind != VoiceKind::AtPoint && !src) {
      // Sources stop their voices when disabled or destroyed; this only
      // catches a source that went away some other way.
      v.ended = true;
      continue;
    }
    const float pitch = src ? src->pitch() : 1.f;
    // A voice is not advanced in the frame it started in, so its opening is not skipped. Later,
    // 0.02 s at pitch 1.5 moves it 0.03 s into the clip.
    if (!paused_ && !v.paused && v.startFrame != time_.frameCount)
      v.time += static_cast<double>(time_.deltaTime) * pitch;
    const double length = v.clip->length();  // above 0: clips cannot be empty
    if (v.time < length) continue;
    // The remainder keeps the overshoot: a 2 s clip at 2.03 s goes on from 0.03 s. One-shots end
    // even when their source loops.
    if (src && v.kind == VoiceKind::SourceClip && src->loop()) v.time = std::fmod(v.time, length);
    else v.ended = true;
  }
  // Stops are recorded in a pass of their own, while the ended voices still hold their clip and
  // name.
  for (const Voice& v : voices_)
    if (v.ended) Record(VoiceEventKind::Stop, v);
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });

  views_.clear();  // keeps its capacity
  for (const Voice& v : voices_) {
    const AudioSource* src = v.source.get();
    const float pitch = src ? src->pitch() : 1.f;
    VoiceView& view = views_.emplace_back();
    view.id = v.id;
    view.kind = v.kind;
    view.clip = v.clip;
    view.source = v.sourceName;
    view.position = PositionOf(v);
    view.spatialBlend = src ? src->spatialBlend() : 1.f;
    view.time = v.time;
    view.rate = pitch * time_.timeScale;
    view.volume = VolumeOf(v);
    view.loop = src && v.kind == VoiceKind::SourceClip && src->loop();
    view.paused = paused_ || v.paused;
    // A time scale of 0 makes the rate 0, so voices fall silent in a frozen game without being
    // marked paused.
    view.audible = on && !view.paused && view.rate > 0 && view.volume > 0;
  }

  MixFrame frame;
  frame.frame = time_.frameCount;
  frame.time = time_.time;
  frame.listenerOn = on;
  if (listener) {
    frame.listenerPosition = listener->transform().position();
    frame.listenerRotation = listener->transform().rotation();
  }
  frame.paused = paused_;
  frame.events = events_;
  frame.voices = views_;
  backend_->Submit(frame);
  // The frame's spans point into events_ and views_, so the events may be cleared only once Submit
  // has returned.
  events_.clear();
}

}  // namespace engine
