/*
 * Makes a uniquely named folder with mkdtemp and deletes it, contents included, on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bulwark {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bulwark-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp folder from " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Passing an error_code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bulwark
