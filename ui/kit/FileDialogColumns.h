#pragma once
// The file list of Qt's own (non-native) file dialog: Qt sizes its size,
// type and date columns for English samples ("128.88 GB", "mp3Folder"),
// which cut the Bulgarian texts ("Документ с неформатиран текст").

class QFileDialog;

// The size, type and date columns take at least the widths of the texts
// the system's locale writes there, and the dialog opens wide enough for
// them (within the screen; what the screen cannot give, the name column
// gives up). Every folder listed then widens them to its own texts, the
// name column again giving up what no longer fits. A column the user made
// wider stays so. Nothing for a native dialog, which has no such list.
void FitFileColumns(QFileDialog& dialog);
