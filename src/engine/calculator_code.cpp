#include "engine/calculator_code.h"

#include <initializer_list>

#include "base/app_error.h"
#include "util/number_text.h"

namespace fz {

namespace {

std::string joined(std::initializer_list<std::string> lines) {
    std::string code;
    for (const std::string& line : lines) {
        if (&line != lines.begin())
            code += "\r\n";
        code += line;
    }
    return code;
}

}  // namespace

std::optional<std::string> preExpression(const FuzzyNumber& number, std::string_view fieldName) {
    if (number.shapeCode < shape::Singleton || number.shapeCode > shape::Trapezoid)
        return std::nullopt;
    // A closing bracket or a line break in the name would end the reference early and let the rest of the
    // name run as code.
    if (fieldName.find_first_of("]\r\n") != std::string_view::npos)
        throw AppError(errc::InvalidProcedureCall, kComponentName,
                       runtimeErrorDescription(errc::InvalidProcedureCall) + ": the attribute name " +
                           std::string(fieldName) +
                           " cannot stand between the brackets of the calculator code");

    const std::string f(fieldName);
    const std::string a = numberText(number.a, kCodeDecimalSeparator);
    const std::string b = numberText(number.b, kCodeDecimalSeparator);
    const std::string c = numberText(number.c, kCodeDecimalSeparator);
    const std::string d = numberText(number.d, kCodeDecimalSeparator);

    switch (number.shapeCode) {
        case shape::Singleton:
            return joined(
                {"dim Val ", "if [" + f + "]<>" + a + " then", "Val=0", "else", " Val=1 ", "end if"});
        case shape::Triangle:
            return joined({"dim Val ",
                           "dim Fac ",
                           "dim A ",
                           "A= (1/(" + b + " -" + a + "))",
                           "Dim B ",
                           "B= (1/(" + b + " -" + c + "))",
                           "if [" + f + "] < " + a + " then ",
                           "Val=0",
                           "end if",
                           "if [" + f + "] >= " + a + " and  [" + f + "] < " + b + " then",
                           "Fac =1-(" + b + "* A)",
                           "Val= ([" + f + "]*A)+ Fac",
                           "end if",
                           "if [" + f + "] = " + b + " then ",
                           " Val =1",
                           "end if",
                           "if [" + f + "] > " + b + " and  [" + f + "] <= " + c + " then ",
                           "Fac =1-(" + b + "*B)",
                           "Val= ([" + f + "]*B)+ Fac",
                           " end if ",
                           "if [" + f + "] > " + c + " then ",
                           "Val=0",
                           "end if "});
        case shape::Increasing:
            return joined({"dim Val ", "dim Fac ", "dim A ", "A= (1/(" + b + " -" + a + "))", "Dim B ",
                           "B= (1/(" + b + " -" + c + "))", "if [" + f + "] <= " + a + " then ", "Val=0",
                           " end if ", "if [" + f + "] >=" + a + " and [" + f + "] <=" + b + " then ",
                           "Fac =1-(" + b + "* A)", "Val= ([" + f + "]*A)+ Fac", "end if",
                           "if [" + f + "] >=" + b + " then ", " Val =1", "end if "});
        case shape::Decreasing:
            return joined({"dim Val ", "dim Fac ", "dim A ", "A= (1/(" + c + " -" + d + "))", "dim B ",
                           "B= (1/(" + b + " -" + c + "))", "if [" + f + "] <= " + c + " then ", "Val=1",
                           "end if ", "if [" + f + "] >= " + c + " and [" + f + "] <= " + d + " then ",
                           "Fac =1-(" + c + "* A)", "Val= ([" + f + "]*A)+ Fac", "end if ",
                           "if [" + f + "] >= " + d + " then ", " Val =0", "end if "});
        case shape::Trapezoid:
            return joined({"dim Val ",
                           "dim Fac ",
                           "dim A ",
                           "A= (1/(" + b + " -" + a + "))",
                           "dim B ",
                           "B= (1/(" + c + " -" + d + "))",
                           "if [" + f + "] <= " + a + " then ",
                           " Val=0",
                           " end if",
                           "if [" + f + "] >= " + a + " and [" + f + "] <= " + b + " then ",
                           "Fac =1-(" + b + "* A)",
                           "Val= ([" + f + "]*A)+ Fac",
                           "end if",
                           "if [" + f + "] >= " + b + " and [" + f + "] <= " + c + " then",
                           " Val =1",
                           "end if",
                           "if [" + f + "] >= " + c + " and [" + f + "] <= " + d + " then",
                           "",
                           "Fac =1-(" + c + "*B)",
                           "Val= ([" + f + "]*B)+ Fac",
                           "end if",
                           "if [" + f + "] > " + d + " then",
                           "Val=0",
                           "end if  "});
    }
    return std::nullopt;
}

}  // namespace fz
