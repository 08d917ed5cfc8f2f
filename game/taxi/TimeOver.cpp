/*
 * Fills the result texts whenever the popup is enabled, and on OKEY clears the series and hands
 * control back to TaxiMode for a new offer.
 */
#include "game/taxi/TimeOver.h"

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/Prefs.h"
#include "game/taxi/TaxiMode.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

const engine::OperationTable* TimeOver::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<TimeOver>().Add("OKEY", &TimeOver::OKEY).Build();
  return &t;
}

const engine::FieldTable* TimeOver::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<TimeOver>()
                                              .Add("best", &TimeOver::best)
                                              .Add("totalRides", &TimeOver::totalRides)
                                              .Add("totalTip", &TimeOver::totalTip)
                                              .Add("totalCash", &TimeOver::totalCash)
                                              .Add("taxiMode", &TimeOver::taxiMode)
                                              .Build();
  return &table;
}

void TimeOver::OnEnable() {
  if (best) best->setText(Format00(Prefs(*this).GetFloat(keys::TimeTrailBest, 0)) + " Ride(s)");
  // The best comes from the stored preferences and is shown even without a TaxiMode; the series'
  // totals need one.
  if (!taxiMode) return;
  if (totalRides) totalRides->setText(Format00(taxiMode->totalRides));
  if (totalTip) totalTip->setText(Format00(taxiMode->totalTip) + " $");
  if (totalCash) totalCash->setText(Format00(taxiMode->totalCash) + " $");
}

void TimeOver::OKEY() {
  if (taxiMode) {
    TaxiMode& taxi = *taxiMode;
    taxi.totalRides = taxi.totalTip = taxi.totalCash = 0;
    // Makes the next LetsGo set the clock to the full 120 s instead of adding 30 s to an expired
    // one.
    taxi.isFirstTime = true;
    taxi.StartRide();
    if (taxi.startRidePopUp) taxi.startRidePopUp->SetActive(true);
    // Has to follow StartRide, which sets the flag to true. LetsGo reads it to treat the new
    // location as a pick-up.
    taxi.activeRide = false;
  }
  gameObject().SetActive(false);
}

}  // namespace game
