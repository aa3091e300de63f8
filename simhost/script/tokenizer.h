// Splits one scenario line into words and quoted strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace simhost::script {

struct Token {
  std::string text;  // without the quotes; "" inside quotes stands for one quote
  bool quoted = false;
  int column = 1;  // 1-based, where the token starts
};

// Words are separated by blanks; a '#' outside quotes starts a comment that
// runs to the end of the line, except a word of '#' and digits alone ("#6",
// an export's ordinal). Backslashes are plain characters, so Windows
// paths need no escaping. False, with `error` set, for an unterminated
// string or a quote that touches a word. [any thread]
bool Tokenize(std::string_view line, std::vector<Token>* tokens, std::string* error);

}  // namespace simhost::script
