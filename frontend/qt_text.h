#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace didodadud {

// The rules work on UTF-8 text, the controls on QString.
inline std::string toText(const QString& text) {
    return text.toStdString();
}

inline QString fromText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace didodadud
