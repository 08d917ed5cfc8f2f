#pragma once
// The SDK's download chain: this game's remote settings, then the creative
// group they name, then the maker's apps list, strictly one after another.
// Only a complete chain rewrites the settings file, and what is read back
// from it is what every later query uses. Polled once a frame from the main
// loop; the transfers themselves run on their own threads.
//
// A failure anywhere ends the chain for this run with one log line and
// leaves the settings file of the last complete run as it was.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/web/WebDownload.h"
#include "sdk/vok/VOK_Ads.h"
#include "sdk/vok/VOK_Data.h"
#include "sdk/vok/VOK_Settings_Data.h"

namespace vok {

class DownloadChain {
 public:
  enum class State { Idle, Downloading, Ready, Failed };

  // `file` and `log` outlive the chain.
  DownloadChain(VOK_Ads& file, engine::Log& log, engine::WebLimits limits = {});

  // Starts again from the remote settings; a chain in flight is dropped.
  void Start(const VOK_Settings_Data& settings);
  // Hands a finished download to the next step; cheap while one is running.
  void Poll();

  State state() const { return state_; }
  // The last status or error text ("CreativeGroups", "AppsList" as progress).
  const std::string& error() const { return error_; }
  // What the downloads filled so far.
  const VOK_Data& data() const { return data_; }
  // The record as read back from the settings file once the chain completed.
  const std::optional<VOK_Data>& fileData() const { return fileData_; }
  // The address last requested (for the log and the tests).
  const std::string& lastUrl() const { return lastUrl_; }

 private:
  void LoadFile(std::string url, std::string tag);
  void ReadDataFiles(const std::string& text, const std::string& tag);
  void Fail(std::string message);

  VOK_Ads& file_;
  engine::Log& log_;
  engine::WebLimits limits_;
  VOK_Settings_Data settings_;
  State state_ = State::Idle;
  std::string error_;
  VOK_Data data_;
  std::optional<VOK_Data> fileData_;
  std::unique_ptr<engine::WebDownload> download_;
  std::string tag_;  // the file tag of the download in flight
  std::string lastUrl_;
};

}  // namespace vok
