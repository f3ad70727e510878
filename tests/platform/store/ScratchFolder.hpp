// A fresh folder of its own for each test that touches save files, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvana::testing {

// Gives a test its own directory under the system's temporary folder and deletes it with all its
// contents when the object ends; the helpers read and write whole files byte for byte.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvana-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer.
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "no scratch folder: " << pattern;
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw on a failed removal, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path SaveFile() const { return path_ / "profile.sqlite"; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace korvana::testing
