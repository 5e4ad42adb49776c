// The preprocessor of resource scripts: #include, #define, conditionals, macro expansion.
#pragma once

#include "files.h"
#include "lexer.h"
#include <map>
#include <set>

namespace rc {

class Preprocessor {
public:
    explicit Preprocessor(FileSet& files);

    // The tokens of the script after its directives were carried out and its macros expanded.
    std::vector<Token> run(const std::string& script_path);

    bool defined(const std::string& name) const { return m_macros.contains(name); }

private:
    struct Macro {
        bool function_like { false };
        std::vector<std::string> parameters;
        std::vector<Token> body;
    };
    struct Line {
        std::string text;
        int number;
    };

    void process_file(const std::string& path, int depth);
    void directive(const std::vector<Token>& tokens, const Location& where, bool active, int depth,
        const std::string& current_dir, struct ConditionStack& conditions);
    void include(const std::vector<Token>& tokens, const Location& where, int depth, const std::string& current_dir);
    void define(const std::vector<Token>& tokens, const Location& where);
    bool condition(std::vector<Token> tokens, const Location& where);
    std::vector<Token> expand(const std::vector<Token>& tokens, const std::set<std::string>& hidden, int depth);
    void define_windows_constants();

    FileSet& m_files;
    std::map<std::string, Macro> m_macros;
    std::vector<Token> m_output;
    bool m_windows_constants { false };
};

// The comments of a text replaced by spaces, newlines kept, strings left alone.
std::string without_comments(std::string_view text, const std::string& file);

}
