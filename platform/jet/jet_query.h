// The two query forms the text store runs, read from their SQL text:
//   SELECT max(<column>) FROM <table>
//   SELECT <column>[, <column>...] FROM <table>
// A name is bare or in brackets; in brackets it may hold spaces, and "]]" stands for "]".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fz::jet {

struct Query {
    enum class Kind { Max, Columns };
    Kind kind = Kind::Columns;
    std::string table;
    std::vector<std::string> columns;  // the one column of max
};

// Throws the engine's error (an AppError) for any other text.
Query parseQuery(std::string_view sql);

}  // namespace fz::jet
