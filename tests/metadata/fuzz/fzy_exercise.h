// The open-and-walk operations over one file of any content, as the fuzzer and its regression test
// run them: open, both lookups, a sweep against a small host, a second sweep, an append, and a
// lookup of it on a second opening. It aborts when a property that must hold for any file fails.
#pragma once

#include <string>

namespace fz::test {

// bytes become dir/roads.fzy before the run.
void exerciseFzyFile(const std::string& dir, const std::string& bytes);

}  // namespace fz::test
