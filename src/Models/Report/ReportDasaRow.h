#pragma once

#include <QString>

namespace nv {

/// One dasa period of the HTML report, its dates as display text.
struct ReportDasaRow {
    QString name;
    QString start;
    QString end;

    bool operator==(const ReportDasaRow&) const = default;
};

} // namespace nv
