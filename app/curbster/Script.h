#pragma once
// The automation script format: one command a line, `#` starts a comment,
// texts with blanks in double quotes (\" and \\ escape inside them).

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace curbster {

struct Token {
  std::string text;
  bool quoted = false;
};

struct ScriptLine {
  int number = 0;        // 1-based line in the file
  std::string source;    // the line as written
  std::vector<Token> tokens;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct Script {
  std::vector<ScriptLine> lines;  // blank and comment-only lines left out
};

// Either the script or the first line that does not tokenize.
struct ParseResult {
  std::optional<Script> script;
  ScriptError error;
};

ParseResult ParseScript(std::istream& in);
std::optional<std::vector<Token>> Tokenize(const std::string& line, std::string& error);

}  // namespace curbster
