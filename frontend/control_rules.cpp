/*
 * Maps the chosen input and output kinds to each file dialog's opening filter, and decides when
 * extra compression, smoothing and Go are live.
 */
#include "frontend/control_rules.h"

namespace didodadud {

FileFilter inputDialogFilter(InputKind kind) {
    // Both POV-Ray input kinds open on the POV-Ray filter.
    return kind == InputKind::Sqz ? FileFilter::Sqz : FileFilter::PovRay;
}

FileFilter outputDialogFilter(OutputKind kind) {
    return kind == OutputKind::Sqz ? FileFilter::Sqz : FileFilter::PovRay;
}

bool extraCompressionEnabled(OutputKind kind) {
    return kind == OutputKind::Sqz;
}

bool smoothEnabled(InputKind kind) {
    return kind != InputKind::BicubicPatches;
}

bool goEnabled(std::string_view inputName, std::string_view outputName) {
    return !inputName.empty() && !outputName.empty();
}

} // namespace didodadud
