/*
 * Reads an STL file, binary or ASCII. readStl first tests for the binary form: the count at byte
 * 80 fixes an exact size of 84 bytes plus 50 per triangle, and only input of exactly that size is
 * read by readBinaryRecords as one mesh. Otherwise text that starts with "solid" goes to AsciiStl,
 * which starts a mesh for each solid and hands the builder a triangle at each endfacet. Anything
 * else is reported at the byte where it falls short or runs over.
 */
#include "meshfile/stl_reader.h"

#include "core/messages.h"
#include "mesh/mesh_builder.h"
#include "meshfile/binary_values.h"
#include "meshfile/input_blocks.h"
#include "meshfile/line_words.h"

#include <cmath>

namespace trevla {
namespace {

// Eighty header bytes, then the triangle count as four little-endian bytes.
constexpr std::size_t headerSize = 84;
// Per record: a 12-byte normal that is never read, three 12-byte corners of three floats, then two
// trailing bytes that are passed over.
constexpr std::size_t recordSize = 50;

bool startsWithSolid(std::string_view bytes) {
    // Whitespace may come before "solid".
    std::size_t start = bytes.find_first_not_of(" \t\r\n");
    return start != std::string_view::npos && bytes.substr(start).starts_with("solid");
}

// The records of a binary file, all of them in `records`.
bool readBinaryRecords(std::string_view records, std::uint32_t count, std::vector<std::unique_ptr<Object>>& objects) {
    MeshBuilder builder(objects);
    builder.start();
    Vector corners[3];
    for (std::uint32_t t = 0; t < count; ++t) {
        // t is widened before the multiply, so the offset of a late record cannot wrap at 32 bits.
        const char* record = records.data() + std::size_t{t} * recordSize;
        for (unsigned k = 0; k < 3; ++k) {
            double* xyz[3] = {&corners[k].x, &corners[k].y, &corners[k].z};
            for (unsigned c = 0; c < 3; ++c) {
                const std::size_t at = 12 + 12 * k + 4 * c;
                *xyz[c] = loadFloat32(record + at, false);
                if (!std::isfinite(*xyz[c])) {
                    // The offset counts from the start of the file: for the second triangle's
                    // first x, 84 + 50 + 12 = 146.
                    reportByteError(headerSize + t * recordSize + at, "non-finite coordinate\n");
                    return false;
                }
            }
        }
        builder.takeTriangle(corners, false);
    }
    builder.finish();
    return true;
}

// Reads the ASCII form line by line: each `solid` opens a mesh, each
// `endfacet` takes the three vertices of its facet.
class AsciiStl {
  public:
    AsciiStl(InputBlocks& blocks, std::vector<std::unique_ptr<Object>>& objects) : blocks_(blocks), builder_(objects) {}

    bool read();

  private:
    bool readLine(std::string_view keyword, LineWords& words);
    bool endFacet();

    InputBlocks& blocks_;
    MeshBuilder builder_;
    Vector corners_[3];
    unsigned cornerCount_ = 0;
    bool inFacet_ = false;
};

bool AsciiStl::read() {
    std::string_view line;
    while (blocks_.nextLine(line)) {
        LineWords words(line);
        std::string_view keyword = words.next();
        // Blank lines are passed over.
        if (!keyword.empty() && !readLine(keyword, words))
            return false;
    }
    if (blocks_.overlong())
        return false;
    if (builder_.started())
        return reportLineError(blocks_.line(), "the input ends inside a solid\n");
    return true;
}

bool AsciiStl::readLine(std::string_view keyword, LineWords& words) {
    if (keyword == "solid") {
        if (builder_.started())
            return reportLineError(blocks_.line(), "'solid' inside a solid\n");
        builder_.start();
        return true;
    }
    if (!builder_.started())
        return reportLineError(blocks_.line(), "'solid' expected, found%s\n", quotedWord(keyword));
    if (keyword == "facet" || keyword == "endfacet") {
        // "facet" inside a facet, or "endfacet" outside one, is refused.
        if (inFacet_ == (keyword == "facet"))
            return reportLineError(blocks_.line(), "misplaced%s\n", quotedWord(keyword));
        inFacet_ = !inFacet_;
        if (inFacet_)
            cornerCount_ = 0;
        // Opening a facet needs nothing more; closing one takes its triangle.
        return inFacet_ || endFacet();
    }
    if (keyword == "vertex") {
        // A fourth vertex in one facet is refused here, so cornerCount_ never passes 3.
        if (!inFacet_ || cornerCount_ == 3)
            return reportLineError(blocks_.line(), "misplaced%s\n", quotedWord(keyword));
        if (!readVectorWords(words, corners_[cornerCount_], blocks_.line()))
            return false;
        ++cornerCount_;
        return true;
    }
    if (keyword == "endsolid") {
        if (inFacet_)
            return reportLineError(blocks_.line(), "misplaced%s\n", quotedWord(keyword));
        builder_.finish();
        return true;
    }
    // "outer loop" and "endloop" are accepted wherever they appear, without a check of their
    // order.
    if (keyword == "outer" || keyword == "endloop")
        return true;
    return reportLineError(blocks_.line(), "unknown word%s\n", quotedWord(keyword));
}

bool AsciiStl::endFacet() {
    if (cornerCount_ != 3)
        return reportLineError(blocks_.line(), "facet with fewer than 3 vertices\n");
    builder_.takeTriangle(corners_, false);
    return true;
}

} // namespace

bool readStl(InputSource& source, std::vector<std::unique_ptr<Object>>& objects) {
    InputBlocks blocks(source);
    const bool headerComplete = blocks.ensure(headerSize);
    // Without a full header the count is 0, and the tests below fall through to the ASCII test and
    // the header fault.
    std::uint64_t count = headerComplete ? loadUnsigned(blocks.available().data() + 80, 4, false) : 0;
    // With a count of at most 2^32 - 1 this cannot overflow: for 2 triangles, 84 + 100 = 184.
    const std::uint64_t expected = headerSize + recordSize * count;
    // Reads up to one byte beyond the expected size, so that a longer file
    // shows; the buffer grows only with bytes the file really holds.
    const bool complete = headerComplete && blocks.ensure(expected);
    // Binary only when exactly the expected bytes are there: the file reaches expected but not
    // expected + 1. The size test comes before the "solid" test, so a binary header that begins
    // with "solid" is still read as binary.
    if (complete && !blocks.ensure(expected + 1))
        return readBinaryRecords(blocks.available().substr(headerSize), static_cast<std::uint32_t>(count), objects);
    // Input of the wrong size for binary is read as ASCII when it begins with "solid".
    if (startsWithSolid(blocks.available()))
        return AsciiStl(blocks, objects).read();
    // The fault named is the first one the size tests found: a short header, fewer bytes than the
    // count needs, or bytes past the last triangle.
    if (!headerComplete)
        reportByteError(blocks.available().size(), "the file ends inside the STL header\n");
    else if (!complete)
        reportByteError(80, "%u triangles are more than the file holds\n", count);
    else
        reportByteError(expected, "data after the last of %u triangles\n", count);
    return false;
}

} // namespace trevla
