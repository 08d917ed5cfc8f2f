#pragma once
// Every voice that plays: the main clips and one-shots of AudioSources and
// the free one-shots of PlayClipAtPoint. The application creates one per
// engine and registers it both as the AudioMixer service and as an engine
// system:
//     engine.services().Provide<AudioMixer>(&mixer);
//     engine.AddSystem(&mixer);
// Like the other services it should outlive the engine; should it go first,
// sources and listeners see it gone (they hold a Ref) rather than dangle.
//
// Once per frame, in the render phase after LateUpdate, voices advance by the
// frame's scaled time times their pitch, so the time scale and the global
// pause freeze them; a voice started during a frame starts advancing on the
// next one. Non-looping voices stop at the end of their clip. Then the frame
// goes to the back-end. Point one-shots belong to no object, so a crash sound
// started as a scene ends plays out in the next one.
//
// A voice is audible when a listener is on, nothing pauses it, it advances
// (pitch and time scale above 0) and its volume is above 0. Its volume is the
// source's volume (or the point's) times the one-shot scale, times 0 when the
// source is muted, times the listener volume, times 0 with no listener on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace engine {

class AudioListener;
class AudioSource;
class Engine;
class Log;
struct Time;

class AudioMixer final : public Object, public EngineSystem {
 public:
  // Without a back-end, or when it fails to open (logged), the mixer uses a
  // HeadlessAudioBackend: the game runs silent rather than not at all.
  explicit AudioMixer(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioMixer() override;  // closes the back-end; touches no engine state
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // A one-shot at a world point (metres), fully placed, volume 0..1; it ends
  // with its clip and needs no object. False (and a log line) without a clip.
  bool PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1);

  // The global listener volume, 0..1; a value that is not a number is ignored.
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);
  // The global pause: every voice holds its place and nothing is heard.
  bool paused() const { return paused_; }
  void SetPaused(bool on) { paused_ = on; }

  // The listener heard through: the most recently enabled one still enabled.
  const AudioListener* activeListener() const;
  bool listenerOn() const { return activeListener() != nullptr; }

  size_t voiceCount() const { return voices_.size(); }
  AudioBackend& backend() { return *backend_; }
  // Moves the output to another back-end (the window's sound device) and
  // closes the old one; voices carry on from where they are. When the new
  // one fails to open it is dropped, the old one stays and `error` says why.
  bool SetBackend(std::unique_ptr<AudioBackend> backend, std::string& error);

  void Render() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Voice {
    uint64_t id = 0;
    VoiceKind kind = VoiceKind::SourceClip;
    std::shared_ptr<const AudioClip> clip;
    Ref<AudioSource> source;  // null for point voices
    std::string sourceName;   // kept for the stop event when the source is gone
    Vec3 point;               // point voices only, metres
    float scale = 1;          // one-shot volume scale, or the point volume; 0..1
    double time = 0;          // seconds into the clip
    uint64_t startFrame = 0;
    bool paused = false;      // by its source
    bool ended = false;       // to be removed at the end of this Render
  };

  // For sources: start, stop, pause and look up their voices.
  uint64_t StartSourceVoice(AudioSource& src, std::shared_ptr<const AudioClip> clip, VoiceKind kind, float scale);
  void StopVoice(uint64_t id);
  void StopSourceVoices(const AudioSource& src);
  void PauseSourceVoices(const AudioSource& src, bool on);
  const Voice* FindVoice(uint64_t id) const;
  // For listeners.
  void ListenerEnabled(AudioListener& l);
  void ListenerDisabled(const AudioListener& l);

  Voice& AddVoice(VoiceKind kind, std::shared_ptr<const AudioClip> clip);
  float VolumeOf(const Voice& v) const;
  Vec3 PositionOf(const Voice& v) const;
  void Record(VoiceEventKind kind, const Voice& v);

  const Time& time_;
  Log& log_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::vector<Ref<AudioListener>> listeners_;  // enabled ones, in the order they were enabled
  std::vector<VoiceEvent> events_;             // since the last Submit
  std::vector<VoiceView> views_;               // reused every frame
  uint64_t nextId_ = 1;
  float listenerVolume_ = 1;
  bool paused_ = false;
};

}  // namespace engine
