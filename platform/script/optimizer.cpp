// Optimisation of the draft. The code has no loops and its jumps only go forward, so an
// instruction after an unconditional one always runs after it.
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "platform/script/draft.h"

namespace fz::script {

namespace {

bool isPure(Op op) {
    return op >= Op::Add && op <= Op::Not;
}
bool isVariable(int32_t ref) {
    return regionOf(ref) == Region::Variables;
}
bool isTemporary(int32_t ref) {
    return regionOf(ref) == Region::Temporaries;
}

// The first live instruction from n on: where a jump to n lands.
size_t liveFrom(size_t n, const std::vector<bool>& dead) {
    while (n < dead.size() && dead[n])
        ++n;
    return n;
}

// The instructions some jump lands on: there, paths meet.
std::set<size_t> jumpTargets(const Draft& draft, const std::vector<bool>& dead) {
    std::set<size_t> targets;
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        const Instruction& i = draft.instructions[n];
        if (!dead[n] && isJump(i.op))
            targets.insert(liveFrom(static_cast<size_t>(i.dst), dead));
    }
    return targets;
}

// Folds every operation whose operands are constants, when it raises no error (an error must
// still be raised for the first row, with its line). A temporary is read only until the next
// write of it, in the same statement, so the readers of a folded one get the constant instead.
bool foldConstants(Draft& draft, std::vector<bool>& dead) {
    bool changed = false;
    std::map<int32_t, int32_t> knownTemporaries;
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        if (dead[n])
            continue;
        Instruction& i = draft.instructions[n];
        forEachRead(i, [&](int32_t& ref) {
            auto it = knownTemporaries.find(ref);
            if (it != knownTemporaries.end())
                ref = it->second;
        });
        if (writes(i) && isTemporary(i.dst))
            knownTemporaries.erase(i.dst);
        const bool unary = i.op == Op::Negate || i.op == Op::Not;
        if (!isPure(i.op) || i.guard != Guard::None || !draft.isConstant(i.a) ||
            (!unary && !draft.isConstant(i.b))) {
            continue;
        }
        std::optional<Value> value;
        try {
            value = apply(i, draft.constantAt(i.a), draft.constantAt(unary ? i.a : i.b));
        } catch (const Fault&) {
            continue;
        }
        const int32_t folded = draft.constant(*value);
        if (isTemporary(i.dst)) {
            knownTemporaries[i.dst] = folded;
            dead[n] = true;
        } else {
            i = {.op = Op::Move, .dst = i.dst, .a = folded};
        }
        changed = true;
    }
    // The expression's value is read after the last instruction: a folded one is that constant.
    if (auto it = knownTemporaries.find(draft.result); it != knownTemporaries.end())
        draft.result = it->second;
    return changed;
}

// A variable whose only write is an unconditional move of a constant, before every read, is that
// constant everywhere.
bool propagateVariables(Draft& draft, std::vector<bool>& dead) {
    struct Use {
        int writes = 0;
        size_t firstRead = SIZE_MAX;
        size_t write = 0;
    };
    std::map<int32_t, Use> uses;
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        if (dead[n])
            continue;
        Instruction& i = draft.instructions[n];
        forEachRead(i, [&](int32_t& ref) {
            if (isVariable(ref))
                uses[ref].firstRead = std::min(uses[ref].firstRead, n);
        });
        if (writes(i) && isVariable(i.dst)) {
            Use& u = uses[i.dst];
            ++u.writes;
            u.write = n;
        }
    }
    std::map<int32_t, int32_t> constants;
    for (const auto& [variable, u] : uses) {
        if (u.writes != 1)
            continue;
        const Instruction& w = draft.instructions[u.write];
        if (w.op == Op::Move && w.guard == Guard::None && draft.isConstant(w.a) &&
            draft.unconditional[u.write] && u.firstRead > u.write) {
            constants[variable] = w.a;
            dead[u.write] = true;
        }
    }
    if (constants.empty())
        return false;
    auto substitute = [&](int32_t& ref) {
        auto it = constants.find(ref);
        if (it != constants.end())
            ref = it->second;
    };
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        if (!dead[n])
            forEachRead(draft.instructions[n], substitute);
    }
    substitute(draft.result);
    return true;
}

// Within a stretch that no jump enters, a variable just given a constant is read as that
// constant (Fac =1-(b* A) followed by Val= ([F]*A)+ Fac).
bool forwardConstants(Draft& draft, const std::vector<bool>& dead) {
    bool changed = false;
    const std::set<size_t> targets = jumpTargets(draft, dead);
    std::map<int32_t, int32_t> known;
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        if (dead[n])
            continue;
        if (targets.count(n) != 0)
            known.clear();
        Instruction& i = draft.instructions[n];
        forEachRead(i, [&](int32_t& ref) {
            auto it = known.find(ref);
            if (it != known.end()) {
                ref = it->second;
                changed = true;
            }
        });
        if (writes(i) && isVariable(i.dst)) {
            known.erase(i.dst);
            if (i.op == Op::Move && i.guard == Guard::None && draft.isConstant(i.a))
                known[i.dst] = i.a;
        }
    }
    return changed;
}

