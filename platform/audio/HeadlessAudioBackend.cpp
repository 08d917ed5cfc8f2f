#include "platform/audio/HeadlessAudioBackend.h"

namespace engine {

HeadlessAudioBackend::HeadlessAudioBackend(size_t retainEvents) : retain_(retainEvents < 2 ? 2 : retainEvents) {}

bool HeadlessAudioBackend::Open(std::string&) {
  open_ = true;
  return true;
}

void HeadlessAudioBackend::Close() {
  open_ = false;
  audible_.clear();  // nothing is heard once the output is closed
}

void HeadlessAudioBackend::Keep(const VoiceEvent& e) {
  if (events_.size() >= retain_) {
    // Half at once so trimming stays amortised O(1) per event.
    size_t drop = retain_ / 2;
    events_.erase(events_.begin(), events_.begin() + static_cast<long>(drop));
    dropped_ += drop;
  }
  events_.push_back(e);
}

void HeadlessAudioBackend::Submit(const MixFrame& frame) {
  for (const VoiceEvent& e : frame.events) Keep(e);
  // Reuses the entries (and their strings' storage) of the last frame, so a
  // steady set of voices costs no allocation per frame.
  size_t n = 0;
  for (const VoiceView& v : frame.voices) {
    if (!v.audible) continue;
    if (n == audible_.size()) audible_.emplace_back();
    AudibleVoice& a = audible_[n++];
    a.voice = v.id;
    a.clip.assign(v.clip->name());
    a.source.assign(v.source);
    a.position = v.position;
    a.volume = v.volume;
    a.time = v.time;
  }
  audible_.resize(n);
}

bool HeadlessAudioBackend::played(std::string_view clip) const {
  for (const VoiceEvent& e : events_)
    if (e.kind != VoiceEventKind::Stop && e.clip == clip) return true;
  return false;
}

bool HeadlessAudioBackend::audible(std::string_view clip) const {
  for (const AudibleVoice& a : audible_)
    if (a.clip == clip) return true;
  return false;
}

}  // namespace engine
