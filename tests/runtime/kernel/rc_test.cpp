// The resource compiler on small scripts: each statement kind, the preprocessor, and errors.
#include "constants.h"
#include "kernel_fixture.h"
#include "parser.h"
#include "preprocessor.h"
#include "writer.h"
#include "kernel/library_format.h"
#include <algorithm>
#include <cstdio>
#include <sys/wait.h>
#include <windows.h>

using namespace kernel_test;

namespace {

std::vector<uint8_t> bytes_of(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}

std::vector<uint8_t> from_hex(std::string_view hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

std::vector<uint8_t> utf16_counted(std::string_view text)
{
    std::vector<uint8_t> out { uint8_t(text.size()), 0 };
    for (char c : text) {
        out.push_back(uint8_t(c));
        out.push_back(0);
    }
    return out;
}

class RcTest : public KernelTest {
protected:
    // Compiles `script` (written as t.rc into the suite folder, beside the test pictures).
    std::vector<rc::Resource> compile(const std::string& script)
    {
        write_text(in_suite("t.rc"), script);
        rc::FileSet files(suite(), {});
        rc::Preprocessor preprocessor(files);
        rc::Parser parser(preprocessor.run(in_suite("t.rc")), files);
        return parser.parse();
    }

    // The error message of a script that must not compile.
    std::string error_of(const std::string& script)
    {
        try {
            compile(script);
        } catch (const rc::CompileError& error) {
            return error.what();
        }
        return "(compiled)";
    }

    void SetUp() override
    {
        KernelTest::SetUp();
        write_file(in_suite("tiny.bmp"), read_file(KERNEL_TEST_DATA "/tiny.bmp"));
        write_file(in_suite("chime.wav"), read_file(KERNEL_TEST_DATA "/chime.wav"));
    }
};

const rc::Resource* find(const std::vector<rc::Resource>& resources, rc::ResourceId type, rc::ResourceId name)
{
    for (const auto& r : resources) {
        if (r.type.same_as(type) && r.name.same_as(name))
            return &r;
    }
    return nullptr;
}

using rc::ResourceId;

TEST_F(RcTest, FileResourcesByNameAndNumber)
{
    auto resources = compile(R"(
#define IDB_SUM (100 + 3)
logo BITMAP "tiny.bmp"
IDB_SUM BITMAP DISCARDABLE tiny.bmp
Chime WAVE "chime.wav"
2 300 "chime.wav"
x-ray0fi BITMAP "tiny.bmp"
yo-yo WAVE "chime.wav"
)");
    auto bmp = read_file(in_suite("tiny.bmp"));
    const auto* logo = find(resources, ResourceId::of(rc::TypeBitmap), ResourceId::of("LOGO"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->name.text, "logo");
    EXPECT_EQ(logo->data, std::vector<uint8_t>(bmp.begin() + 14, bmp.end()));
    const auto* sum = find(resources, ResourceId::of(rc::TypeBitmap), ResourceId::of(103));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->data, logo->data);
    const auto* chime = find(resources, ResourceId::of("WAVE"), ResourceId::of("chime"));
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->data, read_file(in_suite("chime.wav")));
    EXPECT_NE(find(resources, ResourceId::of(300), ResourceId::of(2)), nullptr);
    // A dash between two parts of a name, without spaces, belongs to the name as windres reads it.
    EXPECT_NE(find(resources, ResourceId::of(rc::TypeBitmap), ResourceId::of("X-RAY0FI")), nullptr);
    EXPECT_NE(find(resources, ResourceId::of("WAVE"), ResourceId::of("yo-yo")), nullptr);
}

TEST_F(RcTest, InlineDataWordsDwordsAndStrings)
{
    auto resources = compile("1 RCDATA { 1, 0x0203L, \"ab\" 7 }");
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0].data, bytes_of({ 1, 0, 3, 2, 0, 0, 'a', 'b', 7, 0 }));
}

