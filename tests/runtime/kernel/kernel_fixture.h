// The fixture of the kernel tests: a suite folder of its own and a backend that only keeps time.
#pragma once

#include "backend/backend.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

namespace kernel_test {

// A backend whose clock moves only when the program blocks.
class ClockBackend final : public backend::Backend {
public:
    void start(backend::Host&) override { }
    uint32_t now() const override { return m_now; }
    void wait(std::optional<uint32_t> deadline) override
    {
        if (deadline)
            m_now = *deadline;
    }
    void poll() override { }
    void block(uint32_t ms) override { m_now += ms; }
    void screen_changed(const core::Rect&) override { }
    void main_window_changed() override { }
    void set_cursor(const backend::CursorImage*) override { }
    void set_icon(const backend::CursorImage*) override { }
    bool open_audio(backend::AudioSource*, int) override { return false; }
    backend::AudioTiming audio_timing() const override { return backend::AudioTiming::Clocked; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int) override { std::abort(); }

private:
    uint32_t m_now { 0 };
};

std::vector<uint8_t> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
void write_text(const std::string& path, const std::string& text);

// Every test runs with the settings pointed at a fresh suite folder, removed afterwards.
class KernelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& suite() const { return m_suite; }
    std::string in_suite(const std::string& name) const { return m_suite + "/" + name; }

private:
    std::string m_suite;
    std::string m_old_cwd;
};

}
