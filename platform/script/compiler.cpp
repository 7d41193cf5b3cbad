#include "platform/script/compiler.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/script/lexer.h"
#include "platform/script/operations.h"
#include "platform/script/syntax_error.h"

namespace fz::script {

namespace {

// While compiling, a slot is named by its region and its index there; the regions are laid end
// to end once their sizes are known.
enum Region : int32_t { Constants = 0, Fields = 1, Variables = 2, Temporaries = 3 };
constexpr int32_t kRegionShift = 28;
constexpr int32_t ref(Region r, int32_t index) {
    return (r << kRegionShift) | index;
}
constexpr Region regionOf(int32_t ref) {
    return static_cast<Region>(ref >> kRegionShift);
}
constexpr int32_t indexOf(int32_t ref) {
    return ref & ((1 << kRegionShift) - 1);
}

// The value of an expression: known while compiling, or in a slot at run time.
struct Operand {
    bool known;
    Value value;
    int32_t slot;

    static Operand constant(Value v) { return {true, v, -1}; }
    static Operand inSlot(int32_t s) { return {false, {}, s}; }
};

bool isJump(Op op) {
    return op >= Op::Jump;
}
bool isComparison(Op op) {
    return op >= Op::Equal && op <= Op::GreaterEqual;
}

Comparison comparisonOf(Op op) {
    return static_cast<Comparison>(static_cast<int>(op) - static_cast<int>(Op::Equal));
}

// The operator applied to known values: the compiler folds what it can with the same rules the
// program runs with.
Value apply(Op op, const Value& a, const Value& b) {
    switch (op) {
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
        case Op::And:
            return logicalAnd(a, b);
        case Op::Or:
            return logicalOr(a, b);
        case Op::Not:
            return logicalNot(a);
        default:
            return compare(comparisonOf(op), a, b);
    }
}

class Compiler {
  public:
    Code run(std::string_view preExpression, std::string_view expression) {
        begin(preExpression, "pre-expression");
        block();
        if (peek() != Token::EndOfText)
            fail(syntax::ExpectedStatement, "Expected statement");

        begin(expression, "expression");
        skipLineEnds();
        if (peek() == Token::EndOfText)
            fail(syntax::ExpectedExpression, "Expected expression");
        m_temporaries = 0;
        int32_t result = slotOf(expr());
        skipLineEnds();
        if (peek() != Token::EndOfText)
            fail(syntax::ExpectedEndOfStatement, "Expected end of statement");
        return finish(result);
    }

  private:
    // --- tokens ----------------------------------------------------------------------------------

    void begin(std::string_view code, std::string_view part) {
        m_part = part;
        m_tokens = tokenize(code, part);
        m_pos = 0;
    }

    Token peek() const { return m_tokens[m_pos].token; }
    int32_t line() const { return m_tokens[m_pos].line; }
    const Lexeme& take() { return m_tokens[m_pos++]; }

    bool accept(Token t) {
        if (peek() != t)
            return false;
        ++m_pos;
        return true;
    }

    void expect(Token t, int32_t number, std::string_view what) {
        if (!accept(t))
            fail(number, what);
    }

    [[noreturn]] void fail(int32_t number, std::string_view what) {
        throw syntaxError(number, what, m_part, line());
    }

    void skipLineEnds() {
        while (peek() == Token::EndOfLine)
            ++m_pos;
    }

    bool atLineEnd() const { return peek() == Token::EndOfLine || peek() == Token::EndOfText; }

    // --- statements --------------------------------------------------------------------------------

    // Statements up to an ElseIf, Else or End (left for the caller) or the end of the text.
    void block() {
        for (;;) {
            while (accept(Token::EndOfLine) || accept(Token::Colon)) {
            }
            Token t = peek();
            if (t == Token::ElseIf || t == Token::Else || t == Token::End || t == Token::EndOfText)
                return;
            statement(false);
            if (!accept(Token::EndOfLine) && !accept(Token::Colon) && peek() != Token::EndOfText) {
                fail(syntax::ExpectedEndOfStatement, "Expected end of statement");
            }
        }
    }

    // Statements on the rest of the line, separated by colons, up to an Else or the line's end.
    void lineStatements() {
        do {
            statement(true);
        } while (accept(Token::Colon) && peek() != Token::Else && !atLineEnd());
        if (peek() != Token::Else && !atLineEnd()) {
            fail(syntax::ExpectedEndOfStatement, "Expected end of statement");
        }
    }

    void statement(bool onOneLine) {
        m_temporaries = 0;
        switch (peek()) {
            case Token::Dim:
                return declaration();
            case Token::If:
                return ifStatement(onOneLine);
            case Token::Name:
                return assignment();
            default:
                fail(syntax::ExpectedStatement, "Expected statement");
        }
    }

