#pragma once
// One banner, interstitial or rewarded ad of the ads network for an ad unit
// id: subscribe to its events, load it with a request, ask whether it is
// loaded, show it, destroy it. Used from the main loop; its events arrive on
// the network's thread. Destroying it (or its destructor) waits for a handler
// that is running and guarantees none runs afterwards, except for the events
// of a show in progress, which runs to its end (Opening ... Closed).

#include <memory>
#include <string>

#include "platform/services/AdTypes.h"

namespace engine {

class AdNetwork;
struct AdSlot;

class AdObject {
 public:
  AdObject(AdNetwork& network, AdKind kind, std::string unitId);
  ~AdObject();
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  // Handlers are called in the order they were added.
  void On(AdEvent event, AdHandler handler);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();

  AdKind kind() const;
  const std::string& unitId() const;
  bool destroyed() const;

 private:
  AdNetwork& network_;
  std::shared_ptr<AdSlot> slot_;
};

// The three formats as the callers name them.
class BannerView : public AdObject {
 public:
  enum class Position { Top, Bottom };
  // The standard banner: 320x50 density-independent pixels.
  BannerView(AdNetwork& n, std::string unitId, Position position)
      : AdObject(n, AdKind::Banner, std::move(unitId)), position_(position) {}
  Position position() const { return position_; }

 private:
  Position position_;
};

class InterstitialAd : public AdObject {
 public:
  InterstitialAd(AdNetwork& n, std::string unitId) : AdObject(n, AdKind::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public AdObject {
 public:
  RewardedAd(AdNetwork& n, std::string unitId) : AdObject(n, AdKind::Rewarded, std::move(unitId)) {}
};

}  // namespace engine
