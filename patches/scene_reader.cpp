/*
 * Reads bicubic_patch blocks from scene text into a BPatches pool. readScene moves to each
 * bicubic_patch keyword and hands the block to readPatch. readPatch walks the block's tokens to
 * the matching brace, sending each '<' to readControlPoint and each parameter keyword to
 * readParameter. Control points are pooled in the single point set as they arrive. Once every
 * block is read, the pool is sorted and the patches are renumbered.
 */
#include "patches/scene_reader.h"

#include "core/input_hint.h"
#include "core/messages.h"
#include "parse/decimal.h"
#include "parse/parser.h"
#include "parse/token_excerpt.h"
#include "patches/bpatches.h"

namespace trevla {
namespace {

const std::vector<std::string>& patchKeywords() {
    static const std::vector<std::string> list{"bicubic_patch", "type", "flatness", "u_steps", "v_steps"};
    return list;
}

// The integer field a parameter keyword sets.
std::int32_t& integerParameter(BPatches::Patch& patch, const std::string& keyword) {
    // Only called with type, u_steps or v_steps, so any other keyword falls to vSteps.
    return keyword == "type" ? patch.type : keyword == "u_steps" ? patch.uSteps : patch.vSteps;
}

} // namespace

bool BPatches::readScene(InputSource& source) {
    Parser parser(source, sceneSeparators(), patchKeywords());
    parser.skipStrings = true;
    parser.skipComments = true;
    // Each call moves to the next bicubic_patch keyword, and the first patch that fails ends the
    // whole read.
    while (parser.skipToToken(Parser::Token{TokenKind::Keyword, "bicubic_patch"}))
        if (!readPatch(parser))
            return false;
    // Reached only after the last keyword. With no patch at all the read fails, after the hint
    // drawn from the input's marks.
    if (patches.empty()) {
        reportInputHint(source.marks);
        reportError("No bicubic patches found\n");
        return false;
    }
    sortPool();
    printSummary();
    return true;
}

bool BPatches::readPatch(Parser& parser) {
    InputSource& source = parser.input();
    if (!expectSeparator(parser, '{', "after bicubic_patch"))
        return false;
    // The patch is added before its body is read. The reference stays valid because nothing in the
    // loop adds to patches: a nested bicubic_patch keyword is passed over.
    Patch& patch = patches.emplace_back();
    unsigned count = 0;
    // depth counts braces, so the tokens of nested blocks are walked through alike, and the loop
    // ends at the brace that matches the first.
    for (unsigned depth = 1; depth != 0;) {
        const Parser::Token& token = parser.nextToken();
        if (token.kind == TokenKind::End) {
            reportError("Missing '}'\n");
            return false;
        }
        if (token.isSeparator('{')) {
            ++depth;
        } else if (token.isSeparator('}')) {
            --depth;
        } else if (token.isSeparator('<')) {
            if (!readControlPoint(parser, patch, count))
                return false;
        } else if (token.kind == TokenKind::Keyword && token.text != "bicubic_patch") {
            std::string keyword = token.text;
            if (!readParameter(parser, patch, keyword))
                return false;
        }
    }
    // More than 16 is never counted. Fewer fails, reported at the line the closing brace was read
    // on.
    if (count < controlPointCount) {
        reportLineError(source.line, "bicubic_patch with %u control points, 16 expected\n", count);
        return false;
    }
    return true;
}

// A vector after "<": the next control point, or nothing once there are 16.
bool BPatches::readControlPoint(Parser& parser, Patch& patch, unsigned& count) {
    // Past 16, the vector's tokens are left to readPatch's loop, which passes over its numbers,
    // commas and '>'.
    if (count == controlPointCount)
        return true;
    InputSource& source = parser.input();
    Vector v;
    if (!parser.readVector(v, true)) {
        reportError("Invalid vector at line %u\n", source.line);
        return false;
    }
    // Set 0 is the pool's only set. addPoint gives the number of an equal point already pooled, so
    // shared corners share one number.
    patch.controlPoints[count++] = addPoint(v, 0);
    return expectSeparator(parser, '>', "");
}

// A patch type of -1 cannot be stored in SQZ2, where -1 marks an entry
// that repeats the parameters of the patch before it.
bool BPatches::readParameter(Parser& parser, Patch& patch, const std::string& keyword) {
    InputSource& source = parser.input();
    const Parser::Token& token = parser.nextToken();
    // A keyword followed by anything but a number fails, a vector or a brace included.
    if (token.kind != TokenKind::Number) {
        reportLineError(source.line, "Float number expected after %s\n", keyword);
        return false;
    }
    bool valid;
    if (keyword == "flatness") {
        valid = numberValue(token.text, patch.flatness);
    } else {
        // The integer at the start of the number's text (4.9 gives 4).
        ScannedInteger number = scanInteger(token.text);
        // Text that overflows while scanned, or whose integer lies outside int32, is out of range.
        valid = !number.overflow && narrowToInt32(number.value, integerParameter(patch, keyword));
    }
    if (!valid) {
        reportLineError(source.line, "number out of range after %s: %s\n", keyword, tokenExcerpt(token.text));
        return false;
    }
    if (keyword == "type" && patch.type == -1) {
        reportLineError(source.line, "bicubic_patch type -1 is not supported\n");
        return false;
    }
    return true;
}

bool readScenePatches(InputSource& source, ObjectList& objects) {
    // On failure the set is dropped with its points, and objects is left as it was.
    auto patches = std::make_unique<BPatches>();
    if (!patches->readScene(source))
        return false;
    objects.push_back(std::move(patches));
    return true;
}

} // namespace trevla
