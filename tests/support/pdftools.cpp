/*
 * Runs a command-line tool, takes what it printed and picks the wanted fact out by pattern; a
 * failed run gives empty text, which the parsers turn into their no-result values.
 */
#include "support/pdftools.h"

#include <QProcess>
#include <QRegularExpression>

namespace PdfTools {

QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that does not start or finish within 60 seconds, one that crashes and one with a
    // non-zero exit code all end alike in an empty string.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString text(const QString &path, int page, TextMode mode)
{
    QStringList arguments{mode == TextMode::Raw ? QStringLiteral("-raw") : QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The "-" as output name sends pdftotext's text to standard output, where toolOutput()
    // collects it.
    arguments << path << QStringLiteral("-");
    return toolOutput(QStringLiteral("pdftotext"), arguments);
}

int pageCount(const QString &path)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(toolOutput(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pageSize(const QString &path, int page)
{
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                                QStringLiteral("-l"), QString::number(page), path});
    // The first \s+ takes up the padding pdfinfo puts before the page number.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+ x [\\d.]+) pts").arg(page)).match(info);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace PdfTools
