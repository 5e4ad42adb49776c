// The fixture of the kernel tests.
#include "kernel_fixture.h"
#include "core/settings.h"
#include "kernel/file.h"
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace kernel_test {

std::vector<uint8_t> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void write_text(const std::string& path, const std::string& text)
{
    write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void KernelTest::SetUp()
{
    char pattern[] = "/tmp/brimble-kernel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_suite = pattern;
    m_old_cwd = std::filesystem::current_path().string();
    auto& s = core::mutable_settings();
    s.suite_dir = m_suite;
    s.data_dir = m_suite;
    s.fault_kill_at_change = 0;
    s.fault_disk_full_after = -1;
    kernel::reset_file_faults();
    s.program_name = "kernel_tests";
    s.exec = core::ExecMode::Log;
    s.tick0 = 0;
    s.fullscreen = false;
    s.music_at_start.reset();
    s.printing_allowed.reset();
    backend::set_current(std::make_unique<ClockBackend>());
}

void KernelTest::TearDown()
{
    std::filesystem::current_path(m_old_cwd);
    backend::set_current(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_suite, ignored);
}

}