    // Declarations only guard against a name declared twice: an undeclared variable is created
    // at first use, and every variable starts Empty.
    void declaration() {
        take();
        do {
            if (peek() != Token::Name)
                fail(syntax::ExpectedIdentifier, "Expected identifier");
            const std::string& name = m_tokens[m_pos].text;
            if (!m_declared.insert(name).second)
                fail(syntax::NameRedefined, "Name redefined");
            variable(name);
            ++m_pos;
        } while (accept(Token::Comma));
    }

    void assignment() {
        int32_t target = variable(take().text);
        expect(Token::Equal, syntax::ExpectedEqual, "Expected '='");
        Operand value = expr();
        // The last instruction computed the value into a temporary: let it write the variable.
        if (!value.known && regionOf(value.slot) == Temporaries && !code().empty() &&
            !isJump(code().back().op) && code().back().dst == value.slot) {
            code().back().dst = target;
            return;
        }
        emit(Op::Move, target, slotOf(value), 0);
    }

    void ifStatement(bool onOneLine) {
        take();
        size_t skip = jumpUnless(expr());
        expect(Token::Then, syntax::ExpectedThen, "Expected 'Then'");
        if (!atLineEnd()) {
            lineStatements();
            if (accept(Token::Else)) {
                size_t end = jump();
                patch(skip);
                lineStatements();
                patch(end);
            } else {
                patch(skip);
            }
            return;
        }
        if (onOneLine)
            fail(syntax::ExpectedStatement, "Expected statement");

        std::vector<size_t> ends;
        bool open = true;  // `skip` still waits for its target
        block();
        for (;;) {
            if (open && accept(Token::ElseIf)) {
                ends.push_back(jump());
                patch(skip);
                m_temporaries = 0;
                skip = jumpUnless(expr());
                expect(Token::Then, syntax::ExpectedThen, "Expected 'Then'");
                block();
            } else if (open && accept(Token::Else)) {
                ends.push_back(jump());
                patch(skip);
                open = false;
                block();
            } else if (accept(Token::End)) {
                expect(Token::If, syntax::ExpectedIf, "Expected 'If'");
                break;
            } else {
                fail(syntax::ExpectedEnd, "Expected 'End'");
            }
        }
        if (open)
            patch(skip);
        for (size_t e : ends)
            patch(e);
    }

    // --- expressions, lowest precedence first ----------------------------------------------------

    Operand expr() { return disjunction(); }

    Operand disjunction() {
        Operand left = conjunction();
        while (peek() == Token::Or) {
            int32_t at = take().line;
            left = binary(Op::Or, left, conjunction(), at);
        }
        return left;
    }

    Operand conjunction() {
        Operand left = negation();
        while (peek() == Token::And) {
            int32_t at = take().line;
            left = binary(Op::And, left, negation(), at);
        }
        return left;
    }

    Operand negation() {
        if (peek() != Token::Not)
            return comparison();
        int32_t at = take().line;
        return unary(Op::Not, negation(), at);
    }

    Operand comparison() {
        Operand left = sum();
        for (;;) {
            Op op;
            switch (peek()) {
                case Token::Equal:
                    op = Op::Equal;
                    break;
                case Token::NotEqual:
                    op = Op::NotEqual;
                    break;
                case Token::Less:
                    op = Op::Less;
                    break;
                case Token::LessEqual:
                    op = Op::LessEqual;
                    break;
                case Token::Greater:
                    op = Op::Greater;
                    break;
                case Token::GreaterEqual:
                    op = Op::GreaterEqual;
                    break;
                default:
                    return left;
            }
            int32_t at = take().line;
            left = binary(op, left, sum(), at);
        }
    }

    Operand sum() {
        Operand left = product();
        while (peek() == Token::Plus || peek() == Token::Minus) {
            Op op = peek() == Token::Plus ? Op::Add : Op::Subtract;
            int32_t at = take().line;
            left = binary(op, left, product(), at);
        }
        return left;
    }

    Operand product() {
        Operand left = sign();
        while (peek() == Token::Star || peek() == Token::Slash) {
            Op op = peek() == Token::Star ? Op::Multiply : Op::Divide;
            int32_t at = take().line;
            left = binary(op, left, sign(), at);
        }
        return left;
    }

    // Unary minus binds tighter than * and /, so 10 --5 is 10 - (-5).
    Operand sign() {
        if (accept(Token::Plus))
            return sign();
        if (peek() != Token::Minus)
            return primary();
        int32_t at = take().line;
        return unary(Op::Negate, sign(), at);
    }

    Operand primary() {
        switch (peek()) {
            case Token::Number:
                return Operand::constant(Value::of(take().number));
            case Token::True:
                take();
                return Operand::constant(Value::of(kTrue));
            case Token::False:
                take();
                return Operand::constant(Value::of(kFalse));
            case Token::Null:
                take();
                return Operand::constant(Value::null());
            case Token::Empty:
                take();
                return Operand::constant(Value::empty());
            case Token::Name:
                return Operand::inSlot(variable(take().text));
            case Token::Field:
                return Operand::inSlot(field(take().text));
            case Token::LeftParen: {
                take();
                Operand inner = expr();
                expect(Token::RightParen, syntax::ExpectedRightParen, "Expected ')'");
                return inner;
            }
            default:
                fail(syntax::ExpectedExpression, "Expected expression");
        }
    }

