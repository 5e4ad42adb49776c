// The statements of resource scripts, as windres accepts them for what the suite uses.
#include "parser.h"
#include "expression.h"
#include <cctype>

namespace rc {

namespace {

constexpr uint32_t ws_child = 0x40000000;
constexpr uint32_t ws_visible = 0x10000000;
constexpr uint32_t ws_tabstop = 0x00010000;
constexpr uint32_t ws_group = 0x00020000;
constexpr uint32_t ws_border = 0x00800000;
constexpr uint32_t ws_popup = 0x80000000;
constexpr uint32_t ws_sysmenu = 0x00080000;
constexpr uint32_t ws_caption = 0x00C00000;
constexpr uint32_t ds_setfont = 0x40;

constexpr uint16_t class_button = 0x80;
constexpr uint16_t class_edit = 0x81;
constexpr uint16_t class_static = 0x82;
constexpr uint16_t class_listbox = 0x83;
constexpr uint16_t class_scrollbar = 0x84;
constexpr uint16_t class_combobox = 0x85;

// The predefined window classes, by name, as dialog templates hold them.
struct PredefinedClass {
    std::string_view name;
    uint16_t atom;
};
constexpr PredefinedClass predefined_classes[] = {
    { "BUTTON", class_button }, { "EDIT", class_edit }, { "STATIC", class_static },
    { "LISTBOX", class_listbox }, { "SCROLLBAR", class_scrollbar }, { "COMBOBOX", class_combobox },
};

// The control statements: their class, the style they always have, the style they have only
// when the statement gives none, and whether they start with a text. These are windres's
// choices, so that both builds of a dialog look alike.
struct ControlKind {
    std::string_view keyword;
    uint16_t window_class;
    uint32_t style;
    uint32_t default_style;
    bool has_text;
};
constexpr ControlKind control_kinds[] = {
    { "LTEXT", class_static, 0x0, ws_group, true },
    { "CTEXT", class_static, 0x1, ws_group, true },
    { "RTEXT", class_static, 0x2, ws_group, true },
    { "ICON", class_static, 0x3, 0, true },
    { "PUSHBUTTON", class_button, 0x0 | ws_tabstop, 0, true },
    { "DEFPUSHBUTTON", class_button, 0x1 | ws_tabstop, 0, true },
    { "CHECKBOX", class_button, 0x2 | ws_tabstop, 0, true },
    { "AUTOCHECKBOX", class_button, 0x3 | ws_tabstop, 0, true },
    { "RADIOBUTTON", class_button, 0x4, ws_tabstop, true },
    { "STATE3", class_button, 0x5 | ws_tabstop, 0, true },
    { "AUTO3STATE", class_button, 0x6 | ws_tabstop, 0, true },
    { "GROUPBOX", class_button, 0x7, 0, true },
    { "AUTORADIOBUTTON", class_button, 0x9, ws_tabstop, true },
    { "PUSHBOX", class_button, 0xA | ws_tabstop, 0, true },
    { "EDITTEXT", class_edit, ws_border | ws_tabstop, 0, false },
    { "LISTBOX", class_listbox, 0x1 | ws_border, 0, false },
    { "COMBOBOX", class_combobox, 0x1 | ws_tabstop, 0, false },
    { "SCROLLBAR", class_scrollbar, 0x0, 0, false },
};

constexpr std::string_view memory_options[] = {
    "PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED",
};

// Statements that windres knows but that the suite has no use for.
constexpr std::string_view unsupported[] = {
    "DIALOGEX", "MENU", "MENUEX", "VERSIONINFO", "MESSAGETABLE", "TOOLBAR", "DLGINIT", "FONT", "HTML",
    "ANICURSOR", "ANIICON", "PLUGPLAY", "VXD", "DLGINCLUDE", "TEXTINCLUDE",
};

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = char(std::toupper(uint8_t(c)));
    return out;
}

}

Parser::Parser(std::vector<Token> tokens, FileSet& files)
    : m_tokens(std::move(tokens))
    , m_files(files)
{
}

const Token* Parser::peek(size_t ahead) const
{
    return m_pos + ahead < m_tokens.size() ? &m_tokens[m_pos + ahead] : nullptr;
}

Location Parser::here() const
{
    if (const Token* t = peek())
        return t->where;
    return m_tokens.empty() ? Location {} : m_tokens.back().where;
}

