#pragma once

#include <QByteArray>
#include <QString>

// The server's PDF report saved into the user's download folder.

// A bare file name from the Content-Disposition header: no folder parts, no
// characters a file system refuses, ending in ".pdf", at most maxBytes bytes
// of UTF-8 (a longer name is cut, keeping its ".pdf"); "report.pdf" when the
// header names no usable file.
QString reportFileName(const QByteArray &contentDisposition, int maxBytes = 255);

// Writes body as reportFileName(contentDisposition) in folder and returns the
// user message, with the system's reason when it could not be written; the
// file is opened for the user only after a complete write.
QString saveReportPdf(const QByteArray &body, const QByteArray &contentDisposition, const QString &folder);