    // --- code --------------------------------------------------------------------------------------

    std::vector<Instruction>& code() { return m_code.instructions; }

    size_t emit(Op op, int32_t dst, int32_t a, int32_t b, int32_t at = -1) {
        code().push_back({op, dst, a, b});
        m_code.lines.push_back(at < 0 ? line() : at);
        return code().size() - 1;
    }

    Operand binary(Op op, const Operand& left, const Operand& right, int32_t at) {
        if (left.known && right.known) {
            try {
                return Operand::constant(apply(op, left.value, right.value));
            } catch (const Fault&) {
                // Left to run, so that the error is raised for the first row, with its line.
            }
        }
        int32_t a = slotOf(left), b = slotOf(right);
        int32_t dst = temporary();
        emit(op, dst, a, b, at);
        return Operand::inSlot(dst);
    }

    Operand unary(Op op, const Operand& operand, int32_t at) {
        if (operand.known) {
            try {
                return Operand::constant(apply(op, operand.value, operand.value));
            } catch (const Fault&) {
            }
        }
        int32_t a = slotOf(operand);
        int32_t dst = temporary();
        emit(op, dst, a, 0, at);
        return Operand::inSlot(dst);
    }

    // A jump taken unless the condition holds; a comparison just computed becomes part of it.
    size_t jumpUnless(const Operand& condition) {
        if (!condition.known && regionOf(condition.slot) == Temporaries && !code().empty()) {
            Instruction& last = code().back();
            if (isComparison(last.op) && last.dst == condition.slot) {
                last.op = static_cast<Op>(static_cast<int>(Op::JumpUnlessEqual) +
                                          static_cast<int>(comparisonOf(last.op)));
                return code().size() - 1;
            }
        }
        return emit(Op::JumpUnless, -1, slotOf(condition), 0);
    }

    size_t jump() { return emit(Op::Jump, -1, 0, 0); }

    void patch(size_t at) { code()[at].dst = static_cast<int32_t>(code().size()); }

    int32_t temporary() {
        int32_t t = m_temporaries++;
        m_maxTemporaries = std::max(m_maxTemporaries, m_temporaries);
        return ref(Temporaries, t);
    }

    int32_t slotOf(const Operand& o) {
        if (!o.known)
            return o.slot;
        for (size_t i = 0; i < m_constants.size(); ++i) {
            const Value& c = m_constants[i];
            if (c.kind == o.value.kind && std::memcmp(&c.number, &o.value.number, sizeof c.number) == 0) {
                return ref(Constants, static_cast<int32_t>(i));
            }
        }
        m_constants.push_back(o.value);
        return ref(Constants, static_cast<int32_t>(m_constants.size() - 1));
    }

    int32_t variable(const std::string& lowerName) {
        auto [it, added] = m_variables.try_emplace(lowerName, static_cast<int32_t>(m_variables.size()));
        return ref(Variables, it->second);
    }

    int32_t field(const std::string& name) {
        auto& fields = m_code.fields;
        auto it = std::find(fields.begin(), fields.end(), name);
        if (it == fields.end())
            it = fields.insert(fields.end(), name);
        return ref(Fields, static_cast<int32_t>(it - fields.begin()));
    }

    // Lays the regions end to end and gives every slot its final index.
    Code finish(int32_t result) {
        int32_t constants = static_cast<int32_t>(m_constants.size());
        int32_t fields = static_cast<int32_t>(m_code.fields.size());
        int32_t variables = static_cast<int32_t>(m_variables.size());
        const int32_t base[] = {0, constants, constants + fields, constants + fields + variables};
        auto place = [&](int32_t& slot) { slot = base[regionOf(slot)] + indexOf(slot); };
        for (Instruction& i : code()) {
            if (i.op == Op::Jump)
                continue;
            place(i.a);
            if (i.op >= Op::JumpUnlessEqual || !isJump(i.op))
                place(i.b);
            if (!isJump(i.op))
                place(i.dst);
        }
        place(result);
        m_code.result = result;
        m_code.fieldBase = base[Fields];
        m_code.variableBase = base[Variables];
        m_code.variableCount = variables;
        m_code.slots.assign(static_cast<size_t>(base[Temporaries] + m_maxTemporaries), Value::empty());
        std::copy(m_constants.begin(), m_constants.end(), m_code.slots.begin());
        return std::move(m_code);
    }

    std::string_view m_part;
    std::vector<Lexeme> m_tokens;
    size_t m_pos = 0;
    Code m_code;
    std::vector<Value> m_constants;
    std::unordered_map<std::string, int32_t> m_variables;
    std::set<std::string> m_declared;
    int32_t m_temporaries = 0;
    int32_t m_maxTemporaries = 0;
};

}  // namespace

Code compile(std::string_view preExpression, std::string_view expression) {
    return Compiler().run(preExpression, expression);
}

}  // namespace fz::script
