#pragma once

#include "model/dualdialoguedata.h"
#include "model/screenplayblock.h"

#include <QHash>
#include <QList>
#include <QString>

class QIODevice;

// Reading and writing Final Draft XML (FDX). Only the paragraphs and their
// element types travel; formatting, notes and everything else of a project
// stay behind.
class FdxCodec
{
public:
    struct Script
    {
        QList<ScreenplayBlock> blocks;
        // Columns of each DualDialogue block, keyed by its id.
        QHash<int, DualDialogueData> dualDialogues;
    };

    // Reads the paragraphs of an FDX document. Blocks are numbered from
    // firstBlockId in document order (a DualDialogue block before its column
    // blocks). False, with an error text, when the file cannot be opened or
    // the XML is malformed; `script` is then left as it was.
    static bool readFile(const QString &path, Script &script, QString *errorString = nullptr,
                         int firstBlockId = 1);
    static bool read(QIODevice &device, Script &script, QString *errorString = nullptr,
                     int firstBlockId = 1);

    // Writes the blocks as an FDX document through a temporary file that
    // replaces the target only once everything was written.
    static bool writeFile(const QString &path, const Script &script, QString *errorString = nullptr);
    static bool write(QIODevice &device, const Script &script);

    // The text an imported paragraph of the given type gets: line breaks as
    // "\n", trimmed; scene headings with a dash after a blank turned into an
    // em dash and upper-cased; cues and transitions upper-cased.
    static QString importedText(ScreenplayBlockType type, const QString &text);
    // The block type of an FDX paragraph type; false for types the script has
    // no element for ("General" among them).
    static bool blockTypeForParagraph(const QString &paragraphType, ScreenplayBlockType *type);
    static QString paragraphTypeForBlock(ScreenplayBlockType type);
};
