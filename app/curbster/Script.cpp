/*
 * Turns a script's text into numbered lists of tokens. ParseScript takes in the whole stream, cuts
 * it into lines and hands each to Tokenize. The first line that fails ends the parse with its
 * number and message, so a caller gets either the full script or an error.
 */
#include "app/curbster/Script.h"

#include <iterator>
#include <string_view>

namespace curbster {

std::optional<std::vector<Token>> Tokenize(const std::string& line, std::string& error) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A `#` ends a bare word too: `frames 2#x` gives `frames` and `2`. Inside quotes it is plain
    // text.
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // Before any other character the backslash stays in the text, so a quoted \n is two
        // characters.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          t.text += d;
        }
      }
      if (!closed) {
        error = "a text in double quotes is not closed";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return out;
}

ParseResult ParseScript(std::istream& in) {
  ParseResult r;
  Script s;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    r.error = {0, "the script cannot be read"};
    return r;
  }
  // As a text editor reads it: a leading UTF-8 byte-order mark is not part
  // of the first command, and a line ends at "\n", "\r\n" or a lone "\r"
  // (old Mac files), so no two commands run together.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  size_t at = std::string_view(text).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  int n = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end;
    // Taking "\r" and then "\n" makes "\r\n" one line end.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    // Blank lines count too, so messages give the number an editor shows.
    ++n;
    std::string err;
    auto tokens = Tokenize(line, err);
    if (!tokens) {
      r.error = {n, err};
      return r;
    }
    if (tokens->empty()) continue;
    s.lines.push_back({n, line, std::move(*tokens)});
  }
  r.script = std::move(s);
  return r;
}

}  // namespace curbster
