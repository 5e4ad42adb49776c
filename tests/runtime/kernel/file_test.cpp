// The file functions: where bare names are read and written, the _l functions, CreateFileA, the
// safe replacement of a file by MoveFileExA, and the faults a test can make the disk have.
#include "kernel_fixture.h"
#include "core/settings.h"
#include "kernel/file.h"
#include <csignal>
#include <cstring>
#include <filesystem>
#include <windows.h>

using namespace kernel_test;

namespace {

namespace fs = std::filesystem;

class FileTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        // The data folder is not the suite folder and does not exist yet, as before the first save.
        m_data = in_suite("data/brimble");
        core::mutable_settings().data_dir = m_data;
        // The current folder is yet another one, as when started by hand.
        m_current = in_suite("elsewhere");
        fs::create_directory(m_current);
        fs::current_path(m_current);
    }
    std::string in_current(const std::string& name) const { return m_current + "/" + name; }
    std::string in_data(const std::string& name) const { return m_data + "/" + name; }
    const std::string& data() const { return m_data; }

    std::string read_through_openfile(const char* name)
    {
        OFSTRUCT info;
        HFILE file = OpenFile(name, &info, OF_READ);
        if (file == HFILE_ERROR)
            return "(error " + std::to_string(info.nErrCode) + ")";
        char buffer[32] = {};
        UINT n = _lread(file, buffer, sizeof buffer - 1);
        _lclose(file);
        return std::string(buffer, n == UINT(HFILE_ERROR) ? 0 : n);
    }

    std::string text_of(const std::string& path) const
    {
        auto bytes = read_file(path);
        return std::string(bytes.begin(), bytes.end());
    }

    bool write_new(const char* name, const char* text, DWORD disposition = CREATE_ALWAYS)
    {
        HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        bool ok = WriteFile(file, text, DWORD(std::strlen(text)), &written, nullptr) && written == std::strlen(text);
        return CloseHandle(file) && ok;
    }

private:
    std::string m_data;
    std::string m_current;
};

TEST_F(FileTest, BareNamesAreReadFromTheDataFolderThenTheSuiteFolder)
{
    fs::create_directories(data());
    write_text(in_data("s0.bmp"), "data");
    write_text(in_suite("s0.bmp"), "suite");
    write_text(in_suite("s1.bmp"), "suite only");
    write_text(in_current("s2.bmp"), "current");
    EXPECT_EQ(read_through_openfile("s0.bmp"), "data");
    EXPECT_EQ(read_through_openfile("S0.BMP"), "data");
    EXPECT_EQ(read_through_openfile("s1.bmp"), "suite only");
    // The current folder plays no part: a program's files are in one place whatever it was started from.
    EXPECT_EQ(read_through_openfile("s2.bmp"), "(error 2)");
    EXPECT_EQ(read_through_openfile(in_current("s2.bmp").c_str()), "current");
    HANDLE file = CreateFileA("s1.bmp", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[16] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "suite only");
    CloseHandle(file);
}

