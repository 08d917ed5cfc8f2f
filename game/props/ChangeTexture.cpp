#include "game/props/ChangeTexture.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/render/MaterialField.h"
#include "platform/render/MeshRenderer.h"

namespace game {

const engine::FieldTable* ChangeTexture::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<ChangeTexture>()
                                              .Add("renaders", &ChangeTexture::renaders)
                                              .Add("metrtail_", &ChangeTexture::metrtail_)
                                              .Build();
  return &table;
}

void ChangeTexture::Awake() {
  const int level = Prefs(*this).GetInt(keys::LoadLevel, 0);
  if (level % 2 == 0) return;
  for (auto& r : renaders)
    if (r) r->material = metrtail_;
}

}  // namespace game
