// libFuzzer target for the NRBF reader and the settings file's mapping.
// Beyond "no crash, no leak, no huge allocation" (the sanitizers and
// libFuzzer's limits watch those), it checks two promises: every refusal
// says why, and whatever the reader accepts the writer writes as a stream
// the reader accepts again and writes back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "sdk/vok/SettingsFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::nrbf::ReadResult r = engine::nrbf::Read({data, size});
  if (!r.graph) {
    if (r.error.empty()) __builtin_trap();
    return 0;
  }
  std::string why;
  vok::SettingsFromGraph(*r.graph, why);
  std::vector<uint8_t> written = engine::nrbf::Write(*r.graph);
  engine::nrbf::ReadResult again = engine::nrbf::Read(written);
  if (!again.graph || engine::nrbf::Write(*again.graph) != written) __builtin_trap();
  return 0;
}
