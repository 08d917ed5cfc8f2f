/*
 * Turns the tutorial's text file into a list of languages, pairing each statement with a sound
 * clip. Load checks the file's outline first and returns an empty list if that fails; after that,
 * a bad entry costs only that entry. Mistakes in the file gather in the checker and are logged
 * together, while a clip that won't load is logged at once as information.
 */
#include "content/TutorialSpeech.h"

#include <filesystem>

#include "content/ContentFolder.h"
#include "content/JsonChecker.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavLoader.h"
#include "platform/core/Log.h"

namespace content {

std::string TutorialSpeech::TextsFile() { return (ContentFolder() / "speech" / "tutorial.json").string(); }

std::string TutorialSpeech::ClipPath(const std::string& locale, int step) {
  std::string name = "tutorial_" + locale + "_" + std::to_string(step) + ".wav";
  std::filesystem::path beside = ContentFolder() / "speech" / name;
  // With an error code passed in, a failed lookup counts as no file instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(beside, ec)) return beside.string();
  // This path is returned unchecked; Load finds out whether the clip is there when it opens it.
  return (std::filesystem::path(CURB_SPEECH_DIR) / name).string();
}

namespace {

// A locale is a short language name; anything else could reach outside the
// speech folder through the clip's file name.
bool PlainLocale(const std::string& s) {
  // "en" passes; "EN", "en-us" and "../x" do not.
  if (s.empty() || s.size() > 8) return false;
  for (char c : s)
    if (!(c >= 'a' && c <= 'z')) return false;
  return true;
}

}  // namespace

std::vector<game::Language> TutorialSpeech::Load(engine::Log& log) {
  std::string file = TextsFile();
  JsonChecker check(file);
  std::vector<game::Language> out;
  auto report = [&] {
    for (const std::string& e : check.TakeErrors()) log.Error(e);
  };
  std::optional<std::string> text = check.ReadText(file);
  std::optional<engine::json::Value> doc = text ? check.Parse(*text) : std::nullopt;
  const engine::json::Value* languages = doc ? doc->Find("languages") : nullptr;
  if (doc && (!languages || !languages->isArray())) check.Error(doc->line, "\"languages\" must be a list");
  if (!check.ok() || !languages || !languages->isArray()) {
    report();
    return out;
  }
  for (const engine::json::Value& entry : languages->items) {
    const engine::json::Value* name = entry.Find("langunageName");
    const engine::json::Value* locale = entry.Find("locale");
    const engine::json::Value* lines = entry.Find("translation");
    if (!name || !name->isString() || !locale || !locale->isString() || !PlainLocale(locale->text) || !lines ||
        !lines->isArray()) {
      check.Error(entry.line, "a language needs \"langunageName\", \"locale\" (lower-case letters) and \"translation\"");
      continue;
    }
    game::Language lang;
    lang.langunageName = name->text;
    lang.locale = locale->text;
    for (const engine::json::Value& line : lines->items) {
      // Taken before the push, so steps count from 0: the first "en" statement looks for
      // tutorial_en_0.wav.
      int step = static_cast<int>(lang.translation.size());
      lang.translation.push_back(line.isString() ? line.text : std::string());
      if (!line.isString()) check.Error(line.line, "a statement must be a text");
      std::string path = ClipPath(lang.locale, step);
      engine::ClipResult clip = engine::LoadWavFile("tutorial_" + lang.locale + "_" + std::to_string(step), path);
      if (clip.ok()) {
        lang.audioSpeech.push_back(clip.clip);
      } else {
        log.Info("Tutorial speech clip " + path + " not used (" + clip.error + "): step " + std::to_string(step) +
                 " in " + lang.langunageName + " is shown without its voice");
        // The null holds the step's place, so audioSpeech and translation stay the same length and
        // share one index.
        lang.audioSpeech.push_back(nullptr);
      }
    }
    out.push_back(std::move(lang));
  }
  // Entries that were skipped are reported here, and the good ones are still returned.
  report();
  return out;
}

}  // namespace content
