#pragma once
// The words for the steps of the undo history: what one edit was ("code of apartment 33"), and
// the rows of the Edit menu and the history window.

#include "session/edit_step.h"

#include <QString>

namespace velx {

// What the step was, in `language`, to follow "Undo" ("code of apartment 33").
QString editStepText(const EditStep& step, int language);

// Rows of the Edit menu and the history window.
inline constexpr int kEditMenuRow = 1498;
inline constexpr int kUndoRow = 1499;
inline constexpr int kRedoRow = 1500;
inline constexpr int kUndoStepRow = 1501; // "Undo %1"
inline constexpr int kRedoStepRow = 1502; // "Redo %1"
inline constexpr int kHistoryMenuRow = 1503;
inline constexpr int kHistoryTitleRow = 1504;
inline constexpr int kHistoryStartRow = 1505;
inline constexpr int kHistoryHintRow = 1506;
inline constexpr int kHistoryCloseRow = 1507;

} // namespace velx
