#include "platform/script/compiler.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/script/draft.h"
#include "platform/script/lexer.h"
#include "platform/script/syntax_error.h"

namespace fz::script {

namespace {

// The value of an expression: known while compiling, or in a slot at run time.
struct Operand {
    bool known;
    Value value;
    int32_t slot;

    static Operand constant(Value v) { return {true, v, -1}; }
    static Operand inSlot(int32_t s) { return {false, {}, s}; }
};

bool isTemporary(int32_t ref) {
    return regionOf(ref) == Region::Temporaries;
}

// Parentheses, signs, Nots and ifs nested deeper than this are refused: the compiler recurses
// once for each, and no calculation needs a hundredth of it.
constexpr int kMostNesting = 200;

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
        m_draft.result = slotOf(expr());
        skipLineEnds();
        if (peek() != Token::EndOfText)
            fail(syntax::ExpectedEndOfStatement, "Expected end of statement");

        m_draft.variables = static_cast<int32_t>(m_variables.size());
        optimize(m_draft);
        return layOut(std::move(m_draft));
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
        auto& code = m_draft.instructions;
        if (!value.known && isTemporary(value.slot) && !code.empty() && writesAlways(code.back()) &&
            code.back().dst == value.slot) {
            code.back().dst = target;
            return;
        }
        emit({.op = Op::Move, .dst = target, .a = slotOf(value)});
    }

    void ifStatement(bool onOneLine) {
        const Nested nested(*this);
        take();
        size_t skip = jumpUnless(expr());
        expect(Token::Then, syntax::ExpectedThen, "Expected 'Then'");
        ++m_depth;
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
            --m_depth;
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
        --m_depth;
    }

    // --- expressions, lowest precedence first ----------------------------------------------------

    Operand expr() {
        const Nested nested(*this);
        return disjunction();
    }

    Operand disjunction() {
        Operand left = conjunction();
        while (peek() == Token::Or) {
            int32_t at = take().line;
            left = binary({.op = Op::Or}, left, conjunction(), at);
        }
        return left;
    }

    Operand conjunction() {
        Operand left = negation();
        while (peek() == Token::And) {
            int32_t at = take().line;
            left = binary({.op = Op::And}, left, negation(), at);
        }
        return left;
    }

    Operand negation() {
        if (peek() != Token::Not)
            return comparison();
        int32_t at = take().line;
        const Nested nested(*this);
        Operand operand = negation();
        return binary({.op = Op::Not}, operand, operand, at);
    }

    Operand comparison() {
        Operand left = sum();
        for (;;) {
            Comparison test;
            switch (peek()) {
                case Token::Equal:
                    test = Comparison::Equal;
                    break;
                case Token::NotEqual:
                    test = Comparison::NotEqual;
                    break;
                case Token::Less:
                    test = Comparison::Less;
                    break;
                case Token::LessEqual:
                    test = Comparison::LessEqual;
                    break;
                case Token::Greater:
                    test = Comparison::Greater;
                    break;
                case Token::GreaterEqual:
                    test = Comparison::GreaterEqual;
                    break;
                default:
                    return left;
            }
            int32_t at = take().line;
            left = binary({.op = Op::Compare, .test = test}, left, sum(), at);
        }
    }

    Operand sum() {
        Operand left = product();
        while (peek() == Token::Plus || peek() == Token::Minus) {
            Op op = peek() == Token::Plus ? Op::Add : Op::Subtract;
            int32_t at = take().line;
            left = binary({.op = op}, left, product(), at);
        }
        return left;
    }

    Operand product() {
        Operand left = sign();
        while (peek() == Token::Star || peek() == Token::Slash) {
            Op op = peek() == Token::Star ? Op::Multiply : Op::Divide;
            int32_t at = take().line;
            left = binary({.op = op}, left, sign(), at);
        }
        return left;
    }

