/*
 * Fetches three text files one after another: remote settings, then the creative group they name,
 * then the apps list. Start() begins the first, and each Poll() that finds a finished download
 * parses it into data_ and starts the next. After the last one the record is saved, read back and
 * published as fileData_. A failed download or parse ends the chain in State::Failed until Start()
 * is called again.
 */
#include "sdk/vok/DownloadChain.h"

#include <utility>

#include "platform/web/UrlText.h"
#include "sdk/vok/RecordJson.h"

namespace vok {

namespace {

// These tags choose the parser in ReadDataFiles() and also appear in the download error text.
constexpr const char* kRemoteSettingsTag = "AppRemoteSettings";
constexpr const char* kCreativeGroupTag = "CreativeGroup";
constexpr const char* kAppsListTag = "AppsList";
constexpr const char* kParseFailed = "Could not parse config file";

}  // namespace

DownloadChain::DownloadChain(VOK_Ads& file, engine::Log& log, engine::WebLimits limits)
    : file_(file), log_(log), limits_(limits) {}

void DownloadChain::Start(const VOK_Settings_Data& settings) {
  settings_ = settings;
  // Drops a download left from an earlier start; its destructor cancels it and waits for its
  // worker.
  download_.reset();
  fileData_.reset();
  state_ = State::Idle;
  if (settings_.gameName.empty()) {
    log_.Error("Game Name Is missing");
    return;
  }
  // "My Game" asks for "My_Game.txt"; without this step the space would be encoded as %20.
  std::string fileName = settings_.gameName;
  for (char& c : fileName)
    if (c == ' ') c = '_';
  state_ = State::Downloading;
  // The game name is ours, but it still goes in as one path segment.
  LoadFile(settings_.urlRemoteSettings + engine::EncodePathSegment(fileName + ".txt"), kRemoteSettingsTag);
}

void DownloadChain::LoadFile(std::string url, std::string tag) {
  lastUrl_ = url;
  tag_ = std::move(tag);
  download_ = std::make_unique<engine::WebDownload>(std::move(url), limits_);
}

void DownloadChain::Poll() {
  if (!download_ || !download_->IsDone()) return;
  // Taken out of download_ first, because ReadDataFiles() may call LoadFile(), which replaces
  // download_. The local keeps the response alive while its body is parsed.
  std::unique_ptr<engine::WebDownload> done = std::move(download_);
  const engine::WebResponse& response = done->response();
  if (!response.ok) {
    Fail("Could not download file: " + tag_ + response.error);
    return;
  }
  ReadDataFiles(response.body, tag_);
}

void DownloadChain::Fail(std::string message) {
  error_ = std::move(message);
  state_ = State::Failed;
  download_.reset();
  log_.Error(error_);
}

// When called from Poll(), tag refers to tag_, which LoadFile() overwrites, so it must not be read
// after that call; the else-if chain ensures this.
void DownloadChain::ReadDataFiles(const std::string& text, const std::string& tag) {
  std::string why;
  if (tag == kRemoteSettingsTag) {
    auto parsed = ParseRemoteSettings(text, why);
    if (!parsed) return Fail(kParseFailed);
    data_.remoteSettings_VOK = std::move(*parsed);
    // The group name comes from the server: one encoded path segment, so it
    // cannot walk to another folder or host.
    LoadFile(settings_.urlCreativesGroups + engine::EncodePathSegment(data_.remoteSettings_VOK.creativeGroup) + ".txt",
             kCreativeGroupTag);
  } else if (tag == kCreativeGroupTag) {
    auto parsed = ParseCreativeGroup(text, why);
    if (!parsed) return Fail(kParseFailed);
    data_.creativeGroup = std::move(*parsed);
    error_ = "CreativeGroups";
    LoadFile(settings_.urlllApps, kAppsListTag);
  } else if (tag == kAppsListTag) {
    auto parsed = ParseAppsList(text, why);
    if (!parsed) return Fail(kParseFailed);
    data_.appsList = std::move(*parsed);
    error_ = "AppsList";
    if (!file_.SaveVOK_DataFile(data_)) return Fail(kParseFailed);
    // What gets published is the record as the file gives it back, not data_, so Ready means both
    // saving and reading worked.
    fileData_ = file_.GetData();
    if (!fileData_) return Fail(kParseFailed);
    state_ = State::Ready;
  }
}

}  // namespace vok