TEST_F(FileTest, BareNamesAreWrittenOnlyInTheDataFolderMadeOnTheFirstWrite)
{
    write_text(in_suite("s1.bmp"), "suite");
    // Looking for a file makes no folder.
    EXPECT_EQ(read_through_openfile("s3.bmp"), "(error 2)");
    EXPECT_FALSE(fs::exists(data()));

    OFSTRUCT info;
    HFILE created = OpenFile("s3.bmp", &info, OF_CREATE | OF_READWRITE);
    ASSERT_NE(created, HFILE_ERROR);
    EXPECT_EQ(std::string(info.szPathName), in_data("s3.bmp"));
    _lclose(created);
    EXPECT_TRUE(fs::is_directory(data()));
    EXPECT_EQ(fs::status(data()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(in_suite("s3.bmp")));
    EXPECT_FALSE(fs::exists(in_current("s3.bmp")));

    // A suite file is never changed through its bare name: writing it makes the data folder's own.
    EXPECT_FALSE(write_new("s1.bmp", "changed", OPEN_EXISTING));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(write_new("s1.bmp", "mine"));
    EXPECT_EQ(text_of(in_suite("s1.bmp")), "suite");
    EXPECT_EQ(text_of(in_data("s1.bmp")), "mine");
    EXPECT_EQ(read_through_openfile("s1.bmp"), "mine");
    EXPECT_FALSE(DeleteFileA("s2.bmp"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // Names are matched without regard to case, so the data folder holds one file per name.
    EXPECT_TRUE(write_new("S1.BMP", "again"));
    EXPECT_EQ(text_of(in_data("s1.bmp")), "again");
    EXPECT_FALSE(fs::exists(in_data("S1.BMP")));
    EXPECT_TRUE(DeleteFileA("S1.bmp"));
    EXPECT_FALSE(fs::exists(in_data("s1.bmp")));
    EXPECT_EQ(read_through_openfile("s1.bmp"), "suite");
}

TEST_F(FileTest, ClassicFunctionsReadWriteSeekAndCheckExistence)
{
    OFSTRUCT info;
    HFILE file = OpenFile("s3.bmp", &info, OF_CREATE | OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "BMxx", 4), 4u);
    EXPECT_EQ(_llseek(file, 0, FILE_BEGIN), 0);
    char buffer[4];
    EXPECT_EQ(_lread(file, buffer, 4), 4u);
    EXPECT_EQ(std::memcmp(buffer, "BMxx", 4), 0);
    EXPECT_EQ(_llseek(file, 2, FILE_BEGIN), 2);
    EXPECT_EQ(_lwrite(file, "", 0), 0u); // cuts the file here
    EXPECT_EQ(_llseek(file, 0, FILE_END), 2);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(read_file(in_data("s3.bmp")).size(), 2u);

    EXPECT_NE(OpenFile("s3.bmp", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(info.szPathName), in_data("s3.bmp"));
    EXPECT_EQ(OpenFile("s4.bmp", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(_lread(file, buffer, 4), UINT(HFILE_ERROR));

    HFILE made = _lcreat("s5.bmp", 0);
    ASSERT_NE(made, HFILE_ERROR);
    EXPECT_EQ(_lwrite(made, "five", 4), 4u);
    _lclose(made);
    HFILE again = _lopen("S5.BMP", OF_READ);
    ASSERT_NE(again, HFILE_ERROR);
    EXPECT_EQ(_lread(again, buffer, 4), 4u);
    EXPECT_EQ(std::memcmp(buffer, "five", 4), 0);
    _lclose(again);
}

TEST_F(FileTest, CreateFileReadWriteSeekAndDelete)
{
    HANDLE file = CreateFileA("data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "0123456789", 10, &written, nullptr));
    EXPECT_EQ(written, 10u);
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 6u);
    char buffer[8] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "6789");
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_FALSE(FlushFileBuffers(file));

    EXPECT_EQ(CreateFileA("data.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    HANDLE again = CreateFileA("data.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(again, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileSize(again, nullptr), 0u);
    CloseHandle(again);

    EXPECT_EQ(CreateFileA("none.bin", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CreateFileA(".", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(DeleteFileA("data.bin"));
    EXPECT_FALSE(DeleteFileA("data.bin"));
}

TEST_F(FileTest, MoveFileExReplacesAFileOnlyWhenAsked)
{
    ASSERT_TRUE(write_new("s0.tmp", "new page"));
    ASSERT_TRUE(write_new("s0.bmp", "old page"));
    EXPECT_FALSE(MoveFileExA("s0.tmp", "s0.bmp", 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(text_of(in_data("s0.bmp")), "old page");
    EXPECT_EQ(text_of(in_data("s0.tmp")), "new page");

    EXPECT_TRUE(MoveFileExA("s0.tmp", "S0.BMP", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(text_of(in_data("s0.bmp")), "new page");
    EXPECT_FALSE(fs::exists(in_data("s0.tmp")));
    EXPECT_FALSE(fs::exists(in_data("S0.BMP")));

    EXPECT_FALSE(MoveFileExA("s0.tmp", "s0.bmp", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(MoveFileA("s0.bmp", "s1.bmp"));
    EXPECT_EQ(text_of(in_data("s1.bmp")), "new page");
    // A suite file cannot be moved away through its bare name.
    write_text(in_suite("p0.bmp"), "page");
    EXPECT_FALSE(MoveFileExA("p0.bmp", "s2.bmp", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(text_of(in_suite("p0.bmp")), "page");
}

TEST_F(FileTest, AFullDiskTakesWhatFitsAndFailsTheWrite)
{
    core::mutable_settings().fault_disk_full_after = 10;
    HANDLE file = CreateFileA("s0.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "123456", 6, &written, nullptr));
    EXPECT_FALSE(WriteFile(file, "789abc", 6, &written, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
    EXPECT_EQ(written, 4u);
    EXPECT_FALSE(WriteFile(file, "d", 1, &written, nullptr));
    EXPECT_EQ(written, 0u);
    CloseHandle(file);
    EXPECT_EQ(text_of(in_data("s0.tmp")), "123456789a");
}

TEST_F(FileTest, AKillAtTheNthChangeStopsTheProcessBeforeIt)
{
    // Changes: the open for writing, the first write, then the second write, which is never made.
    auto save_twice = [this] {
        core::mutable_settings().fault_kill_at_change = 3;
        kernel::reset_file_faults();
        HANDLE file = CreateFileA("s0.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, "first", 5, &written, nullptr);
        WriteFile(file, "second", 6, &written, nullptr);
        std::exit(0);
    };
    EXPECT_EXIT(save_twice(), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(text_of(in_data("s0.tmp")), "first");
}

TEST_F(FileTest, ReadOnlyFolderRefusesCreation)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    fs::create_directories(data());
    fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec);
    OFSTRUCT info;
    EXPECT_EQ(OpenFile("s0.bmp", &info, OF_CREATE | OF_READWRITE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_ACCESS_DENIED);
    fs::permissions(data(), fs::perms::owner_all);
}

}
