// Replays a fuzz target's seed inputs and every finding kept for it: each
// must pass the target's checks in the ordinary build. The target's own
// source is compiled into this test program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

// The plain files of the folders in FUZZ_INPUTS (separated by ':'), in name order.
std::vector<std::filesystem::path> ReplayInputs() {
  std::vector<std::filesystem::path> inputs;
  std::stringstream folders(FUZZ_INPUTS);
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

TEST(FuzzReplay, EverySeedAndFindingPasses) {
  const std::vector<std::filesystem::path> inputs = ReplayInputs();
  ASSERT_FALSE(inputs.empty()) << "no inputs in " << FUZZ_INPUTS;
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.string());
    std::ifstream in(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}
