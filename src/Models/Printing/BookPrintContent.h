#pragma once

#include "Models/Dasa/DasaPrintBlock.h"
#include "Models/Printing/HouseCuspPrintRow.h"
#include "Models/Printing/PrintArt.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// What the printed booklet holds: its sheets in order and their texts and charts.
struct BookPrintContent {
    /// Sheet kinds 1 to 5, in the order printed.
    QList<int> sheets{1, 2, 3, 4};
    QString coverTitle;
    QString coverSubTitle;
    QList<QString> addressLines;
    QList<DasaPrintBlock> vimsottariBlocks;
    QList<DasaPrintBlock> yoginiBlocks;
    QString vimsottariTitle;
    QString yoginiTitle;
    QList<PrintArt> chartPictures;
    QList<QString> chartCaptions;
    QString narrative;
    QList<PrintArt> vargaPictures;
    QList<QString> vargaCaptions;
    std::optional<PrintArt> bhavaChart;
    QString bhavaTitle;
    QList<HouseCuspPrintRow> houseCuspRows;
    std::optional<PrintArt> sudarshanaChart;
    QString sudarshanaTitle;
    QString bhinnaAshtakaTitle;
    QList<QString> bhinnaAshtakaLabels;
    std::optional<PrintArt> sripatiChart;
    QString sripatiTitle;
};

} // namespace nv
