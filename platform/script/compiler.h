// Turns a pre-expression and an expression into compiled code, once per calculation.
#pragma once

#include <string_view>

#include "platform/script/code.h"

namespace fz::script {

// Raises the language's syntax errors, naming the part (pre-expression or expression) and line.
Code compile(std::string_view preExpression, std::string_view expression);

}  // namespace fz::script
