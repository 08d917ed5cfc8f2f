/*
 * Picks an app to promote, downloads one of its images and queues the result for display.
 * SetData() supplies the record, and the list of names for this platform is worked out lazily from
 * it, with the game itself removed. CacheIconAd() takes the app at the stored rotation index,
 * starts a download and moves the index on. Poll() must then be called repeatedly to turn finished
 * downloads into ready creatives, which GetIconGameAd() hands out one by one.
 */
#include "sdk/vok/CreativeCache.h"

#include <algorithm>
#include <utility>

#include "platform/web/PngTexture.h"

namespace vok {

CreativeCache::CreativeCache(engine::KeyValueStore& store, std::string gameName, StorePlatform platform,
                             engine::WebLimits imageLimits, unsigned seed)
    : store_(store), gameName_(std::move(gameName)), platform_(platform), imageLimits_(imageLimits), random_(seed) {}

void CreativeCache::SetData(VOK_Data fileData) {
  data_ = std::move(fileData);
  // Null makes IsAdValid() filter the new record's names. Downloads in flight and creatives
  // already cached are kept.
  targeted_ = nullptr;
  newGame_.clear();
}

std::vector<std::string>& CreativeCache::PlatformNames() {
  return platform_ == StorePlatform::IOS ? data_.creativeGroup.appNames_IOS : data_.creativeGroup.appNames_GP;
}

std::string CreativeCache::StoreLink(const AppData_Struct& app) const {
  return platform_ == StorePlatform::IOS ? app.appStoreLink : app.playStoreLink;
}

const AppData_Struct* CreativeCache::FindApp(const std::string& name) const {
  for (const AppData_Struct& app : data_.appsList.gameList)
    if (app.name == name) return &app;
  return nullptr;
}

// Erases this game's name from data_ itself, not from a copy. GetRateGameLink() still works, as it
// searches the apps list, which is left whole.
void CreativeCache::GetTargetedAdsList() {
  targeted_ = &PlatformNames();
  auto own = std::find(targeted_->begin(), targeted_->end(), gameName_);
  if (own != targeted_->end()) targeted_->erase(own);
  if (!targeted_->empty()) newGame_ = targeted_->front();
}

// Also repairs the stored index, which callers rely on: if 4 was saved and the list now has 3
// names, it goes back to 0.
bool CreativeCache::IsAdValid() {
  if (!targeted_) GetTargetedAdsList();
  if (targeted_->empty()) return false;
  int index = store_.GetInt(kRotationKey, 0);
  if (index < 0 || static_cast<size_t>(index) >= targeted_->size()) store_.SetInt(kRotationKey, 0);
  return true;
}

void CreativeCache::CacheIconAd() {
  if (!IsAdValid()) return;
  int index = store_.GetInt(kRotationKey, 0);
  if (const AppData_Struct* app = FindApp((*targeted_)[static_cast<size_t>(index)])) LoadImage(*app);
  // Advances even when no image could be asked for, so a broken entry does
  // not hold the rotation.
  ++index;
  // With three apps the index runs 0, 1, 2, then 0 again.
  if (static_cast<size_t>(index) >= targeted_->size()) index = 0;
  store_.SetInt(kRotationKey, index);
}

void CreativeCache::LoadImage(const AppData_Struct& app) {
  const size_t count = app.imageUrls.size();
  if (count == 0) return;
  // From the first up to but not including the last address (the maker's
  // servers list a spare last); a single address is always the one.
  size_t index = 0;
  // Both bounds are inclusive: four addresses give 0..2, and two always give 0. A count of 1 must
  // stay out, since 0 - 1 would wrap around.
  if (count > 1) index = std::uniform_int_distribution<size_t>(0, count - 2)(random_);
  pending_.push_back({std::make_unique<engine::WebDownload>(app.imageUrls[index], imageLimits_), app.name, StoreLink(app)});
}

void CreativeCache::Poll() {
  // Collected in the order they finish, so the cache is oldest-finished first.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->download->IsDone()) {
      ++it;
      continue;
    }
    // Refers into the download, so it must not be used once the entry is erased below.
    const engine::WebResponse& response = it->download->response();
    if (!response.ok) {
      error_ = "Could not download creative " + response.error;
    } else {
      std::string why;
      auto texture = engine::DecodePngTexture(response.body, why);
      if (!texture) {
        error_ = "Texture is null";
      } else {
        // The cached creative and texture_ share one image, which stays alive while either holds
        // it.
        texture_ = std::make_shared<const engine::Texture>(std::move(*texture));
        iconCached_Ads.push_back({it->label, it->appURL, texture_});
      }
    }
    it = pending_.erase(it);
  }
}

std::optional<Ad_Details_Loaded> CreativeCache::GetIconGameAd() {
  if (iconCached_Ads.empty()) return std::nullopt;
  Ad_Details_Loaded first = std::move(iconCached_Ads.front());
  iconCached_Ads.erase(iconCached_Ads.begin());
  return first;
}

std::string CreativeCache::GetRateGameLink() const {
  const AppData_Struct* app = FindApp(gameName_);
  return app ? StoreLink(*app) : "";
}

// Empty until the targeted list has been worked out, and again after SetData(), because newGame_
// is filled only there.
std::string CreativeCache::GetNewGameAdLink() const {
  if (newGame_.empty()) return "";
  const AppData_Struct* app = FindApp(newGame_);
  return app ? StoreLink(*app) : "";
}

}  // namespace vok
