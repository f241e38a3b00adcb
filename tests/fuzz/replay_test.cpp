// The fuzzers' seeds, and every input that has ever found a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fuzz/targets/targets.h"

namespace ov::fuzz {
namespace {

TEST(FuzzInputs, BreakNoProperty) {
    for (const Target& target : kTargets) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(OV_FUZZ_INPUTS) / target.name)) {
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(file), {});
            Input input(bytes);
            EXPECT_TRUE(file) << entry.path();
            EXPECT_NO_THROW(target.Run(input)) << entry.path();
        }
    }
}

}  // namespace
}  // namespace ov::fuzz
