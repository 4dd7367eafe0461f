#pragma once

#include <QString>

class QPainter;

namespace nv::ui {

class MarriageWorkspaceViewModel;

/// The one-page summary of a marriage match: both persons, the kuta totals of both traditions, the dosha
/// verdicts and one framed row per kuta result, read from the workspace at the moment of drawing.
class MarriagePrintDocument {
public:
    /// Writes the page as a one-page A4 PDF, replacing `path` only with the whole document. Writes nothing
    /// when the workspace holds no kuta result. Throws std::runtime_error when the file cannot be written.
    static void exportToPdf(const QString& path, const MarriageWorkspaceViewModel& viewModel);
    /// The A4 PDF in memory; empty when the workspace holds no kuta result.
    [[nodiscard]] static QByteArray renderPdf(const MarriageWorkspaceViewModel& viewModel);
    /// Draws the page in page units (points on A4); `width` sets the two columns, `height` is not used. Paints
    /// no background. Draws nothing without a kuta result.
    static void drawMarriageReport(QPainter& painter, const MarriageWorkspaceViewModel& viewModel, double width,
                                   double height);
};

} // namespace nv::ui
