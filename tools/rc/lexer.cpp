// The lexer of resource scripts: identifiers, numbers, strings with C escapes, punctuation.
#include "lexer.h"
#include <cctype>

namespace rc {

namespace {

bool identifier_start(char c) { return std::isalpha(uint8_t(c)) || c == '_'; }

// File names may stand unquoted after a resource type (`1 BITMAP logo.bmp`), so a dot may
// continue a name.
bool identifier_part(char c) { return std::isalnum(uint8_t(c)) || c == '_' || c == '.'; }

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

size_t lex_string(std::string_view line, size_t at, Token& token)
{
    // `at` is on the opening quote.
    size_t i = at + 1;
    std::string& out = token.text;
    while (true) {
        if (i >= line.size())
            throw CompileError(token.where, "unterminated string");
        char c = line[i];
        if (c == '"') {
            // A doubled quote stands for one quote character, as in rc.
            if (i + 1 < line.size() && line[i + 1] == '"') {
                out += '"';
                i += 2;
                continue;
            }
            return i + 1;
        }
        if (c != '\\') {
            out += c;
            ++i;
            continue;
        }
        if (++i >= line.size())
            throw CompileError(token.where, "unterminated string");
        char e = line[i++];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case '?': out += '?'; break;
        case 'x': {
            uint32_t value = 0;
            int digits = 0;
            while (i < line.size() && hex_value(line[i]) >= 0 && digits < (token.wide ? 4 : 2)) {
                value = value * 16 + uint32_t(hex_value(line[i++]));
                ++digits;
            }
            if (digits == 0)
                throw CompileError(token.where, "\\x without hex digits");
            append_utf8(out, value);
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                uint32_t value = uint32_t(e - '0');
                for (int n = 1; n < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7'; ++n)
                    value = value * 8 + uint32_t(line[i++] - '0');
                append_utf8(out, value);
                break;
            }
            throw CompileError(token.where, std::string("unknown escape \\") + e);
        }
    }
}

size_t lex_number(std::string_view line, size_t at, Token& token)
{
    size_t i = at;
    uint64_t value = 0;
    if (line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        i += 2;
        size_t start = i;
        while (i < line.size() && hex_value(line[i]) >= 0)
            value = (value * 16 + uint64_t(hex_value(line[i++]))) & 0xFFFFFFFFull;
        if (i == start)
            throw CompileError(token.where, "bad number");
    } else {
        while (i < line.size() && std::isdigit(uint8_t(line[i])))
            value = (value * 10 + uint64_t(line[i++] - '0')) & 0xFFFFFFFFull;
    }
    while (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) {
        if (line[i] == 'L' || line[i] == 'l')
            token.wide = true;
        ++i;
    }
    if (i < line.size() && identifier_part(line[i]))
        throw CompileError(token.where, "bad number '" + std::string(line.substr(at, i - at + 1)) + "'");
    token.number = uint32_t(value);
    token.text = std::string(line.substr(at, i - at));
    return i;
}

}

bool Token::is_keyword(std::string_view word) const
{
    if (kind != TokenKind::Identifier || text.size() != word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(uint8_t(text[i])) != std::toupper(uint8_t(word[i])))
            return false;
    }
    return true;
}

std::vector<Token> lex_line(std::string_view line, const Location& where)
{
    static constexpr std::string_view two_char[] = { "||", "&&", "==", "!=", "<=", ">=", "<<", ">>" };
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(uint8_t(c))) {
            ++i;
            continue;
        }
        Token token;
        token.where = where;
        token.column = i;
        if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
            token.kind = TokenKind::String;
            token.wide = true;
            i = lex_string(line, i + 1, token);
        } else if (c == '"') {
            token.kind = TokenKind::String;
            i = lex_string(line, i, token);
        } else if (identifier_start(c)) {
            size_t start = i;
            while (i < line.size() && identifier_part(line[i]))
                ++i;
            token.kind = TokenKind::Identifier;
            token.text = std::string(line.substr(start, i - start));
        } else if (std::isdigit(uint8_t(c))) {
            token.kind = TokenKind::Number;
            i = lex_number(line, i, token);
        } else {
            token.kind = TokenKind::Punct;
            std::string_view rest = line.substr(i);
            token.text = std::string(1, c);
            for (auto op : two_char) {
                if (rest.starts_with(op)) {
                    token.text = std::string(op);
                    break;
                }
            }
            if (std::string_view("{}(),|&+-*/%~!<>=^?:#").find(c) == std::string_view::npos)
                throw CompileError(where, std::string("unexpected character '") + c + "'");
            i += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

void append_utf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u16string to_utf16(std::string_view text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        uint8_t c = uint8_t(text[i]);
        size_t extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
        uint32_t cp = c;
        bool valid = extra > 0 && i + extra < text.size();
        if (valid) {
            cp = c & (0x3Fu >> extra);
            for (size_t k = 1; k <= extra; ++k) {
                uint8_t next = uint8_t(text[i + k]);
                if ((next & 0xC0) != 0x80) {
                    valid = false;
                    break;
                }
                cp = (cp << 6) | (next & 0x3F);
            }
        }
        if (!valid || cp > 0x10FFFF) {
            out += char16_t(c);
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

}
