#pragma once

#include "Services/Report/Ui/ReportGenerationService.h"

namespace nv::test {

/// A report service whose printing always fails, before any file is touched.
class FailingReportService : public nv::ui::ReportGenerationService {
protected:
    QCoro::Task<QByteArray> printPdfAsync(QString) override { co_return QByteArray(); }
};

} // namespace nv::test
