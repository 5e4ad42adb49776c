// The choice of the backend from the settings, where no display is named.
#include "backend/headless/headless_backend.h"
#include "core/settings.h"
#include "process/backend_choice.h"
#include <cstdlib>
#include <gtest/gtest.h>

TEST(BackendChoice, WithoutADisplayOrWhenAskedForTheRunIsHeadless)
{
    for (const char* asked : { "", "headless" }) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("BRIMBLE_EXEC");
        setenv("BRIMBLE_BACKEND", asked, 1);
        core::init_settings("/suite/numbolo");
        ::testing::internal::CaptureStderr();
        auto chosen = process::backend_from_settings();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << asked;
        EXPECT_NE(dynamic_cast<backend::headless::HeadlessBackend*>(chosen.get()), nullptr) << asked;
        EXPECT_EQ(core::settings().backend, core::BackendKind::Headless) << asked;
        EXPECT_EQ(core::settings().exec, core::ExecMode::Log) << asked;
    }
    unsetenv("BRIMBLE_BACKEND");
}
