#pragma once

#include "Models/Chart/AshtakaVargaDto.h"
#include "Models/Chart/PrintDetailRow.h"
#include "Models/Chart/SripatiBhavaRowDto.h"
#include "Models/Chart/SripatiGrahaRowDto.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaPrintBlock.h"
#include "Models/Kp/KpBhavaRowDto.h"
#include "Models/Kp/KpGrahaRowDto.h"
#include "Models/Kp/KpSignificatorRowDto.h"
#include "Models/Printing/AshtakaVargaPrintRow.h"
#include "Models/Printing/BookPrintContent.h"
#include "Models/Printing/PrintArt.h"
#include "Models/Printing/HouseCuspPrintRow.h"
#include "Models/Printing/PrintDocumentType.h"
#include "Models/Printing/SarvatobhadraCellDto.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// Everything one drawn print document shows, as finished texts, rows and pictures: the page
/// drawer reads this and the localized fixed texts, and calculates nothing. Built on the interface thread,
/// then only read by the worker that draws it.
///
/// Absent is not empty: an absent `title` prints the product name, an empty one prints no title line; an
/// absent list draws as an empty one.
struct PrintDocumentInput {
    std::optional<QString> title;
    std::optional<QString> subTitle;
    std::optional<QString> footerText;
    std::optional<QString> name;
    std::optional<QString> birthDate;
    std::optional<QString> birthTime;
    std::optional<QString> place;
    std::optional<QList<DasaPeriodDto>> dasaPeriods;
    std::optional<QString> dasaModeName;
    std::optional<QList<PrintDetailRow>> birthRows;
    std::optional<QList<PrintDetailRow>> panchangaRows;
    std::optional<QString> footerSentence;
    std::optional<QList<TathKalaGridRowDto>> planetRows;
    std::optional<AshtakaVargaDto> ashtakaVarga;
    std::optional<QList<AshtakaVargaPrintRow>> ashtakaVargaRows;
    std::optional<QList<HouseCuspPrintRow>> houseCuspRows;
    std::optional<QList<KpBhavaRowDto>> kpBhavaRows;
    std::optional<QList<KpGrahaRowDto>> kpGrahaRows;
    std::optional<QList<KpSignificatorRowDto>> kpSignificators;
    std::optional<QString> kpTitle;
    std::optional<QList<QString>> kpInfoLines;
    std::optional<PrintArt> kpChart;
    std::optional<QList<SripatiBhavaRowDto>> sripatiBhavaRows;
    std::optional<QList<SripatiGrahaRowDto>> sripatiGrahaRows;
    std::optional<QString> pageTitle;
    std::optional<QList<PrintArt>> chartPictures;
    std::optional<QList<QString>> chartCaptions;
    std::optional<QString> dasaTitle;
    std::optional<QList<DasaPrintBlock>> dasaBlocks;
    std::optional<BookPrintContent> book;
    std::optional<QList<SarvatobhadraCellDto>> sarvatobhadraCells;
    PrintDocumentType documentType = PrintDocumentType::Horoscope;
    /// Columns of the dasa blocks page; below 2 means 1.
    int dasaColumns = 3;
    /// The planet grid adds the rasi bala and bhava bala columns.
    bool showBalaColumns = false;
};

} // namespace nv
