// The preprocessor: reads the script and its includes line by line and hands on expanded tokens.
#include "preprocessor.h"
#include "constants.h"
#include "expression.h"
#include <cctype>

namespace rc {

namespace {

constexpr int max_include_depth = 32;
// A few macros that double at each level reach any size; scripts need a few thousand tokens.
constexpr size_t max_tokens = 1u << 22;

struct Condition {
    bool parent_active;
    bool active;
    bool taken; // some branch of this #if was taken
    bool in_else;
    Location where;
};

bool ends_with_folded(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(uint8_t(text[text.size() - suffix.size() + i])) != suffix[i])
            return false;
    }
    return true;
}

}

struct ConditionStack {
    std::vector<Condition> items;
    bool active() const { return items.empty() || items.back().active; }
};

std::string without_comments(std::string_view text, const std::string& file)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    int line = 1;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n')
            ++line;
        if (c == '"') {
            // Strings end at their closing quote or, unterminated, at the end of the line; the
            // lexer reports the latter.
            out += c;
            ++i;
            while (i < text.size() && text[i] != '"' && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] != '\n')
                    out += text[i++];
                out += text[i++];
            }
            if (i < text.size() && text[i] == '"')
                out += text[i++];
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            int start_line = line;
            i += 2;
            out += ' ';
            while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
                if (text[i] == '\n') {
                    out += '\n';
                    ++line;
                }
                ++i;
            }
            if (i >= text.size())
                throw CompileError({ file, start_line }, "unterminated comment");
            i += 2;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

Preprocessor::Preprocessor(FileSet& files)
    : m_files(files)
{
    auto predefine = [&](const char* name) {
        Token one;
        one.kind = TokenKind::Number;
        one.text = "1";
        one.number = 1;
        m_macros[name] = Macro { false, {}, { one } };
    };
    // Both names are what windres defines, so headers shared with the program code can tell.
    predefine("RC_INVOKED");
    predefine("_WIN32");
}

std::vector<Token> Preprocessor::run(const std::string& script_path)
{
    m_output.clear();
    process_file(script_path, 0);
    return std::move(m_output);
}

void Preprocessor::define_windows_constants()
{
    if (m_windows_constants)
        return;
    m_windows_constants = true;
    for (const auto& constant : windows_constants()) {
        Token token;
        token.kind = TokenKind::Number;
        token.number = constant.value;
        token.text = std::to_string(constant.value);
        m_macros.emplace(std::string(constant.name), Macro { false, {}, { token } });
    }
}

void Preprocessor::process_file(const std::string& path, int depth)
{
    auto bytes = m_files.read(path);
    if (!bytes)
        throw CompileError({ path, 0 }, "cannot read the file");
    std::string text = without_comments(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), path);
    // C and Microsoft's rc both read only the directives of headers; their other lines are
    // declarations for the compiler.
    bool header = ends_with_folded(path, ".h");
    std::string dir = directory_of(path);

    ConditionStack conditions;
    size_t at = 0;
    int line_number = 0;
    while (at < text.size()) {
        // One logical line: physical lines joined where they end in a backslash.
        ++line_number;
        Location where { path, line_number };
        std::string line;
        while (true) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            std::string_view piece(text.data() + at, end - at);
            at = end < text.size() ? end + 1 : end;
            if (piece.ends_with('\r'))
                piece.remove_suffix(1);
            if (piece.ends_with('\\') && at < text.size()) {
                line.append(piece.substr(0, piece.size() - 1));
                ++line_number;
                continue;
            }
            line.append(piece);
            break;
        }
        size_t first = line.find_first_not_of(" \t\f\v");
        if (first != std::string::npos && line[first] == '#') {
            auto tokens = lex_line(std::string_view(line).substr(first + 1), where);
            directive(tokens, where, conditions.active(), depth, dir, conditions);
            continue;
        }
        if (!conditions.active() || header)
            continue;
        auto tokens = expand(lex_line(line, where), {}, 0);
        m_output.insert(m_output.end(), std::make_move_iterator(tokens.begin()), std::make_move_iterator(tokens.end()));
        if (m_output.size() > max_tokens)
            throw CompileError(where, "the script expands to too many tokens");
    }
    if (!conditions.items.empty())
        throw CompileError(conditions.items.back().where, "#if without #endif");
}

