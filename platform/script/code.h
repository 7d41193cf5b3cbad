// Compiled calculator code: a flat list of instructions over one array of value slots (constants,
// then the row's fields, then the variables, then temporaries), run once per row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/operations.h"
#include "platform/script/value.h"

namespace fz::script {

enum class Op : uint8_t {
    Move,  // dst = a
    Add,
    Subtract,
    Multiply,
    Divide,   // dst = a op b
    Negate,   // dst = -a
    Compare,  // dst = a test b (True, False or Null)
    And,
    Or,           // dst = a op b
    Not,          // dst = Not a
    MultiplyAdd,  // dst = a * b + c: the slope lines of the generated code
    Jump,         // go to dst
    JumpUnless,   // go to dst unless the guard holds, or without a guard, unless a is true
    Return,       // the end of the code
};

// The test of an if, carried by the instruction that depends on it: a jump over the branch, or,
// for a branch of one move or one slope line, that instruction itself, so that no row's data
// decide which instruction comes next.
enum class Guard : uint8_t {
    None,
    Test,  // left1 test1 right1
    Pair,  // (left1 test1 right1) And (left2 test2 right2)
};

struct Instruction {
    Op op;
    Guard guard = Guard::None;
    Comparison test = Comparison::Equal;  // of Compare
    Comparison test1 = Comparison::Equal;
    Comparison test2 = Comparison::Equal;
    int32_t dst = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    int32_t left1 = 0;
    int32_t right1 = 0;
    int32_t left2 = 0;
    int32_t right2 = 0;
};

inline bool isJump(Op op) {
    return op == Op::Jump || op == Op::JumpUnless;
}

// Calls f on every slot field the instruction reads; dst is written (by a jump: the instruction
// to go to).
template <class F>
void forEachRead(Instruction& i, F f) {
    switch (i.op) {
        case Op::Jump:
        case Op::Return:
            break;
        case Op::Move:
        case Op::Negate:
        case Op::Not:
            f(i.a);
            break;
        case Op::JumpUnless:
            if (i.guard == Guard::None)
                f(i.a);
            break;
        case Op::MultiplyAdd:
            f(i.a);
            f(i.b);
            f(i.c);
            break;
        default:
            f(i.a);
            f(i.b);
            break;
    }
    if (i.guard != Guard::None) {
        f(i.left1);
        f(i.right1);
    }
    if (i.guard == Guard::Pair) {
        f(i.left2);
        f(i.right2);
    }
}

struct Code {
    std::vector<Instruction> instructions;
    // The source line of each instruction's operation, and of its guard's test, for run-time errors.
    std::vector<int32_t> lines;
    std::vector<int32_t> guardLines;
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
