/*
 * Converts between FDX documents and the script's list of blocks. Reading is one forward pass over
 * a stream reader: read() looks at each start element and hands the reader to a helper, which
 * consumes the element up to its end tag before the loop goes on. The helpers share a ReadState
 * that holds the blocks so far and the next free id, and it reaches the caller's script only if
 * the whole document was read without error. Writing walks the blocks in order and looks up the
 * columns of a dual dialogue by block id. The file variants wrap the device variants.
 */
#include "files/fdxcodec.h"

#include "files/savetarget.h"
#include "model/textunits.h"

#include <QFile>
#include <QLoggingCategory>
#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// The category starts at warning level, so the qCDebug lines below print nothing unless logging
// rules enable them.
Q_LOGGING_CATEGORY(lcFdx, "quillane.fdx", QtWarningMsg)

namespace {

const QString ParagraphTag = QStringLiteral("Paragraph");
const QString TextTag = QStringLiteral("Text");
const QString DualDialogueTag = QStringLiteral("DualDialogue");
const QString ScenePropertiesTag = QStringLiteral("SceneProperties");
const QString GeneralType = QStringLiteral("General");

// What one read has gathered so far. Ids are handed out from nextId in document order, both by
// append() and by readDualDialogue(), so no two blocks of a read share one.
struct ReadState
{
    FdxCodec::Script script;
    int nextId = 1;

    void append(ScreenplayBlockType type, const QString &text)
    {
        script.blocks.append(ScreenplayBlock(nextId++, type, FdxCodec::importedText(type, text)));
    }
};

// Markup nested deeper than this inside one Text element is not a script.
constexpr int kMaxTextNesting = 256;

// The character data of the Text element just started, markup inside it
// included. Read in a loop, not recursively, so that no nesting depth can
// exhaust the stack; absurd nesting is a reader error.
QString readTextContent(QXmlStreamReader &xml)
{
    QString text;
    // The Text start tag has already been read and counts as depth 1; its own end tag brings the
    // depth to 0 and ends the loop.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            // A raised error makes atEnd() true, which ends this loop and those of the callers,
            // and read() then fails as for malformed XML.
            if (++depth > kMaxTextNesting)
                xml.raiseError(QStringLiteral("The text of a paragraph is nested too deeply."));
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

// The text of a typed paragraph: every Text element up to the paragraph's
// end, joined with nothing between them; scene properties carry no script
// text. A Text element that holds markup of its own gives its plain text.
QString gatherParagraphText(QXmlStreamReader &xml)
{
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == ParagraphTag)
            break;
        if (!xml.isStartElement())
            continue;
        // Skipping the element whole keeps a Paragraph inside it from ending this loop early, and
        // a Text inside it from being added.
        if (xml.name() == ScenePropertiesTag)
            xml.skipCurrentElement();
        else if (xml.name() == TextTag)
            text += readTextContent(xml);
    }
    return text;
}

// A DualDialogue element: its cues, dialogue and parentheticals in order,
// split into the two columns at the second cue.
void readDualDialogue(QXmlStreamReader &xml, ReadState &state)
{
    // Both columns are collected into one list first, because the place of the split is known only
    // once the cues have been seen.
    QList<ScreenplayBlock> column;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == DualDialogueTag)
            break;
        if (!xml.isStartElement() || xml.name() != ParagraphTag)
            continue;
        const QString paragraphType = xml.attributes().value(QStringLiteral("Type")).toString();
        // An untyped paragraph is only a wrapper; going on without consuming it lets the loop meet
        // the typed paragraphs inside.
        if (paragraphType.isEmpty())
            continue;
        // Read the text before checking the type, so that the reader stands at the paragraph's end
        // even when the paragraph is dropped.
        const QString text = gatherParagraphText(xml);
        ScreenplayBlockType type = Action;
        if (!FdxCodec::blockTypeForParagraph(paragraphType, &type))
            continue;
        if (type != Character && type != Dialogue && type != Parenthetical)
            continue;
        // The id 0 is a placeholder; the real one is given below, after the dual dialogue block
        // has taken its own.
        column.append(ScreenplayBlock(0, type, FdxCodec::importedText(type, text)));
    }
    // Nothing usable was found, so no block is added and no id is used up.
    if (column.isEmpty())
        return;

    // With the paragraphs cue, dialogue, cue, dialogue the second cue is at index 2, so 0 and 1 go
    // left and 2 and 3 go right. Without a second cue the split stays at the end and everything
    // goes left.
    int split = int(column.size());
    int cues = 0;
    for (int i = 0; i < column.size(); ++i) {
        if (column.at(i).type() == Character && ++cues == 2) {
            split = i;
            break;
        }
    }
    // The container takes its id before its column blocks: with nextId at 5 and four paragraphs,
    // the block gets 5, the columns 6 to 9, and the next block 10.
    const int key = state.nextId++;
    DualDialogueData data;
    for (int i = 0; i < column.size(); ++i) {
        ScreenplayBlock block = column.at(i);
        block.setBlockId(state.nextId++);
        (i < split ? data.left : data.right).append(block);
    }
    state.script.blocks.append(ScreenplayBlock(key, DualDialogue));
    state.script.dualDialogues.insert(key, data);
}