void Preprocessor::directive(const std::vector<Token>& tokens, const Location& where, bool active, int depth,
    const std::string& current_dir, ConditionStack& conditions)
{
    if (tokens.empty())
        return;
    const Token& word = tokens[0];
    if (word.kind != TokenKind::Identifier) {
        if (active)
            throw CompileError(where, "unknown directive");
        return;
    }
    const std::string& name = word.text;
    std::vector<Token> rest(tokens.begin() + 1, tokens.end());

    if (name == "if" || name == "ifdef" || name == "ifndef") {
        bool value = false;
        if (active) {
            if (name == "if") {
                value = condition(rest, where);
            } else {
                if (rest.empty() || rest[0].kind != TokenKind::Identifier)
                    throw CompileError(where, "#" + name + " needs a name");
                value = defined(rest[0].text) == (name == "ifdef");
            }
        }
        conditions.items.push_back({ active, active && value, active && value, false, where });
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditions.items.empty())
            throw CompileError(where, "#" + name + " without #if");
        Condition& top = conditions.items.back();
        if (name == "endif") {
            conditions.items.pop_back();
            return;
        }
        if (top.in_else)
            throw CompileError(where, "#" + name + " after #else");
        if (name == "else") {
            top.in_else = true;
            top.active = top.parent_active && !top.taken;
        } else {
            top.active = top.parent_active && !top.taken && condition(rest, where);
        }
        top.taken = top.taken || top.active;
        return;
    }
    if (!active)
        return;
    if (name == "include")
        include(rest, where, depth, current_dir);
    else if (name == "define")
        define(rest, where);
    else if (name == "undef") {
        if (rest.empty() || rest[0].kind != TokenKind::Identifier)
            throw CompileError(where, "#undef needs a name");
        m_macros.erase(rest[0].text);
    } else if (name == "error") {
        throw CompileError(where, "#error");
    } else if (name == "pragma" || name == "line" || name == "warning") {
        // #pragma code_page and the like change nothing here.
    } else {
        throw CompileError(where, "unknown directive #" + name);
    }
}

void Preprocessor::include(const std::vector<Token>& tokens, const Location& where, int depth, const std::string& current_dir)
{
    std::string name;
    bool system = false;
    if (tokens.size() == 1 && tokens[0].kind == TokenKind::String) {
        name = tokens[0].text;
    } else if (tokens.size() >= 3 && tokens.front().is_punct("<") && tokens.back().is_punct(">")) {
        // The lexer cut <dir/x.h> into pieces; put the spelling back together.
        system = true;
        for (size_t i = 1; i + 1 < tokens.size(); ++i)
            name += tokens[i].text;
    } else {
        throw CompileError(where, "#include needs \"file\" or <file>");
    }
    if (system && is_windows_header(name)) {
        define_windows_constants();
        return;
    }
    if (depth + 1 > max_include_depth)
        throw CompileError(where, "includes nest too deeply");
    auto path = m_files.find(name, system ? std::string {} : current_dir);
    if (!path && is_windows_header(name)) {
        define_windows_constants();
        return;
    }
    if (!path)
        throw CompileError(where, "cannot find include file \"" + name + "\"");
    process_file(*path, depth + 1);
}

void Preprocessor::define(const std::vector<Token>& tokens, const Location& where)
{
    if (tokens.empty() || tokens[0].kind != TokenKind::Identifier)
        throw CompileError(where, "#define needs a name");
    Macro macro;
    size_t body = 1;
    // A parameter list follows the name without a space between them.
    if (tokens.size() > 1 && tokens[1].is_punct("(") && tokens[1].column == tokens[0].column + tokens[0].text.size()) {
        size_t i = 2;
        std::vector<std::string> parameters;
        bool list = true;
        while (i < tokens.size() && !tokens[i].is_punct(")")) {
            if (tokens[i].kind == TokenKind::Identifier)
                parameters.push_back(tokens[i].text);
            else if (!tokens[i].is_punct(","))
                list = false;
            ++i;
        }
        if (!list || i >= tokens.size())
            throw CompileError(where, "bad parameter list of " + tokens[0].text);
        {
            macro.function_like = true;
            macro.parameters = std::move(parameters);
            body = i + 1;
        }
    }
    macro.body.assign(tokens.begin() + std::ptrdiff_t(body), tokens.end());
    m_macros[tokens[0].text] = std::move(macro);
}

