#include "platform/script/operations.h"

#include "base/app_error.h"

namespace fz::script {

void raise(int32_t number) {
    throw Fault{number};
}

namespace {

// The number a non-Null operand stands for: Empty is 0, a text is a type mismatch.
double numeric(const Value& v) {
    switch (v.kind) {
        case Kind::Number:
            return v.number;
        case Kind::Empty:
            return 0;
        case Kind::Text:
            raise(errc::TypeMismatch);
        case Kind::Null:
            break;
    }
    raise(errc::InvalidUseOfNull);
}

// And, Or and Not work on 32-bit whole numbers; a fraction rounds half to even and a number out
// of range raises Overflow (6).
int32_t whole(const Value& v) {
    double x = numeric(v);
    if (x == kTrue || x == kFalse)
        return static_cast<int32_t>(x);
    double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(errc::Overflow);
    return static_cast<int32_t>(r);
}

Value ofWhole(int32_t n) {
    return Value::of(static_cast<double>(n));
}

// 0/0 raises Overflow (6), any other division by 0 Division by zero (11).
Value quotient(double a, double b) {
    if (b == 0)
        raise(a == 0 ? errc::Overflow : errc::DivisionByZero);
    return finite(a / b);
}

}  // namespace

namespace detail {

Value arithmetic(char op, const Value& a, const Value& b) {
    if (a.kind == Kind::Null || b.kind == Kind::Null)
        return Value::null();
    double x = numeric(a), y = numeric(b);
    switch (op) {
        case '+':
            return finite(x + y);
        case '-':
            return finite(x - y);
        case '*':
            return finite(x * y);
        default:
            return quotient(x, y);
    }
}

// -Empty is the whole number 0, not a negative zero.
Value negate(const Value& a) {
    if (a.kind == Kind::Null)
        return a;
    return a.kind == Kind::Empty ? Value::of(0) : Value::of(-numeric(a));
}

Value compare(Comparison c, const Value& a, const Value& b) {
    if (a.kind == Kind::Null || b.kind == Kind::Null)
        return Value::null();
    return Value::boolean(holds(c, numeric(a), numeric(b)));
}

// Null And 0 is 0 (False); Null with anything else is Null.
Value logicalAnd(const Value& a, const Value& b) {
    if (a.kind == Kind::Null && b.kind == Kind::Null)
        return Value::null();
    if (a.kind == Kind::Null || b.kind == Kind::Null) {
        int32_t other = whole(a.kind == Kind::Null ? b : a);
        return other == 0 ? ofWhole(0) : Value::null();
    }
    return ofWhole(whole(a) & whole(b));
}

// Null Or 0 is Null; Null with anything else is that value (Null Or True is True).
Value logicalOr(const Value& a, const Value& b) {
    if (a.kind == Kind::Null && b.kind == Kind::Null)
        return Value::null();
    if (a.kind == Kind::Null || b.kind == Kind::Null) {
        int32_t other = whole(a.kind == Kind::Null ? b : a);
        return other == 0 ? Value::null() : ofWhole(other);
    }
    return ofWhole(whole(a) | whole(b));
}

}  // namespace detail

Value logicalNot(const Value& a) {
    if (a.kind == Kind::Null)
        return a;
    return ofWhole(~whole(a));
}

}  // namespace fz::script
