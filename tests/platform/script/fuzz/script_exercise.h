// The calculator language over any text, as its fuzzer and the replay of its inputs run it: compile,
// then run over a few rows of awkward field values, each row twice. It aborts when a property that
// must hold for any code fails.
#pragma once

#include <string_view>

namespace fz::test {

// The pre-expression is the input up to its first NUL byte and the expression what follows; an
// input without NUL is all pre-expression, with the expression "Val" of the generated code.
void exerciseScript(std::string_view input);

}  // namespace fz::test
