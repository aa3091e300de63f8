/*
 * Finds a Pango layout by font address and text, or builds and keeps one. The list owns the nodes
 * in order of use; the index points into it, with keys that view the nodes' text. A hit moves its
 * node to the front, and a miss at capacity first drops the last.
 */
#include "platform/posix/draw_cairo_text_cache.h"

#include <functional>
#include <iterator>
#include <new>

namespace draw {

size_t TextLayouts::KeyHash::operator()(const Key& k) const noexcept {
  return std::hash<std::string_view>{}(k.text) ^ (std::hash<const void*>{}(k.font) * 31);
}

PangoLayout* TextLayouts::Find(PangoContext* context, const PangoFontDescription* font,
                               std::string_view utf8) {
  if (context == nullptr || font == nullptr) return nullptr;
  if (auto found = index_.find(Key{font, utf8}); found != index_.end()) {
    Order::iterator node = found->second;
    if (pango_font_description_equal(node->font, font)) {
      order_.splice(order_.begin(), order_, node);
      return node->layout;
    }
    Drop(node);  // another font now lives at that address
  }

  PangoLayout* layout = pango_layout_new(context);
  if (layout == nullptr) return nullptr;
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_width(layout, -1);  // no wrapping
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
  try {
    // The constructor raises a capacity of 0 to 1, so the list has a last node here.
    if (order_.size() >= capacity_) Drop(std::prev(order_.end()));
    order_.push_front(Node{font, std::string(utf8), nullptr, layout});
  } catch (const std::bad_alloc&) {
    g_object_unref(layout);
    return nullptr;
  }
  Node& node = order_.front();
  node.font = pango_font_description_copy(font);
  try {
    // The key views the node's own string, as the caller's may be gone by the next call.
    index_.emplace(Key{font, node.text}, order_.begin());
  } catch (const std::bad_alloc&) {
    Drop(order_.begin());
    return nullptr;
  }
  return node.layout;
}

void TextLayouts::Drop(Order::iterator node) {
  // No entry exists when Find's emplace failed. The key views the node's text, so the entry goes
  // before the node.
  if (auto found = index_.find(Key{node->fontAddress, node->text});
      found != index_.end() && found->second == node) {
    index_.erase(found);
  }
  g_object_unref(node->layout);
  if (node->font != nullptr) pango_font_description_free(node->font);
  order_.erase(node);
}

void TextLayouts::Clear() {
  index_.clear();
  for (Node& node : order_) {
    g_object_unref(node.layout);
    if (node.font != nullptr) pango_font_description_free(node.font);
  }
  order_.clear();
}

}  // namespace draw
