/*
 * Executes compiled code as a loop over instructions that read and write one array of slots by
 * index. Construction picks a guard test for each instruction from tables built at compile time. A
 * run loads the row's field values, resets the variables and steps through the code until a
 * Return. A Fault on the way leaves as an AppError with the line it belongs to.
 */
#include "platform/script/program.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "base/app_error.h"
#include "platform/script/compiler.h"
#include "platform/script/operations.h"
#include "platform/script/syntax_error.h"

namespace fz::script {

Program Program::compile(std::string_view preExpression, std::string_view expression) {
    return Program(script::compile(preExpression, expression));
}

namespace {

// Every guard test, instantiated for its comparisons so that each is a couple of instructions.
template <Comparison T>
bool single(const Instruction& i, const Value* s) {
    return test(T, s[i.left1], s[i.right1]);
}

template <Comparison T, Comparison U>
bool pair(const Instruction& i, const Value* s) {
    return testPair(T, s[i.left1], s[i.right1], U, s[i.left2], s[i.right2]);
}

template <size_t... I>
constexpr std::array<Program::GuardTest, sizeof...(I)> singles(std::index_sequence<I...>) {
    // The position in the table is the comparison's enum value, so those values must stay below
    // kComparisons.
    return {&single<static_cast<Comparison>(I)>...};
}

template <size_t... I>
constexpr std::array<Program::GuardTest, sizeof...(I)> pairs(std::index_sequence<I...>) {
    // Laid out as guardTest looks it up, first comparison times kComparisons plus the second: were
    // kComparisons 6, entry 8 would test comparison 1, then comparison 2.
    return {&pair<static_cast<Comparison>(I / kComparisons), static_cast<Comparison>(I % kComparisons)>...};
}

constexpr auto kSingles = singles(std::make_index_sequence<kComparisons>());
constexpr auto kPairs = pairs(std::make_index_sequence<kComparisons * kComparisons>());

Program::GuardTest guardTest(const Instruction& i) {
    const auto t1 = static_cast<size_t>(i.test1), t2 = static_cast<size_t>(i.test2);
    switch (i.guard) {
        case Guard::None:
            return nullptr;
        case Guard::Test:
            return kSingles[t1];
        case Guard::Pair:
            return kPairs[t1 * kComparisons + t2];
    }
    return nullptr;
}

// The line of an instruction's error: its guard's when the guard's test is what fails (tests
// change nothing, so making it again tells), otherwise its operation's.
int32_t faultLine(const Code& code, size_t pc, const Value* s) {
    const Instruction& i = code.instructions[pc];
    if (i.guard != Guard::None) {
        try {
            // The slots still hold what the failed instruction read, because a fault comes before
            // its result is stored.
            guardTest(i)(i, s);
        } catch (const Fault&) {
            return code.guardLines[pc];
        }
    }
    return code.lines[pc];
}

}  // namespace

Program::Program(Code code) : m_code(std::move(code)) {
    // Walks m_code, since the parameter has been moved from. One entry per instruction, null ones
    // included, lets run() index both lists by pc.
    for (const Instruction& i : m_code.instructions)
        m_guards.push_back(guardTest(i));
}

Value Program::run(std::span<const Value> fieldValues) {
    // Checked before a slot is written: too many values would overrun the field slots, too few
    // would leave an earlier row's values in them.
    if (fieldValues.size() != m_code.fields.size()) {
        throw std::invalid_argument("one value per field of the program");
    }
    // The slots belong to the program and outlast the call; only fields and variables are reset
    // here.
    Value* s = m_code.slots.data();
    std::copy(fieldValues.begin(), fieldValues.end(), s + m_code.fieldBase);
    std::fill_n(s + m_code.variableBase, m_code.variableCount, Value::empty());

    const Instruction* code = m_code.instructions.data();
    const GuardTest* guards = m_guards.data();
    // An instruction without a guard always runs.
    auto runs = [&](const Instruction& i, size_t at) { return i.guard == Guard::None || guards[at](i, s); };
    // Declared outside the try so that the handler can still tell which instruction failed.
    size_t pc = 0;
    try {
        for (;;) {
            const Instruction& i = code[pc];
            switch (i.op) {
                case Op::Move:
                    // When the guard fails, dst keeps its old value and the next instruction runs.
                    if (runs(i, pc))
                        s[i.dst] = s[i.a];
                    break;
                case Op::Add:
                    s[i.dst] = add(s[i.a], s[i.b]);
                    break;
                case Op::Subtract:
                    s[i.dst] = subtract(s[i.a], s[i.b]);
                    break;
                case Op::Multiply:
                    s[i.dst] = multiply(s[i.a], s[i.b]);
                    break;
                case Op::Divide:
                    s[i.dst] = divide(s[i.a], s[i.b]);
                    break;
                case Op::Negate:
                    s[i.dst] = negate(s[i.a]);
                    break;
                case Op::Compare:
                    s[i.dst] = compare(i.test, s[i.a], s[i.b]);
                    break;
                case Op::And:
                    s[i.dst] = logicalAnd(s[i.a], s[i.b]);
                    break;
                case Op::Or:
                    s[i.dst] = logicalOr(s[i.a], s[i.b]);
                    break;
                case Op::Not:
                    s[i.dst] = logicalNot(s[i.a]);
                    break;
                case Op::MultiplyAdd:
                    if (runs(i, pc))
                        s[i.dst] = add(multiply(s[i.a], s[i.b]), s[i.c]);
                    break;
                case Op::Jump:
                    // Here dst is an instruction index, not a slot; continue skips the increment,
                    // so the target itself runs next.
                    pc = static_cast<size_t>(i.dst);
                    continue;
                case Op::JumpUnless:
                    // With a guard, its test replaces the condition and slot a is not read.
                    if (i.guard == Guard::None ? !isTrue(s[i.a]) : !guards[pc](i, s)) {
                        pc = static_cast<size_t>(i.dst);
                        continue;
                    }
                    break;
                case Op::Return:
                    return s[m_code.result];
            }
            ++pc;
        }
    } catch (const Fault& fault) {
        // pc moves only after an instruction succeeds, so it still points at the one that threw.
        throw AppError(fault.number, kErrorSource, runtimeErrorDescription(fault.number),
                       faultLine(m_code, pc, s));
    }
}

}  // namespace fz::script
