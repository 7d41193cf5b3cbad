#include "engine/calculator_code.h"

#include <gtest/gtest.h>

#include "base/app_error.h"

namespace fz {
namespace {

struct CodeCase {
    const char* name;
    FuzzyNumber number;  // filled
    const char* field;
    const char* code;  // written by hand, line by line
};

class PreExpressionText : public testing::TestWithParam<CodeCase> {};

// The code writes decimals with a period: it is built without the user's locale.
TEST_P(PreExpressionText, IsExactToTheByte) {
    const auto code = preExpression(GetParam().number, GetParam().field);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PreExpressionText,
    testing::Values(CodeCase{"Singleton",
                             {1, 5, 1e14, 1e15, 1e16},
                             "POP",
                             "dim Val \r\n"
                             "if [POP]<>5 then\r\n"
                             "Val=0\r\n"
                             "else\r\n"
                             " Val=1 \r\n"
                             "end if"},
                    CodeCase{"Triangle",
                             {2, -5, 10, 20.5, 1e15},
                             "POP",
                             "dim Val \r\n"
                             "dim Fac \r\n"
                             "dim A \r\n"
                             "A= (1/(10 --5))\r\n"
                             "Dim B \r\n"
                             "B= (1/(10 -20.5))\r\n"
                             "if [POP] < -5 then \r\n"
                             "Val=0\r\n"
                             "end if\r\n"
                             "if [POP] >= -5 and  [POP] < 10 then\r\n"
                             "Fac =1-(10* A)\r\n"
                             "Val= ([POP]*A)+ Fac\r\n"
                             "end if\r\n"
                             "if [POP] = 10 then \r\n"
                             " Val =1\r\n"
                             "end if\r\n"
                             "if [POP] > 10 and  [POP] <= 20.5 then \r\n"
                             "Fac =1-(10*B)\r\n"
                             "Val= ([POP]*B)+ Fac\r\n"
                             " end if \r\n"
                             "if [POP] > 20.5 then \r\n"
                             "Val=0\r\n"
                             "end if "},
                    CodeCase{"Increasing",
                             {3, 2.5, 10, 1e14, 1e15},
                             "DENS_KM2",
                             "dim Val \r\n"
                             "dim Fac \r\n"
                             "dim A \r\n"
                             "A= (1/(10 -2.5))\r\n"
                             "Dim B \r\n"
                             "B= (1/(10 -100000000000000))\r\n"
                             "if [DENS_KM2] <= 2.5 then \r\n"
                             "Val=0\r\n"
                             " end if \r\n"
                             "if [DENS_KM2] >=2.5 and [DENS_KM2] <=10 then \r\n"
                             "Fac =1-(10* A)\r\n"
                             "Val= ([DENS_KM2]*A)+ Fac\r\n"
                             "end if\r\n"
                             "if [DENS_KM2] >=10 then \r\n"
                             " Val =1\r\n"
                             "end if "},
                    CodeCase{"Decreasing",
                             {4, -1e16, -1e15, 20, 50},
                             "Altitude",
                             "dim Val \r\n"
                             "dim Fac \r\n"
                             "dim A \r\n"
                             "A= (1/(20 -50))\r\n"
                             "dim B \r\n"
                             "B= (1/(-1E+15 -20))\r\n"
                             "if [Altitude] <= 20 then \r\n"
                             "Val=1\r\n"
                             "end if \r\n"
                             "if [Altitude] >= 20 and [Altitude] <= 50 then \r\n"
                             "Fac =1-(20* A)\r\n"
                             "Val= ([Altitude]*A)+ Fac\r\n"
                             "end if \r\n"
                             "if [Altitude] >= 50 then \r\n"
                             " Val =0\r\n"
                             "end if "},
                    CodeCase{"Trapezoid",
                             {5, 0.5, 0.1234567890123456789, 2e15, 3.5e20},
                             "Surf ha",
                             "dim Val \r\n"
                             "dim Fac \r\n"
                             "dim A \r\n"
                             "A= (1/(0.123456789012346 -0.5))\r\n"
                             "dim B \r\n"
                             "B= (1/(2E+15 -3.5E+20))\r\n"
                             "if [Surf ha] <= 0.5 then \r\n"
                             " Val=0\r\n"
                             " end if\r\n"
                             "if [Surf ha] >= 0.5 and [Surf ha] <= 0.123456789012346 then \r\n"
                             "Fac =1-(0.123456789012346* A)\r\n"
                             "Val= ([Surf ha]*A)+ Fac\r\n"
                             "end if\r\n"
                             "if [Surf ha] >= 0.123456789012346 and [Surf ha] <= 2E+15 then\r\n"
                             " Val =1\r\n"
                             "end if\r\n"
                             "if [Surf ha] >= 2E+15 and [Surf ha] <= 3.5E+20 then\r\n"
                             "\r\n"
                             "Fac =1-(2E+15*B)\r\n"
                             "Val= ([Surf ha]*B)+ Fac\r\n"
                             "end if\r\n"
                             "if [Surf ha] > 3.5E+20 then\r\n"
                             "Val=0\r\n"
                             "end if  "}),
    [](const testing::TestParamInfo<CodeCase>& param) { return std::string(param.param.name); });

TEST(PreExpression, NoneWithoutAShape) {
    for (int16_t code : {int16_t{0}, int16_t{6}, int16_t{-1}})
        EXPECT_FALSE(preExpression({code, 0, 1, 2, 3}, "POP").has_value()) << code;
    EXPECT_EQ(kCalculatorExpression, "Val");
}

TEST(PreExpression, RefusesANameThatWouldLeaveItsBrackets) {
    for (const char* name : {"A]+1+[B", "POP\r\nVal=2", "X\n"}) {
        try {
            preExpression({1, 5, 1e14, 1e15, 1e16}, name);
            ADD_FAILURE() << name;
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), errc::InvalidProcedureCall);
            EXPECT_NE(error.description().find(std::string("attribute name ") + name), std::string::npos)
                << error.description();
        }
    }
    EXPECT_TRUE(preExpression({1, 5, 1e14, 1e15, 1e16}, "[POP").has_value());
}

}  // namespace
}  // namespace fz
