/*
 * Hands a file over in steps that each depend on the one before: pick a free folder, check the
 * source, copy it, write the message. A failing step leaves through one shared exit that logs and
 * returns false. Only a completed share is added to the in-memory list.
 */
#include "platform/services/ShareSheet.h"

#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

ShareSheet::ShareSheet(Log& log, fs::path outbox) : log_(log), outbox_(std::move(outbox)) {}

bool ShareSheet::Share(const fs::path& file, std::string_view subject, std::string_view text) {
  // Each share gets its own numbered folder, so two shares of the same file
  // never overwrite each other.
  std::error_code ec;
  fs::path folder;
  // Takes the lowest free number: with share-1 and share-3 on disk, the next is share-2.
  for (int n = 1;; ++n) {
    folder = outbox_ / ("share-" + std::to_string(n));
    if (!fs::exists(folder, ec)) break;
  }
  // The reason arrives as a finished string, so the cleanup may reuse ec without losing the
  // message.
  auto fail = [&](const std::string& why) {
    log_.Error("Could not share " + file.filename().string() + ": " + why);
    fs::remove_all(folder, ec);
    return false;
  };
  if (!fs::is_regular_file(file, ec)) return fail("the file is not there");
  fs::create_directories(folder, ec);
  if (ec) return fail(ec.message());
  fs::path copy = folder / file.filename();
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return fail(ec.message());
  {
    std::ofstream message(folder / "message.txt", std::ios::binary | std::ios::trunc);
    message << subject << "\n" << text << "\n";
    if (!message) return fail("the message could not be written");
  }
  shared_.push_back({copy, std::string(subject), std::string(text)});
  log_.Info("Shared " + file.filename().string() + " with \"" + std::string(text) + "\"");
  return true;
}

}  // namespace engine
