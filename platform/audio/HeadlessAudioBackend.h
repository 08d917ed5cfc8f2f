#pragma once
// The back-end for headless runs and tests: mixes nothing and records what
// the mixer asked for, so a test or the automation runner can check which
// clips played, where and how loud, and what would be heard right now.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

struct AudibleVoice {
  uint64_t voice = 0;
  std::string clip;
  std::string source;  // object name or kOneShotAtPoint
  Vec3 position;       // world, metres
  float volume = 0;    // 0..1, as VoiceView::volume
  double time = 0;     // seconds into the clip
};

class HeadlessAudioBackend final : public AudioBackend {
 public:
  // Events kept in memory; past this the oldest half is dropped, so a long
  // automation run does not grow without bound.
  static constexpr size_t kDefaultRetain = 100000;
  explicit HeadlessAudioBackend(size_t retainEvents = kDefaultRetain);

  bool Open(std::string& error) override;
  void Submit(const MixFrame& frame) override;
  void Close() override;
  bool isOpen() const { return open_; }

  const std::vector<VoiceEvent>& events() const { return events_; }
  size_t droppedEvents() const { return dropped_; }
  // True when a Play or OneShot event for the clip is still in the record.
  bool played(std::string_view clip) const;
  // Voices heard as of the last Submit, in the mixer's order.
  const std::vector<AudibleVoice>& audibleNow() const { return audible_; }
  bool audible(std::string_view clip) const;

 private:
  void Keep(const VoiceEvent& e);

  size_t retain_;
  size_t dropped_ = 0;
  bool open_ = false;
  std::vector<VoiceEvent> events_;
  std::vector<AudibleVoice> audible_;
};

}  // namespace engine