const Token& Parser::take(const char* what)
{
    if (at_end())
        throw CompileError(here(), std::string("expected ") + what + " before the end of the script");
    return m_tokens[m_pos++];
}

bool Parser::accept_punct(std::string_view p)
{
    if (const Token* t = peek(); t && t->is_punct(p)) {
        ++m_pos;
        return true;
    }
    return false;
}

bool Parser::accept_keyword(std::string_view word)
{
    if (const Token* t = peek(); t && t->is_keyword(word)) {
        ++m_pos;
        return true;
    }
    return false;
}

void Parser::expect_punct(std::string_view p)
{
    Location where = here();
    const Token& t = take(std::string("'").append(p).append("'").c_str());
    if (!t.is_punct(p))
        throw CompileError(where, "expected '" + std::string(p) + "', found '" + t.text + "'");
}

bool Parser::accept_begin() { return accept_punct("{") || accept_keyword("BEGIN"); }

bool Parser::at_block_end() const
{
    const Token* t = peek();
    return t && (t->is_punct("}") || t->is_keyword("END"));
}

void Parser::skip_memory_options()
{
    while (const Token* t = peek()) {
        bool option = false;
        for (auto word : memory_options)
            option = option || t->is_keyword(word);
        if (!option)
            return;
        ++m_pos;
    }
}

void Parser::skip_common_options()
{
    while (true) {
        if (accept_keyword("LANGUAGE")) {
            number("a language");
            expect_punct(",");
            number("a sublanguage");
        } else if (accept_keyword("CHARACTERISTICS") || accept_keyword("VERSION")) {
            number("a number");
        } else {
            return;
        }
    }
}

int64_t Parser::number(const char* what)
{
    if (at_end())
        throw CompileError(here(), std::string("expected ") + what);
    return evaluate(m_tokens, m_pos, ExpressionMode::Script);
}

uint16_t Parser::word(const char* what)
{
    Location where = here();
    int64_t value = number(what);
    // Ids are WORDs; -1 (IDC_STATIC) is kept as 0xFFFF, as rc does.
    if (value < -32768 || value > 0xFFFF)
        throw CompileError(where, std::string(what) + " " + std::to_string(value) + " does not fit in 16 bits");
    return uint16_t(value);
}

int16_t Parser::coordinate(const char* what)
{
    Location where = here();
    int64_t value = number(what);
    if (value < -32768 || value > 32767)
        throw CompileError(where, std::string(what) + " " + std::to_string(value) + " is out of range");
    return int16_t(value);
}

Parser::Style Parser::style()
{
    Style result;
    do {
        bool negated = accept_keyword("NOT");
        uint32_t value = uint32_t(evaluate(m_tokens, m_pos, ExpressionMode::Script, AbovePipe));
        if (negated)
            result.cleared |= value;
        else
            result.set |= value;
    } while (accept_punct("|"));
    return result;
}

std::string Parser::text(const char* what)
{
    Location where = here();
    const Token& t = take(what);
    if (t.kind != TokenKind::String)
        throw CompileError(where, std::string("expected ") + what + ", found '" + t.text + "'");
    std::string out = t.text;
    // Adjacent strings join, as in C.
    while (const Token* next = peek()) {
        if (next->kind != TokenKind::String)
            break;
        out += next->text;
        ++m_pos;
    }
    return out;
}

ResourceId Parser::resource_name()
{
    Location where = here();
    const Token* t = peek();
    if (!t)
        throw CompileError(where, "expected a resource name");
    if (t->kind == TokenKind::Identifier) {
        ++m_pos;
        // As windres reads it, a name written without spaces around a dash ("x-ray") is one name.
        std::string name = t->text;
        size_t end = t->column + t->text.size();
        for (;;) {
            const Token* dash = peek();
            const Token* part = peek(1);
            if (!dash || !part || !dash->is_punct("-") || dash->where.line != t->where.line || dash->column != end
                || part->column != end + 1 || part->kind != TokenKind::Identifier)
                break;
            name += "-" + part->text;
            end = part->column + part->text.size();
            m_pos += 2;
        }
        return ResourceId::of(name);
    }
    if (t->kind == TokenKind::String) {
        ++m_pos;
        if (t->text.empty())
            throw CompileError(where, "empty resource name");
        return ResourceId::of(t->text);
    }
    int64_t value = number("a resource name");
    if (value < 1 || value > 0xFFFF)
        throw CompileError(where, "resource number " + std::to_string(value) + " is not between 1 and 65535");
    return ResourceId::of(uint16_t(value));
}

