#pragma once

#include <QTextEdit>

// A plain-text report shown read-only and selectable, wrapped to the width
// of the view: a long line breaks between words, a word longer than the
// view anywhere. Rule lines of the report ("=====", "-----") are drawn as
// lines across the view, so they never make it wider than the window.
class ReportTextView : public QTextEdit
{
    Q_OBJECT

public:
    explicit ReportTextView(const QString &report = QString(), QWidget *parent = nullptr);

    void setReport(const QString &report);
    // The report as given, rule lines included (what Print writes).
    QString report() const { return m_report; }

    // A line of ten or more '=' or of ten or more '-' and nothing else.
    static bool isRuleLine(const QString &line);

private:
    QString m_report;
};
