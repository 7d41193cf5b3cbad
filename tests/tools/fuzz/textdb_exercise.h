// textdb's input of any content, as its fuzzer and the replay of its inputs run it: a table that
// textdb accepts is written, and our reader reads back every name and text as the input gave it.
// It aborts when that fails.
#pragma once

#include <string>

namespace fz::test {

// The database goes to dir/out.mdb.
void exerciseTextdbInput(const std::string& dir, const std::string& tsv);

}  // namespace fz::test
