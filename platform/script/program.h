// A calculation in the calculator language: a pre-expression (statements) and an expression,
// compiled once, then run for any number of rows with fresh variables each time.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/code.h"
#include "platform/script/value.h"

namespace fz::script {

class Program {
  public:
    // Raises a syntax error (AppError with the language's syntax number, what was expected, the
    // part and its line) when either text does not parse.
    static Program compile(std::string_view preExpression, std::string_view expression);

    // The [Field] names the code reads, each once, in order of first appearance, exactly as
    // written between the brackets.
    const std::vector<std::string>& fields() const { return m_code.fields; }

    // Runs the pre-expression, then evaluates the expression, for one row whose fields()[i] has
    // the value fieldValues[i]; every variable starts Empty. A run-time error (11 Division by
    // zero, 6 Overflow, 13 Type mismatch) is raised as an AppError with its line in its part.
    // Not reentrant: a program runs one row at a time.
    Value run(std::span<const Value> fieldValues);

    // The test of an instruction's guard, made for its comparisons.
    using GuardTest = bool (*)(const Instruction&, const Value*);

  private:
    explicit Program(Code code);

    Code m_code;
    std::vector<GuardTest> m_guards;  // one per instruction, empty without a guard
};

}  // namespace fz::script
