#pragma once
// The configuration report: a printable record of the whole configuration of a central
// unit, in the interface language, for the building's paperwork.
//
// It is made in two steps, both plain data:
//   1. configurationReport(): what the report says - a header (description, central version,
//      code table number, date, serial number when the settings were read from a unit) and
//      sections, each a table with a title, column headings, rows and notes;
//   2. configurationReportPages(): the same laid out on A4 pages for the report engine, with
//      "page N of M" at the foot of each page; a table that runs over a page break starts
//      again on the next page with its title and its column headings.
//
// Usage:
//   ReportHeaderFacts facts{QDate::currentDate(), serialDigits};
//   const ConfigurationReport report = configurationReport(model, centralVersion, facts, language, withCodes);
//   const QList<ReportPage> pages = configurationReportPages(report, language);

#include "report/report_layout.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace velx {

class SettingsModel;

struct ReportHeaderFacts {
    QDate date;
    QString serialNumber; // the unit's, when the settings were read from it; empty otherwise
};

struct ReportColumn {
    QString heading;
    double widthMm = 20;
    ReportAlign align = ReportAlign::Left;
};

struct ReportSection {
    QString title;
    QList<ReportColumn> columns;   // none: the section is its notes alone
    QList<QStringList> rows;       // one text per column
    QStringList notesBefore;       // lines under the title, before the table
    QStringList notesAfter;        // lines after the table
};

struct ConfigurationReport {
    QString title;
    QList<std::pair<QString, QString>> headerFields; // caption, value
    QList<ReportSection> sections;
    bool withCodes = true;
};

// The report of the settings the model holds, for a central version code (53, 60, 155, 161).
ConfigurationReport configurationReport(const SettingsModel& model, int centralVersionCode,
                                        const ReportHeaderFacts& facts, int language, bool withCodes);

// The report on A4 pages.
QList<ReportPage> configurationReportPages(const ConfigurationReport& report, int language);

// Geometry that tests measure against.
namespace configuration_report {
inline constexpr double kMarginMm = 15.0;
inline constexpr double kRowHeightMm = 4.6;
inline constexpr double kFooterTopMm = kA4HeightMm - 12.0;
inline constexpr double kBodyBottomMm = kA4HeightMm - 18.0;
} // namespace configuration_report

} // namespace velx
