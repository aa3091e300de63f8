// A scratch local application-data folder holding the radios' folder, set as
// LOCALAPPDATA for the test and removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vltest {

class RadiosFolderTest : public ::testing::Test {
 protected:
  RadiosFolderTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vl-config-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder";
    root_ = pattern;
    radios_ = root_ / "Local" / "Velorin" / "Configurations" / "Radios";
    std::filesystem::create_directories(radios_);
    setenv("LOCALAPPDATA", (root_ / "Local").c_str(), 1);
  }
  ~RadiosFolderTest() override {
    unsetenv("LOCALAPPDATA");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const std::filesystem::path& Root() const { return root_; }
  const std::filesystem::path& Radios() const { return radios_; }

  void Write(const std::string& name, const std::string& content) const {
    std::ofstream(radios_ / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(radios_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every file below the scratch root, to see that nothing was created.
  size_t FileCount() const {
    size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
      count += entry.is_regular_file();
    return count;
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path radios_;
};

}  // namespace vltest
