// Global memory: movable handles with lock counts, fixed blocks, reallocation and bad sizes.
#include "kernel_fixture.h"
#include <cstring>
#include <windows.h>

using namespace kernel_test;

namespace {

class MemoryTest : public KernelTest { };

TEST_F(MemoryTest, MovableBlocksCountTheirLocks)
{
    HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* data = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, static_cast<uint8_t*>(GlobalLock(block)));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(data[i], 0);
    EXPECT_EQ(GlobalHandle(data), block);

    EXPECT_TRUE(GlobalUnlock(block)); // still locked once
    SetLastError(1234);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));

    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block); // a second free fails and hands the handle back
}

TEST_F(MemoryTest, ReallocationKeepsTheContents)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    // Locked, the block cannot grow in place...
    EXPECT_EQ(GlobalReAlloc(block, 64, GMEM_ZEROINIT), nullptr);
    EXPECT_EQ(GlobalSize(block), 4u);
    GlobalUnlock(block);
    // ...unlocked it can, under the same handle.
    EXPECT_EQ(GlobalReAlloc(block, 64, GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), 64u);
    auto* data = static_cast<uint8_t*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(data, "abcd", 4), 0);
    for (int i = 4; i < 64; ++i)
        EXPECT_EQ(data[i], 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalReAlloc(block, SIZE_T(-1), GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(block), 64u);
    GlobalFree(block);
}

TEST_F(MemoryTest, FixedBlocksAreTheirAddress)
{
    auto* fixed = static_cast<uint8_t*>(GlobalAlloc(GPTR, 10));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed[9], 0);
    EXPECT_EQ(GlobalLock(fixed), fixed);
    EXPECT_TRUE(GlobalUnlock(fixed));
    EXPECT_EQ(GlobalSize(fixed), 10u);
    EXPECT_EQ(GlobalHandle(fixed), fixed);
    EXPECT_EQ(GlobalReAlloc(fixed, 100, 0), nullptr); // cannot move without GMEM_MOVEABLE
    auto* moved = static_cast<uint8_t*>(GlobalReAlloc(fixed, 100, GMEM_MOVEABLE | GMEM_ZEROINIT));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved[99], 0);
    EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST_F(MemoryTest, ImpossibleAndEmptySizes)
{
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_T(-1)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, SIZE_T(1) << 40), nullptr);
    // A movable block of 0 bytes exists but is discarded: it cannot be locked.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalReAlloc(empty, 8, GMEM_MOVEABLE), empty);
    EXPECT_NE(GlobalLock(empty), nullptr);
    GlobalUnlock(empty);
    GlobalFree(empty);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalHandle(nullptr), nullptr);
}

}
