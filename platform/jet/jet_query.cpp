// A tokenizer and a token-by-token reading of the two forms; a refusal gives the engine's error for it.
#include "platform/jet/jet_query.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/jet/jet_errors.h"

namespace fz::jet {
namespace {

// Turns SQL text into a Query in two passes. The tokenizer first splits the whole text, so a
// bracket error anywhere is reported before the grammar is looked at. The parser then walks the
// tokens once from left to right, filling in the columns, the kind and the table. It never steps
// back, and the first token that does not fit ends the reading with an engine error chosen by
// where it stands.
constexpr const char* kSource = "DAO.Database";

// For a bracketed name, text holds the name without brackets and with "]]" reduced to "]", while
// begin and end still span the original characters. Error messages can therefore quote the query
// as it was written.
struct Token {
    enum class Type { Word, Bracketed, Open, Close, Comma, Semicolon, Star, End };
    Type type;
    std::string text;
    size_t begin;
    size_t end;
};

// These characters end a bare word even without a space, so "max(a)" gives four tokens. Other
// punctuation, such as "=" or ".", stays part of the word.
bool isSpecial(char c) {
    return std::string_view("[](),;*").find(c) != std::string_view::npos;
}

// The cast is needed because std::isspace is undefined for negative values, which a plain char may
// hold for bytes above 0x7F.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Each pass of the loop skips spaces and then reads one token.
std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (true) {
        while (i < sql.size() && isSpace(sql[i])) {
            ++i;
        }
        if (i == sql.size()) {
            // The list always closes with an End token. The parser relies on it to look at the
            // current token without a bounds check.
            tokens.push_back({Token::Type::End, {}, i, i});
            return tokens;
        }
        const size_t begin = i;
        const char c = sql[i];
        if (c == '[') {
            std::string name;
            ++i;
            while (true) {
                if (i == sql.size()) {
                    // The text ran out inside the brackets, so the message quotes everything from
                    // the opening one.
                    throw engineError(jeterr::InvalidBracketing, kSource, std::string(sql.substr(begin)));
                }
                if (sql[i] == ']') {
                    // A doubled bracket must be tested before the single one, or the name would
                    // end too early: "[a]]b]" is the name "a]b".
                    if (i + 1 < sql.size() && sql[i + 1] == ']') {
                        name += ']';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += sql[i++];
            }
            if (name.empty()) {
                throw engineError(jeterr::InvalidBracketing, kSource,
                                  std::string(sql.substr(begin, i - begin)));
            }
            tokens.push_back({Token::Type::Bracketed, name, begin, i});
        } else if (isSpecial(c)) {
            Token::Type type = Token::Type::Star;
            switch (c) {
                case '(':
                    type = Token::Type::Open;
                    break;
                case ')':
                    type = Token::Type::Close;
                    break;
                case ',':
                    type = Token::Type::Comma;
                    break;
                case ';':
                    type = Token::Type::Semicolon;
                    break;
                case ']':  // a closing bracket with no opening one
                    throw engineError(jeterr::InvalidBracketing, kSource, std::string(sql.substr(begin)));
                default:
                    break;
            }
            // begin was saved before the increment, so the token spans exactly one character.
            tokens.push_back({type, std::string(1, c), begin, ++i});
        } else {
            while (i < sql.size() && !isSpace(sql[i]) && !isSpecial(sql[i])) {
                ++i;
            }
            tokens.push_back({Token::Type::Word, std::string(sql.substr(begin, i - begin)), begin, i});
        }
    }
}

// The four-iterator form of std::equal also compares lengths, so a mere prefix does not match.
bool sameWord(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A bracketed token never counts as a keyword, which lets "[select]" or "[Order]" serve as a name.
bool isWord(const Token& t, std::string_view word) {
    return t.type == Token::Type::Word && sameWord(t.text, word);
}

// Words that open a part of the language that the reader does not serve.
bool isClauseWord(const Token& t) {
    static constexpr std::array<std::string_view, 13> kWords{"WHERE",    "ORDER", "GROUP", "HAVING", "UNION",
                                                             "INNER",    "LEFT",  "RIGHT", "JOIN",   "AS",
                                                             "DISTINCT", "TOP",   "INTO"};
    return std::any_of(kWords.begin(), kWords.end(), [&t](std::string_view w) { return isWord(t, w); });
}

bool isReserved(const Token& t) {
    return isWord(t, "SELECT") || isWord(t, "FROM") || isClauseWord(t);
}

// Reads one query. m_sql is a view, so the caller's text must outlive the parser.
class Parser {
  public:
    explicit Parser(std::string_view sql) : m_sql(sql), m_tokens(tokenize(sql)) {}

    Query parse() {
        if (!isWord(current(), "SELECT")) {
            throw engineError(jeterr::InvalidStatement, kSource);
        }
        ++m_pos;
        Query query;
        selectList(query);
        if (!isWord(current(), "FROM")) {
            // A text that simply stops, like "SELECT a", is a SELECT syntax error. Any other token
            // here reads as two operands without an operator: "SELECT a b FROM t" quotes "a b".
            refuse(current().type == Token::Type::End ? jeterr::SelectSyntax : jeterr::MissingOperator);
        }
        ++m_pos;
        if (!isName(current())) {
            refuse(jeterr::FromClauseSyntax);
        }
        query.table = m_tokens[m_pos++].text;
        // One closing semicolon is allowed, and then only the end of the text may follow.
        if (current().type == Token::Type::Semicolon) {
            ++m_pos;
            if (current().type != Token::Type::End) {
                throw engineError(jeterr::CharactersAfterEnd, kSource);
            }
        }
        // A second table would be a join, which is refused as unsupported rather than as bad
        // syntax.
        if (current().type == Token::Type::Comma) {
            throw engineError(jeterr::NotSupported, kSource);
        }
        if (current().type != Token::Type::End) {
            refuse(jeterr::FromClauseSyntax);
        }
        return query;
    }

  private:
    const Token& current() const { return m_tokens[m_pos]; }
    // The index is held at the last token, so looking ahead from End gives End again.
    const Token& next() const { return m_tokens[std::min(m_pos + 1, m_tokens.size() - 1)]; }

    static bool isName(const Token& t) {
        return t.type == Token::Type::Bracketed || (t.type == Token::Type::Word && !isReserved(t));
    }

    // The given number is only a proposal: when the current token is a star or a clause word, the
    // query is valid SQL of a kind not served, and NotSupported replaces it. "SELECT * FROM t"
    // takes this path.
    [[noreturn]] void refuse(int32_t number) const {
        if (isClauseWord(current()) || current().type == Token::Type::Star) {
            throw engineError(jeterr::NotSupported, kSource);
        }
        std::string argument;
        if (number == jeterr::MissingOperator) {
            // m_itemBegin must be up to date here, since it sets where the quoted text starts.
            argument = std::string(m_sql.substr(m_itemBegin, current().end - m_itemBegin));
        }
        throw engineError(number, kSource, argument);
    }

    void selectList(Query& query) {
        m_itemBegin = current().begin;
        // A word directly before "(" is a function call, and max is the one function accepted.
        // This has to be tested first, as "max" alone is also a valid column name.
        if (current().type == Token::Type::Word && next().type == Token::Type::Open) {
            if (!sameWord(current().text, "max")) {
                throw engineError(jeterr::NotSupported, kSource);
            }
            // Steps over both the function name and the opening parenthesis.
            m_pos += 2;
            if (!isName(current())) {
                refuse(current().type == Token::Type::End ? jeterr::SelectSyntax : jeterr::MissingOperator);
            }
            query.columns.push_back(m_tokens[m_pos++].text);
            if (current().type != Token::Type::Close) {
                refuse(current().type == Token::Type::End ? jeterr::SelectSyntax : jeterr::MissingOperator);
            }
            ++m_pos;
            query.kind = Query::Kind::Max;
            // No list may follow max. In "SELECT max(a), b FROM t" the caller finds the comma
            // instead of FROM and quotes "max(a),".
            return;
        }
        while (true) {
            // Moved to each new column, so an error quotes only the item at fault and not the
            // whole list.
            m_itemBegin = current().begin;
            if (!isName(current())) {
                // This also catches a trailing comma: in "SELECT a, FROM t" the reserved word FROM
                // cannot be a name.
                refuse(jeterr::SelectSyntax);
            }
            query.columns.push_back(m_tokens[m_pos++].text);
            if (current().type != Token::Type::Comma) {
                return;
            }
            ++m_pos;
        }
    }

    std::string_view m_sql;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    size_t m_itemBegin = 0;
};

}  // namespace

Query parseQuery(std::string_view sql) {
    return Parser(sql).parse();
}

}  // namespace fz::jet
