#pragma once

#include <QString>

// Where a report goes, and how it gets there whole.
namespace ReportFile {

// The file the user chose in the save dialog ("file:" URL or plain path) with
// the report's extension (".pdf", ".xlsx") added unless it already ends so.
// Empty when the text names no file.
QString targetPath(const QString &url, const QString &extension);

// A fresh name beside path for the file while it is being written.
QString partialPath(const QString &path);

// Moves a completely written file onto the target, replacing an older one.
bool replace(const QString &from, const QString &to, QString *error = nullptr);

} // namespace ReportFile