std::string Parser::file_name()
{
    Location where = here();
    const Token& t = take("a file name");
    if (t.kind != TokenKind::String && t.kind != TokenKind::Identifier)
        throw CompileError(where, "expected a file name, found '" + t.text + "'");
    return t.text;
}

std::vector<uint8_t> Parser::read_named_file(const std::string& name, const Location& where)
{
    auto path = m_files.find(name);
    if (!path)
        throw CompileError(where, "cannot find file \"" + name + "\"");
    auto bytes = m_files.read(*path);
    if (!bytes)
        throw CompileError(where, "cannot read file \"" + *path + "\"");
    return std::move(*bytes);
}

void Parser::add(ResourceId type, ResourceId name, std::vector<uint8_t> data, const Location& where)
{
    for (const auto& existing : m_resources) {
        if (existing.type.same_as(type) && existing.name.same_as(name))
            throw CompileError(where, "duplicate resource " + name.describe() + " of type " + type.describe()
                    + " (first at " + existing.where.file + ":" + std::to_string(existing.where.line) + ")");
    }
    m_resources.push_back({ std::move(type), std::move(name), std::move(data), where });
}

std::vector<Resource> Parser::parse()
{
    while (!at_end())
        statement();
    for (auto& [block, data] : string_blocks(m_strings)) {
        Location where = m_string_places.lower_bound(uint16_t((block - 1) * 16))->second;
        add(ResourceId::of(TypeString), ResourceId::of(block), std::move(data), where);
    }
    return std::move(m_resources);
}

void Parser::statement()
{
    Location where = here();
    if (accept_keyword("STRINGTABLE")) {
        string_table();
        return;
    }
    if (accept_keyword("LANGUAGE")) {
        number("a language");
        expect_punct(",");
        number("a sublanguage");
        return;
    }
    ResourceId name = resource_name();
    const Token& type = take("a resource type");
    for (auto word : unsupported) {
        if (type.is_keyword(word))
            throw CompileError(type.where, upper(word) + " resources are not supported");
    }
    if (type.is_keyword("ACCELERATORS"))
        accelerators(name, where);
    else if (type.is_keyword("DIALOG"))
        dialog(name, where);
    else if (type.is_keyword("BITMAP"))
        file_resource(ResourceId::of(TypeBitmap), name, where);
    else if (type.is_keyword("CURSOR"))
        icon_resource(true, name, where);
    else if (type.is_keyword("ICON"))
        icon_resource(false, name, where);
    else if (type.is_keyword("RCDATA"))
        file_resource(ResourceId::of(TypeRcData), name, where);
    else if (type.kind == TokenKind::Identifier || type.kind == TokenKind::String)
        file_resource(ResourceId::of(type.text), name, where);
    else if (type.kind == TokenKind::Number && type.number >= 1 && type.number <= 0xFFFF)
        file_resource(ResourceId::of(uint16_t(type.number)), name, where);
    else
        throw CompileError(type.where, "expected a resource type, found '" + type.text + "'");
}

void Parser::string_table()
{
    skip_memory_options();
    skip_common_options();
    if (!accept_begin())
        throw CompileError(here(), "expected BEGIN or '{' after STRINGTABLE");
    while (!at_block_end()) {
        Location where = here();
        uint16_t id = word("a string id");
        accept_punct(",");
        std::string value = text("a string");
        if (auto previous = m_string_places.find(id); previous != m_string_places.end())
            throw CompileError(where, "duplicate string id " + std::to_string(id) + " (first at "
                    + previous->second.file + ":" + std::to_string(previous->second.line) + ")");
        m_strings[id] = std::move(value);
        m_string_places[id] = where;
    }
    take("END");
}

