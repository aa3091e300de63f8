// Laid-out text kept between calls and frames: one Pango layout per font and
// text, so a string drawn again is not itemised, shaped and laid out again
// (its extents come from the kept lines too). Bounded; the least recently
// drawn goes first.
#pragma once

#include <pango/pangocairo.h>

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace draw {

class TextLayouts {
 public:
  static constexpr size_t kDefaultCapacity = 256;

  explicit TextLayouts(size_t capacity = kDefaultCapacity) : capacity_(capacity == 0 ? 1 : capacity) {}
  ~TextLayouts() { Clear(); }
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;

  // The layout of `utf8` in `font` on `context`, made on first use; null
  // when Pango cannot make one. Owned by the cache; valid until the next
  // call. [render thread]
  PangoLayout* Find(PangoContext* context, const PangoFontDescription* font, std::string_view utf8);
  // Forgets every layout, as after a change of the context's settings. [render thread]
  void Clear();
  size_t Size() const { return order_.size(); }
  size_t Capacity() const { return capacity_; }

 private:
  struct Node;
  // The font's address and the text; the font description kept in the node
  // tells a different font at a reused address apart.
  struct Key {
    const void* font;
    std::string_view text;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const noexcept;
  };
  struct Node {
    const void* fontAddress;
    std::string text;
    PangoFontDescription* font;  // a copy of the font the layout was made for
    PangoLayout* layout;
  };
  using Order = std::list<Node>;

  void Drop(Order::iterator node);

  size_t capacity_;
  Order order_;  // most recently drawn first
  std::unordered_map<Key, Order::iterator, KeyHash> index_;
};

}  // namespace draw
