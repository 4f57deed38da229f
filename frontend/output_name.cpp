#include "frontend/output_name.h"

#include "frontend/characters.h"

#include <vector>

namespace didodadud {
namespace {

constexpr std::size_t extensionSearchLength = 4;

// The byte offset of the dot that starts the name's extension, or the name's
// length when it has none. Short names have no extension. The search stops at
// a "/", so a dot in a folder name ("/data/v1.0/a") is never taken for one.
std::size_t extensionStart(std::string_view name) {
    const std::vector<std::size_t> starts = characterStarts(name);
    if (starts.size() < extensionSearchLength)
        return name.size();
    for (std::size_t k = 1; k <= extensionSearchLength; ++k) {
        const std::size_t at = starts[starts.size() - k];
        if (name[at] == '/')
            break;
        if (name[at] == '.')
            return at;
    }
    return name.size();
}

} // namespace

std::string deriveOutputName(std::string_view inputName, OutputKind kind) {
    if (inputName.empty())
        return {};
    const std::size_t cut = extensionStart(inputName);
    std::string name(inputName.substr(0, cut));
    name += kind == OutputKind::Sqz ? ".sqz" : ".inc";
    if (name == inputName)
        name.insert(cut, 1, '2');
    return name;
}

} // namespace didodadud
