/*
 * Turns the marks collected while tokenizing into one hint about how the input disagrees with -b
 * and -c. The checks run in a fixed order and the first match wins, so a file with both
 * bicubic_patch and SQZ magic, read with no options, gets the -b hint.
 */
#include "core/input_hint.h"

#include "core/messages.h"
#include "core/settings.h"

namespace trevla {
namespace {

// The first hint that applies under the current settings, or nullptr.
const char* inputHint(const InputMarks& marks) {
    const bool compressed = settings.inputCompressed;
    const bool patches = settings.inputPatches;
    if (!patches && !compressed && marks.patchKeyword)
        return "The file holds bicubic patches: use -b to read them.";
    if (!compressed && marks.sqzMagic)
        return "The file holds SQZ records: use -c to read them.";
    if (compressed && !marks.sqzMagic && (marks.meshKeyword || marks.patchKeyword))
        return "The file holds scene text, not SQZ: leave out -c.";
    if (patches && marks.meshKeyword)
        return "The file holds meshes, not bicubic patches: leave out -b.";
    return nullptr;
}

} // namespace

bool reportInputHint(const InputMarks& marks) {
    const char* hint = inputHint(marks);
    if (hint)
        reportError("%s\n", hint);
    return hint != nullptr;
}

} // namespace trevla