void Parser::accelerators(const ResourceId& name, const Location& where)
{
    skip_memory_options();
    skip_common_options();
    if (!accept_begin())
        throw CompileError(here(), "expected BEGIN or '{' after ACCELERATORS");
    std::vector<Accelerator> table;
    while (!at_block_end()) {
        Location entry_where = here();
        Accelerator entry;
        std::optional<std::string> key_text;
        if (peek() && peek()->kind == TokenKind::String)
            key_text = text("a key");
        else
            entry.key = word("a key");
        expect_punct(",");
        entry.command = word("a command id");
        bool virtual_key = false;
        while (accept_punct(",")) {
            const Token& option = take("an accelerator option");
            if (option.is_keyword("VIRTKEY"))
                virtual_key = true;
            else if (option.is_keyword("ASCII"))
                virtual_key = false;
            else if (option.is_keyword("NOINVERT"))
                entry.flags |= 0x02;
            else if (option.is_keyword("SHIFT"))
                entry.flags |= 0x04;
            else if (option.is_keyword("CONTROL"))
                entry.flags |= 0x08;
            else if (option.is_keyword("ALT"))
                entry.flags |= 0x10;
            else
                throw CompileError(option.where, "unknown accelerator option '" + option.text + "'");
        }
        if (virtual_key)
            entry.flags |= 0x01;
        if (key_text) {
            const std::string& k = *key_text;
            if (k.size() == 2 && k[0] == '^') {
                // windres turns a control character into its letter key with CONTROL held.
                if (!std::isalpha(uint8_t(k[1])))
                    throw CompileError(entry_where, "\"^" + k.substr(1) + "\" is no control character");
                entry.key = uint16_t(std::toupper(uint8_t(k[1])));
                entry.flags |= 0x01 | 0x08;
            } else if (k.size() == 1) {
                entry.key = uint8_t(k[0]);
            } else {
                throw CompileError(entry_where, "an accelerator key is one character or ^ and a letter");
            }
        }
        table.push_back(entry);
    }
    take("END");
    add(ResourceId::of(TypeAccelerator), name, accelerator_data(table), where);
}

void Parser::dialog(const ResourceId& name, const Location& where)
{
    skip_memory_options();
    Dialog dialog;
    dialog.x = coordinate("x");
    expect_punct(",");
    dialog.y = coordinate("y");
    expect_punct(",");
    dialog.cx = coordinate("a width");
    expect_punct(",");
    dialog.cy = coordinate("a height");
    std::optional<Style> given_style;
    bool has_caption = false;
    while (!accept_begin()) {
        Location option_where = here();
        const Token& option = take("BEGIN");
        if (option.is_keyword("STYLE")) {
            given_style = style();
        } else if (option.is_keyword("EXSTYLE")) {
            dialog.ex_style = uint32_t(number("an extended style"));
        } else if (option.is_keyword("CAPTION")) {
            dialog.caption = text("a caption");
            has_caption = true;
        } else if (option.is_keyword("FONT")) {
            dialog.font_size = word("a font size");
            expect_punct(",");
            dialog.font_face = text("a font name");
        } else if (option.is_keyword("CLASS")) {
            if (peek() && peek()->kind == TokenKind::String)
                dialog.window_class.text = text("a class name");
            else
                dialog.window_class.ordinal = word("a class");
        } else if (option.is_keyword("MENU")) {
            ResourceId menu = resource_name();
            dialog.menu = { menu.number, menu.text };
        } else if (option.is_keyword("LANGUAGE")) {
            number("a language");
            expect_punct(",");
            number("a sublanguage");
        } else if (option.is_keyword("CHARACTERISTICS") || option.is_keyword("VERSION")) {
            number("a number");
        } else {
            throw CompileError(option_where, "unknown dialog option '" + option.text + "'");
        }
    }
    uint32_t base = ws_popup | ws_border | ws_sysmenu;
    dialog.style = given_style ? given_style->applied_to(0) : base;
    if (has_caption)
        dialog.style |= ws_caption;
    if (dialog.font_size)
        dialog.style |= ds_setfont;
    while (!at_block_end()) {
        const Token& keyword = take("a control");
        dialog.items.push_back(control(keyword));
    }
    take("END");
    if (dialog.items.size() > 0xFFFF)
        throw CompileError(where, "too many controls");
    add(ResourceId::of(TypeDialog), name, dialog_data(dialog), where);
}

