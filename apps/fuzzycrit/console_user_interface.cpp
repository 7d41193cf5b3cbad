#include "apps/fuzzycrit/console_user_interface.h"

#include <cstdio>

namespace fz::cli {

void ConsoleUserInterface::showBox(std::string_view text, ui::Icon, std::string_view title) {
    ++boxes;
    std::fprintf(stderr, "[%.*s]\n%.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace fz::cli
