/*
 * Gives a test a randomly named folder under the system's temporary directory, with helpers that
 * write and read whole files there byte for byte.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace ov::test {

// A folder of its own for one test, removed with all it holds.
class TempFolder {
public:
    // m_path already has its value here, as member initializers run before the constructor's body.
    TempFolder() { std::filesystem::create_directory(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::u16string PathOf(std::u16string_view name) const {
        return (m_path / name).make_preferred().u16string();
    }

    // Answers the file's path.
    std::u16string Write(std::u16string_view name, std::string_view bytes) const {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(m_path / name, std::ios::binary) << bytes;
        return PathOf(name);
    }

    std::string Read(std::u16string_view name) const {
        // A file that cannot be opened reads as an empty string.
        std::ifstream file(m_path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

private:
    std::filesystem::path m_path =
        std::filesystem::temp_directory_path() / ("ov-test-" + std::to_string(std::random_device()()));
};

}  // namespace ov::test
