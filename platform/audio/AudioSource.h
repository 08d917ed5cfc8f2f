#pragma once
// A sound emitter on an object: one main clip (Play, Stop, Pause, UnPause)
// plus any number of overlapping one-shots (PlayOneShot). Its voices live in
// the AudioMixer; they play only while the source is active and enabled, and
// disabling or destroying it stops them all, so no voice outlives its source.
// With playOnAwake the main clip starts every time the source is enabled.
//
// Published operations: Play, Stop, Pause, UnPause, SetMute (bool),
// SetVolume (float).

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  // Faster playback than this aliases badly in the resampler; reverse
  // playback is not offered.
  static constexpr float kMaxPitch = 3;

  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
  std::string_view typeName() const override { return "AudioSource"; }
  const FieldTable* fields() const override;
  const OperationTable* operations() const override;

  void OnEnable() override;
  void OnDisable() override;

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // A different clip stops the main clip if it was playing or paused, since
  // its place in the old clip means nothing in the new one.
  void SetClip(std::shared_ptr<const AudioClip> c);
  // Setters clamp to the range given; a value that is not a number is ignored.
  float volume() const { return volume_; }  // 0..1
  void SetVolume(float v);
  float pitch() const { return pitch_; }  // playback speed factor, 0..kMaxPitch
  void SetPitch(float p);
  float spatialBlend() const { return spatialBlend_; }  // 0 plain stereo .. 1 fully placed
  void SetSpatialBlend(float b);
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool mute() const { return mute_; }  // keeps playing, silently
  void SetMute(bool on) { mute_ = on; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }

  // (Re)starts the main clip from its beginning. False, with a log line,
  // when there is no clip, the source is not active and enabled, or there
  // is no AudioMixer service.
  bool Play();
  void Stop();  // the main clip and every one-shot
  // Holds what plays now, main clip and one-shots, in place; sounds started
  // afterwards play normally. Play resumes held one-shots as well.
  void Pause();
  void UnPause();
  // Overlaps the main clip and other one-shots; volumeScale 0..1 multiplies
  // the source's volume. False (and a log line) as for Play.
  bool PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  // The main clip is playing and not paused; one-shots do not count.
  bool isPlaying() const;
  bool isPaused() const;  // the main clip is held by Pause
  // Seconds into the main clip; 0 when it is not playing or paused.
  double clipTime() const;

 private:
  AudioMixer* MixerFor(std::string_view action);
  const AudioMixer::Voice* voice() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  float spatialBlend_ = 0;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  uint64_t voice_ = 0;     // the main clip's voice, 0 for none
  Ref<AudioMixer> mixer_;  // found at the first play
};

}  // namespace engine
