#pragma once

#include "Models/Marriage/KutaFamilyDto.h"
#include "Models/Marriage/KutaMatchItemDto.h"
#include "Models/Marriage/KutaTradition.h"

#include <QList>

#include <optional>

namespace nv {

/// Groups a match's kuta results into families, one card each: a run of neighbouring items with the
/// same display name, its default method first. Texts are taken in the current language.
class KutaFamilyBuilder {
public:
    /// Items the server left null are skipped. The first row of every family is its default method
    /// when it has one; the workspace relies on that.
    [[nodiscard]] static QList<KutaFamilyDto> build(const QList<std::optional<KutaMatchItemDto>>& items);
    /// The family's rows that show under `filter`: all of them for none or Both, otherwise those of
    /// Both and of that tradition, in order.
    [[nodiscard]] static QList<KutaVariantRowDto> visibleRows(const KutaFamilyDto& family,
                                                              std::optional<KutaTradition> filter);
    /// `countedFromMixed`: some item of the family is counted from the boy.
    [[nodiscard]] static KutaVariantRowDto buildRow(const KutaMatchItemDto& item, bool hasSiblings,
                                                    bool countedFromMixed);
};

} // namespace nv
