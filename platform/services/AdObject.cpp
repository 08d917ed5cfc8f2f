/*
 * Forwards the caller's ad operations to the network through a shared slot, whose flags and
 * handler lists the network's thread also uses. Once destroyed, an object ignores loads and shows.
 */
#include "platform/services/AdObject.h"

#include "platform/services/AdNetwork.h"

namespace engine {

AdObject::AdObject(AdNetwork& network, AdKind kind, std::string unitId)
    : network_(network), slot_(std::make_shared<AdSlot>()) {
  slot_->kind = kind;
  slot_->unitId = std::move(unitId);
  ++network_.live_;
}

AdObject::~AdObject() { Destroy(); }

void AdObject::On(AdEvent event, AdHandler handler) {
  std::lock_guard lock(slot_->deliver);
  slot_->handlers[static_cast<int>(event)].push_back(std::move(handler));
}

void AdObject::LoadAd(const AdRequest& request) {
  if (!slot_->destroyed) network_.Load(slot_, request);
}

bool AdObject::IsLoaded() const { return !slot_->destroyed && slot_->loaded; }

void AdObject::Show() {
  if (!slot_->destroyed) network_.Show(slot_);
}

void AdObject::Destroy() {
  std::lock_guard lock(slot_->deliver);  // waits for a handler that is running
  // The exchange lets a second call, such as the destructor's after an explicit Destroy, return
  // here, so live_ drops once per object.
  if (slot_->destroyed.exchange(true)) return;
  slot_->loaded = false;
  ++slot_->generation;
  // A show in progress keeps its handlers; AdNetwork::Deliver clears them after Closed.
  if (!slot_->showing)
    for (auto& list : slot_->handlers) list.clear();
  --network_.live_;
}

AdKind AdObject::kind() const { return slot_->kind; }
const std::string& AdObject::unitId() const { return slot_->unitId; }
bool AdObject::destroyed() const { return slot_->destroyed; }

}  // namespace engine
