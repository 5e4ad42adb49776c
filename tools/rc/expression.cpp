// A precedence-climbing evaluator over tokens.
#include "expression.h"

namespace rc {

namespace {

// Every intermediate value wraps to 32 bits, as in a 32-bit C compiler, so no product of
// hostile numbers can overflow.
int64_t wrap(int64_t value) { return int64_t(int32_t(uint32_t(uint64_t(value)))); }

struct Binary {
    std::string_view op;
    int precedence;
};

// C's binary operators and their precedence; ?: is not needed by scripts.
constexpr Binary binaries[] = {
    { "||", 2 }, { "&&", 3 }, { "|", 4 }, { "^", 5 }, { "&", 6 }, { "==", 7 }, { "!=", 7 },
    { "<", 8 }, { ">", 8 }, { "<=", 8 }, { ">=", 8 }, { "<<", 9 }, { ">>", 9 }, { "+", 10 },
    { "-", 10 }, { "*", 11 }, { "/", 11 }, { "%", 11 },
};

class Evaluator {
public:
    Evaluator(std::span<const Token> tokens, size_t& pos, ExpressionMode mode)
        : m_tokens(tokens)
        , m_pos(pos)
        , m_mode(mode)
    {
    }

    int64_t expression(int min_precedence)
    {
        int64_t left = unary();
        while (m_pos < m_tokens.size()) {
            const Token& token = m_tokens[m_pos];
            const Binary* binary = nullptr;
            if (token.kind == TokenKind::Punct) {
                for (const auto& b : binaries) {
                    if (token.text == b.op)
                        binary = &b;
                }
            }
            if (!binary || binary->precedence < min_precedence)
                break;
            ++m_pos;
            int64_t right = expression(binary->precedence + 1);
            left = wrap(apply(binary->op, left, right, token.where));
        }
        return left;
    }

private:
    const Token& next(const char* what)
    {
        if (m_pos >= m_tokens.size()) {
            Location where = m_tokens.empty() ? Location {} : m_tokens.back().where;
            throw CompileError(where, std::string("expected ") + what);
        }
        return m_tokens[m_pos++];
    }

    int64_t unary()
    {
        struct Depth {
            int& value;
            explicit Depth(int& v) : value(v) { ++value; }
            ~Depth() { --value; }
        } depth(m_depth);
        const Token& token = next("a number");
        if (m_depth > max_depth)
            throw CompileError(token.where, "expression nests too deeply");
        if (token.is_punct("-"))
            return wrap(-unary());
        if (token.is_punct("+"))
            return unary();
        if (token.is_punct("~"))
            return wrap(~unary());
        if (token.is_punct("!"))
            return !unary();
        if (token.is_punct("(")) {
            int64_t value = expression(LowestPrecedence);
            if (!next("')'").is_punct(")"))
                throw CompileError(token.where, "expected ')'");
            return value;
        }
        if (token.kind == TokenKind::Number)
            return wrap(token.number);
        if (token.kind == TokenKind::Identifier) {
            if (m_mode == ExpressionMode::Preprocessor)
                return 0;
            if (token.is_keyword("NOT"))
                return wrap(~unary());
            throw CompileError(token.where, "undefined name '" + token.text + "'");
        }
        throw CompileError(token.where, "expected a number, found '" + token.text + "'");
    }

    static int64_t apply(std::string_view op, int64_t a, int64_t b, const Location& where)
    {
        if ((op == "/" || op == "%") && b == 0)
            throw CompileError(where, "division by zero");
        if (op == "||") return a || b;
        if (op == "&&") return a && b;
        if (op == "|") return a | b;
        if (op == "^") return a ^ b;
        if (op == "&") return a & b;
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == ">") return a > b;
        if (op == "<=") return a <= b;
        if (op == ">=") return a >= b;
        if (op == "<<") return b < 0 || b > 62 ? 0 : a << b;
        if (op == ">>") return b < 0 || b > 62 ? 0 : a >> b;
        if (op == "+") return a + b;
        if (op == "-") return a - b;
        if (op == "*") return a * b;
        if (op == "/") return a / b;
        return a % b;
    }

    std::span<const Token> m_tokens;
    size_t& m_pos;
    ExpressionMode m_mode;
    int m_depth { 0 };
    static constexpr int max_depth = 256;
};

}

int64_t evaluate(std::span<const Token> tokens, size_t& pos, ExpressionMode mode, int min_precedence)
{
    Evaluator evaluator(tokens, pos, mode);
    return evaluator.expression(min_precedence);
}

}
