/*
 * Copies a PNG resource into memory, decodes the image from that copy and keeps the two as a pair.
 */
#include "framework/gdiplus_bitmap.h"

#include <cstring>
#include <new>

#include "platform/os.h"

namespace framework {

CGdiPlusBitmapResource::~CGdiPlusBitmapResource() { Empty(); }

void CGdiPlusBitmapResource::Empty() {
  // The image goes before its bytes; left to the destructors, the base class would free it only
  // after block_ was gone.
  bitmap_.reset();
  block_.reset();
  blockSize_ = 0;
}

bool CGdiPlusBitmapResource::LoadPng(int id, void* moduleInstance) {
  Empty();
  os::Resource resource{};
  if (!os::FindModuleResource(moduleInstance, kPngResourceType, id, &resource)) return false;
  if (resource.data == nullptr || resource.size == 0) return false;

  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[resource.size]);
  if (!block) return false;
  std::memcpy(block.get(), resource.data, resource.size);

  draw::Status status = draw::Ok;
  std::unique_ptr<draw::Bitmap> bitmap = draw::Bitmap::FromPng(block.get(), resource.size, &status);
  if (!bitmap || status != draw::Ok) return false;  // the block goes with `block`

  bitmap->tag = id;
  // The members are set only once decoding has succeeded, so the earlier returns leave the object
  // empty.
  bitmap_ = std::move(bitmap);
  block_ = std::move(block);
  blockSize_ = resource.size;
  return true;
}

}  // namespace framework
