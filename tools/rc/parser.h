// The parser of resource statements: turns the preprocessed tokens into resources.
#pragma once

#include "files.h"
#include "resource.h"

namespace rc {

class Parser {
public:
    Parser(std::vector<Token> tokens, FileSet& files);

    // Every resource of the script, string tables as their blocks; throws CompileError.
    std::vector<Resource> parse();

private:
    struct Style {
        uint32_t set { 0 };
        uint32_t cleared { 0 };
        uint32_t applied_to(uint32_t base) const { return (base | set) & ~cleared; }
    };

    bool at_end() const { return m_pos >= m_tokens.size(); }
    const Token* peek(size_t ahead = 0) const;
    const Token& take(const char* what);
    bool accept_punct(std::string_view p);
    bool accept_keyword(std::string_view word);
    void expect_punct(std::string_view p);
    bool accept_begin();
    bool at_block_end() const;
    void skip_memory_options();
    void skip_common_options();
    Location here() const;

    int64_t number(const char* what);
    uint16_t word(const char* what);
    int16_t coordinate(const char* what);
    Style style();
    std::string text(const char* what);
    ResourceId resource_name();
    std::string file_name();
    std::vector<uint8_t> read_named_file(const std::string& name, const Location& where);

    void statement();
    void string_table();
    void accelerators(const ResourceId& name, const Location& where);
    void dialog(const ResourceId& name, const Location& where);
    DialogItem control(const Token& keyword);
    void file_resource(const ResourceId& type, const ResourceId& name, const Location& where);
    void icon_resource(bool cursor, const ResourceId& name, const Location& where);
    std::vector<uint8_t> inline_data();
    void add(ResourceId type, ResourceId name, std::vector<uint8_t> data, const Location& where);

    std::vector<Token> m_tokens;
    size_t m_pos { 0 };
    FileSet& m_files;
    std::vector<Resource> m_resources;
    std::map<uint16_t, std::string> m_strings;
    std::map<uint16_t, Location> m_string_places;
    uint16_t m_next_image_id[2] { 1, 1 }; // icons, cursors
};

}