// Moves to a variable that nothing reads do nothing; a move raises no error, so it can go.
void dropUnreadMoves(Draft& draft, std::vector<bool>& dead) {
    std::set<int32_t> read{draft.result};
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        if (!dead[n])
            forEachRead(draft.instructions[n], [&](int32_t& ref) { read.insert(ref); });
    }
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        const Instruction& i = draft.instructions[n];
        if (!dead[n] && i.op == Op::Move && i.guard == Guard::None && isVariable(i.dst) &&
            read.count(i.dst) == 0) {
            dead[n] = true;
        }
    }
}

// A product straight into a sum (Val= ([F]*A)+ Fac) becomes one step; the product's errors still
// come first.
void joinMultiplyAdd(Draft& draft, std::vector<bool>& dead) {
    size_t previous = SIZE_MAX;
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        if (dead[n])
            continue;
        Instruction& i = draft.instructions[n];
        if (previous != SIZE_MAX && i.op == Op::Add) {
            const Instruction& product = draft.instructions[previous];
            if (product.op == Op::Multiply && isTemporary(product.dst) &&
                (i.a == product.dst) != (i.b == product.dst)) {
                const int32_t addend = i.a == product.dst ? i.b : i.a;
                i = {.op = Op::MultiplyAdd, .dst = i.dst, .a = product.a, .b = product.b, .c = addend};
                dead[previous] = true;
            }
        }
        previous = n;
    }
}

// `if test then` over a single move or slope line, with no else: the step carries the test and
// runs only when it holds, and the jump goes.
void guardSingleSteps(Draft& draft, std::vector<bool>& dead) {
    const std::set<size_t> targets = jumpTargets(draft, dead);
    for (size_t n = 0; n < draft.instructions.size(); ++n) {
        if (dead[n])
            continue;
        const Instruction& jump = draft.instructions[n];
        if (jump.op != Op::JumpUnless || jump.guard == Guard::None)
            continue;
        const size_t step = liveFrom(n + 1, dead);
        if (step >= draft.instructions.size() || targets.count(step) != 0)
            continue;
        Instruction& s = draft.instructions[step];
        if ((s.op != Op::Move && s.op != Op::MultiplyAdd) || s.guard != Guard::None)
            continue;
        if (liveFrom(step + 1, dead) != liveFrom(static_cast<size_t>(jump.dst), dead))
            continue;
        s.guard = jump.guard;
        s.test1 = jump.test1;
        s.test2 = jump.test2;
        s.left1 = jump.left1;
        s.right1 = jump.right1;
        s.left2 = jump.left2;
        s.right2 = jump.right2;
        draft.guardLines[step] = draft.guardLines[n];
        dead[n] = true;
    }
}

// Drops the dead instructions; a jump to one goes to the instruction after it.
void removeDead(Draft& draft, const std::vector<bool>& dead) {
    const size_t count = draft.instructions.size();
    std::vector<int32_t> newIndex(count + 1);
    int32_t kept = 0;
    for (size_t n = 0; n < count; ++n) {
        newIndex[n] = kept;
        if (!dead[n])
            ++kept;
    }
    newIndex[count] = kept;
    size_t out = 0;
    for (size_t n = 0; n < count; ++n) {
        if (dead[n])
            continue;
        Instruction i = draft.instructions[n];
        if (isJump(i.op))
            i.dst = newIndex[static_cast<size_t>(i.dst)];
        draft.instructions[out] = i;
        draft.lines[out] = draft.lines[n];
        draft.guardLines[out] = draft.guardLines[n];
        draft.unconditional[out] = draft.unconditional[n];
        ++out;
    }
    draft.instructions.resize(out);
    draft.lines.resize(out);
    draft.guardLines.resize(out);
    draft.unconditional.resize(out);
}

}  // namespace

void optimize(Draft& draft) {
    std::vector<bool> dead(draft.instructions.size(), false);
    bool changed = true;
    while (changed) {
        changed = foldConstants(draft, dead);
        changed = propagateVariables(draft, dead) || changed;
        changed = forwardConstants(draft, dead) || changed;
    }
    dropUnreadMoves(draft, dead);
    joinMultiplyAdd(draft, dead);
    guardSingleSteps(draft, dead);
    removeDead(draft, dead);
}

}  // namespace fz::script
