#pragma once

#include <string_view>

namespace trevla::cli {

// The text of `trevla --help`: the argument layout, then every option and
// every transformation word, one line each.
std::string_view usageText();

// The text of `trevla --version`.
std::string_view versionText();

} // namespace trevla::cli
