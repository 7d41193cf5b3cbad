/*
 * Creates a uniquely named folder under the system's temporary one and removes it with its
 * contents on destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>

namespace fz::test {

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place.
    std::string pattern = (std::filesystem::temp_directory_path() / "fztest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir() {
    // Keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace fz::test
