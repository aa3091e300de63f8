/*
 * Splits one script line into words and quoted strings, each with its starting column for error
 * messages. The scan goes left to right once and stops at a comment or the first error. On failure
 * the tokens read before the error stay in the list.
 */
#include "simhost/script/tokenizer.h"

namespace simhost::script {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// "#6" standing alone is an export's ordinal, not a comment.
bool IsOrdinalWord(std::string_view line, size_t at) {
  size_t end = at + 1;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  // Needs at least one digit and then a blank or the line's end: "#6" passes, while "#" and "#6a"
  // start comments.
  return end > at + 1 && (end == line.size() || IsBlank(line[end]));
}

}  // namespace

bool Tokenize(std::string_view line, std::vector<Token>* tokens, std::string* error) {
  tokens->clear();
  size_t i = 0;
  const auto column = [](size_t at) { return static_cast<int>(at) + 1; };
  while (i < line.size()) {
    const char c = line[i];
    if (IsBlank(c)) {
      ++i;
      continue;
    }
    Token token;
    token.column = column(i);
    // Must come before the comment test below, which would otherwise drop the ordinal and the rest
    // of the line.
    if (c == '#' && IsOrdinalWord(line, i)) {
      while (i < line.size() && !IsBlank(line[i])) token.text += line[i++];
      tokens->push_back(std::move(token));
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      token.quoted = true;
      ++i;
      for (;;) {
        if (i >= line.size()) {
          *error = "string starting in column " + std::to_string(token.column) + " has no closing quote";
          return false;
        }
        if (line[i] == '"') {
          // A doubled quote stands for one quote character: "a""b" in the script becomes a"b.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            token.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        token.text += line[i++];
      }
      if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        *error = "string in column " + std::to_string(token.column) +
                 " runs into the text after its closing quote";
        return false;
      }
    } else {
      while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          *error = "quote inside the word in column " + std::to_string(token.column) +
                   " (put the whole text in quotes)";
          return false;
        }
        token.text += line[i++];
      }
    }
    // An empty quoted string still yields a token, with empty text and `quoted` set.
    tokens->push_back(std::move(token));
  }
  return true;
}

}  // namespace simhost::script
