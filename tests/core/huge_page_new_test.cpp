/*
 * Tests that an 8 MB `new` lands in a mapping whose /proc/self/smaps flags include huge pages, and
 * that an impossible `operator new` calls the installed new handler once and then throws
 * `std::bad_alloc`. `mappingFlags` scans smaps: each range header decides whether the address lies
 * inside, and the first VmFlags line after a matching header is returned.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <string>

namespace huge_page_new_test {

// The VmFlags line of the mapping of /proc/self/smaps that holds address.
std::string mappingFlags(std::uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        // Only range headers such as "7f00-7f10 rw-p ..." parse as hex, dash, hex; other lines
        // fall through to the VmFlags test.
        if (range >> std::hex >> begin >> dash >> end && dash == '-')
            inside = begin <= address && address < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    // Empty when no mapping holds the address.
    return "";
}

TEST(HugePageNew, LargeBlocksAreMarkedForHugePages) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    constexpr std::size_t size = std::size_t{8} << 20;
    std::unique_ptr<char[]> block(new char[size]);
    const std::uintptr_t middle = reinterpret_cast<std::uintptr_t>(block.get()) + size / 2;
    const std::string flags = mappingFlags(middle);
    ASSERT_NE(flags, "");
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

int handlerCalls = 0;

TEST(HugePageNew, FailureCallsTheNewHandlerThenThrows) {
    handlerCalls = 0;
    std::set_new_handler([] {
        ++handlerCalls;
        // Removing itself makes the retry throw instead of looping, so exactly one call.
        std::set_new_handler(nullptr);
    });
    const std::size_t impossible = std::numeric_limits<std::size_t>::max() / 2;
    EXPECT_THROW(static_cast<void>(::operator new(impossible)), std::bad_alloc);
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(std::get_new_handler(), nullptr);
}

} // namespace