// A "General" paragraph is the container of a dual dialogue; any other
// content of it has no element in the script.
void readGeneralParagraph(QXmlStreamReader &xml, ReadState &state)
{
    // Counts the paragraphs open inside this one, so that only the matching end tag ends the loop.
    // Paragraphs of a dual dialogue don't count, since readDualDialogue() consumes them with their
    // end tags.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == ParagraphTag) {
            if (depth == 0)
                break;
            --depth;
        } else if (xml.isStartElement()) {
            if (xml.name() == DualDialogueTag)
                readDualDialogue(xml, state);
            else if (xml.name() == ParagraphTag)
                ++depth;
        }
    }
}

void writeParagraph(QXmlStreamWriter &xml, const ScreenplayBlock &block)
{
    xml.writeStartElement(ParagraphTag);
    xml.writeAttribute(QStringLiteral("Type"), FdxCodec::paragraphTypeForBlock(block.type()));
    if (block.type() == Transition)
        xml.writeAttribute(QStringLiteral("Alignment"), QStringLiteral("Right"));
    // The text is written even when empty, so an empty block comes back as an empty block of the
    // same type.
    xml.writeTextElement(TextTag, block.text());
    xml.writeEndElement();
}

void writeDualDialogue(QXmlStreamWriter &xml, const DualDialogueData &data)
{
    xml.writeStartElement(ParagraphTag);
    xml.writeAttribute(QStringLiteral("Type"), GeneralType);
    xml.writeStartElement(DualDialogueTag);
    // The left column is written before the right with no mark between them. Reading splits at the
    // second cue, so the columns come back as they were when the left holds one cue and the right
    // begins with one.
    for (const ScreenplayBlock &block : data.left + data.right) {
        const ScreenplayBlockType type = block.type();
        if (type == Character || type == Dialogue || type == Parenthetical)
            writeParagraph(xml, block);
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

// Writes a fixed header: the page number followed by a period, at the right, on every page but the
// first. No footer is shown.
void writeHeaderAndFooter(QXmlStreamWriter &xml)
{
    xml.writeStartElement(QStringLiteral("HeaderAndFooter"));
    xml.writeAttribute(QStringLiteral("HeaderVisible"), QStringLiteral("Yes"));
    xml.writeAttribute(QStringLiteral("HeaderFirstPage"), QStringLiteral("No"));
    xml.writeAttribute(QStringLiteral("FooterVisible"), QStringLiteral("No"));
    xml.writeAttribute(QStringLiteral("FooterFirstPage"), QStringLiteral("No"));
    xml.writeAttribute(QStringLiteral("StartingPage"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("Header"));
    // This paragraph has no Type, so read() passes over it as a wrapper and its "." never becomes
    // script text.
    xml.writeStartElement(ParagraphTag);
    xml.writeAttribute(QStringLiteral("Alignment"), QStringLiteral("Right"));
    xml.writeStartElement(QStringLiteral("DynamicLabel"));
    xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("Page #"));
    xml.writeEndElement();
    xml.writeTextElement(TextTag, QStringLiteral("."));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
}

} // namespace

bool FdxCodec::blockTypeForParagraph(const QString &paragraphType, ScreenplayBlockType *type)
{
    static const QHash<QString, ScreenplayBlockType> types = {
        {QStringLiteral("Scene Heading"), SceneHeading},
        {QStringLiteral("Action"), Action},
        {QStringLiteral("Character"), Character},
        {QStringLiteral("Dialogue"), Dialogue},
        {QStringLiteral("Parenthetical"), Parenthetical},
        {QStringLiteral("Transition"), Transition},
    };
    // The lookup is exact, including upper and lower case. On a miss *type is left untouched, so
    // callers must check the result.
    const auto it = types.constFind(paragraphType);
    if (it == types.constEnd())
        return false;
    *type = it.value();
    return true;
}

QString FdxCodec::paragraphTypeForBlock(ScreenplayBlockType type)
{
    // Action shares the final return, which also gives a value outside the enumeration a valid
    // type. DualDialogue gives "General", which blockTypeForParagraph() does not map back, because
    // such a container is read by its own helper.
    switch (type) {
    case SceneHeading:
        return QStringLiteral("Scene Heading");
    case Character:
        return QStringLiteral("Character");
    case Dialogue:
        return QStringLiteral("Dialogue");
    case Parenthetical:
        return QStringLiteral("Parenthetical");
    case Transition:
        return QStringLiteral("Transition");
    case DualDialogue:
        return GeneralType;
    case Action:
        break;
    }
    return QStringLiteral("Action");
}

QString FdxCodec::importedText(ScreenplayBlockType type, const QString &text)
{
    // A character reference can carry a carriage return that no export
    // would give back; the script's line break is "\n".
    QString result = TextUnits::plainText(text).trimmed();
    if (type == SceneHeading) {
        // Starts at 1 because each dash is judged by the character before it. "INT. HOUSE - DAY"
        // gets an em dash, while the hyphen in "DRIVE-IN" follows a letter and stays. An en dash
        // (0x2013) is treated like a hyphen.
        for (qsizetype i = 1; i < result.size(); ++i) {
            const QChar ch = result.at(i);
            if ((ch == QLatin1Char('-') || ch == QChar(0x2013)) && result.at(i - 1).isSpace())
                result[i] = QChar(0x2014);
        }
    }
    if (type == SceneHeading || type == Character || type == Transition)
        result = result.toUpper();
    return result;
}

bool FdxCodec::read(QIODevice &device, Script &script, QString *errorString, int firstBlockId)
{
    QXmlStreamReader xml(&device);
    // Everything is gathered here and not in the caller's script, which must stay unchanged if an
    // error turns up late in the document.
    ReadState state;
    state.nextId = firstBlockId;
    bool sawRoot = false;

    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // The first start element is the root; any name but FinalDraft raises an error that the
        // check after the loop reports.
        if (!sawRoot) {
            sawRoot = true;
            if (xml.name() != QLatin1String("FinalDraft")) {
                xml.raiseError(QStringLiteral("The file is not a Final Draft document."));
                break;
            }
            continue;
        }
        // A dual dialogue can also turn up outside a General paragraph, for instance inside an
        // untyped wrapper.
        if (xml.name() == DualDialogueTag) {
            readDualDialogue(xml, state);
            continue;
        }
        if (xml.name() != ParagraphTag)
            continue;
        const QString paragraphType = xml.attributes().value(QStringLiteral("Type")).toString();
        if (paragraphType == QLatin1String("Scene Heading"))
            qCDebug(lcFdx) << "---- SCENE HEADING START ----";
        // An untyped paragraph is a wrapper: its inner elements come next.
        if (paragraphType.isEmpty())
            continue;
        // This has to come before the text is gathered: gatherParagraphText() would run through
        // the container, and the type lookup would then drop it with the dialogue inside.
        if (paragraphType == GeneralType) {
            readGeneralParagraph(xml, state);
            continue;
        }
        // Paragraphs of an unknown type are read to their end as well, then dropped without using
        // an id.
        const QString text = gatherParagraphText(xml);
        ScreenplayBlockType type = Action;
        if (blockTypeForParagraph(paragraphType, &type))
            state.append(type, text);
    }

    if (!xml.hasError() && !sawRoot)
        xml.raiseError(QStringLiteral("The file holds no XML document."));
    // Errors raised by the helpers arrive here too, since they stay with the reader; the message
    // gets the line and column where it stopped.
    if (xml.hasError()) {
        if (errorString) {
            *errorString = QStringLiteral("%1 (line %2, column %3)")
                               .arg(xml.errorString(), QString::number(xml.lineNumber()),
                                    QString::number(xml.columnNumber()));
        }
        qCDebug(lcFdx) << "FDX read error:" << xml.errorString();
        return false;
    }
    script = state.script;
    return true;
}

