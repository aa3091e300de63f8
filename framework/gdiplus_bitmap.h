// Face images from the module's PNG resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/draw.h"

namespace framework {

// One decoded image; empty (null bitmap) when nothing is loaded. Callers skip
// an empty image when drawing.
class CGdiPlusBitmap {
 public:
  CGdiPlusBitmap() = default;
  virtual ~CGdiPlusBitmap() = default;
  CGdiPlusBitmap(const CGdiPlusBitmap&) = delete;
  CGdiPlusBitmap& operator=(const CGdiPlusBitmap&) = delete;

  // [any thread]
  draw::Bitmap* Get() const { return bitmap_.get(); }
  bool IsEmpty() const { return bitmap_ == nullptr; }

 protected:
  std::unique_ptr<draw::Bitmap> bitmap_;
};

// An image loaded from a "PNG" resource of the module. It keeps its own copy
// of the resource bytes for as long as the image exists.
class CGdiPlusBitmapResource : public CGdiPlusBitmap {
 public:
  CGdiPlusBitmapResource() = default;
  // Frees the image, then the copy of its bytes.
  ~CGdiPlusBitmapResource() override;

  // Empties the object, then loads the PNG resource `id` of the module;
  // true when the image is ready. A missing, empty or undecodable resource
  // leaves the object empty. [panel thread]
  bool LoadPng(int id, void* moduleInstance);

  // The size of the kept copy of the resource bytes; 0 when empty. [any thread]
  size_t BlockSize() const { return blockSize_; }

 private:
  void Empty();

  std::unique_ptr<uint8_t[]> block_;
  size_t blockSize_ = 0;
};

constexpr const char* kPngResourceType = "PNG";

}  // namespace framework
