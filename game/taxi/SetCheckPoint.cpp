/*
 * Exports the parking positions of a location set as text and publishes the result as a resource.
 * SetValue does it in one pass: it gathers a line per usable child through VectorText, writes the
 * file, reads it back and registers what was read, so the resource holds what is really on disk. A
 * failed write stops it before the resource is touched.
 */
#include "game/taxi/SetCheckPoint.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "game/taxi/CheckPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace game {

const engine::OperationTable* SetCheckPoint::operations() const {
  static const engine::OperationTable t =
      engine::OperationsOf<SetCheckPoint>().Add("SetValue", &SetCheckPoint::SetValue).Build();
  return &t;
}

const engine::FieldTable* SetCheckPoint::fields() const {
  static const engine::FieldTable table =
      engine::FieldsOf<SetCheckPoint>().Add("exportFile", &SetCheckPoint::exportFile).Build();
  return &table;
}

std::string SetCheckPoint::VectorText(engine::Vec3 v) {
  char buf[96];
  // Rounds to two decimals, so 12.346 becomes 12.35; snprintf cuts off text that would not fit
  // buf.
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

void SetCheckPoint::SetValue() {
  std::string text;
  engine::GameObject& set = gameObject();
  for (size_t i = 0; i < set.childCount(); ++i) {
    engine::GameObject* marker = set.child(i)->child(0);
    CheckPoint* point = marker ? marker->GetComponent<CheckPoint>() : nullptr;
    if (!point || !point->parkingPosition) {
      log().Error("SetCheckPoint: location \"" + set.child(i)->name() + "\" has no marker with a parking position");
      continue;
    }
    text += VectorText(point->parkingPosition->transform().position()) + "\n";
  }
  const std::filesystem::path file(exportFile);
  std::error_code ec;
  // A bare file name has no folder to create. An error here is not reported on its own; it shows
  // when the file cannot be opened.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing first flushes the text, so the test below also catches a write that fails late, and
    // the read further down sees the complete file.
    out.close();
    if (!out) {
      log().Error("SetCheckPoint: cannot write \"" + exportFile + "\"");
      return;
    }
  }
  std::ifstream in(file, std::ios::binary);
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine().resources().Add<std::string>(std::string(kResource), std::make_shared<const std::string>(written));
  log().Info(*engine().resources().Load<std::string>(kResource));
}

}  // namespace game
