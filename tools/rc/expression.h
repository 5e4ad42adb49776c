// Integer expressions of scripts: #if conditions and the numbers of statements.
#pragma once

#include "lexer.h"
#include <span>

namespace rc {

enum class ExpressionMode {
    Preprocessor, // every C operator; names left after macro expansion count as 0
    Script,       // names are errors; NOT is a unary ~
};

// Precedence levels of the binary operators, lowest first.
enum Precedence {
    LowestPrecedence = 1,
    AbovePipe = 5, // everything that binds more tightly than |, for style lists
};

// Reads one expression starting at tokens[pos] and moves pos past it. It ends at the first
// token that cannot continue it.
int64_t evaluate(std::span<const Token> tokens, size_t& pos, ExpressionMode mode,
    int min_precedence = LowestPrecedence);

}
