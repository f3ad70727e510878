/*
 * Reads Linux's /proc/self/exe link; a failed read gives an empty path.
 */
#include "platform/ProgramFolder.hpp"

namespace korvana {

std::filesystem::path ProgramFolder(std::error_code& error) {
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace korvana
