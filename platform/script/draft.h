// Code while it is compiled: slots are named by region (constants, fields, variables,
// temporaries) and index, so that the optimiser can tell them apart and add constants; layOut
// then gives them their places in one array.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/script/code.h"

namespace fz::script {

enum class Region : int32_t { Constants = 0, Fields = 1, Variables = 2, Temporaries = 3 };

inline constexpr int32_t kRegionShift = 28;
constexpr int32_t slotRef(Region r, int32_t index) {
    return (static_cast<int32_t>(r) << kRegionShift) | index;
}
constexpr Region regionOf(int32_t ref) {
    return static_cast<Region>(ref >> kRegionShift);
}
constexpr int32_t indexOf(int32_t ref) {
    return ref & ((1 << kRegionShift) - 1);
}

struct Draft {
    std::vector<Instruction> instructions;
    // The source line of each instruction's operation, and of its guard's test.
    std::vector<int32_t> lines;
    std::vector<int32_t> guardLines;
    // Whether the instruction runs on every row: outside any if.
    std::vector<bool> unconditional;
    std::vector<Value> constants;
    int32_t variables = 0;
    int32_t temporaries = 0;
    int32_t result = 0;
    std::vector<std::string> fields;

    // The slot of a constant, shared by equal constants.
    int32_t constant(const Value& v);
    bool isConstant(int32_t ref) const { return regionOf(ref) == Region::Constants; }
    const Value& constantAt(int32_t ref) const { return constants[static_cast<size_t>(indexOf(ref))]; }
};

// Whether the instruction writes its dst slot: always, or only when its guard holds. A jump's
// dst names an instruction.
inline bool writes(const Instruction& i) {
    return i.op < Op::Jump;
}
inline bool writesAlways(const Instruction& i) {
    return writes(i) && i.guard == Guard::None;
}

// The operator applied to known values, with the rules the program runs with.
Value apply(const Instruction& i, const Value& a, const Value& b);

// Removes what a calculation does the same way on every row (variables given one constant before
// any use, as A= (1/(b -a)), and what follows from them), joins a product and a sum into one step,
// and puts the test of an if of one such step on the step itself.
void optimize(Draft& draft);

Code layOut(Draft&& draft);

}  // namespace fz::script
