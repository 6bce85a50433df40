#pragma once
// Pages as a PDF file at their true size (A4), drawn by the same routine as the preview and
// the printer. The file is replaced only when it was written whole.

#include "report/report_layout.h"

#include <QList>
#include <QString>

namespace velx {

// False with *error naming the file and the reason.
bool writeReportPdf(const QList<ReportPage>& pages, const QString& path, QString* error);

} // namespace velx
