// Splits calculator code into tokens: numbers, names, [Field] references, keywords, operators and
// line ends. Keywords and names are case-insensitive; names come out in lower case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fz::script {

enum class Token : uint8_t {
    Number,
    Name,
    Field,
    // keywords
    Dim,
    If,
    Then,
    Else,
    ElseIf,
    End,
    And,
    Or,
    Not,
    True,
    False,
    Null,
    Empty,
    // operators and punctuation
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    LeftParen,
    RightParen,
    Comma,
    Colon,
    EndOfLine,
    EndOfText,
};

struct Lexeme {
    Token token;
    int32_t line;
    // Name: lower-case name; Field: the name between the brackets, exactly as written.
    std::string text;
    double number = 0;
};

// The tokens of one text, ending with EndOfText. Raises the language's syntax errors (an invalid
// character, a malformed number, a [ without its ]) with the line, naming `part` in the message.
std::vector<Lexeme> tokenize(std::string_view code, std::string_view part);

}  // namespace fz::script