bool Preprocessor::condition(std::vector<Token> tokens, const Location& where)
{
    std::vector<Token> resolved;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Identifier && tokens[i].text == "defined") {
            size_t j = i + 1;
            bool parenthesised = j < tokens.size() && tokens[j].is_punct("(");
            if (parenthesised)
                ++j;
            if (j >= tokens.size() || tokens[j].kind != TokenKind::Identifier)
                throw CompileError(where, "defined needs a name");
            Token value;
            value.kind = TokenKind::Number;
            value.number = defined(tokens[j].text) ? 1 : 0;
            value.text = std::to_string(value.number);
            value.where = where;
            resolved.push_back(value);
            if (parenthesised) {
                if (j + 1 >= tokens.size() || !tokens[j + 1].is_punct(")"))
                    throw CompileError(where, "expected ')' after defined");
                ++j;
            }
            i = j;
            continue;
        }
        resolved.push_back(tokens[i]);
    }
    auto expanded = expand(resolved, {}, 0);
    if (expanded.empty())
        throw CompileError(where, "#if without a condition");
    size_t pos = 0;
    int64_t value = evaluate(expanded, pos, ExpressionMode::Preprocessor);
    if (pos != expanded.size())
        throw CompileError(where, "unexpected '" + expanded[pos].text + "' in condition");
    return value != 0;
}

std::vector<Token> Preprocessor::expand(const std::vector<Token>& tokens, const std::set<std::string>& hidden, int depth)
{
    if (depth > 64)
        throw CompileError(tokens.empty() ? Location {} : tokens[0].where, "macros nest too deeply");
    std::vector<Token> out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        auto macro = token.kind == TokenKind::Identifier && !hidden.contains(token.text) ? m_macros.find(token.text)
                                                                                          : m_macros.end();
        if (macro == m_macros.end() || (macro->second.function_like && (i + 1 >= tokens.size() || !tokens[i + 1].is_punct("(")))) {
            out.push_back(token);
            continue;
        }
        std::set<std::string> inner = hidden;
        inner.insert(token.text);
        std::vector<Token> replacement;
        if (!macro->second.function_like) {
            replacement = macro->second.body;
        } else {
            // Collect the arguments: split at commas outside nested parentheses.
            std::vector<std::vector<Token>> arguments(1);
            int level = 0;
            size_t j = i + 2;
            for (; j < tokens.size(); ++j) {
                if (tokens[j].is_punct("(")) {
                    ++level;
                } else if (tokens[j].is_punct(")")) {
                    if (level == 0)
                        break;
                    --level;
                } else if (tokens[j].is_punct(",") && level == 0) {
                    arguments.emplace_back();
                    continue;
                }
                arguments.back().push_back(tokens[j]);
            }
            if (j >= tokens.size())
                throw CompileError(token.where, "unterminated arguments of " + token.text);
            const auto& parameters = macro->second.parameters;
            if (arguments.size() == 1 && arguments[0].empty() && parameters.empty())
                arguments.clear();
            if (arguments.size() != parameters.size())
                throw CompileError(token.where, token.text + " takes " + std::to_string(parameters.size()) + " arguments");
            for (const Token& part : macro->second.body) {
                size_t k = 0;
                while (k < parameters.size() && !(part.kind == TokenKind::Identifier && part.text == parameters[k]))
                    ++k;
                if (k < parameters.size()) {
                    auto argument = expand(arguments[k], hidden, depth + 1);
                    replacement.insert(replacement.end(), argument.begin(), argument.end());
                } else {
                    replacement.push_back(part);
                }
            }
            i = j;
        }
        for (Token& part : replacement)
            part.where = token.where;
        auto expanded = expand(replacement, inner, depth + 1);
        out.insert(out.end(), std::make_move_iterator(expanded.begin()), std::make_move_iterator(expanded.end()));
        if (out.size() > max_tokens)
            throw CompileError(token.where, "the script expands to too many tokens");
    }
    return out;
}

}
