// The file functions: OpenFile's search order for bare names, the _l functions and CreateFileA.
#include "kernel_fixture.h"
#include <cstring>
#include <filesystem>
#include <windows.h>

using namespace kernel_test;

namespace {

class FileTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        // The current folder is another folder than the program's, as when started by hand.
        m_current = in_suite("elsewhere");
        std::filesystem::create_directory(m_current);
        std::filesystem::current_path(m_current);
    }
    std::string in_current(const std::string& name) const { return m_current + "/" + name; }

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

private:
    std::string m_current;
};

TEST_F(FileTest, OpenFileLooksInTheProgramFolderFirstThenTheCurrentOne)
{
    write_text(in_suite("s0.bmp"), "suite");
    write_text(in_current("s0.bmp"), "current");
    write_text(in_current("s1.bmp"), "only here");
    EXPECT_EQ(read_through_openfile("s0.bmp"), "suite");
    EXPECT_EQ(read_through_openfile("S0.BMP"), "suite");
    EXPECT_EQ(read_through_openfile("s1.bmp"), "only here");
    EXPECT_EQ(read_through_openfile("s2.bmp"), "(error 2)");
    EXPECT_EQ(read_through_openfile(in_current("s0.bmp").c_str()), "current");
    std::filesystem::remove(in_suite("s0.bmp"));
    EXPECT_EQ(read_through_openfile("s0.bmp"), "current");
}

TEST_F(FileTest, OpenFileCreatesInTheCurrentFolderAndChecksExistence)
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
    EXPECT_EQ(read_file(in_current("s3.bmp")).size(), 2u);
    EXPECT_TRUE(read_file(in_suite("s3.bmp")).empty());

    EXPECT_NE(OpenFile("s3.bmp", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(std::string(info.szPathName), in_current("s3.bmp"));
    EXPECT_EQ(OpenFile("s4.bmp", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(_lread(file, buffer, 4), UINT(HFILE_ERROR));
}

TEST_F(FileTest, CreateFileReadWriteSeekAndDelete)
{
    HANDLE file = CreateFileA("data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "0123456789", 10, &written, nullptr));
    EXPECT_EQ(written, 10u);
    EXPECT_EQ(GetFileSize(file, nullptr), 10u);
    EXPECT_EQ(SetFilePointer(file, -4, nullptr, FILE_END), 6u);
    char buffer[8] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "6789");
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));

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

TEST_F(FileTest, ReadOnlyFolderRefusesCreation)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    std::filesystem::permissions(std::filesystem::current_path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    OFSTRUCT info;
    EXPECT_EQ(OpenFile("s0.bmp", &info, OF_CREATE | OF_READWRITE), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_ACCESS_DENIED);
    std::filesystem::permissions(std::filesystem::current_path(), std::filesystem::perms::owner_all);
}

}
