#include "engine/degree.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/app_error.h"
#include "util/number_text.h"

namespace fz {

namespace {

double checked(double value) {
    if (!std::isfinite(value))
        throw runtimeError(errc::Overflow);
    return value;
}

// 1/(p - q), as the code's A= and B= lines compute it.
double reciprocalOfDifference(double p, double q) {
    const double difference = checked(p - q);
    if (difference == 0)
        throw runtimeError(errc::DivisionByZero);
    return checked(1 / difference);
}

// The slope lines: Fac =1-(start*R) then Val= (x*R)+ Fac.
double slope(double x, double start, double reciprocal) {
    const double fac = checked(1 - checked(start * reciprocal));
    return checked(checked(x * reciprocal) + fac);
}

}  // namespace

double asWritten(double value) {
    std::string text = numberText(value, kCodeDecimalSeparator);
    if (const auto e = text.find('E'); e != std::string::npos)
        text[e] = 'e';
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

std::optional<double> degreeOf(const FuzzyNumber& number, std::optional<double> x) {
    const double a = asWritten(number.a);
    const double b = asWritten(number.b);
    const double c = asWritten(number.c);
    const double d = asWritten(number.d);
    // A comparison with a missing value is never true.
    auto holds = [&x](auto test) { return x.has_value() && test(*x); };
    std::optional<double> val;

    switch (number.shapeCode) {
        case shape::Singleton:
            val = holds([&](double v) { return v != a; }) ? 0.0 : 1.0;
            break;
        case shape::Triangle: {
            const double ra = reciprocalOfDifference(b, a);
            const double rb = reciprocalOfDifference(b, c);
            if (holds([&](double v) { return v < a; }))
                val = 0.0;
            if (holds([&](double v) { return v >= a && v < b; }))
                val = slope(*x, b, ra);
            if (holds([&](double v) { return v == b; }))
                val = 1.0;
            if (holds([&](double v) { return v > b && v <= c; }))
                val = slope(*x, b, rb);
            if (holds([&](double v) { return v > c; }))
                val = 0.0;
            break;
        }
        case shape::Increasing: {
            const double ra = reciprocalOfDifference(b, a);
            reciprocalOfDifference(b, c);  // computed by the code though no line uses it
            if (holds([&](double v) { return v <= a; }))
                val = 0.0;
            if (holds([&](double v) { return v >= a && v <= b; }))
                val = slope(*x, b, ra);
            if (holds([&](double v) { return v >= b; }))
                val = 1.0;
            break;
        }
        case shape::Decreasing: {
            const double ra = reciprocalOfDifference(c, d);
            reciprocalOfDifference(b, c);  // likewise unused
            if (holds([&](double v) { return v <= c; }))
                val = 1.0;
            if (holds([&](double v) { return v >= c && v <= d; }))
                val = slope(*x, c, ra);
            if (holds([&](double v) { return v >= d; }))
                val = 0.0;
            break;
        }
        case shape::Trapezoid: {
            const double ra = reciprocalOfDifference(b, a);
            const double rb = reciprocalOfDifference(c, d);
            if (holds([&](double v) { return v <= a; }))
                val = 0.0;
            if (holds([&](double v) { return v >= a && v <= b; }))
                val = slope(*x, b, ra);
            if (holds([&](double v) { return v >= b && v <= c; }))
                val = 1.0;
            if (holds([&](double v) { return v >= c && v <= d; }))
                val = slope(*x, c, rb);
            if (holds([&](double v) { return v > d; }))
                val = 0.0;
            break;
        }
        default:
            break;  // no code at all
    }
    return val;
}

}  // namespace fz
