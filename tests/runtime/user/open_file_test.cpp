// The open-file dialog: where it starts, what it lists, the keyboard and the mouse, the harness's answers,
// the default extension and a buffer that is too small.
#include "user_fixture.h"
#include "core/event_log.h"
#include <commdlg.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace usertest;
using Kind = backend::Event::Kind;
namespace fs = std::filesystem;

namespace {

void touch(const fs::path& p) { std::ofstream(p) << "x"; }

std::vector<std::string> items(HWND list, UINT count_msg = LB_GETCOUNT, UINT text_msg = LB_GETTEXT)
{
    std::vector<std::string> out;
    LRESULT n = SendMessageA(list, count_msg, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char buffer[256] = "";
        SendMessageA(list, text_msg, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
        out.push_back(buffer);
    }
    return out;
}

HWND open_dialog()
{
    HWND d = FindWindowA("#32770", "Open");
    return d && IsWindowVisible(d) ? d : nullptr;
}

// What the dialog showed when it was first looked at, taken by the window procedure of the owner.
struct Seen {
    std::string folder;
    bool folder_fits { false };
    std::string name;
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

}

class OpenFileTest : public UserTest {
protected:
    fs::path home;
    HWND main { nullptr };
    char file[128] {};
    char title[128] {};
    OPENFILENAMEA ofn {};
    std::string saved_home;

    void SetUp() override
    {
        UserTest::SetUp();
        home = fs::temp_directory_path() / ("brimble-open-" + std::to_string(::getpid()));
        fs::remove_all(home);
        fs::create_directories(home / "Pictures" / "Holiday");
        fs::create_directories(home / ".config");
        std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
        touch(home / "Pictures" / "cat.bmp");
        touch(home / "Pictures" / "Dog.BMP");
        touch(home / "Pictures" / "notes.txt");
        touch(home / "Pictures" / ".hidden.bmp");
        touch(home / "Pictures" / "Holiday" / "beach.bmp");
        if (const char* h = std::getenv("HOME"))
            saved_home = h;
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        main = create_recorder("main", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480);
        ShowWindow(main, SW_SHOWNORMAL);
        pump();
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = main;
        ofn.lpstrFilter = "Bitmap Files (*.BMP)\0*.BMP\0All Files (*.*)\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrDefExt = "BMP";
    }

    void TearDown() override
    {
        if (saved_home.empty())
            ::unsetenv("HOME");
        else
            ::setenv("HOME", saved_home.c_str(), 1);
        fs::remove_all(home);
        UserTest::TearDown();
    }

    std::string pictures() const { return (home / "Pictures").string(); }

    // The label shows the folder whole, or its end behind "..." where the whole is too wide.
    static bool names_folder(const std::string& shown, const std::string& folder)
    {
        if (shown == folder)
            return true;
        if (shown.rfind(".../", 0) != 0)
            return false;
        std::string end = shown.substr(3);
        return folder.size() > end.size() && folder.compare(folder.size() - end.size(), end.size(), end) == 0;
    }

    // Opens the dialog and looks at it while it waits for a mouse move, before the harness's cancel
    // ends it.
    Seen look_at_dialog()
    {
        static Seen seen;
        seen = {};
        backend::Event look;
        look.kind = Kind::MouseMove;
        look.pos = { 1, 1 };
        fake->script.push_back(look);
        answer("cancel");
        struct Peek {
            static void at_move()
            {
                HWND d = open_dialog();
                if (!d)
                    return;
                char buffer[256] = "";
                GetDlgItemTextA(d, 1088, buffer, sizeof buffer);
                seen.folder = buffer;
                HWND label = GetDlgItem(d, 1088);
                RECT r {};
                GetClientRect(label, &r);
                HDC dc = GetDC(label);
                HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
                SIZE size {};
                GetTextExtentPoint32A(dc, buffer, int(std::strlen(buffer)), &size);
                SelectObject(dc, old);
                ReleaseDC(label, dc);
                seen.folder_fits = size.cx <= r.right;
                GetDlgItemTextA(d, 1152, buffer, sizeof buffer);
                seen.name = buffer;
                seen.files = items(GetDlgItem(d, 1120));
                seen.folders = items(GetDlgItem(d, 1121));
            }
        };
        set_idle_hook(Peek::at_move);
        EXPECT_FALSE(GetOpenFileNameA(&ofn));
        set_idle_hook(nullptr);
        return seen;
    }

    void keys(std::initializer_list<std::pair<int, int>> list)
    {
        for (auto [vk, character] : list) {
            backend::Event e;
            e.kind = Kind::KeyDown;
            e.vk = vk;
            e.character = character;
            fake->script.push_back(e);
            e.kind = Kind::KeyUp;
            e.character = 0;
            fake->script.push_back(e);
        }
    }
    void typed(const std::string& text)
    {
        for (char c : text)
            keys({ { toupper(static_cast<unsigned char>(c)), c } });
    }
    void answer(const std::string& path)
    {
        backend::Event e;
        e.kind = Kind::OpenFileAnswer;
        e.cancel = path == "cancel";
        e.text = e.cancel ? "" : path;
        fake->script.push_back(e);
    }
};

TEST_F(OpenFileTest, StartsInThePicturesFolderAndListsTheMatchingFiles)
{
    Seen seen = look_at_dialog();
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_TRUE(names_folder(seen.folder, pictures())) << seen.folder;
    EXPECT_EQ(seen.name, "*.BMP");
    EXPECT_EQ(seen.files, (std::vector<std::string> { "cat.bmp", "Dog.BMP" }));
    EXPECT_EQ(seen.folders, (std::vector<std::string> { "..", "Holiday" }));
    EXPECT_EQ(log_lines().back(), "0 openfile cancel");
    EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(OpenFileTest, TheFolderLabelShowsTheFolderWithinItsWidth)
{
    fs::path deep = home / "Pictures" / "Drawings from the holiday by the sea" / "The second week" / "Boats";
    fs::create_directories(deep);
    const std::pair<std::string, bool> cases[] = {
        { "/", true },
        { "/tmp", true },
        { deep.string(), false },
    };
    for (const auto& [folder, whole] : cases) {
        ofn.lpstrInitialDir = folder.c_str();
        Seen seen = look_at_dialog();
        EXPECT_TRUE(seen.folder_fits) << seen.folder;
        if (whole) {
            EXPECT_EQ(seen.folder, folder);
        } else {
            EXPECT_TRUE(names_folder(seen.folder, folder)) << seen.folder;
            EXPECT_TRUE(seen.folder.rfind(".../", 0) == 0 && seen.folder.size() >= 10
                && seen.folder.compare(seen.folder.size() - 6, 6, "/Boats") == 0)
                << "the folder itself is shown behind what is left out: " << seen.folder;
        }
        fake->script.clear();
    }
}

TEST_F(OpenFileTest, TypedNamesTakeTheDefaultExtensionAndTheFilesOwnCase)
{
    struct Case {
        const char* what;
        std::string typed;
        std::string path;
        std::string title;
    };
    const Case cases[] = {
        { "a bare name gets the default extension and the file's spelling", "cat", pictures() + "/cat.bmp", "cat.bmp" },
        { "another case of the name", "DOG.bmp", pictures() + "/Dog.BMP", "Dog.BMP" },
        { "a name of no file is still given, with the extension", "new", pictures() + "/new.BMP", "new.BMP" },
        { "a folder is opened first, the file chosen in it", "Holiday", home.string() + "/Pictures/Holiday/beach.bmp",
            "beach.bmp" },
    };
    for (const Case& c : cases) {
        // The name box starts with the pattern selected: typing replaces it.
        file[0] = 0;
        typed(c.typed);
        keys({ { VK_RETURN, 0 } });
        if (c.typed == "Holiday") {
            typed("beach");
            keys({ { VK_RETURN, 0 } });
        }
        std::string initial = pictures();
        ofn.lpstrInitialDir = initial.c_str();
        ASSERT_TRUE(GetOpenFileNameA(&ofn)) << c.what;
        EXPECT_EQ(std::string(file), c.path) << c.what;
        EXPECT_EQ(std::string(title), c.title) << c.what;
        EXPECT_EQ(std::string(file + ofn.nFileOffset), c.title) << c.what;
        EXPECT_EQ(log_lines().back(), "0 openfile \"" + c.path + "\"") << c.what;
        fake->script.clear();
    }
}

TEST_F(OpenFileTest, KeyboardAndMouseReachEveryList)
{
    // Tab to the file list, Down picks the first file into the name box, Return takes it.
    keys({ { VK_TAB, 0 }, { VK_DOWN, 0 }, { VK_RETURN, 0 } });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(file), pictures() + "/cat.bmp");

    // The next dialog starts in the folder of that choice with its name; Tab twice reaches the folders,
    // Down twice and Return open "Holiday", a double click on its one file takes it.
    std::string name(file);
    keys({ { VK_TAB, 0 }, { VK_TAB, 0 }, { VK_DOWN, 0 }, { VK_DOWN, 0 }, { VK_RETURN, 0 } });
    backend::Event hook;
    hook.kind = Kind::MouseMove;
    fake->script.push_back(hook);
    static bool clicked;
    clicked = false;
    struct Click {
        static void at_idle()
        {
            HWND d = open_dialog();
            if (!d || clicked)
                return;
            HWND files = GetDlgItem(d, 1120);
            if (SendMessageA(files, LB_GETCOUNT, 0, 0) != 1)
                return;
            clicked = true;
            RECT r;
            SendMessageA(files, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
            POINT p { r.left + 5, r.top + 2 };
            ClientToScreen(files, &p);
            SendMessageA(files, WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.left + 5, r.top + 2));
        }
    };
    set_idle_hook(Click::at_idle);
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    set_idle_hook(nullptr);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(std::string(file), pictures() + "/Holiday/beach.bmp");

    // Choosing "All Files" in the type list shows the other files too; Escape cancels.
    std::string initial = pictures();
    ofn.lpstrInitialDir = initial.c_str();
    static std::vector<std::string> listed;
    listed.clear();
    keys({ { VK_TAB, 0 }, { VK_TAB, 0 }, { VK_TAB, 0 }, { VK_DOWN, 0 } });
    fake->script.push_back(hook);
    keys({ { VK_ESCAPE, 0 } });
    struct List {
        static void at_idle()
        {
            if (HWND d = open_dialog(); d && listed.empty() && SendDlgItemMessageA(d, 1136, CB_GETCURSEL, 0, 0) == 1)
                listed = items(GetDlgItem(d, 1120));
        }
    };
    set_idle_hook(List::at_idle);
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    set_idle_hook(nullptr);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(listed, (std::vector<std::string> { "cat.bmp", "Dog.BMP", "notes.txt" }));
    EXPECT_EQ(ofn.nFilterIndex, 1u) << "a cancelled dialog leaves the caller's filter index";
}

TEST_F(OpenFileTest, TooSmallABufferIsReportedAndNeverOverrun)
{
    char small[12];
    std::memset(small, 'Z', sizeof small);
    ofn.lpstrFile = small;
    ofn.nMaxFile = 8;
    small[0] = 0;
    answer(pictures() + "/cat.bmp");
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
    WORD need = 0;
    std::memcpy(&need, small, sizeof need);
    EXPECT_EQ(need, pictures().size() + 9);
    for (size_t i = 8; i < sizeof small; ++i)
        EXPECT_EQ(small[i], 'Z');
    for (const std::string& line : log_lines())
        EXPECT_EQ(line.find("openfile"), std::string::npos) << "a dialog that fails does not end with an answer";

    // The harness's answers stand as they are given, with the default extension: a bare name stays bare.
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    for (std::string given : { std::string("mine"), pictures() + "/Holiday/beach.bmp" }) {
        file[0] = 0;
        answer(given);
        ASSERT_TRUE(GetOpenFileNameA(&ofn));
        EXPECT_EQ(std::string(file), given == "mine" ? "mine.BMP" : given);
        EXPECT_EQ(std::string(title), given == "mine" ? "mine.BMP" : "beach.bmp");
    }
}
