/*
 * Scans calculator code once from left to right and turns it into a list of tokens with their line
 * numbers. The first character at the current position decides which reader takes over, and that
 * reader moves the position past what it consumed. Readers share the position, the line count and
 * the output list. The first malformed piece throws, so a caller gets either the whole list or
 * none of it.
 */
#include "platform/script/lexer.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/script/syntax_error.h"

namespace fz::script {

namespace {

struct Keyword {
    std::string_view name;
    Token token;
};

// The names must be in lower case, because word() lowers its text before comparing.
constexpr Keyword kKeywords[] = {
    {"dim", Token::Dim},       {"if", Token::If},     {"then", Token::Then},   {"else", Token::Else},
    {"elseif", Token::ElseIf}, {"end", Token::End},   {"and", Token::And},     {"or", Token::Or},
    {"not", Token::Not},       {"true", Token::True}, {"false", Token::False}, {"null", Token::Null},
    {"empty", Token::Empty},
};

// Only ASCII letters count, whatever the locale. An accented letter outside brackets or a comment
// therefore ends up in symbol() as an invalid character.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Holds views of the code and the part name, so both texts must outlive it. It serves for one run,
// since run() moves the token list out.
class Lexer {
  public:
    Lexer(std::string_view code, std::string_view part) : m_code(code), m_part(part) {}

    std::vector<Lexeme> run() {
        while (m_pos < m_code.size())
            step();
        push(Token::EndOfText);
        return std::move(m_out);
    }

  private:
    // Past the end this gives a NUL, which matches no digit, letter or sign, so the readers can
    // look ahead without checking bounds.
    char peek(size_t ahead = 0) const { return m_pos + ahead < m_code.size() ? m_code[m_pos + ahead] : '\0'; }

    void push(Token t, std::string text = {}, double number = 0) {
        m_out.push_back({t, m_line, std::move(text), number});
    }

    // The token is pushed before the count goes up, so it carries the number of the line it ends.
    void lineEnd() {
        push(Token::EndOfLine);
        ++m_line;
    }

    // Stops in front of the line break, so that step() still emits the EndOfLine and counts the
    // line.
    void skipComment() {
        while (m_pos < m_code.size() && peek() != '\n' && peek() != '\r')
            ++m_pos;
    }

    void step() {
        char c = peek();
        if (c == ' ' || c == '\t') {
            ++m_pos;
        } else if (c == '\r') {
            // CR LF, LF and a lone CR all end a line.
            m_pos += peek(1) == '\n' ? 2 : 1;
            lineEnd();
        } else if (c == '\n') {
            ++m_pos;
            lineEnd();
        } else if (c == '\'') {
            // An apostrophe inside a field name never gets here, because field() consumes the
            // whole bracket at once.
            skipComment();
        } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
            // A dot starts a number only before a digit: .5 is one, while a lone dot goes on to
            // symbol() and raises an error.
            number();
        } else if (isLetter(c)) {
            word();
        } else if (c == '[') {
            field();
        } else {
            symbol(c);
        }
    }

    // Takes digits, at most one dot and an optional exponent. A second dot ends the number, so
    // 1.2.3 gives 1.2 and then .3. A sign in front is a separate token.
    void number() {
        size_t start = m_pos;
        while (isDigit(peek()))
            ++m_pos;
        if (peek() == '.') {
            ++m_pos;
            while (isDigit(peek()))
                ++m_pos;
        }
        // An exponent only when digits follow the E, so that 2else reads as 2 and else.
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            // Skips the E and the sign or first digit after it, both checked above. In 1E+5 the
            // loop then takes the 5; in 1e5 nothing is left for it.
            m_pos += 2;
            while (isDigit(peek()))
                ++m_pos;
        }
        std::string_view text = m_code.substr(start, m_pos - start);
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must convert to a finite value, so 1E999 is an error here and not an
        // infinity at run time.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
            throw syntaxError(syntax::InvalidNumber, "Invalid number", m_part, m_line);
        }
        push(Token::Number, {}, value);
    }

    // Reads the longest run before looking it up, so remark and iffy stay names. An underscore may
    // appear inside a name but cannot start one.
    void word() {
        std::string name;
        while (isLetter(peek()) || isDigit(peek()) || peek() == '_')
            name += lower(m_code[m_pos++]);
        // The rest of the line is dropped without a token, just as after an apostrophe.
        if (name == "rem") {
            skipComment();
            return;
        }
        for (const Keyword& k : kKeywords) {
            if (k.name == name) {
                push(k.token);
                return;
            }
        }
        push(Token::Name, std::move(name));
    }

    void field() {
        // Line breaks are searched for too, so a bracket left open is reported on its own line and
        // is not closed by a ] further down.
        size_t close = m_code.find_first_of("]\r\n", m_pos + 1);
        if (close == std::string_view::npos || m_code[close] != ']') {
            throw syntaxError(syntax::ExpectedRightBracket, "Expected ']'", m_part, m_line);
        }
        // Spaces and case are kept, so [Unit Price] gives the text Unit Price.
        std::string name(m_code.substr(m_pos + 1, close - m_pos - 1));
        if (name.empty()) {
            throw syntaxError(syntax::ExpectedIdentifier, "Expected field name", m_part, m_line);
        }
        m_pos = close + 1;
        push(Token::Field, std::move(name));
    }

    // The two-character operators need their characters side by side: <= is one token, but < =
    // gives Less and then Equal.
    void symbol(char c) {
        Token t;
        size_t length = 1;
        switch (c) {
            case '+':
                t = Token::Plus;
                break;
            case '-':
                t = Token::Minus;
                break;
            case '*':
                t = Token::Star;
                break;
            case '/':
                t = Token::Slash;
                break;
            case '=':
                t = Token::Equal;
                break;
            case '(':
                t = Token::LeftParen;
                break;
            case ')':
                t = Token::RightParen;
                break;
            case ',':
                t = Token::Comma;
                break;
            case ':':
                t = Token::Colon;
                break;
            case '<':
                if (peek(1) == '>') {
                    t = Token::NotEqual, length = 2;
                } else if (peek(1) == '=') {
                    t = Token::LessEqual, length = 2;
                } else {
                    t = Token::Less;
                }
                break;
            case '>':
                if (peek(1) == '=') {
                    t = Token::GreaterEqual, length = 2;
                } else {
                    t = Token::Greater;
                }
                break;
            default:
                throw syntaxError(syntax::InvalidCharacter, "Invalid character", m_part, m_line);
        }
        m_pos += length;
        push(t);
    }

    std::string_view m_code;
    std::string_view m_part;
    size_t m_pos = 0;
    // Counts from 1 within this text alone, which is why errors also name the part.
    int32_t m_line = 1;
    std::vector<Lexeme> m_out;
};

}  // namespace

// The lexemes own their strings, so the result stays valid after the code text is gone.
std::vector<Lexeme> tokenize(std::string_view code, std::string_view part) {
    return Lexer(code, part).run();
}

}  // namespace fz::script