    // Unary minus binds tighter than * and /, so 10 --5 is 10 - (-5).
    Operand sign() {
        if (peek() != Token::Plus && peek() != Token::Minus)
            return primary();
        const Nested nested(*this);
        if (accept(Token::Plus))
            return sign();
        int32_t at = take().line;
        Operand operand = sign();
        return binary({.op = Op::Negate}, operand, operand, at);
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

    size_t emit(Instruction instruction, int32_t at = -1) {
        m_draft.instructions.push_back(instruction);
        m_draft.lines.push_back(at < 0 ? line() : at);
        m_draft.guardLines.push_back(m_draft.lines.back());
        m_draft.unconditional.push_back(m_depth == 0);
        return m_draft.instructions.size() - 1;
    }

    void dropLast() {
        m_draft.instructions.pop_back();
        m_draft.lines.pop_back();
        m_draft.guardLines.pop_back();
        m_draft.unconditional.pop_back();
    }

    // An operation; on known values it is done now, unless it raises an error, which must be
    // raised for the first row, with its line.
    Operand binary(Instruction shape, const Operand& left, const Operand& right, int32_t at) {
        if (left.known && right.known) {
            try {
                return Operand::constant(apply(shape, left.value, right.value));
            } catch (const Fault&) {
            }
        }
        shape.a = slotOf(left);
        shape.b = slotOf(right);
        shape.dst = temporary();
        emit(shape, at);
        return Operand::inSlot(shape.dst);
    }

    // A jump taken unless the condition holds. A comparison just computed for it, or an And of two
    // comparisons just computed, becomes the jump's guard.
    size_t jumpUnless(const Operand& condition) {
        auto& code = m_draft.instructions;
        const size_t n = code.size();
        if (!condition.known && isTemporary(condition.slot) && n > 0) {
            const Instruction last = code.back();
            if (last.op == Op::Compare && last.dst == condition.slot) {
                code.back() = {.op = Op::JumpUnless,
                               .guard = Guard::Test,
                               .test1 = last.test,
                               .dst = -1,
                               .left1 = last.a,
                               .right1 = last.b};
                return n - 1;
            }
            if (last.op == Op::And && last.dst == condition.slot && n > 2) {
                const Instruction left = code[n - 3], right = code[n - 2];
                if (left.op == Op::Compare && right.op == Op::Compare && left.dst == last.a &&
                    right.dst == last.b && isTemporary(last.a) && isTemporary(last.b)) {
                    dropLast();
                    dropLast();
                    code.back() = {.op = Op::JumpUnless,
                                   .guard = Guard::Pair,
                                   .test1 = left.test,
                                   .test2 = right.test,
                                   .dst = -1,
                                   .left1 = left.a,
                                   .right1 = left.b,
                                   .left2 = right.a,
                                   .right2 = right.b};
                    return n - 3;
                }
            }
        }
        return emit({.op = Op::JumpUnless, .dst = -1, .a = slotOf(condition)});
    }

    size_t jump() { return emit({.op = Op::Jump, .dst = -1}); }

    void patch(size_t at) {
        m_draft.instructions[at].dst = static_cast<int32_t>(m_draft.instructions.size());
    }

    int32_t temporary() {
        int32_t t = m_temporaries++;
        m_draft.temporaries = std::max(m_draft.temporaries, m_temporaries);
        return slotRef(Region::Temporaries, t);
    }

    int32_t slotOf(const Operand& o) { return o.known ? m_draft.constant(o.value) : o.slot; }

    int32_t variable(const std::string& lowerName) {
        auto [it, added] = m_variables.try_emplace(lowerName, static_cast<int32_t>(m_variables.size()));
        return slotRef(Region::Variables, it->second);
    }

    int32_t field(const std::string& name) {
        auto& fields = m_draft.fields;
        auto it = std::find(fields.begin(), fields.end(), name);
        if (it == fields.end())
            it = fields.insert(fields.end(), name);
        return slotRef(Region::Fields, static_cast<int32_t>(it - fields.begin()));
    }

    // One more level of the recursion for as long as it lives.
    class Nested {
      public:
        explicit Nested(Compiler& compiler) : m_compiler(compiler) {
            if (++m_compiler.m_nesting > kMostNesting)
                m_compiler.fail(syntax::OutOfStackSpace, "Out of stack space");
        }
        ~Nested() { --m_compiler.m_nesting; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

      private:
        Compiler& m_compiler;
    };

    std::string_view m_part;
    std::vector<Lexeme> m_tokens;
    size_t m_pos = 0;
    Draft m_draft;
    std::unordered_map<std::string, int32_t> m_variables;
    std::set<std::string> m_declared;
    int32_t m_temporaries = 0;
    int m_depth = 0;  // ifs around the statement being compiled
    int m_nesting = 0;
};

}  // namespace

Code compile(std::string_view preExpression, std::string_view expression) {
    return Compiler().run(preExpression, expression);
}

}  // namespace fz::script