TEST_F(RcTest, StringTablesBecomeBlocksOfSixteen)
{
    auto resources = compile(R"(
STRINGTABLE
BEGIN
    17, "a\tb"
    31 "say ""hi"""
END
STRINGTABLE { 32, "\x41\101" }
)");
    ASSERT_EQ(resources.size(), 2u);
    // Ids 16 to 31 form block 2, ids 32 to 47 block 3; missing strings are empty.
    const auto* second = find(resources, ResourceId::of(rc::TypeString), ResourceId::of(2));
    ASSERT_NE(second, nullptr);
    std::vector<uint8_t> expected = { 0, 0 };
    auto a = utf16_counted("a\tb");
    expected.insert(expected.end(), a.begin(), a.end());
    for (int i = 2; i < 15; ++i)
        expected.insert(expected.end(), { 0, 0 });
    auto hi = utf16_counted("say \"hi\"");
    expected.insert(expected.end(), hi.begin(), hi.end());
    EXPECT_EQ(second->data, expected);
    const auto* third = find(resources, ResourceId::of(rc::TypeString), ResourceId::of(3));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(third->data.begin(), third->data.begin() + 6), bytes_of({ 2, 0, 'A', 0, 'A', 0 }));
    EXPECT_EQ(third->data.size(), 6u + 15 * 2);
}

