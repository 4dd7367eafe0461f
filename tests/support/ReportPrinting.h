#pragma once

// The report printer program for tests, whose own programs lie elsewhere than the program's folder.

#include "Services/Report/Ui/ReportGenerationService.h"

#include <QDir>

namespace nv::test {

/// Makes the report service start the printer of this build tree (ctest says where it is); false when
/// the test runs without ctest and cannot know.
[[nodiscard]] inline bool useBuiltReportPrinter() {
    if (qEnvironmentVariableIsEmpty("NV_BINARY_DIR"))
        return false;
    nv::ui::ReportGenerationService::setPrinterProgramForTests(
        QDir(qEnvironmentVariable("NV_BINARY_DIR")).filePath(QStringLiteral("bin/nerivale-report")));
    return true;
}

/// A report service whose printing always fails, before any file is touched.
class FailingReportService : public nv::ui::ReportGenerationService {
protected:
    QCoro::Task<QByteArray> printPdfAsync(QString) override { co_return QByteArray(); }
};

} // namespace nv::test
