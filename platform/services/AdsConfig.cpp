/*
 * Turns the ads settings file into an AdsConfig. Load reads the text and passes it to Parse, which
 * starts from the defaults and lets a small Reader overwrite one member at a time. Text that does
 * not parse leaves all defaults in place, while a bad member costs only itself and is logged with
 * its line.
 */
#include "platform/services/AdsConfig.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/serial/Json.h"

namespace engine {

const std::string& AdsConfig::LoadFailure(AdKind kind) const {
  switch (kind) {
    case AdKind::Banner: return bannerLoadFailure;
    case AdKind::Interstitial: return interstitialLoadFailure;
    case AdKind::Rewarded: break;
  }
  return rewardedLoadFailure;
}

AdsConfig AdsConfig::Load(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  // The error_code overload reports through ec instead of throwing, so a path that cannot be
  // examined also counts as missing.
  if (!std::filesystem::exists(file, ec)) return AdsConfig{};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open sets the fail bit without the end-of-file bit, so it is reported here and not
  // parsed as empty text.
  if (!in && !in.eof()) {
    log.Error(file.string() + ": cannot be read; the ads play with their defaults");
    return AdsConfig{};
  }
  return Parse(text.str(), file.string(), log);
}

namespace {

struct Reader {
  const json::Value& root;
  const std::string& file;
  Log& log;

  void Bad(const json::Value& v, const std::string& what) const {
    log.Error(file + ":" + std::to_string(v.line) + ": " + what + "; the default is kept");
  }
  template <class T>
  void Number(const json::Value& obj, const char* key, T& out, double lo, double hi) const {
    const json::Value* v = obj.Find(key);
    if (!v) return;
    // Both bounds are accepted. A "fill" of 1.5 is logged as needing a number from 0 to 1, and
    // `out` keeps the value it came with.
    if (!v->isNumber() || v->number < lo || v->number > hi)
      return Bad(*v, std::string("\"") + key + "\" must be a number from " + Short(lo) + " to " + Short(hi));
    out = static_cast<T>(v->number);
  }
  void Text(const json::Value& obj, const char* key, std::string& out) const {
    const json::Value* v = obj.Find(key);
    if (!v) return;
    if (!v->isString()) return Bad(*v, std::string("\"") + key + "\" must be a text");
    out = v->text;
  }
  // Returns null both for an absent key and for a value of the wrong type, but logs only the
  // second; callers skip the group either way.
  const json::Value* Object(const json::Value& obj, const char* key) const {
    const json::Value* v = obj.Find(key);
    if (v && !v->isObject()) {
      Bad(*v, std::string("\"") + key + "\" must be an object");
      return nullptr;
    }
    return v;
  }
  // Stream formatting drops trailing zeros: 86400 prints as "86400", where std::to_string would
  // give "86400.000000".
  static std::string Short(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }
};

}  // namespace

AdsConfig AdsConfig::Parse(const std::string& text, const std::string& fileName, Log& log) {
  AdsConfig c;
  json::ParseResult parsed = json::Parse(text);
  if (!parsed.value) {
    log.Error(fileName + ":" + std::to_string(parsed.line) + ": " + parsed.error + "; the ads play with their defaults");
    return c;
  }
  const json::Value& root = *parsed.value;
  Reader r{root, fileName, log};
  if (!root.isObject()) {
    r.Bad(root, "the file must hold one object");
    return c;
  }
  constexpr double kDay = 86400;  // no sane latency is longer
  r.Number(root, "fill", c.fill, 0, 1);
  r.Number(root, "initSeconds", c.initSeconds, 0, kDay);
  r.Number(root, "loadLatencySeconds", c.loadLatencySeconds, 0, kDay);
  // The group may be partial: a format it leaves out keeps its empty text, which AdNetwork::Load
  // takes as no forced failure.
  if (const json::Value* f = r.Object(root, "loadFailure")) {
    r.Text(*f, "banner", c.bannerLoadFailure);
    r.Text(*f, "interstitial", c.interstitialLoadFailure);
    r.Text(*f, "rewarded", c.rewardedLoadFailure);
  }
  r.Text(root, "showFailure", c.showFailure);
  if (const json::Value* reward = r.Object(root, "reward")) {
    r.Number(*reward, "amount", c.rewardAmount, 0, 1e9);
    r.Text(*reward, "type", c.rewardType);
  }
  r.Number(root, "rewardCountdownSeconds", c.rewardCountdownSeconds, 0, 600);
  r.Number(root, "interstitialSeconds", c.interstitialSeconds, 0, 600);
  r.Number(root, "watchTailSeconds", c.watchTailSeconds, 0, 600);
  return c;
}

}  // namespace engine
