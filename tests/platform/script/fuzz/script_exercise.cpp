#include "tests/platform/script/fuzz/script_exercise.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "base/app_error.h"
#include "platform/script/program.h"

namespace fz::test {

namespace {

using script::Program;
using script::Value;

void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

// What one run gave: a value, or the number and line of the error it raised.
struct Outcome {
    Value value;
    int32_t error = 0;
    int32_t line = 0;
};

bool same(const Outcome& a, const Outcome& b) {
    if (a.error != 0 || b.error != 0)
        return a.error == b.error && a.line == b.line;
    if (a.value.kind != b.value.kind || a.value.field != b.value.field)
        return false;
    // Bit for bit, so that a NaN equals itself and -0 differs from 0.
    return std::memcmp(&a.value.number, &b.value.number, sizeof(double)) == 0;
}

Outcome runRow(Program& program, const std::vector<Value>& row) {
    try {
        return {program.run(row)};
    } catch (const AppError& e) {
        require(e.number() != 0, "an error without a number");
        return {Value::empty(), e.number(), e.line()};
    }
}

const std::array<Value, 12> kFieldValues{
    Value::null(),
    Value::of(0),
    Value::of(-0.0),
    Value::of(1),
    Value::of(-2.5),
    Value::of(1e308),
    Value::of(-1e308),
    Value::of(5e-324),
    Value::of(std::numeric_limits<double>::infinity()),
    Value::of(std::numeric_limits<double>::quiet_NaN()),
    Value::of(123456789012345.0),
    Value::empty(),
};

}  // namespace

void exerciseScript(std::string_view input) {
    const std::size_t split = input.find('\0');
    const std::string_view pre = input.substr(0, split);
    const std::string_view expression = split == std::string_view::npos ? "Val" : input.substr(split + 1);

    std::optional<Program> program;
    try {
        program.emplace(Program::compile(pre, expression));
    } catch (const AppError& e) {
        require(e.number() != 0, "a syntax error without a number");
        return;
    }
    const std::size_t fields = program->fields().size();
    // Each row gives field i a value of the table, and one row makes every text field a text.
    std::vector<std::vector<Value>> rows;
    for (std::size_t r = 0; r <= kFieldValues.size(); ++r) {
        std::vector<Value> row(fields);
        for (std::size_t i = 0; i < fields; ++i)
            row[i] = r == kFieldValues.size() ? Value::text(static_cast<int32_t>(i))
                                              : kFieldValues[(r + i) % kFieldValues.size()];
        rows.push_back(std::move(row));
    }
    std::vector<Outcome> first;
    for (const auto& row : rows)
        first.push_back(runRow(*program, row));
    // Every row starts with fresh variables: what the rows before it left changes nothing.
    for (std::size_t r = rows.size(); r-- > 0;)
        require(same(runRow(*program, rows[r]), first[r]), "a row's result depends on the rows before it");
}

}  // namespace fz::test
