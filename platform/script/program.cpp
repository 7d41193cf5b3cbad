#include "platform/script/program.h"

#include <algorithm>
#include <stdexcept>

#include "errors/app_error.h"
#include "platform/script/compiler.h"
#include "platform/script/operations.h"
#include "platform/script/syntax_error.h"

namespace fz::script {

Program Program::compile(std::string_view preExpression, std::string_view expression) {
    return Program(script::compile(preExpression, expression));
}

Value Program::run(std::span<const Value> fieldValues) {
    if (fieldValues.size() != m_code.fields.size()) {
        throw std::invalid_argument("one value per field of the program");
    }
    Value* s = m_code.slots.data();
    std::copy(fieldValues.begin(), fieldValues.end(), s + m_code.fieldBase);
    std::fill_n(s + m_code.variableBase, m_code.variableCount, Value::empty());

    const Instruction* code = m_code.instructions.data();
    const size_t end = m_code.instructions.size();
    size_t pc = 0;
    try {
        while (pc < end) {
            const Instruction& i = code[pc];
            switch (i.op) {
                case Op::Move:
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
                case Op::Equal:
                    s[i.dst] = compare(Comparison::Equal, s[i.a], s[i.b]);
                    break;
                case Op::NotEqual:
                    s[i.dst] = compare(Comparison::NotEqual, s[i.a], s[i.b]);
                    break;
                case Op::Less:
                    s[i.dst] = compare(Comparison::Less, s[i.a], s[i.b]);
                    break;
                case Op::LessEqual:
                    s[i.dst] = compare(Comparison::LessEqual, s[i.a], s[i.b]);
                    break;
                case Op::Greater:
                    s[i.dst] = compare(Comparison::Greater, s[i.a], s[i.b]);
                    break;
                case Op::GreaterEqual:
                    s[i.dst] = compare(Comparison::GreaterEqual, s[i.a], s[i.b]);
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
                case Op::Jump:
                    pc = static_cast<size_t>(i.dst);
                    continue;
                case Op::JumpUnless:
                    if (!isTrue(s[i.a])) {
                        pc = static_cast<size_t>(i.dst);
                        continue;
                    }
                    break;
#define FZ_JUMP_UNLESS(op, comparison)                       \
    case Op::op:                                             \
        if (!test(Comparison::comparison, s[i.a], s[i.b])) { \
            pc = static_cast<size_t>(i.dst);                 \
            continue;                                        \
        }                                                    \
        break;
                    FZ_JUMP_UNLESS(JumpUnlessEqual, Equal)
                    FZ_JUMP_UNLESS(JumpUnlessNotEqual, NotEqual)
                    FZ_JUMP_UNLESS(JumpUnlessLess, Less)
                    FZ_JUMP_UNLESS(JumpUnlessLessEqual, LessEqual)
                    FZ_JUMP_UNLESS(JumpUnlessGreater, Greater)
                    FZ_JUMP_UNLESS(JumpUnlessGreaterEqual, GreaterEqual)
#undef FZ_JUMP_UNLESS
            }
            ++pc;
        }
    } catch (const Fault& fault) {
        throw AppError(fault.number, kErrorSource, runtimeErrorDescription(fault.number), m_code.lines[pc]);
    }
    return s[m_code.result];
}

}  // namespace fz::script
