#pragma once

#include "frontend/control_rules.h"

#include <string>
#include <string_view>

namespace didodadud {

// The output file name that follows the input name and the output kind: the
// input's extension (a "." among its last four characters, and behind the
// last "/") is replaced with ".sqz" for SQZ output and ".inc" otherwise. When
// that gives the input name itself, a "2" goes before the extension, so a run
// never writes over its own input. An empty input gives an empty name.
std::string deriveOutputName(std::string_view inputName, OutputKind kind);

} // namespace didodadud
