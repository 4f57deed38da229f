/*
 * Parses an OFF or NOFF text into one mesh. read() runs the header, then exactly vertexCount_
 * vertex lines, then faceCount_ face lines, and finishes the builder only when all of them
 * succeed. Every line goes through nextDataLine, which cuts text after '#' and skips lines left
 * empty. Vertex positions (and NOFF normals) are kept in positions_ and normals_ so that faces can
 * index them, while each face's corners go to the builder as soon as its line is read.
 */
#include "meshfile/off_reader.h"

#include "core/messages.h"
#include "mesh/mesh_builder.h"
#include "meshfile/input_blocks.h"
#include "meshfile/line_words.h"

namespace trevla {
namespace {

class OffReader {
  public:
    // The builder is started here, so read() can hand it polygons at once.
    OffReader(InputSource& source, std::vector<std::unique_ptr<Object>>& objects) : blocks_(source), builder_(objects) {
        builder_.start();
    }

    bool read();

  private:
    bool nextDataLine(LineWords& words, const char* expected);
    bool readHeader();
    bool readCount(std::string_view word, std::int64_t& count);
    bool readVertex();
    bool readFace();

    InputBlocks blocks_;
    MeshBuilder builder_;
    // Set by a NOFF header; then every vertex line carries a normal after its position, and every
    // face is passed on as smooth.
    bool smooth_ = false;
    std::int64_t vertexCount_ = 0;
    std::int64_t faceCount_ = 0;
    std::vector<Vector> positions_;
    std::vector<Vector> normals_;
    // Reused for every face and cleared first, so its room is kept from face to face.
    std::vector<std::size_t> corners_;
};

bool OffReader::read() {
    if (!readHeader())
        return false;
    for (std::int64_t i = 0; i < vertexCount_; ++i)
        if (!readVertex())
            return false;
    for (std::int64_t i = 0; i < faceCount_; ++i)
        if (!readFace())
            return false;
    // Freed before the mesh is finished, the vertices leave its finishing
    // their room.
    std::vector<Vector>().swap(positions_);
    std::vector<Vector>().swap(normals_);
    builder_.finish();
    return true;
}

// The next line that holds more than a comment, without its comment.
bool OffReader::nextDataLine(LineWords& words, const char* expected) {
    std::string_view line;
    while (blocks_.nextLine(line)) {
        line = line.substr(0, line.find('#'));
        // The test below scans a second LineWords, so that words still hands the caller its first
        // word.
        words = LineWords(line);
        if (!LineWords(line).next().empty())
            return true;
    }
    // When reading stopped at an overlong line, no end-of-file message is added.
    if (blocks_.overlong())
        return false;
    reportLineError(blocks_.line(), "the file ends before %s\n", expected);
    return false;
}

// OFF or NOFF, then the vertex, face and edge counts, on that line or the next.
bool OffReader::readHeader() {
    LineWords words{{}};
    if (!nextDataLine(words, "the OFF header"))
        return false;
    std::string_view keyword = words.next();
    if (keyword != "OFF" && keyword != "NOFF")
        return reportLineError(blocks_.line(), "'OFF' or 'NOFF' expected\n");
    smooth_ = keyword == "NOFF";
    std::string_view first = words.next();
    // The counts may sit on their own line: for "OFF" then "4 2 0", the first line yields no more
    // words and the next data line gives both counts.
    if (first.empty()) {
        if (!nextDataLine(words, "the counts"))
            return false;
        first = words.next();
    }
    // The third count, of edges, is never read, nor is anything after it.
    return readCount(first, vertexCount_) && readCount(words.next(), faceCount_);
}

bool OffReader::readCount(std::string_view word, std::int64_t& count) {
    if (!readIntegerWord(word, count, blocks_.line()))
        return false;
    // Zero passes, so a file may declare no vertices or no faces.
    return count >= 0 || reportLineError(blocks_.line(), "negative count\n");
}

bool OffReader::readVertex() {
    LineWords words{{}};
    if (!nextDataLine(words, "the last vertex"))
        return false;
    const unsigned line = blocks_.line();
    // The position is appended before it is filled; if reading fails, reading stops, so the partly
    // filled entry never reaches a face.
    if (!readVectorWords(words, positions_.emplace_back(), line))
        return false;
    return !smooth_ || readVectorWords(words, normals_.emplace_back(), line);
}

bool OffReader::readFace() {
    LineWords words{{}};
    if (!nextDataLine(words, "the last face"))
        return false;
    std::int64_t count = 0;
    if (!readIntegerWord(words.next(), count, blocks_.line()))
        return false;
    // A face "2 0 1" fails here before any of its indices are read.
    if (count < 3)
        return reportLineError(blocks_.line(), "face with fewer than 3 corners\n");
    corners_.clear();
    for (std::int64_t k = 0; k < count; ++k) {
        std::int64_t index = 0;
        if (!readIntegerWord(words.next(), index, blocks_.line()))
            return false;
        // All vertices were read before any face, so vertexCount_ equals positions_.size(): with 4
        // vertices, index 4 is refused.
        if (index < 0 || index >= vertexCount_)
            return reportLineError(blocks_.line(), "vertex index out of range\n");
        corners_.push_back(static_cast<std::size_t>(index));
    }
    // Words after the corners, such as a colour, are never read; the place records the face's line
    // for the builder.
    builder_.takeIndexedPolygon(corners_, positions_, normals_, {}, smooth_, false,
                                {PolygonPlace::Kind::Line, blocks_.line()});
    return true;
}

} // namespace

bool readOff(InputSource& source, std::vector<std::unique_ptr<Object>>& objects) {
    return OffReader(source, objects).read();
}

} // namespace trevla
