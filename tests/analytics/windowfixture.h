#pragma once

#include "beats/beatrail.h"
#include "files/filedialogs.h"
#include "files/outputdialogs.h"
#include "model/screenplaydocument.h"
#include "model/screenplayeditor.h"
#include "support/pdftools.h"
#include "support/scriptfixture.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>

#include <type_traits>

// An editor with a document and a beat rail measuring pages the way the
// editor lays them out, for the analytics windows.
struct WindowFixture
{
    WindowFixture()
    {
        editor.setDocument(&document);
        editor.setBeatRail(&rail);
        rail.setBeats(document.beats());
        rail.setPrintablePageHeightForTesting(editor.screenplayLayout().printableHeight());
    }

    void load(const ScriptFixture &script)
    {
        editor.setScreenplayBlocks(script.blocks(), script.dualDialogues());
        rail.rebuildBeatTimingData();
    }

    // A beat whose card covers `lines` lines from the top of a 1-based page
    // plus `fraction` of a page.
    BeatData &addBeat(int id, const QString &title, double page, int endsAct = 0)
    {
        BeatData beat;
        beat.id = id;
        beat.title = title;
        beat.manualTopY = (page - 1.0) * printable();
        beat.height = int(printable() / 4);
        beat.endsAct = endsAct;
        beat.color = QColor(200 + id % 50, 220, 240);
        document.beats()->append(beat);
        rail.rebuildBeatTimingData();
        return document.beats()->last();
    }

    double printable() const { return editor.screenplayLayout().printableHeight(); }

    // A heading to start each of the first `pages` pages, with speakers.
    void loadScenesOnPages(int pages)
    {
        ScriptFixture script;
        for (int page = 1; page <= pages; ++page) {
            fillToPage(script, page);
            script.heading(QStringLiteral("INT. ROOM %1 \u2014 DAY").arg(page))
                .cue(QStringLiteral("BOB"))
                .dialogue(1)
                .cue(page % 2 ? QStringLiteral("ANNA") : QStringLiteral("CARL"))
                .dialogue(1);
        }
        load(script);
    }

    // Adds one-line actions until a heading added next starts the page.
    void fillToPage(ScriptFixture &script, int page)
    {
        for (;;) {
            ScriptFixture probe = script;
            probe.heading();
            editor.setScreenplayBlocks(probe.blocks(), probe.dualDialogues());
            const int id = probe.nextId() - 1;
            int found = -1;
            for (const LayoutItem &item : editor.layoutItems()) {
                if (editor.screenplayBlocks().at(item.blockIndex).blockId() == id) {
                    found = item.page + 1;
                    break;
                }
            }
            if (found >= page)
                return;
            script.action(1);
        }
    }

    ScreenplayDocument document;
    BeatRail rail;
    ScreenplayEditor editor;
};

// Deletes what the windows handed to deleteLater and lets them settle.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

template <typename Combo>
QStringList comboItems(const Combo *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// The buttons and labels of a window, by their text as shown.
template <typename T>
QList<T *> childrenWithText(QWidget *root, const QString &text)
{
    QList<T *> found;
    for (T *child : root->findChildren<T *>()) {
        QString shown = child->text();
        if constexpr (std::is_base_of_v<QAbstractButton, T>)
            shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
        if (shown == text && child->isVisibleTo(root))
            found.append(child);
    }
    return found;
}

inline QAbstractButton *button(QWidget *root, const QString &text)
{
    const QList<QAbstractButton *> found = childrenWithText<QAbstractButton>(root, text);
    return found.size() == 1 ? found.first() : nullptr;
}

// The shown texts of the visible buttons of one kind, in creation order.
template <typename T>
QStringList buttonTexts(QWidget *root)
{
    QStringList texts;
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisibleTo(root))
            texts.append(child->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    return texts;
}

inline QString pdfText(const QString &path)
{
    return PdfTools::text(path, 0, PdfTools::TextMode::Layout);
}

// Answers the print dialog and the PDF file chooser of the report windows:
// the print goes into a PDF file, the chooser answers a given name.
struct OutputAnswers
{
    OutputAnswers()
    {
        OutputDialogs::setPrintDialogHook([this](QPrinter *printer) {
            ++printDialogs;
            if (!acceptPrint)
                return false;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printed());
            return true;
        });
        FileDialogs::setSaveFileFunction([this](QWidget *, const QString &caption, const QString &,
                                                const QString &filter, const QString &suffix) {
            captions.append(caption);
            filters.append(filter);
            suffixes.append(suffix);
            return answer;
        });
    }
    ~OutputAnswers()
    {
        OutputDialogs::resetToDefaults();
        FileDialogs::resetToDefaults();
    }

    QString printed() const { return dir.filePath(QStringLiteral("printed.pdf")); }
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    bool acceptPrint = true;
    int printDialogs = 0;
    QString answer;
    QStringList captions;
    QStringList filters;
    QStringList suffixes;
};
