/*
 * Gathers the constants of a draft, applies single operators for constant folding, and turns the
 * finished draft into runnable code. While drafting, a slot is a region and an index, so a region
 * can still grow. layOut adds up the region sizes and rewrites each reference to a position in one
 * array, so it must come last.
 */
#include "platform/script/draft.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fz::script {

// Searches linearly and adds the value only when none matches. Adding may reallocate the vector,
// so a reference from constantAt must not be kept across this call.
int32_t Draft::constant(const Value& v) {
    for (size_t i = 0; i < constants.size(); ++i) {
        const Value& c = constants[i];
        // Bit for bit, so that 0 and -0 stay apart.
        if (c.kind == v.kind && std::memcmp(&c.number, &v.number, sizeof c.number) == 0) {
            return slotRef(Region::Constants, static_cast<int32_t>(i));
        }
    }
    constants.push_back(v);
    return slotRef(Region::Constants, static_cast<int32_t>(constants.size() - 1));
}

// Unary operators ignore b. A Fault from an operator passes through to foldConstants, which then
// leaves the instruction unfolded.
Value apply(const Instruction& i, const Value& a, const Value& b) {
    switch (i.op) {
        case Op::Add:
            return add(a, b);
        case Op::Subtract:
            return subtract(a, b);
        case Op::Multiply:
            return multiply(a, b);
        case Op::Divide:
            return divide(a, b);
        case Op::Negate:
            return negate(a);
        case Op::Compare:
            return compare(i.test, a, b);
        case Op::And:
            return logicalAnd(a, b);
        case Op::Or:
            return logicalOr(a, b);
        case Op::Not:
            return logicalNot(a);
        default:
            return a;
    }
}

Code layOut(Draft&& draft) {
    const int32_t constants = static_cast<int32_t>(draft.constants.size());
    const int32_t fields = static_cast<int32_t>(draft.fields.size());
    // With 3 constants, 2 fields and 4 variables the bases are 0, 3, 5 and 9, so variable 1 lands
    // in slot 6.
    const int32_t base[] = {0, constants, constants + fields, constants + fields + draft.variables};
    auto place = [&](int32_t& ref) { ref = base[static_cast<int>(regionOf(ref))] + indexOf(ref); };

    Code code;
    for (Instruction& i : draft.instructions) {
        if (!isJump(i.op))
            place(i.dst);
        forEachRead(i, place);
    }
    place(draft.result);
    // A jump past the last drafted instruction lands on this Return. Both line tables grow with it
    // to stay parallel to the instructions.
    draft.instructions.push_back({.op = Op::Return});
    draft.lines.push_back(0);
    draft.guardLines.push_back(0);
    code.instructions = std::move(draft.instructions);
    code.lines = std::move(draft.lines);
    code.guardLines = std::move(draft.guardLines);
    code.result = draft.result;
    code.fieldBase = base[1];
    code.variableBase = base[2];
    code.variableCount = draft.variables;
    code.slots.assign(static_cast<size_t>(base[3] + draft.temporaries), Value::empty());
    std::copy(draft.constants.begin(), draft.constants.end(), code.slots.begin());
    code.fields = std::move(draft.fields);
    return code;
}

}  // namespace fz::script
