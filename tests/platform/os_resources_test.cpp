/*
 * Looks up embedded resources by type and number, in the program itself and in two libraries
 * loaded at run time. Nearly every image has a size of its own, and decoding it tells which table
 * answered. Number 200 exists in all three places, so a mix-up between tables would show as a
 * wrong size.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/draw.h"
#include "platform/os.h"

namespace {

// The size of the PNG resource's image, or {-1, -1} when it does not decode.
std::pair<int, int> ImageSize(const os::Resource& r) {
  draw::Status status = draw::GenericError;
  const auto bitmap = draw::Bitmap::FromPng(r.data, r.size, &status);
  if (bitmap == nullptr) return {-1, -1};
  return {bitmap->GetWidth(), bitmap->GetHeight()};
}

TEST(ModuleResources, ProgramFindsItsOwnTable) {
  os::Resource r{};
  ASSERT_TRUE(os::FindModuleResource(nullptr, "PNG", 200, &r));
  EXPECT_EQ(ImageSize(r), std::make_pair(3, 2));
  ASSERT_TRUE(os::FindModuleResource(nullptr, "bitmap", 4096, &r));  // type names ignore case
  EXPECT_EQ(ImageSize(r), std::make_pair(5, 4));
  // Type and number must match together: 4096 exists, but as a bitmap.
  EXPECT_FALSE(os::FindModuleResource(nullptr, "PNG", 4096, &r));
  EXPECT_FALSE(os::FindModuleResource(nullptr, "PNG", 201, &r));
  EXPECT_FALSE(os::FindModuleResource(nullptr, nullptr, 200, &r));
}

using ModuleResource = bool (*)(const char*, int, os::Resource*);

TEST(ModuleResources, EachLoadedModuleSeesItsOwnTable) {
  // Both libraries export a function of the same name. RTLD_LOCAL keeps their symbols apart, and
  // dlsym on each handle picks the library's own.
  void* a = dlopen(VL_TEST_RESOURCES_A, RTLD_NOW | RTLD_LOCAL);
  void* b = dlopen(VL_TEST_RESOURCES_B, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(a, nullptr) << dlerror();
  ASSERT_NE(b, nullptr) << dlerror();
  auto findA = reinterpret_cast<ModuleResource>(dlsym(a, "ModuleResource"));
  auto findB = reinterpret_cast<ModuleResource>(dlsym(b, "ModuleResource"));
  ASSERT_NE(findA, nullptr);
  ASSERT_NE(findB, nullptr);

  os::Resource r{};
  ASSERT_TRUE(findA("PNG", 200, &r));
  EXPECT_EQ(ImageSize(r), std::make_pair(7, 1));
  ASSERT_TRUE(findB("PNG", 200, &r));
  EXPECT_EQ(ImageSize(r), std::make_pair(1, 9));
  // An empty file is a resource of size 0 (callers treat it as absent).
  ASSERT_TRUE(findB("PNG", 201, &r));
  EXPECT_EQ(r.size, 0u);
  // Number 201 exists in the other library and bitmap 4096 in the program, so these failures show
  // that a lookup does not go on to another module's table.
  EXPECT_FALSE(findA("PNG", 201, &r));
  EXPECT_FALSE(findA("BITMAP", 4096, &r));
  dlclose(b);
  dlclose(a);
}

}  // namespace
