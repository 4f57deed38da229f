/*
 * Union holds the objects of one run and implements Object by passing each call on to them. A read
 * hands the list to the format's reader, says why nothing was read when that happens, and rebuilds
 * the bounding box from the children. Transformations go through passOn, which stops at the first
 * failing object. Centring, scaling to a bound and printing limits use either the union's own box
 * or, with settings.transformIndependently, act on each object.
 */
#include "scene/union.h"

#include "core/input_hint.h"
#include "core/messages.h"
#include "core/settings.h"

namespace trevla {

const std::string& Union::typeName() const {
    static const std::string name = "union";
    return name;
}

namespace {

// Says which other format the first bytes of the input mark it as, when
// --from may name it (a format chosen by -c or -b excludes --from).
void reportFormatHint(const InputSource& source, const InputFormat& format) {
    // There is nothing to suggest without the input's first bytes, or when an option chose the
    // format.
    if (!source.head || format.option)
        return;
    const InputFormat* marked = formatMarkedBy(inputFormats(), *source.head, format);
    if (marked)
        reportError("It looks like %s: add --from=%s.\n", marked->label, marked->name);
}

} // namespace

// A whole read that found nothing says why, unless an error already did.
bool Union::finishRead(const InputSource& source, const InputFormat& format, std::uint64_t errorsBefore) {
    // The hint is tried only when nothing was read, this read reported no error, and
    // reportInputHint returned false for the input's marks.
    if (objects.empty() && reportedErrorCount() == errorsBefore && !reportInputHint(source.marks))
        reportFormatHint(source, format);
    // Always called; it prints only when the list is empty and the format has a nothingFound text.
    reportNothingFound(format);
    computeLimits();
    return !objects.empty();
}

void Union::reportNothingFound(const InputFormat& format) const {
    if (objects.empty() && !format.nothingFound.empty())
        reportError("%s\n", format.nothingFound);
}

bool Union::read(InputSource& source, const InputFormat& format) {
    const std::uint64_t errorsBefore = reportedErrorCount();
    bool whole = false;
    // A thrown read failure still gets the nothingFound line before it is rethrown, and limits are
    // not computed.
    try {
        whole = format.read(source, objects);
    } catch (const InputReadFailure&) {
        reportNothingFound(format);
        throw;
    }
    // A reader that stopped at a fault skips finishRead, so neither the format hint nor the limits
    // run, although the objects read earlier remain.
    if (!whole) {
        reportNothingFound(format);
        return false;
    }
    return finishRead(source, format, errorsBefore);
}

bool Union::write(std::ostream& out, const OutputFormat& format) {
    // A format without a prepare step writes the objects as they stand.
    if (format.prepare)
        format.prepare(objects);
    return format.write(out, objects);
}

void Union::roundPoints() {
    for (auto& object : objects)
        object->roundPoints();
}

template <typename Operation> bool Union::passOn(Operation operation) {
    for (auto& object : objects)
        if (!operation(*object))
            return false;
    // Limits are rebuilt only when every object succeeded; after a failure the stored box stays as
    // it was before the operation.
    computeLimits();
    return true;
}

bool Union::scale(double factor, bool verbose) {
    if (verbose)
        printMessage("Scaling objects by %.12g\n", factor);
    return passOn([&](Object& o) { return o.scale(factor, false); });
}

bool Union::translate(const Vector& offset, bool verbose) {
    if (verbose)
        printMessage("Translating objects by <%.12g,%.12g,%.12g>\n", offset.x, offset.y, offset.z);
    return passOn([&](Object& o) { return o.translate(offset, false); });
}

bool Union::mirrorOrSwap(char axis1, char axis2, bool verbose) {
    if (verbose && axis1 == axis2)
        printMessage("Mirroring %c coordinate of objects\n", axis1);
    else if (verbose)
        printMessage("Swapping %c and %c coordinates of objects\n", axis1, axis2);
    return passOn([&](Object& o) { return o.mirrorOrSwap(axis1, axis2, false); });
}

bool Union::rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) {
    if (verbose)
        printMessage("Rotating objects %.12g radians around <%.12g,%.12g,%.12g>-<%.12g,%.12g,%.12g>\n", angle, p1.x,
                     p1.y, p1.z, p2.x, p2.y, p2.z);
    return passOn([&](Object& o) { return o.rotate(angle, p1, p2, false); });
}

bool Union::center(bool bottom, bool verbose) {
    // Without independent transformation, the base Object version runs on the union as a whole.
    if (!settings.transformIndependently)
        return Object::center(bottom, verbose);
    return passOn([&](Object& o) { return o.center(bottom, verbose); });
}

bool Union::scaleToBound(double size, bool verbose) {
    if (!settings.transformIndependently)
        return Object::scaleToBound(size, verbose);
    return passOn([&](Object& o) { return o.scaleToBound(size, verbose); });
}

bool Union::printLimits(const std::string& label) {
    // The union's own limits are printed only when objects are not transformed independently; each
    // sub-object's, numbered from 1, when they are or when printSubObjectLimits is set.
    if (!settings.transformIndependently)
        Object::printLimits(label);
    if (settings.transformIndependently || settings.printSubObjectLimits)
        for (std::size_t i = 0; i < objects.size(); ++i)
            objects[i]->printLimits("Limits of sub-object " + std::to_string(i + 1));
    return true;
}

void Union::computeLimits() {
    // Marked invalid first so the box comes only from the children; with no objects, nothing is
    // taken and it stays invalid.
    limits.valid = false;
    for (auto& object : objects)
        limits.take(object->limits);
}

} // namespace trevla
