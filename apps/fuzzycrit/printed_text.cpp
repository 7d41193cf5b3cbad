#include "apps/fuzzycrit/printed_text.h"

#include <cstdio>

#include "base/app_error.h"

namespace fz::cli {

std::string asLines(const std::string& text) {
    std::string lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        lines.append(text, start, end == std::string::npos ? std::string::npos : end - start) += '\n';
        if (end == std::string::npos)
            return lines;
        start = end + 2;
    }
}

void print(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    if (std::fflush(stdout) != 0)
        throw runtimeError(errc::DeviceIoError);
}

}  // namespace fz::cli
