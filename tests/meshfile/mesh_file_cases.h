#pragma once

#include "test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace trevla::testing {

// One mesh file given to the converter with -p: the file's name chooses the
// reader by its extension.
struct MeshFileCase {
    std::string name;
    std::string file;
    std::string content;
    std::vector<std::string> options;
    std::string scene; // the -p output of a run that succeeds
    std::vector<std::string> messages;
    int status = 0;
};

inline void PrintTo(const MeshFileCase& c, std::ostream* out) {
    *out << c.name;
}

inline void expectConversion(const MeshFileCase& c) {
    TempDir dir;
    CapturedMessages messages;
    std::vector<std::string> words = c.options;
    words.push_back("-p");
    words.push_back(dir.write(c.file, c.content));
    RunResult result = run(words);
    EXPECT_EQ(messages.lines, c.messages);
    EXPECT_EQ(result.status, c.status);
    if (c.status == 0) {
        EXPECT_EQ(result.output, c.scene);
    }
}

// Bytes of binary fixtures, in either byte order.
inline std::string bytesOf(std::uint64_t value, unsigned size, bool bigEndian = false) {
    std::string bytes(size, '\0');
    for (unsigned i = 0; i < size; ++i)
        bytes[bigEndian ? size - 1 - i : i] = static_cast<char>(value >> (8 * i) & 0xff);
    return bytes;
}

inline std::string float32Of(float value, bool bigEndian = false) {
    return bytesOf(std::bit_cast<std::uint32_t>(value), 4, bigEndian);
}

inline std::string float64Of(double value, bool bigEndian = false) {
    return bytesOf(std::bit_cast<std::uint64_t>(value), 8, bigEndian);
}

// Cuts the file at every byte: each prefix must end in status 0 or 1,
// without a crash or a hang (AddressSanitizer builds check every access).
inline void convertEveryPrefix(const std::string& file, const std::string& content) {
    TempDir dir;
    CapturedMessages messages;
    for (std::size_t length = 0; length <= content.size(); ++length) {
        RunResult result = run({"-q", dir.write(file, content.substr(0, length))});
        ASSERT_TRUE(result.status == 0 || result.status == 1) << "prefix of " << length << " bytes";
    }
}

} // namespace trevla::testing
