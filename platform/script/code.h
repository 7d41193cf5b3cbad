// Compiled calculator code: a flat list of instructions over one array of value slots (constants,
// then the row's fields, then the variables, then temporaries), run once per row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/value.h"

namespace fz::script {

enum class Op : uint8_t {
    Move,  // dst = a
    Add,
    Subtract,
    Multiply,
    Divide,  // dst = a op b
    Negate,  // dst = -a
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,  // dst = a op b (True, False or Null)
    And,
    Or,          // dst = a op b
    Not,         // dst = Not a
    Jump,        // go to dst
    JumpUnless,  // go to dst unless a is true
    // go to dst unless the comparison of a and b holds: a comparison and its if in one step
    JumpUnlessEqual,
    JumpUnlessNotEqual,
    JumpUnlessLess,
    JumpUnlessLessEqual,
    JumpUnlessGreater,
    JumpUnlessGreaterEqual,
};

struct Instruction {
    Op op;
    int32_t dst;
    int32_t a;
    int32_t b;
};

struct Code {
    std::vector<Instruction> instructions;
    // The source line of each instruction, for run-time errors.
    std::vector<int32_t> lines;
    // Initial contents of the slots: the constants, then Empty everywhere else.
    std::vector<Value> slots;
    int32_t fieldBase = 0;
    int32_t variableBase = 0;
    int32_t variableCount = 0;
    // The slot that holds the expression's value after a run.
    int32_t result = 0;
    // The bracketed field names, each once, in order of first appearance.
    std::vector<std::string> fields;
};

}  // namespace fz::script
