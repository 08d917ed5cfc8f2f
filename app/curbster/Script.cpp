#include "app/curbster/Script.h"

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
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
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
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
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
