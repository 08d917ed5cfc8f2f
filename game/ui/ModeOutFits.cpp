/*
 * Puts a random outfit on a character by drawing separately from four lists of parts.
 * ChangeOutFits, which runs at Awake and is also offered as an operation, calls the four Change
 * methods, and each hands its list to ShowOne, the one place that draws and activates.
 */
#include "game/ui/ModeOutFits.h"

#include "platform/core/Engine.h"

namespace game {

const engine::OperationTable* ModeOutFits::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<ModeOutFits>()
                                              .Add("ChangeOutFits", &ModeOutFits::ChangeOutFits)
                                              .Add("ChangeFace", &ModeOutFits::ChangeFace)
                                              .Add("ChangeTop", &ModeOutFits::ChangeTop)
                                              .Add("ChangeBottom", &ModeOutFits::ChangeBottom)
                                              .Add("ChangeHair", &ModeOutFits::ChangeHair)
                                              .Build();
  return &t;
}

void ModeOutFits::ChangeOutFits() {
  ChangeFace();
  ChangeTop();
  ChangeBottom();
  ChangeHair();
}

void ModeOutFits::ChangeFace() { ShowOne(face); }
void ModeOutFits::ChangeTop() { ShowOne(top); }
void ModeOutFits::ChangeBottom() { ShowOne(bottom); }
void ModeOutFits::ChangeHair() { ShowOne(hair); }

// An empty list returns before the draw, as there is no index to pick. A list of 4 asks for
// Range(0, 4) and needs 0 to 3 back, so the code relies on the upper bound being exclusive. An
// unset entry can be drawn too, and then nothing is shown.
void ModeOutFits::ShowOne(const std::vector<engine::Ref<engine::GameObject>>& parts) {
  if (parts.empty()) return;
  const auto& part = parts[static_cast<size_t>(engine().random().Range(0, static_cast<int>(parts.size())))];
  if (part) part->SetActive(true);
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* ModeOutFits::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<ModeOutFits>()
                                              .Add("top", &ModeOutFits::top)
                                              .Add("bottom", &ModeOutFits::bottom)
                                              .Add("face", &ModeOutFits::face)
                                              .Add("hair", &ModeOutFits::hair)
                                              .Build();
  return &table;
}

}  // namespace game
