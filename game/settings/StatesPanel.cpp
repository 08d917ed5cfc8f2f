/*
 * Fills the statistics labels from the saved preferences. A constant table ties each label to its
 * key, number type, default and suffix, and InitValues walks that table once each time it is
 * called. Showing another value takes a new label member, its entry in fields() and a row in the
 * table.
 */
#include "game/settings/StatesPanel.h"

#include <string>

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/Prefs.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// One row: the text, the key, its type and default here, and the suffix.
struct Row {
  // A pointer to member, so one constant table serves every panel; it becomes a real label only
  // when combined with this in InitValues.
  engine::Ref<engine::Text> StatesPanel::*text;
  std::string_view key;
  // Picks the getter: GetInt when true, GetFloat when false.
  bool isInt;
  // Held as a float for both kinds of row and cast to int for the integer ones; the defaults used,
  // 0, 10 and 1000, survive the cast unchanged.
  float fallback;
  std::string_view suffix;
};

// On screen "Coins" is called cash and "Gems" coins.
constexpr Row kRows[] = {
    {&StatesPanel::currCoins, keys::Coins, true, 1000, " Cash"},
    {&StatesPanel::currCash, keys::Gems, true, 10, " Coins"},
    {&StatesPanel::totalCoins, keys::TotalCoins, true, 1000, " Cash"},
    {&StatesPanel::totalCash, keys::TotalGems, true, 10, " Coin(s)"},
    {&StatesPanel::totalRides, keys::CompleteRides, false, 0, " Ride(s)"},
    {&StatesPanel::classA_Rides, "A-Class-Rides", false, 0, " Ride(s)"},
    {&StatesPanel::classB_Rides, "B-Class-Rides", false, 0, " Ride(s)"},
    {&StatesPanel::classC_Rides, "C-Class-Rides", false, 0, " Ride(s)"},
    {&StatesPanel::totalCrash, keys::TotalCrash, false, 0, " Time(s)"},
    {&StatesPanel::star5_Rides, keys::FiveStar, false, 0, " Time(s)"},
    {&StatesPanel::totalRepair, keys::CarRepaired, false, 0, " Time(s)"},
};

}  // namespace

void StatesPanel::InitValues() {
  auto& prefs = Prefs(*this);
  for (const Row& r : kRows) {
    // With no coins saved, the first row asks GetInt for the key with default 1000, and the label
    // reads "1,000 Cash". A ride counter at 0 formats to nothing, so only " Ride(s)" is left.
    double v = r.isInt ? prefs.GetInt(r.key, static_cast<int>(r.fallback)) : prefs.GetFloat(r.key, r.fallback);
    // A label not set in the scene is skipped, and the remaining rows are still filled.
    if (auto& t = this->*r.text) t->setText(FormatHashCommaHash(v) + std::string(r.suffix));
  }
}

const engine::OperationTable* StatesPanel::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<StatesPanel>().Add("InitValues", &StatesPanel::InitValues).Build();
  return &t;
}

const engine::FieldTable* StatesPanel::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<StatesPanel>()
                                              .Add("currCoins", &StatesPanel::currCoins)
                                              .Add("currCash", &StatesPanel::currCash)
                                              .Add("totalCoins", &StatesPanel::totalCoins)
                                              .Add("totalCash", &StatesPanel::totalCash)
                                              .Add("totalRides", &StatesPanel::totalRides)
                                              .Add("classA_Rides", &StatesPanel::classA_Rides)
                                              .Add("classB_Rides", &StatesPanel::classB_Rides)
                                              .Add("classC_Rides", &StatesPanel::classC_Rides)
                                              .Add("totalCrash", &StatesPanel::totalCrash)
                                              .Add("star5_Rides", &StatesPanel::star5_Rides)
                                              .Add("star4_Rides", &StatesPanel::star4_Rides)
                                              .Add("star3_Rides", &StatesPanel::star3_Rides)
                                              .Add("totalRepair", &StatesPanel::totalRepair)
                                              .Build();
  return &table;
}

}  // namespace game
