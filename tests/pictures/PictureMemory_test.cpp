#include "pictures/PictureMemory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <malloc.h>

// A picture's memory, freed, goes back to the system at once: after the program's set-up, a large
// block is always one of its own (given back when freed), even after one of that size was
// freed, which would otherwise raise the C library's threshold and put the next in a heap.
TEST(PictureMemory, LargeBlocksStayBlocksOfTheirOwn) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for the C library's";
#endif
    ReturnFreedPicturesToSystem();
    constexpr size_t Picture = 4 * 1024 * 1024;
    void* first = std::malloc(Picture);
    ASSERT_NE(first, nullptr);
    static_cast<char*>(first)[0] = 1;
    std::free(first);
    const int before = mallinfo2().hblks;
    void* second = std::malloc(Picture);
    ASSERT_NE(second, nullptr);
    static_cast<char*>(second)[0] = 1;
    EXPECT_EQ(mallinfo2().hblks, before + 1);
    std::free(second);
    EXPECT_EQ(mallinfo2().hblks, before);
}
