/*
 * Parses .mtl text line by line into a list of materials. readMaterialLibrary splits the text at
 * each LF and hands every line to a LibraryReader. The reader starts a material at each newmtl and
 * applies the statements after it to the material started last. mapFileName strips a map
 * statement's options to leave its file name.
 */
#include "meshfile/material_library.h"

#include "core/messages.h"
#include "meshfile/line_words.h"
#include "parse/decimal.h"
#include "parse/token_excerpt.h"

#include <algorithm>

namespace trevla {
namespace {

bool isNumber(std::string_view word) {
    return !word.empty() && scanReal(word).length == word.size();
}

// Up to `count` numbers of the line; the first is required, a missing later
// one repeats the first (Kd 0.5 is grey). False when a word is no number.
bool readNumbers(LineWords& words, double* out, unsigned count) {
    for (unsigned k = 0; k < count; ++k) {
        const std::string_view word = words.next();
        // Only a missing later word repeats the first; an empty first word falls through to the
        // check below and fails.
        if (word.empty() && k > 0) {
            out[k] = out[0];
            continue;
        }
        const ScannedReal number = scanReal(word);
        if (word.empty() || number.length != word.size() || !number.representable)
            return false;
        out[k] = number.value;
    }
    return true;
}

// The blank set holds no LF because lines arrive already split at it; a CRLF line's trailing CR is
// trimmed here.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\f\v") + 1 - first));
}

class LibraryReader {
  public:
    explicit LibraryReader(const std::string& shownName) : shownName_(shownName) {}

    void readLine(std::string_view line, unsigned number) {
        LineWords words(line);
        const std::string_view keyword = words.next();
        if (keyword == "newmtl") {
            // The name is the whole trimmed rest of the line, so it may hold inner blanks.
            materials_.emplace_back().name = trimmed(words.rest());
            return;
        }
        // Statements before the first newmtl have no material to change and are passed over
        // without a message.
        if (!materials_.empty() && !readStatement(keyword, words))
            printMessage("Line %u of %s passed over: its values are no numbers\n", number, shownName_);
    }

    std::vector<Material> take() { return std::move(materials_); }

  private:
    // False for a statement of the material whose values are no numbers.
    bool readStatement(std::string_view keyword, LineWords& words) {
        Material& m = materials_.back();
        double values[3];
        if (keyword == "Kd") {
            if (!readNumbers(words, values, 3))
                return false;
            m.colour = {values[0], values[1], values[2]};
        } else if (keyword == "d" || keyword == "Tr") {
            if (!readNumbers(words, values, 1))
                return false;
            // Tr is read as transparency: Tr 0.25 gives an opacity of 0.75.
            m.opacity = keyword == "d" ? values[0] : 1.0 - values[0];
        } else if (keyword == "Ks") {
            if (!readNumbers(words, values, 3))
                return false;
            // The highlight is the mean of the three channels: Ks 0.3 0.6 0.9 gives 0.6.
            m.highlight = (values[0] + values[1] + values[2]) / 3.0;
        } else if (keyword == "Ns") {
            if (!readNumbers(words, values, 1))
                return false;
            m.highlightSize = values[0];
        } else if (keyword == "map_Kd") {
            m.image = mapFileName(words.rest());
        }
        return true;
    }

    const std::string& shownName_;
    std::vector<Material> materials_;
};

} // namespace

std::string mapFileName(std::string_view text) {
    LineWords words(text);
    std::string_view rest = words.rest();
    for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
        // A word starting with '-' is an option unless it is a number such as -0.5. Numbers, on
        // and off count as arguments. The first word that is neither begins the name, and rest
        // keeps everything after the last option or argument, so "-s 1 1 1 my tex.png" gives "my
        // tex.png".
        const bool option = word.size() > 1 && word[0] == '-' && !isNumber(word);
        const bool argument = isNumber(word) || word == "on" || word == "off";
        if (!option && !argument)
            break;
        rest = words.rest();
    }
    std::string name = trimmed(rest);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.starts_with("./"))
        name.erase(0, 2);
    return name;
}

std::vector<Material> readMaterialLibrary(std::string_view text, const std::string& shownName) {
    LibraryReader reader(shownName);
    unsigned number = 0;
    while (!text.empty()) {
        // A last line without an LF runs to the end of the text, because substr with npos takes
        // everything left.
        const std::size_t end = text.find('\n');
        reader.readLine(text.substr(0, end), ++number);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return reader.take();
}

} // namespace trevla
