/*
 * Checks the calculator language from source text to result. Most tests are rows of a table: a
 * pre-expression, an expression and one field value go through Program::compile and then
 * Program::run, and the outcome is compared with the row's expected value or error. Values are
 * compared through describe, which turns them into text, so a mismatch prints readably. Compile
 * errors and run-time errors have separate suites over the same Failure struct, because the two
 * steps must fail at different moments. The last tests cover the conversion of field text to
 * values and replay the stored fuzz inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "platform/script/program.h"
#include "tests/platform/script/fuzz/script_exercise.h"
#include "tests/support/fuzz_inputs.h"

namespace fz::script {
namespace {

// Two values count as equal in these tests when their descriptions match, so the text has to keep
// every difference that matters: the kind, the field index of a text and the exact number.
std::string describe(const Value& v) {
    switch (v.kind) {
        case Kind::Empty:
            return "Empty";
        case Kind::Null:
            return "Null";
        case Kind::Text:
            return "Text(" + std::to_string(v.field) + ")";
        case Kind::Number:
            // Numbers leave the switch to be formatted below; the other kinds have already
            // returned.
            break;
    }
    char buffer[40];
    // Seventeen significant digits tell any two different finite doubles apart, so a result off by
    // one bit fails. The sign of zero shows too: negating an Empty must give "0", and "-0" would
    // not match. The longest such text, with sign, point and a three-digit exponent, stays well
    // under the 40 characters of the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", v.number);
    return buffer;
}

// Runs the code for one row; `x` is the value of the field [x] when the code reads it.
Value evaluate(const std::string& pre, const std::string& expression, Value x = Value::null()) {
    Program program = Program::compile(pre, expression);
    // The row must have exactly as many values as the program lists fields, so its size comes from
    // the compiled program. Every field gets the same x, and code that reads no field runs over an
    // empty row.
    std::vector<Value> row(program.fields().size(), x);
    return program.run(row);
}

// One row of the value tables. The scripts are plain pointers, so whatever they point at must live
// until the tests have run; string literals do.
struct Case {
    const char* pre;
    const char* expression;
    Value x;
    Value expected;
};

// Also fills the x of cases whose code reads no field, where its value has no effect.
const Value kNull = Value::null();
const Value kEmpty = Value::empty();
Value n(double v) {
    return Value::of(v);
}

// One TEST_P serves all the value tables: each instantiation adds its rows under its own prefix,
// so a new language rule needs only new rows. An AppError thrown while compiling or running is not
// caught here and fails the case.
class Evaluates : public testing::TestWithParam<Case> {};

TEST_P(Evaluates, ToTheLanguagesValue) {
    const Case& c = GetParam();
    Value got = evaluate(c.pre, c.expression, c.x);
    EXPECT_EQ(describe(got), describe(c.expected)) << c.pre << " | " << c.expression;
}

// Signs, precedence and number forms. In "10 --5" the first minus subtracts and the second is a
// sign, giving 10 - (-5) = 15. "1 - 2 - 3" is -4 only when grouped from the left; from the right
// it would be 2. In "1E+15 -20" the plus belongs to the exponent and the minus is an operator.
// Expected values such as 1 / (-1e15 - 20) are computed in C++ with the same steps, so that they
// agree to the last bit.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, Evaluates,
    testing::Values(Case{"", "10 --5", kNull, n(15)}, Case{"", "2 + 3 * 4", kNull, n(14)},
                    Case{"", "(2 + 3) * 4", kNull, n(20)}, Case{"", "1 - 2 - 3", kNull, n(-4)},
                    Case{"", "-2 * -3", kNull, n(6)}, Case{"", "- - 4", kNull, n(4)},
                    Case{"", "10 / 4", kNull, n(2.5)}, Case{"", "1E+15 -20", kNull, n(1e15 - 20)},
                    Case{"", "(1/(-1E+15 -20))", kNull, n(1 / (-1e15 - 20))},
                    Case{"", "-1E+16 + .5", kNull, n(-1e16 + 0.5)}, Case{"", "2.5e-1", kNull, n(0.25)},
                    Case{"", "[x] * 2 + 1", n(4), n(9)}));

// Empty acts as 0; Null goes through arithmetic and comparisons.
INSTANTIATE_TEST_SUITE_P(EmptyAndNull, Evaluates,
                         testing::Values(Case{"", "v", kNull, kEmpty}, Case{"", "v + 1", kNull, n(1)},
                                         Case{"", "-v", kNull, n(0)}, Case{"", "v = 0", kNull, n(-1)},
                                         Case{"", "v < 1", kNull, n(-1)}, Case{"", "Empty", kNull, kEmpty},
                                         Case{"", "[x] + 1", kNull, kNull}, Case{"", "-[x]", kNull, kNull},
                                         Case{"", "[x] / 0", kNull, kNull},
                                         Case{"", "[x] = [x]", kNull, kNull},
                                         Case{"", "v <> Null", kNull, kNull}));

// Comparisons give True (-1) or False (0); And, Or and Not are bitwise on whole numbers, with
// three-valued logic for Null.
INSTANTIATE_TEST_SUITE_P(
    Logic, Evaluates,
    testing::Values(Case{"", "3 > 2", kNull, n(-1)}, Case{"", "3 <= 2", kNull, n(0)},
                    Case{"", "2 <> 2", kNull, n(0)}, Case{"", "2 >= 2 and 2 <= 3", kNull, n(-1)},
                    Case{"", "1 > 2 or 3 = 3", kNull, n(-1)}, Case{"", "not 1 = 2", kNull, n(-1)},
                    Case{"", "not True", kNull, n(0)}, Case{"", "Not 0", kNull, n(-1)},
                    Case{"", "6 And 3", kNull, n(2)}, Case{"", "2.5 And 3", kNull, n(2)},
                    Case{"", "3.5 And 7", kNull, n(4)}, Case{"", "Null And False", kNull, n(0)},
                    Case{"", "False And Null", kNull, n(0)}, Case{"", "Null And True", kNull, kNull},
                    Case{"", "Null Or True", kNull, n(-1)}, Case{"", "Null Or False", kNull, kNull},
                    Case{"", "Null Or Null", kNull, kNull}, Case{"", "Not Null", kNull, kNull},
                    Case{"", "[x] > 1 and [x] < 3", kNull, kNull},
                    Case{"", "[x] > 1 and 1 > 2", kNull, n(0)}));

// Statements: declarations, assignments, if blocks (a Null or Empty condition counts as false, so
// the else branch runs), single-line ifs, comments, both line ends, any letter case.
INSTANTIATE_TEST_SUITE_P(
    Statements, Evaluates,
    testing::Values(
        Case{"dim Val \r\nVal= 3", "Val", kNull, n(3)}, Case{"DIM val\nVAL = 3", "vAl", kNull, n(3)},
        Case{"dim a, b\na = 2 : b = a * a", "b", kNull, n(4)}, Case{"x = 1 = 1", "x", kNull, n(-1)},
        Case{"\r\n\r\n  v = 1  \r\n\r\n", "v", kNull, n(1)},
        Case{"v = 1 ' a comment\nRem another\n", "v", kNull, n(1)},
        Case{"if [x] > 0 then\n v = 1\nelse\n v = 2\nend if", "v", n(5), n(1)},
        Case{"if [x] > 0 then\n v = 1\nelse\n v = 2\nend if", "v", n(-5), n(2)},
        Case{"if [x] > 0 then\n v = 1\nelse\n v = 2\nend if", "v", kNull, n(2)},
        Case{"If Null Then\n v = 1\nElse\n v = 2\nEnd If", "v", kNull, n(2)},
        Case{"if w then\n v = 1\nelse\n v = 2\nend if", "v", kNull, n(2)},
        Case{"if 0.5 then\n v = 1\nend if", "v", kNull, n(1)},
        Case{"if [x] > 0 then\n v = 1\nend if", "v", kNull, kEmpty},
        Case{"if [x] < 0 then\nv = -1\nelseif [x] = 0 then\nv = 0\nelseif [x] < 10 then\nv = 1\n"
             "else\nv = 10\nend if",
             "v", n(3), n(1)},
        Case{"if [x] < 0 then\nv = -1\nelseif [x] = 0 then\nv = 0\nelse\nv = 10\nend if", "v", n(0), n(0)},
        Case{"if [x] > 0 then\n if [x] > 10 then\n  v = 2\n else\n  v = 1\n end if\nelse\n v = 0\nend if",
             "v", n(20), n(2)},
        Case{"if [x] > 0 then\n if [x] > 10 then\n  v = 2\n else\n  v = 1\n end if\nelse\n v = 0\nend if",
             "v", n(5), n(1)},
        Case{"if [x] > 0 then v = 1 else v = 2 : w = 3", "v * 10 + w", n(-1), n(23)},
        Case{"if [x] > 0 then v = 1 : w = 3 else v = 2", "v * 10 + w", n(1), n(13)},
        Case{"if [x] > 0 then if [x] > 10 then v = 2 else v = 1", "v", n(5), n(1)},
        Case{"v = 1\nif [x] > 0 then\nelse\nv = 2\nend if", "v", n(1), n(1)},
        Case{"b = 2\nif [x] = 4 then b = (b + [x]) * b", "b", n(4), n(12)}));

// What the compiler works out once for all rows must give what running every line would: a
// variable is a constant only when set once, unconditionally, before it is read; a constant set
// in a branch does not reach past it; an if over one step still tests.
INSTANTIATE_TEST_SUITE_P(
    WorkedOutOnce, Evaluates,
    testing::Values(Case{"v = 2\nif [x] > 0 then\n v = 3\nend if", "v", n(1), n(3)},
                    Case{"v = 2\nif [x] > 0 then\n v = 3\nend if", "v", n(-1), n(2)},
                    Case{"w = v\nv = 5", "w", kNull, kEmpty},
                    Case{"if [x] > 0 then\n v = 5\nend if", "v", n(-1), kEmpty},
                    Case{"f = 1\nif [x] > 0 then\n f = 2\nend if\nv = f * 10", "v", n(1), n(20)},
                    Case{"f = 1\nif [x] > 0 then\n f = 2\nend if\nv = f * 10", "v", n(-1), n(10)},
                    Case{"f = 1\nif [x] > 0 then\n f = 2\n v = f\nelse\n v = f\nend if", "v", n(-1), n(1)},
                    Case{"a = 1 / 4\nf = 1 - (2 * a)\nv = ([x] * a) + f", "v", n(6), n(2)},
                    Case{"a = 1 / 4\nf = 1 - (2 * a)\nv = ([x] * a) + f", "v", kNull, kNull},
                    Case{"if [x] >= 1 and [x] <= 3 then\n v = [x] * 2 + 1\nend if", "v", n(3), n(7)},
                    Case{"if [x] >= 1 and [x] <= 3 then\n v = [x] * 2 + 1\nend if", "v", n(4), kEmpty},
                    Case{"if [x] >= 1 and [x] <= 3 then\n v = [x] * 2 + 1\nend if", "v", kNull, kEmpty},
                    Case{"v = 9\nif [x] > 1 then\n v = 0\nend if\nif [x] > 2 then\n v = 1\nend if", "v",
                         n(1.5), n(0)}));

// An expression that only constants make, once the pre-expression is worked out, is still the
// calculation's value.
INSTANTIATE_TEST_SUITE_P(ConstantExpression, Evaluates,
                         testing::Values(Case{"dim A\nA = 5", "A * 2", n(1), n(10)},
                                         Case{"c = 2 > 3\nc = Null", "-c * 1", n(1), kNull}));

// The order of this list is the order in which run takes its values, so a change to it would
// silently swap fields. The pre-expression is read before the expression, and a repeated name adds
// nothing. Unlike variables, field names keep their letter case: [POP] and [pop] are two entries,
// each needing its own value.
TEST(Program, ListsEachFieldOnceInOrderOfFirstUse) {
    Program p = Program::compile("if [POP] > [AREA] then\nv = [POP]\nend if", "v + [pop] + [AREA]");
    EXPECT_EQ(p.fields(), (std::vector<std::string>{"POP", "AREA", "pop"}));
    EXPECT_TRUE(Program::compile("v = 1", "v").fields().empty());
}

// A value left over from the previous row would be a wrong degree for this one.
TEST(Program, StartsEveryRowWithFreshVariables) {
    // All three rows go through the same Program, since a new one for each row could not show a
    // leak. The first gives count = 1 and v = 7, so 1 * 100 + 7 = 107. For -7 and Null the branch
    // is skipped, v stays Empty and counts as 0, and count is 1 again: 100. Had both variables
    // survived, the second row would give 207.
    Program p = Program::compile("if [x] > 0 then\nv = [x]\nend if\ncount = count + 1", "count * 100 + v");
    EXPECT_EQ(describe(p.run(std::vector{n(7)})), "107");
    EXPECT_EQ(describe(p.run(std::vector{n(-7)})), "100");
    EXPECT_EQ(describe(p.run(std::vector{kNull})), "100");
}

// The code reads two fields and the row holds one value. This is reported as
// std::invalid_argument, not with a script error number and line, because the row and not the
// script is at fault.
TEST(Program, RefusesAWrongNumberOfFieldValues) {
    Program p = Program::compile("", "[a] + [b]");
    EXPECT_THROW(p.run(std::vector{n(1)}), std::invalid_argument);
}

struct Failure {
    const char* pre;
    const char* expression;
    Value x;
    int32_t number;
    int32_t line;
    const char* description;  // the start of it
};

class RunFails : public testing::TestWithParam<Failure> {};

// Run-time errors: compiling succeeds, the row raises the error with its number and line.
TEST_P(RunFails, WithNumberAndLine) {
    const Failure& f = GetParam();
    // Compiling stays outside the try block: an error raised here would escape and fail the test.
    // This matters for constant code such as "A= (1/(5 -5))", whose division by zero must wait
    // until a row is run.
    Program p = Program::compile(f.pre, f.expression);
    std::vector<Value> row(p.fields().size(), f.x);
    try {
        p.run(row);
        // Reached only when run returns normally; without it a script that raises nothing would
        // pass.
        FAIL() << "no error for " << f.pre << " | " << f.expression;
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), f.number) << f.pre << " | " << f.expression;
        EXPECT_EQ(e.line(), f.line);
        // Number, line and description are each compared in full, so a change of wording in a
        // message also needs a change in the tables.
        EXPECT_EQ(e.description(), f.description);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RunFails,
    testing::Values(Failure{"", "1 / 0", kNull, errc::DivisionByZero, 1, "Division by zero"},
                    Failure{"dim A\nA= (1/(5 -5))", "A", kNull, errc::DivisionByZero, 2, "Division by zero"},
                    Failure{"v = 1\n\nv = [x] / v2", "v", n(3), errc::DivisionByZero, 3, "Division by zero"},
                    Failure{"", "0 / 0", kNull, errc::Overflow, 1, "Overflow"},
                    Failure{"", "v / Empty", kNull, errc::Overflow, 1, "Overflow"},
                    Failure{"", "1E+308 * 10", kNull, errc::Overflow, 1, "Overflow"},
                    Failure{"", "[x] - 1E+308", n(-1e308), errc::Overflow, 1, "Overflow"},
                    Failure{"", "1E+15 and 1", kNull, errc::Overflow, 1, "Overflow"},
                    Failure{"", "[x] + 1", Value::text(0), errc::TypeMismatch, 1, "Type mismatch"},
                    Failure{"", "[x] > 1", Value::text(0), errc::TypeMismatch, 1, "Type mismatch"},
                    Failure{"", "not [x]", Value::text(0), errc::TypeMismatch, 1, "Type mismatch"},
                    Failure{"if [x] then\nv = 1\nend if", "v", Value::text(0), errc::TypeMismatch, 1,
                            "Type mismatch"},
                    // A test folded into the step it guards keeps its own line, and so does the step.
                    Failure{"if [x] > 0 and [x] < 5 then\n v = 1\nend if", "v", Value::text(0),
                            errc::TypeMismatch, 1, "Type mismatch"},
                    Failure{"if [x] > 0 then\n v = [x] * 1E+300 + 1\nend if", "v", n(1e10), errc::Overflow, 2,
                            "Overflow"}));

// A text raises a type mismatch only when an operator or a condition uses it. Merely assigning and
// returning it keeps it, with the index of the field it came from.
TEST(Program, PassesAFieldsTextThroughWhenNothingUsesIt) {
    Program p = Program::compile("v = [name]", "v");
    EXPECT_EQ(describe(p.run(std::vector{Value::text(0)})), "Text(0)");
}

class CompileFails : public testing::TestWithParam<Failure> {};

// Syntax errors: the compiler error number, what was expected, the part and the line.
TEST_P(CompileFails, WithWhatWasExpected) {
    const Failure& f = GetParam();
    try {
        // The result is dropped: only the error thrown while compiling is of interest.
        Program::compile(f.pre, f.expression);
        FAIL() << "no error for " << f.pre << " | " << f.expression;
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), f.number) << f.pre << " | " << f.expression;
        EXPECT_EQ(e.line(), f.line);
        EXPECT_EQ(e.description(), f.description);
    }
}

// Nested deeper than the compiler recurses: parentheses, signs and ifs, 201 deep each.
std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}
// These are named constants because the Failure rows keep only their c_str() pointers; a temporary
// string would be gone before the tests read it.
const std::string kDeepParentheses = repeated("(", 201) + "1" + repeated(")", 201);
const std::string kDeepSigns = "v = " + repeated("-", 201) + "1";
const std::string kDeepIfs = repeated("if 1 then ", 201) + "v = 1";

// Each script reaches the limit by a different nesting: parentheses and signs within an
// expression, ifs within a statement. All must end in the same ordinary error rather than exhaust
// the real stack.
INSTANTIATE_TEST_SUITE_P(TooDeep, CompileFails,
                         testing::Values(Failure{"", kDeepParentheses.c_str(), kNull, 28, 1,
                                                 "Out of stack space (expression, line 1)"},
                                         Failure{kDeepSigns.c_str(), "v", kNull, 28, 1,
                                                 "Out of stack space (pre-expression, line 1)"},
                                         Failure{kDeepIfs.c_str(), "v", kNull, 28, 1,
                                                 "Out of stack space (pre-expression, line 1)"}));

// The counterpart of the TooDeep cases: a limit set too low would pass those but fail here. Sixty
// ifs enclose a sign and sixty parentheses. With [x] = 2 every condition holds, the inside gives 2
// + 1 = 3 and the sign makes it -3.
TEST(Nesting, AsDeepAsAnyCalculationNeedsCompilesAndRuns) {
    const std::string inner = repeated("(", 60) + "[x] + 1" + repeated(")", 60);
    EXPECT_EQ(describe(evaluate(repeated("if [x] > 0 then ", 60) + "v = -" + inner, "v", n(2))), "-3");
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CompileFails,
    testing::Values(
        Failure{"dim Val\r\nif [x] > 1\r\nVal = 1\r\nend if", "Val", kNull, 1017, 2,
                "Expected 'Then' (pre-expression, line 2)"},
        Failure{"if [x] > 1 then\nv = 1\n", "v", kNull, 1014, 3, "Expected 'End' (pre-expression, line 3)"},
        Failure{"if [x] > 1 then\nv = 1\nend", "v", kNull, 1012, 3, "Expected 'If' (pre-expression, line 3)"},
        Failure{"v = 1\nend if", "v", kNull, 1024, 2, "Expected statement (pre-expression, line 2)"},
        Failure{"else", "v", kNull, 1024, 1, "Expected statement (pre-expression, line 1)"},
        Failure{"if 1 then\nelse\nelse\nend if", "v", kNull, 1014, 3,
                "Expected 'End' (pre-expression, line 3)"},
        Failure{"v = (1 + 2", "v", kNull, 1006, 1, "Expected ')' (pre-expression, line 1)"},
        Failure{"v = 1 +", "v", kNull, 1023, 1, "Expected expression (pre-expression, line 1)"},
        Failure{"v 1", "v", kNull, 1011, 1, "Expected '=' (pre-expression, line 1)"},
        Failure{"v = 1 2", "v", kNull, 1025, 1, "Expected end of statement (pre-expression, line 1)"},
        Failure{"dim a\ndim b, A", "a", kNull, 1041, 2, "Name redefined (pre-expression, line 2)"},
        Failure{"dim 5", "v", kNull, 1010, 1, "Expected identifier (pre-expression, line 1)"},
        Failure{"[x] = 1", "v", kNull, 1024, 1, "Expected statement (pre-expression, line 1)"},
        Failure{"v = [x", "v", kNull, 1007, 1, "Expected ']' (pre-expression, line 1)"},
        Failure{"v = []", "v", kNull, 1010, 1, "Expected field name (pre-expression, line 1)"},
        Failure{"v = 1 $ 2", "v", kNull, 1032, 1, "Invalid character (pre-expression, line 1)"},
        Failure{"v = 1E+999", "v", kNull, 1031, 1, "Invalid number (pre-expression, line 1)"},
        Failure{"if 1 then v = 1\nend if", "v", kNull, 1024, 2,
                "Expected statement (pre-expression, line 2)"},
        Failure{"", "", kNull, 1023, 1, "Expected expression (expression, line 1)"},
        Failure{"", "v v", kNull, 1025, 1, "Expected end of statement (expression, line 1)"},
        Failure{"", "dim v", kNull, 1023, 1, "Expected expression (expression, line 1)"}));

TEST(FieldText, ReadsNumbersAndKeepsOtherTextForATypeMismatch) {
    struct Row {
        const char* text;
        // Left without a value when the text must stay a text.
        std::optional<double> number;
    };
    // Spaces around the number and one leading sign are accepted. A decimal comma, a trailing
    // unit, "inf", a double sign and a number too large for a double all remain texts, so none of
    // them is cut down to a partial number such as 12 for "12 kg".
    const Row rows[] = {{"12.5", 12.5}, {"  -3 ", -3}, {"+4", 4},   {"1E+3", 1000},
                        {".5", 0.5},    {"abc", {}},   {"1,5", {}}, {"", {}},
                        {"12 kg", {}},  {"inf", {}},   {"+-1", {}}, {"1e999", {}}};
    for (const Row& r : rows) {
        // The 3 is an arbitrary field index; it must come back in "Text(3)", and it leaves no
        // trace when the text is a number.
        Value v = fromFieldText(r.text, 3);
        if (r.number) {
            EXPECT_EQ(describe(v), describe(Value::of(*r.number))) << r.text;
        } else {
            EXPECT_EQ(describe(v), "Text(3)") << r.text;
        }
    }
}

// The fuzzer's seeds and the inputs it once broke.
TEST(ScriptFuzzInputs, KeepTheirProperties) {
    const auto inputs = fz::test::fuzzInputs(FZ_FUZZ_INPUTS);
    // With no inputs found the loop would check nothing and the test would pass, so an empty list
    // is itself a failure.
    EXPECT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.string());
        // A broken property ends in std::abort, which stops the whole test program at once, so the
        // remaining inputs and tests do not run.
        fz::test::exerciseScript(fz::test::readInput(input));
    }
}

}  // namespace
}  // namespace fz::script
