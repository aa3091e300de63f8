// A line of text being typed (the scenario line, a value): UTF-8 text with
// a cursor at a character boundary, and a selection of the whole text that
// typing replaces, as after a mistake.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

struct LineEdit {
  std::string text;
  size_t cursor = 0;      // a byte offset at a character boundary
  bool selected = false;  // the whole text: typing replaces it
  void Insert(const std::string& typed);
  void Erase(bool forward);  // the character after the cursor, or before it
  void Move(int direction);  // -1 left, +1 right; 0 only ends the selection
  void Home();
  void End();
  void Set(std::string value);  // the cursor at its end
};

}  // namespace bench