bool FdxCodec::readFile(const QString &path, Script &script, QString *errorString, int firstBlockId)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return read(file, script, errorString, firstBlockId);
}

bool FdxCodec::write(QIODevice &device, const Script &script)
{
    QXmlStreamWriter xml(&device);
    // The indentation this adds lies between elements and does no harm on reading, where only
    // characters inside a Text element are kept.
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("FinalDraft"));
    xml.writeAttribute(QStringLiteral("DocumentType"), QStringLiteral("Script"));
    xml.writeAttribute(QStringLiteral("Template"), QStringLiteral("No"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    xml.writeStartElement(QStringLiteral("Content"));
    for (const ScreenplayBlock &block : script.blocks) {
        if (block.type() != DualDialogue) {
            writeParagraph(xml, block);
            continue;
        }
        // Columns are found by the block's id, so the ids in the list must match the keys of
        // dualDialogues; a block without an entry writes nothing.
        const auto it = script.dualDialogues.constFind(block.blockId());
        if (it != script.dualDialogues.constEnd())
            writeDualDialogue(xml, it.value());
    }
    xml.writeEndElement();
    writeHeaderAndFooter(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

bool FdxCodec::writeFile(const QString &path, const Script &script, QString *errorString)
{
    // The document is built in memory first, so a failure while producing the XML returns before
    // the target path is touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer, script)) {
        if (errorString)
            *errorString = buffer.errorString();
        return false;
    }
    buffer.close();
    return writeFileReplacing(path, bytes, errorString);
}
