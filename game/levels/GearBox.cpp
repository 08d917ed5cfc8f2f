/*
 * Repaints the gear labels so that the one at the slider's position stands out, with the slider
 * and labels bound as fields and SwitchGear callable by name.
 */
#include "game/levels/GearBox.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* GearBox::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<GearBox>().Add("SwitchGear", &GearBox::SwitchGear).Build();
  return &t;
}

void GearBox::SwitchGear() {
  for (auto& l : labels)
    if (l) l->setColor(kOther);
  if (!gearBox) return;
  float v = gearBox->value();
  // Leaves every label in kOther for a negative value; otherwise the cast below drops the
  // fraction, so 1.9 picks label 1.
  if (v < 0) return;
  size_t at = static_cast<size_t>(v);
  if (at < labels.size() && labels[at]) labels[at]->setColor(kSelected);
}

}  // namespace game

#include "platform/core/FieldTable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

const engine::FieldTable* GearBox::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<GearBox>().Add("gearBox", &GearBox::gearBox).Required().Add("labels", &GearBox::labels).Build();
  return &table;
}

}  // namespace game
