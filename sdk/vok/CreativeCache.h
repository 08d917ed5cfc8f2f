#pragma once
// The cross-promotion side of the SDK: which of the maker's apps to promote
// on this platform, the small cache of downloaded promotion images for the
// native slots, and the store links of this game and of the first promoted
// app. Reads only the record read back from the settings file.
//
// The promoted app rotates across starts: its index is kept in the store
// under "lastAdLoaded_Vok". Image downloads run on their own threads and are
// collected by Poll() once a frame; failures only leave a status in error().

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "platform/web/WebDownload.h"
#include "sdk/vok/Ad_Details_Loaded.h"
#include "sdk/vok/VOK_Data.h"

namespace vok {

enum class StorePlatform { Android, IOS, Other };  // Other uses the Android entries

class CreativeCache {
 public:
  static constexpr const char* kRotationKey = "lastAdLoaded_Vok";

  // `store` outlives the cache; `seed` feeds the choice among an app's images.
  CreativeCache(engine::KeyValueStore& store, std::string gameName, StorePlatform platform,
                engine::WebLimits imageLimits = {}, unsigned seed = std::random_device{}());

  // The record read back from the settings file; the targeted list is
  // worked out again on its next need.
  void SetData(VOK_Data fileData);

  void GetTargetedAdsList();
  bool IsAdValid();
  // Starts the download of one creative of the app at the rotation index.
  void CacheIconAd();
  // Turns finished downloads into ready creatives.
  void Poll();
  // The oldest ready creative, taken out of the cache; none when empty.
  std::optional<Ad_Details_Loaded> GetIconGameAd();

  std::string GetRateGameLink() const;
  std::string GetNewGameAdLink() const;

  size_t ready() const { return iconCached_Ads.size(); }
  size_t inFlight() const { return pending_.size(); }
  const std::string& error() const { return error_; }
  const std::string& newGame() const { return newGame_; }
  const std::vector<std::string>* targetedApps() const { return targeted_; }

 private:
  struct Pending {
    std::unique_ptr<engine::WebDownload> download;
    std::string label;
    std::string appURL;
  };
  std::vector<std::string>& PlatformNames();
  std::string StoreLink(const AppData_Struct& app) const;
  const AppData_Struct* FindApp(const std::string& name) const;
  void LoadImage(const AppData_Struct& app);

  engine::KeyValueStore& store_;
  std::string gameName_;
  StorePlatform platform_;
  engine::WebLimits imageLimits_;
  std::mt19937 random_;
  VOK_Data data_;
  std::vector<std::string>* targeted_ = nullptr;  // into data_'s creative group; null until worked out
  std::string newGame_;
  std::vector<Ad_Details_Loaded> iconCached_Ads;  // oldest first
  std::shared_ptr<const engine::Texture> texture_;  // the last downloaded image
  std::vector<Pending> pending_;
  std::string error_;
};

}  // namespace vok
