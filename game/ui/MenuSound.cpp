/*
 * Loads a clip by name and plays it once at an object's position; PlayClick adds only the clip and
 * a fresh lookup of the camera, so a missing camera falls under the same check.
 */
#include "game/ui/MenuSound.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"

namespace game {

void PlayClipAt(engine::Engine& e, std::string_view clip, const engine::GameObject* at) {
  auto* mixer = e.services().Get<engine::AudioMixer>();
  // Returning before the load means that without a mixer a wrong clip name is not logged.
  if (!mixer || !at) return;
  auto c = e.resources().Load<engine::AudioClip>(clip);
  if (!c) {
    e.log().Error("No sound clip named '" + std::string(clip) + "'");
    return;
  }
  mixer->PlayClipAtPoint(std::move(c), at->transform().position());
}

void PlayClick(engine::Engine& e) { PlayClipAt(e, kClickClip, e.Find(kMainCameraName)); }

void SetGlobalVolume(engine::Engine& e, float volume) {
  if (auto* mixer = e.services().Get<engine::AudioMixer>()) mixer->SetListenerVolume(volume);
}

}  // namespace game
