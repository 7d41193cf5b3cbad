// The language's operators over values, with its rules: Empty counts as 0, Null goes through
// arithmetic and comparisons, And/Or/Not work on whole numbers with three-valued logic for Null.
// The interpreter and the compiler's constant folding both use these, so they cannot disagree.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/app_error.h"
#include "platform/script/value.h"

namespace fz::script {

// A run-time error of the language, carrying its run-time number; the program adds the line.
struct Fault {
    int32_t number;
};

[[noreturn]] void raise(int32_t number);

namespace detail {
// Slow paths: at least one side is not a number.
Value arithmetic(char op, const Value& a, const Value& b);
Value negate(const Value& a);
Value logicalAnd(const Value& a, const Value& b);
Value logicalOr(const Value& a, const Value& b);
}  // namespace detail

inline bool bothNumbers(const Value& a, const Value& b) {
    return (static_cast<uint32_t>(a.kind) | static_cast<uint32_t>(b.kind)) == 0;
}
inline bool allNumbers(const Value& a, const Value& b, const Value& c, const Value& d) {
    return (static_cast<uint32_t>(a.kind) | static_cast<uint32_t>(b.kind) | static_cast<uint32_t>(c.kind) |
            static_cast<uint32_t>(d.kind)) == 0;
}

// A finite result stays a number; an infinite one raises Overflow (6).
inline Value finite(double r) {
    if (!std::isfinite(r))
        raise(errc::Overflow);
    return Value::of(r);
}

inline Value add(const Value& a, const Value& b) {
    return bothNumbers(a, b) ? finite(a.number + b.number) : detail::arithmetic('+', a, b);
}
inline Value subtract(const Value& a, const Value& b) {
    return bothNumbers(a, b) ? finite(a.number - b.number) : detail::arithmetic('-', a, b);
}
inline Value multiply(const Value& a, const Value& b) {
    return bothNumbers(a, b) ? finite(a.number * b.number) : detail::arithmetic('*', a, b);
}
inline Value divide(const Value& a, const Value& b) {
    if (bothNumbers(a, b) && b.number != 0)
        return finite(a.number / b.number);
    return detail::arithmetic('/', a, b);
}
inline Value negate(const Value& a) {
    return a.kind == Kind::Number ? Value::of(-a.number) : detail::negate(a);
}

enum class Comparison : uint8_t { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
inline constexpr int kComparisons = 6;

inline bool holds(Comparison c, double a, double b) {
    switch (c) {
        case Comparison::Less:
            return a < b;
        case Comparison::LessEqual:
            return a <= b;
        case Comparison::Greater:
            return a > b;
        case Comparison::GreaterEqual:
            return a >= b;
        case Comparison::Equal:
            return a == b;
        case Comparison::NotEqual:
            return a != b;
    }
    return false;
}

namespace detail {
Value compare(Comparison c, const Value& a, const Value& b);
}

// True (-1), False (0), or Null when either side is Null.
inline Value compare(Comparison c, const Value& a, const Value& b) {
    return bothNumbers(a, b) ? Value::boolean(holds(c, a.number, b.number)) : detail::compare(c, a, b);
}

inline bool isBoolean(const Value& v) {
    return v.kind == Kind::Number && (v.number == kTrue || v.number == kFalse);
}

// Bitwise on whole numbers, so True And True is True; the usual case, two comparisons, is quick.
inline Value logicalAnd(const Value& a, const Value& b) {
    if (isBoolean(a) && isBoolean(b))
        return Value::boolean(a.number == kTrue && b.number == kTrue);
    return detail::logicalAnd(a, b);
}
inline Value logicalOr(const Value& a, const Value& b) {
    if (isBoolean(a) && isBoolean(b))
        return Value::boolean(a.number == kTrue || b.number == kTrue);
    return detail::logicalOr(a, b);
}
Value logicalNot(const Value& a);

// Whether an if runs its branch: a non-zero number. Empty and Null count as false, so
// `If Null Then ... Else ... End If` runs its Else branch (and an ElseIf is tested); a text is a
// type mismatch.
inline bool isTrue(const Value& v) {
    if (v.kind == Kind::Number)
        return v.number != 0;
    if (v.kind == Kind::Text)
        raise(errc::TypeMismatch);
    return false;
}

// The comparison as an if sees it: false when the result would be Null.
inline bool test(Comparison c, const Value& a, const Value& b) {
    return bothNumbers(a, b) ? holds(c, a.number, b.number) : isTrue(compare(c, a, b));
}

// The condition `(a t b) And (c u d)` as an if sees it. Both comparisons are made, left first,
// as the language does: it has no short cut.
inline bool testPair(Comparison t, const Value& a, const Value& b, Comparison u, const Value& c,
                     const Value& d) {
    if (allNumbers(a, b, c, d)) {
        const bool first = holds(t, a.number, b.number);
        const bool second = holds(u, c.number, d.number);
        return first && second;
    }
    const Value left = compare(t, a, b);
    return isTrue(logicalAnd(left, compare(u, c, d)));
}

}  // namespace fz::script
