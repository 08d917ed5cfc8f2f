/*
 * Moves a VOK_Data between memory and the settings file. Saving goes from record to graph to bytes
 * and then replaces the file; GetData takes the same steps backwards and returns none at the first
 * one that fails, so each step works only on what the one before it accepted.
 */
#include "sdk/vok/VOK_Ads.h"

#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/serial/AtomicFile.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "sdk/vok/SettingsFileFormat.h"

namespace vok {

VOK_Ads::VOK_Ads(std::filesystem::path dataFolder, engine::Log& log) : folder_(std::move(dataFolder)), log_(log) {}

bool VOK_Ads::SaveVOK_DataFile(const VOK_Data& data) {
  std::vector<uint8_t> bytes = engine::nrbf::Write(SettingsGraph(data));
  std::string error = engine::ReplaceFileAtomically(path(), bytes);
  if (!error.empty()) {
    log_.Error("VOK settings file not saved: " + error);
    return false;
  }
  return true;
}

std::optional<VOK_Data> VOK_Ads::GetData() const {
  const std::filesystem::path file = path();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  const std::string name = "VOK settings file " + file.string();
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    log_.Error(name + " cannot be read: " + ec.message());
    return std::nullopt;
  }
  // Comes before the buffer is allocated, so an oversized file costs no memory. The limit is
  // 4194304 bytes, and a file of exactly that size is still read.
  if (size > kMaxFileBytes) {
    log_.Error(name + " ignored: " + std::to_string(size) + " bytes is too large for a settings file");
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(file, std::ios::binary);
  // A read that gets fewer bytes than asked for fails, so a file that shrank after its size was
  // taken is not decoded with zeros at its end.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    log_.Error(name + " cannot be read");
    return std::nullopt;
  }
  engine::nrbf::ReadResult graph = engine::nrbf::Read(bytes);
  if (!graph.graph) {
    log_.Error(name + " ignored: it does not decode (" + graph.error + ")");
    return std::nullopt;
  }
  std::string why;
  std::optional<VOK_Data> data = SettingsFromGraph(*graph.graph, why);
  if (!data) log_.Error(name + " ignored: " + why);
  return data;
}

}  // namespace vok
