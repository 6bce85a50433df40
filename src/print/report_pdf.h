#pragma once
// Pages as a PDF file at their true size (A4), drawn by the same routine as the preview and
// the printer. The file is replaced only when it was written whole.

#include "common/failure.h"
#include "report/report_layout.h"

#include <QList>
#include <QString>

namespace velx {

// The failure, naming the file and the reason, when it was not written.
Failure writeReportPdf(const QList<ReportPage>& pages, const QString& path);

} // namespace velx
