/*
 * Swaps materials once, in Awake, from the level number held in the preferences; nothing here runs
 * again if that number changes later.
 */
#include "game/props/ChangeTexture.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialField.h"
#include "platform/render/MeshRenderer.h"

namespace game {

const engine::FieldTable* ChangeTexture::fields() const {
  // The material goes through a getter and setter because the member is optional: reading an unset
  // one yields a default Material, and writing one marks it as set.
  static const engine::FieldTable table = engine::FieldsOf<ChangeTexture>()
                                              .Add("renaders", &ChangeTexture::renaders)
                                              .Property<engine::Material>(
                                                  "metrtail_",
                                                  [](const ChangeTexture& c) { return c.metrtail_.value_or(engine::Material{}); },
                                                  [](ChangeTexture& c, const engine::Material& m) { c.metrtail_ = m; })
                                              .Build();
  return &table;
}

void ChangeTexture::Awake() {
  const int level = Prefs(*this).GetInt(keys::LoadLevel, 0);
  // Level 3 leaves remainder 1 and goes on; level 4, or the default 0, stops here.
  if (level % 2 == 0) return;
  if (!metrtail_) {
    log().Error("ChangeTexture on \"" + gameObject().name() + "\" has no material: the scene's stay");
    return;
  }
  for (auto& r : renaders)
    if (r) r->material = *metrtail_;
}

}  // namespace game
