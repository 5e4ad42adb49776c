// Tokens of resource scripts and the lexer that cuts one preprocessed line into them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct Location {
    std::string file;
    int line { 0 };
};

// Every error of a script: reported as "file:line: message" and ends the run.
class CompileError : public std::runtime_error {
public:
    CompileError(const Location& where, const std::string& message)
        : std::runtime_error(where.file + ":" + std::to_string(where.line) + ": " + message)
    {
    }
};

enum class TokenKind { Identifier, Number, String, Punct };

struct Token {
    TokenKind kind { TokenKind::Punct };
    // Identifier and Punct: the spelling. String: the characters after escapes were applied
    // (UTF-8). Number: the spelling as written.
    std::string text;
    uint32_t number { 0 };
    bool wide { false }; // L"..." strings, and numbers with an L suffix
    size_t column { 0 }; // where it starts in its line
    Location where;

    bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
    bool is_punct(std::string_view t) const { return is(TokenKind::Punct, t); }
    // Keywords of the language are matched without regard to case, as rc does.
    bool is_keyword(std::string_view word) const;
};

// Cuts a line (comments already removed) into tokens.
std::vector<Token> lex_line(std::string_view line, const Location& where);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, uint32_t code_point);

// The UTF-16 code units of a UTF-8 text; bytes that are no valid UTF-8 count as Latin-1.
std::u16string to_utf16(std::string_view text);

}
