// PNG decoding of arbitrary bytes: either a bitmap of positive size or a
// failure status, never a crash.
#include <cstddef>
#include <cstdint>

#include "platform/draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  draw::Status status = draw::GenericError;
  const auto bitmap = draw::Bitmap::FromPng(data, size, &status);
  if ((bitmap != nullptr) != (status == draw::Ok)) __builtin_trap();
  if (bitmap != nullptr && (bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0)) __builtin_trap();
  return 0;
}
