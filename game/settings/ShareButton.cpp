/*
 * Turns a press into a shared PNG of the scene-set picture. The press starts a coroutine that
 * waits for the end of the frame and then calls WriteAndShare, which checks the services and the
 * picture before it touches the disk. The bool it returns decides whether the share counter in the
 * preferences goes up.
 */
#include "game/settings/ShareButton.h"

#include <string>
#include <system_error>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture.h"
#include "platform/services/AppFolders.h"
#include "platform/services/ShareSheet.h"

namespace game {

void ShareButton::OnShareButtonPressed() { StartCoroutine(TakeSSAndShare()); }

engine::Coroutine ShareButton::TakeSSAndShare() {
  co_await engine::EndOfFrame();
  if (WriteAndShare()) {
    auto& prefs = Prefs(*this);
    // The count is kept as a float and starts from 0 when the key is absent, so the first
    // successful share stores 1.
    prefs.SetFloat(keys::ShareLink, prefs.GetFloat(keys::ShareLink, 0) + 1);
  }
}

// Every way this can fail is one log line and nothing else: no counter, no
// half-written file under the final name (WritePng writes beside it first).
bool ShareButton::WriteAndShare() {
  auto* folders = engine().services().Get<engine::AppFolders>();
  auto* sheet = engine().services().Get<engine::ShareSheet>();
  if (!folders || !sheet) {
    log().Error("Could not share: this build has no share sheet");
    return false;
  }
  if (!tex_ || tex_->width <= 0 || tex_->height <= 0) {
    log().Error("Could not share: the button has no picture to share");
    return false;
  }
  engine::RgbaImage copy{tex_->width, tex_->height, tex_->rgba};
  std::filesystem::path file = folders->cache / kFileName;
  // The error_code overload reports a failure without throwing. ec is not read, so a folder that
  // could not be made is left for WritePng to report.
  std::error_code ec;
  std::filesystem::create_directories(folders->cache, ec);
  std::string error;
  if (!engine::WritePng(copy, file, error)) {
    log().Error("Could not write " + file.string() + ": " + error);
    return false;
  }
  // With no link saved, the text is the lead alone.
  std::string text = std::string(kTextLead) + Prefs(*this).GetString(keys::RateURL, "");
  return sheet->Share(file, kSubject, text);
}

const engine::OperationTable* ShareButton::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<ShareButton>().Add("OnShareButtonPressed", &ShareButton::OnShareButtonPressed).Build();
  return &t;
}

const engine::FieldTable* ShareButton::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<ShareButton>().Add("tex_", &ShareButton::tex_).Build();
  return &table;
}

}  // namespace game