TEST_F(RcTest, AcceleratorsAsWindresWritesThem)
{
    struct Case {
        const char* entry;
        uint16_t flags;
        uint16_t key;
    };
    const Case cases[] = {
        { "VK_UP, 120, VIRTKEY", 0x01, 0x26 },
        { "VK_DOWN, 120, VIRTKEY, SHIFT, CONTROL, ALT, NOINVERT", 0x1F, 0x28 },
        { "\"a\", 120", 0x00, 'a' },
        { "\"a\", 120, VIRTKEY", 0x01, 'a' },
        { "\"^C\", 120", 0x09, 'C' },
        { "\"B\", 120, ASCII, ALT", 0x10, 'B' },
        { "65, 120", 0x00, 65 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        auto resources = compile(std::string("#include <windows.h>\n1 ACCELERATORS\nBEGIN\n    ") + c.entry + "\nEND\n");
        ASSERT_EQ(resources.size(), 1u);
        // The only entry is also the last, so it carries 0x80.
        EXPECT_EQ(resources[0].data,
            bytes_of({ (c.flags | 0x80) & 0xFF, 0, c.key & 0xFF, c.key >> 8, 120, 0, 0, 0 }));
    }
    auto two = compile("1 ACCELERATORS { 65, 1\n 66, 2 }");
    EXPECT_EQ(two[0].data, bytes_of({ 0, 0, 65, 0, 1, 0, 0, 0, 0x80, 0, 66, 0, 2, 0, 0, 0 }));
}

TEST_F(RcTest, DialogTemplateMatchesWindres)
{
    auto resources = compile(R"(#include <windows.h>
3 DIALOG 4, 5, 60, 40
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION
CAPTION "Pick"
FONT 8, "Helv"
BEGIN
  DEFPUSHBUTTON "OK", IDOK, 2, 20, 20, 10
  LTEXT "Hi", -1, 2, 2, 30, 8, NOT WS_VISIBLE
  EDITTEXT 50, 2, 12, 30, 8
END
)");
    ASSERT_EQ(resources.size(), 1u);
    // What windres writes for the same statement.
    EXPECT_EQ(resources[0].data,
        from_hex("c000c080000000000300040005003c002800000000005000690063006b0000000800480065006c0076000000010001500000"
                 "00000200140014000a000100ffff80004f004b000000000000000000004000000000020002001e000800ffffffff82004800"
                 "6900000000000000000081500000000002000c001e0008003200ffff810000000000"));
}

TEST_F(RcTest, DialogStylesOfEachControl)
{
    // Default styles with and without a style in the statement, as windres gives them.
    struct Case {
        const char* statement;
        uint32_t style;
        uint16_t window_class;
    };
    const Case cases[] = {
        { "LTEXT \"a\", 1, 1, 2, 3, 4", 0x50020000, 0x82 },
        { "CTEXT \"a\", 1, 1, 2, 3, 4, 0", 0x50000001, 0x82 },
        { "RTEXT \"a\", 1, 1, 2, 3, 4", 0x50020002, 0x82 },
        { "PUSHBUTTON \"a\", 1, 1, 2, 3, 4, 0", 0x50010000, 0x80 },
        { "PUSHBUTTON \"a\", 1, 1, 2, 3, 4, NOT WS_TABSTOP", 0x50000000, 0x80 },
        { "DEFPUSHBUTTON \"a\", 1, 1, 2, 3, 4", 0x50010001, 0x80 },
        { "CHECKBOX \"a\", 1, 1, 2, 3, 4", 0x50010002, 0x80 },
        { "AUTOCHECKBOX \"a\", 1, 1, 2, 3, 4", 0x50010003, 0x80 },
        { "RADIOBUTTON \"a\", 1, 1, 2, 3, 4", 0x50010004, 0x80 },
        { "AUTORADIOBUTTON \"a\", 1, 1, 2, 3, 4, WS_GROUP", 0x50020009, 0x80 },
        { "GROUPBOX \"a\", 1, 1, 2, 3, 4", 0x50000007, 0x80 },
        { "EDITTEXT 1, 1, 2, 3, 4, ES_AUTOHSCROLL", 0x50810080, 0x81 },
        { "ICON \"app\", 1, 1, 2", 0x50000003, 0x82 },
        { "CONTROL \"a\", 1, \"Button\", BS_OWNERDRAW | NOT WS_VISIBLE, 1, 2, 3, 4", 0x4000000B, 0x80 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        auto resources = compile(std::string("#include <windows.h>\n1 DIALOG 0, 0, 9, 9\nBEGIN\n  ") + c.statement + "\nEND\n");
        ASSERT_EQ(resources.size(), 1u);
        const auto& d = resources[0].data;
        // No caption, font, menu or class: the first item starts at offset 24.
        ASSERT_GE(d.size(), 24u + 22);
        uint32_t style = d[24] | (d[25] << 8) | (d[26] << 16) | (uint32_t(d[27]) << 24);
        EXPECT_EQ(style, c.style);
        EXPECT_EQ(d[42] | (d[43] << 8), 0xFFFF);
        EXPECT_EQ(d[44] | (d[45] << 8), c.window_class);
    }
}

TEST_F(RcTest, IconAndCursorFilesAreSplit)
{
    // An icon file of two images and a cursor file of one, made by hand.
    auto image = [](uint8_t size, uint16_t bits, uint8_t fill) {
        std::vector<uint8_t> data(40 + 8, fill);
        data[0] = 40;
        data[1] = data[2] = data[3] = 0;
        data[12] = 1;
        data[13] = 0;
        data[14] = uint8_t(bits);
        data[15] = 0;
        (void)size;
        return data;
    };
    auto file = [&](uint16_t type, std::vector<std::pair<uint8_t, uint16_t>> images) {
        std::vector<uint8_t> out = { 0, 0, uint8_t(type), 0, uint8_t(images.size()), 0 };
        std::vector<uint8_t> data;
        uint32_t offset = 6 + 16 * uint32_t(images.size());
        for (auto [size, bits] : images) {
            auto im = image(size, bits, size);
            uint32_t at = offset + uint32_t(data.size());
            // For a cursor the planes and depth fields hold the hot spot (3, 4).
            uint16_t a = type == 1 ? 1 : 3, b = type == 1 ? bits : 4;
            std::vector<uint8_t> entry = { size, size, 0, 0, uint8_t(a), 0, uint8_t(b), 0, uint8_t(im.size()), 0, 0, 0,
                uint8_t(at), uint8_t(at >> 8), 0, 0 };
            out.insert(out.end(), entry.begin(), entry.end());
            data.insert(data.end(), im.begin(), im.end());
        }
        out.insert(out.end(), data.begin(), data.end());
        return out;
    };
    write_file(in_suite("a.ico"), file(1, { { 16, 4 }, { 32, 8 } }));
    write_file(in_suite("b.cur"), file(2, { { 32, 1 } }));
    auto resources = compile("app ICON \"a.ico\"\nbird CURSOR \"b.cur\"\n");

    const auto* group = find(resources, ResourceId::of(rc::TypeGroupIcon), ResourceId::of("app"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->data, bytes_of({ 0, 0, 1, 0, 2, 0, 16, 16, 0, 0, 1, 0, 4, 0, 48, 0, 0, 0, 1, 0, 32, 32, 0, 0, 1, 0, 8, 0, 48, 0, 0, 0, 2, 0 }));
    const auto* second = find(resources, ResourceId::of(rc::TypeIcon), ResourceId::of(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->data, image(32, 8, 32));

    const auto* cursors = find(resources, ResourceId::of(rc::TypeGroupCursor), ResourceId::of("bird"));
    ASSERT_NE(cursors, nullptr);
    // Width, twice the height, planes and depth of the image, its size with the hot spot, id.
    EXPECT_EQ(cursors->data, bytes_of({ 0, 0, 2, 0, 1, 0, 32, 0, 64, 0, 1, 0, 1, 0, 52, 0, 0, 0, 1, 0 }));
    const auto* cursor = find(resources, ResourceId::of(rc::TypeCursor), ResourceId::of(1));
    ASSERT_NE(cursor, nullptr);
    auto expected = bytes_of({ 3, 0, 4, 0 });
    auto im = image(32, 1, 32);
    expected.insert(expected.end(), im.begin(), im.end());
    EXPECT_EQ(cursor->data, expected);
}

TEST_F(RcTest, PreprocessorConditionsMacrosAndIncludes)
{
    write_text(in_suite("ids.h"), "#ifndef IDS_H\n#define IDS_H\n#define BASE 100\n#define ID(n) (BASE + n)\n"
                                  "int ignored_declaration;\n#endif\n");
    auto resources = compile(R"(#include "ids.h"
#include "ids.h"
#include <windows.h>
#pragma code_page(1252)
/* a comment
   over two lines */ // and one more
#if defined(BASE) && BASE > 50
STRINGTABLE { ID(1), "yes" }
#else
STRINGTABLE { ID(1), "no" }
#endif
#ifdef MISSING
#error not here
#elif VK_UP == 0x26
STRINGTABLE { ID(2), "vk" }
#endif
)");
    ASSERT_EQ(resources.size(), 1u);
    const auto& d = resources[0].data;
    // Ids 101 and 102 sit in block 7 at places 5 and 6.
    EXPECT_TRUE(resources[0].name.same_as(ResourceId::of(7)));
    std::vector<uint8_t> expected(10, 0);
    auto yes = utf16_counted("yes"), vk = utf16_counted("vk");
    expected.insert(expected.end(), yes.begin(), yes.end());
    expected.insert(expected.end(), vk.begin(), vk.end());
    EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + std::ptrdiff_t(expected.size())), expected);
}

TEST_F(RcTest, ErrorsNameTheFileAndLine)
{
    write_text(in_suite("bad.h"), "#define OK 1\n#define BROKEN \"open\n");
    struct Case {
        std::string script;
        std::string expected;
    };
    const Case cases[] = {
        { "logo BITMAP \"tiny.bmp\"\n\nnone BITMAP \"missing.bmp\"\n", "t.rc:3: cannot find file \"missing.bmp\"" },
        { "a BITMAP \"chime.wav\"\n", "t.rc:1: not a bitmap file" },
        { "STRINGTABLE { 1, \"open }\n", "t.rc:1: unterminated string" },
        { "\n1 ACCELERATORS { 65, 1, HYPER }\n", "t.rc:2: unknown accelerator option 'HYPER'" },
        { "1 ACCELERATORS { VK_UP, 1 }\n", "t.rc:1: undefined name 'VK_UP'" },
        { "a WAVE chime.wav\nA WAVE chime.wav\n", "t.rc:2: duplicate resource" },
        { "STRINGTABLE { 1, \"a\"\n 1, \"b\" }\n", "t.rc:2: duplicate string id 1" },
        { "#if 1\n", "t.rc:1: #if without #endif" },
        { "#endif\n", "t.rc:1: #endif without #if" },
        { "#include \"nowhere.h\"\n", "t.rc:1: cannot find include file \"nowhere.h\"" },
        { "#include \"bad.h\"\n", "bad.h:2: unterminated string" },
        { "1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "t.rc:2: expected ','" },
        { "1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTONISH \"a\", 1, 1, 1, 1, 1\nEND\n", "t.rc:3: unknown control 'BUTTONISH'" },
        { "1 MENU { }\n", "t.rc:1: MENU resources are not supported" },
        { "0 BITMAP \"tiny.bmp\"\n", "t.rc:1: resource number 0" },
        { "1 RCDATA { 1 / 0 }\n", "t.rc:1: division by zero" },
        { "logo BITMAP\n", "t.rc:1: expected a file name" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_NE(error_of(c.script).find(c.expected), std::string::npos) << error_of(c.script);
    }
}

TEST_F(RcTest, ToolWritesContainerAndDepfileOrFailsWithTheLine)
{
    write_text(in_suite("good.rc"), "logo BITMAP \"tiny.bmp\"\n");
    std::string out = in_suite("good.res");
    std::string command = std::string(BRIMBLE_RC) + " --library -I " + suite() + " --depfile " + out + ".d -o " + out + " "
        + in_suite("good.rc") + " 2>" + in_suite("err.txt");
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bytes = read_file(out);
    auto directory = kernel::format::parse(bytes);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->kind, kernel::format::kind_library);
    ASSERT_EQ(directory->entries.size(), 1u);
    EXPECT_EQ(directory->entries[0].name.text, "logo");
    auto depfile = read_file(out + ".d");
    std::string deps(depfile.begin(), depfile.end());
    EXPECT_TRUE(deps.starts_with(out + ":"));
    EXPECT_NE(deps.find(in_suite("good.rc")), std::string::npos);
    EXPECT_NE(deps.find(in_suite("tiny.bmp")), std::string::npos);

    write_text(in_suite("bad.rc"), "logo BITMAP \"tiny.bmp\"\nother BITMAP \"gone.bmp\"\n");
    std::string failing = std::string(BRIMBLE_RC) + " -o " + in_suite("bad.res") + " " + in_suite("bad.rc") + " 2>"
        + in_suite("err.txt");
    int status = std::system(failing.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    auto message = read_file(in_suite("err.txt"));
    EXPECT_NE(std::string(message.begin(), message.end()).find("bad.rc:2:"), std::string::npos);
    // A failed run leaves no output behind for the build to take as up to date.
    EXPECT_TRUE(read_file(in_suite("bad.res")).empty());
}

}

namespace {

struct HeaderConstant {
    const char* name;
    uint32_t value;
    bool defined; // whether the runtime's headers define it
};

// Generated by the build from the compiler's table: each name with the headers' value.
const HeaderConstant header_constants[] = {
#include "rc_constants.inc"
};

}

TEST(RcConstants, EveryConstantTheHeadersDefineHasTheHeadersValue)
{
    // A script and the program it belongs to read the same name; they must mean the same number.
    auto table = rc::windows_constants();
    ASSERT_EQ(std::size(header_constants), table.size()) << "the build read every entry of the table";
    for (size_t i = 0; i < table.size(); ++i) {
        const HeaderConstant& header = header_constants[i];
        ASSERT_EQ(table[i].name, header.name);
        if (header.defined) {
            EXPECT_EQ(table[i].value, header.value) << header.name;
        }
    }
    // The headers were read: the keys of the suite's accelerators and common styles are among them.
    for (const char* name : { "VK_UP", "VK_RETURN", "WS_CHILD", "BS_OWNERDRAW", "IDOK" }) {
        auto it = std::find_if(std::begin(header_constants), std::end(header_constants),
            [&](const HeaderConstant& c) { return std::string_view(c.name) == name; });
        ASSERT_NE(it, std::end(header_constants)) << name;
        EXPECT_TRUE(it->defined) << name;
    }
}