DialogItem Parser::control(const Token& keyword)
{
    DialogItem item;
    auto text_or_ordinal = [&] {
        NameOrOrdinal title;
        if (peek() && peek()->kind == TokenKind::String)
            title.text = text("a control text");
        else if (peek() && peek()->kind == TokenKind::Identifier && !peek()->is_keyword("NOT"))
            title.text = take("a control text").text;
        else
            title.ordinal = word("a control text");
        return title;
    };
    auto rectangle = [&] {
        item.x = coordinate("x");
        expect_punct(",");
        item.y = coordinate("y");
        expect_punct(",");
        item.cx = coordinate("a width");
        expect_punct(",");
        item.cy = coordinate("a height");
    };
    if (keyword.is_keyword("CONTROL")) {
        item.title = text_or_ordinal();
        expect_punct(",");
        item.id = word("a control id");
        expect_punct(",");
        Location class_where = here();
        const Token& cls = take("a class");
        std::string class_name = cls.text;
        if (cls.kind == TokenKind::Number) {
            item.window_class.ordinal = uint16_t(cls.number);
        } else if (cls.kind == TokenKind::String || cls.kind == TokenKind::Identifier) {
            item.window_class.text = class_name;
            for (const auto& predefined : predefined_classes) {
                if (upper(class_name) == predefined.name) {
                    item.window_class.ordinal = predefined.atom;
                    item.window_class.text.clear();
                }
            }
            if (cls.kind == TokenKind::Identifier && !item.window_class.ordinal)
                throw CompileError(class_where, "unknown window class '" + class_name + "'");
        } else {
            throw CompileError(class_where, "expected a class, found '" + class_name + "'");
        }
        expect_punct(",");
        item.style = style().applied_to(ws_child | ws_visible);
        expect_punct(",");
        rectangle();
        if (accept_punct(","))
            item.ex_style = uint32_t(number("an extended style"));
        return item;
    }
    const ControlKind* kind = nullptr;
    for (const auto& k : control_kinds) {
        if (keyword.is_keyword(k.keyword))
            kind = &k;
    }
    if (!kind)
        throw CompileError(keyword.where, "unknown control '" + keyword.text + "'");
    item.window_class.ordinal = kind->window_class;
    if (kind->has_text) {
        item.title = text_or_ordinal();
        expect_punct(",");
    }
    item.id = word("a control id");
    expect_punct(",");
    std::optional<Style> given;
    if (keyword.is_keyword("ICON")) {
        // An icon control takes the size of its icon; a size written in the script is read and
        // ignored.
        item.x = coordinate("x");
        expect_punct(",");
        item.y = coordinate("y");
        if (accept_punct(",")) {
            coordinate("a width");
            expect_punct(",");
            coordinate("a height");
        }
    } else {
        rectangle();
    }
    if (accept_punct(",")) {
        given = style();
        if (accept_punct(","))
            item.ex_style = uint32_t(number("an extended style"));
    }
    uint32_t base = kind->style | ws_child | ws_visible;
    item.style = given ? given->applied_to(base) : base | kind->default_style;
    return item;
}

void Parser::file_resource(const ResourceId& type, const ResourceId& name, const Location& where)
{
    skip_memory_options();
    if (accept_begin()) {
        add(type, name, inline_data(), where);
        return;
    }
    Location file_where = here();
    std::vector<uint8_t> bytes = read_named_file(file_name(), file_where);
    if (type.number == TypeBitmap)
        bytes = bitmap_data(bytes, file_where);
    add(type, name, std::move(bytes), where);
}

void Parser::icon_resource(bool cursor, const ResourceId& name, const Location& where)
{
    skip_memory_options();
    Location file_where = here();
    std::vector<uint8_t> bytes = read_named_file(file_name(), file_where);
    uint16_t& next = m_next_image_id[cursor ? 1 : 0];
    IconGroup group = split_icon_file(bytes, cursor, next, file_where);
    for (auto& [id, image] : group.images)
        add(ResourceId::of(cursor ? TypeCursor : TypeIcon), ResourceId::of(id), std::move(image), where);
    add(ResourceId::of(cursor ? TypeGroupCursor : TypeGroupIcon), name, std::move(group.directory), where);
}

std::vector<uint8_t> Parser::inline_data()
{
    std::vector<uint8_t> out;
    while (!at_block_end()) {
        if (const Token* t = peek(); t && t->kind == TokenKind::String) {
            bool wide = t->wide;
            std::string value = text("data");
            if (wide) {
                for (char16_t unit : to_utf16(value)) {
                    out.push_back(uint8_t(unit));
                    out.push_back(uint8_t(unit >> 8));
                }
            } else {
                out.insert(out.end(), value.begin(), value.end());
            }
        } else {
            // Numbers are WORDs, or DWORDs with an L suffix.
            bool wide = peek() && peek()->wide;
            uint32_t value = uint32_t(number("data"));
            out.push_back(uint8_t(value));
            out.push_back(uint8_t(value >> 8));
            if (wide) {
                out.push_back(uint8_t(value >> 16));
                out.push_back(uint8_t(value >> 24));
            }
        }
        accept_punct(",");
    }
    take("END");
    return out;
}

}
