/*
 * Edits UTF-8 text at a byte cursor, stepping over whole characters so that none is split. Insert
 * and Erase look at the selection first and empty the line when it is set; Move, Home and End drop
 * it and keep the text.
 */
#include "apps/bench/line_edit.h"

namespace bench {
namespace {

// Bytes after the first of a UTF-8 character have the form 10xxxxxx: in "é" (C3 A9), A9 masks to
// 80 and C3 to C0.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void LineEdit::Set(std::string value) {
  text = std::move(value);
  cursor = text.size();
  selected = false;
}

void LineEdit::Insert(const std::string& typed) {
  if (selected) Set("");
  text.insert(cursor, typed);
  cursor += typed.size();
}

void LineEdit::Erase(bool forward) {
  if (selected) {
    Set("");
    return;
  }
  if (forward) {
    if (cursor >= text.size()) return;
    size_t end = cursor + 1;
    while (end < text.size() && IsContinuation(text[end])) ++end;
    text.erase(cursor, end - cursor);
  } else {
    if (cursor == 0) return;
    size_t start = cursor - 1;
    while (start > 0 && IsContinuation(text[start])) --start;
    text.erase(start, cursor - start);
    cursor = start;
  }
}

void LineEdit::Move(int direction) {
  selected = false;
  if (direction < 0 && cursor > 0) {
    do --cursor;
    while (cursor > 0 && IsContinuation(text[cursor]));
  } else if (direction > 0 && cursor < text.size()) {
    do ++cursor;
    while (cursor < text.size() && IsContinuation(text[cursor]));
  }
}

void LineEdit::Home() {
  selected = false;
  cursor = 0;
}

void LineEdit::End() {
  selected = false;
  cursor = text.size();
}

}  // namespace bench
