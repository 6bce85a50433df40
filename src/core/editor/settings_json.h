#pragma once
// The settings as a JSON document, for scripts: velx-cli export-json / import-json / diff.
//
// {
//   "format": "velx-settings", "format_version": 1, "device": 1,
//   "central_version": 161, "description": "...", "code_table": "0000",
//   "codes": ["0427", ...255],
//   "ringing": [{"rings": 2, "tone": 3, "open_info": 1, "loud_silent": 2}, ...255],
//   "hotel_zones": [{"from", "to", "shift", "number1", "address1", "number2", "address2"}, ...10],
//   "parameters": {"address_from", "address_to", "shift", "lock_time", "delay",
//                  "installer_password": "7310", "admin_code": "123456" | null,
//                  "service_months", "extra_range_from", "extra_range_to",
//                  "central_language": "basic" | "second"},
//   "options": [false, ...16],
//   "extra_numbers": [{"number", "address", "tone", "rings", "volume", "auto_open": false}, ...2],
//   "additional_input": 0,
//   "io_modules": [{"function", "input", "output"}, ...2],
//   "intro": ["   orb", ...6]
// }
//
// Values are the numbers and texts the editor shows. Reading checks every value against the
// range its stored bytes can produce (field_limits.h: what the image can hold, wider than what
// the editor offers, so that every document written here reads back) and names the first
// offending field by its path ("parameters.lock_time", "codes[4]"), changing nothing then.

#include "common/json_problem.h"
#include "editor/settings_model.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace velx {

QJsonObject settingsToJson(const SettingsModel& model, int centralVersion);


// Fills `model` (which should be freshly cleared) from `document`; the file header's central
// version goes to *centralVersion. Nothing in `model` changes when it fails.
bool settingsFromJson(const QJsonObject& document, SettingsModel& model, int* centralVersion,
                      JsonImportError* error);

} // namespace velx
