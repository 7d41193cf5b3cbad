// The texts the build ships, read straight from resources/texts.tsv, to compare the messages of
// the programs with.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fz::test {

// Text number in the language column lang; empty when either is missing.
inline std::string shippedText(int number, const std::string& lang) {
    const char* source = std::getenv("FZ_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/resources/texts.tsv");
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            out.push_back(cell);
        return out;
    };
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = cells(line);
    size_t column = 0;
    while (column < header.size() && header[column] != lang)
        ++column;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line);
        if (!row.empty() && row[0] == std::to_string(number))
            return column < row.size() ? row[column] : "";
    }
    return {};
}

}  // namespace fz::test
