#pragma once

#include <QString>

#include <optional>

namespace nv {

/// What the answer of a path can hold where the server's contract bounds it: Vastu's eleven factors,
/// one item per word of a name for Sound yoni, the periods of one dasa list, one longitude per body of
/// the magic wheel, one number for the solar return. An answer beyond its path's bound is refused
/// before it is decoded, or as soon as a list outgrows its bound while it is decoded, so a damaged or
/// hostile answer well under the transport's cap cannot swell the program.
struct AnswerBounds {
    /// Far above any real answer of the path, and never below 1 MB.
    qint64 largestBody = 0;
    /// The longest list anywhere in the answer; below zero when only the body is bounded.
    qsizetype largestList = -1;

    /// None for a path whose answer only the transport's cap bounds.
    [[nodiscard]] static std::optional<AnswerBounds> of(const QString& path);
};

} // namespace nv
