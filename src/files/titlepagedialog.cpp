/*
 * Builds a window with editing fields on one side and a page preview on the other, and hands their
 * current values to the painter. Texts, style, size and scale live in the widgets themselves,
 * while the image's bytes and format are held beside them. Setters change the widgets, whose
 * change signals ask the preview to repaint, and content() gathers the values into one struct for
 * PDF, print and preview alike. A copy of that struct is taken when the dialog is shown and put
 * back through applyContent() when it is rejected; accepting leaves the widgets as edited.
 */
#include "files/titlepagedialog.h"

#include "files/filedialogs.h"
#include "files/titlepagepreviewwidget.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QTextEdit>

#include <algorithm>

namespace {

// Captions of the one button that picks an image; setTitleImage() and clearTitleImage() switch
// between them so that the caption tells whether an image is stored.
const char *const chooseImageText = "Choose Title Image...";
const char *const replaceImageText = "Replace Title Image...";

// Rich text pasted into the box arrives as plain text, so the box shows no formatting that
// toPlainText() would later drop. The parent owns the box.
QTextEdit *plainTextBox(QWidget *parent)
{
    auto *edit = new QTextEdit(parent);
    edit->setAcceptRichText(false);
    return edit;
}

} // namespace

// The order matters: the preview and the widgets made by the two build functions have to exist
// before the connects at the end use them. Signals sent while the initial values are set reach no
// slot yet, so they ask for no repaint of a half-built dialog.
TitlePageDialog::TitlePageDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Title Page"));
    if (const QScreen *s = screen()) {
        const QRect available = s->availableGeometry();
        // An available area of 1920 × 1040 gives a dialog of 1344 × 780.
        resize(int(0.7 * available.width()), int(0.75 * available.height()));
    } else {
        resize(950, 600);
    }

    auto *columns = new QHBoxLayout(this);
    auto *editing = new QWidget(this);
    auto *column = new QVBoxLayout(editing);
    m_preview = new TitlePagePreviewWidget(this);
    m_preview->setMinimumWidth(350);
    m_preview->setStyleSheet(
        QStringLiteral("background-color: white;border: 1px solid rgb(220,220,220);"));
    columns->addWidget(editing, 1);
    columns->addWidget(m_preview, 1);

    m_titleEdit = new QLineEdit(editing);
    column->addWidget(new QLabel(QStringLiteral("Title"), editing));
    column->addWidget(m_titleEdit);
    auto *styleRow = new QHBoxLayout;
    buildStyleRow(styleRow);
    column->addLayout(styleRow);
    auto *imageRow = new QHBoxLayout;
    buildImageRow(imageRow);
    column->addLayout(imageRow);

    m_writtenByEdit = plainTextBox(editing);
    m_contactEdit = plainTextBox(editing);
    column->addWidget(
        new QLabel(QStringLiteral("Written by Information (Line breaks are preserved)"), editing));
    column->addWidget(m_writtenByEdit, 1);
    column->addWidget(
        new QLabel(QStringLiteral("Contact Information (Line breaks are preserved)"), editing));
    column->addWidget(m_contactEdit, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, editing);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    // textChanged is also sent when a setter fills the field, so values loaded by code reach the
    // preview just as typed ones do.
    connect(m_titleEdit, &QLineEdit::textChanged, this, &TitlePageDialog::updatePreview);
    connect(m_writtenByEdit, &QTextEdit::textChanged, this, &TitlePageDialog::updatePreview);
    connect(m_contactEdit, &QTextEdit::textChanged, this, &TitlePageDialog::updatePreview);
    // Moving from one style to another toggles two radio buttons and so calls updatePreview()
    // twice. That costs little, because pending update() requests of a widget are merged into one
    // repaint.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_plainButton),
                                    static_cast<QAbstractButton *>(m_underlinedButton),
                                    static_cast<QAbstractButton *>(m_quotedButton),
                                    static_cast<QAbstractButton *>(m_boldButton),
                                    static_cast<QAbstractButton *>(m_italicButton)})
        connect(button, &QAbstractButton::toggled, this, &TitlePageDialog::updatePreview);
    connect(m_fontSizeCombo, &QComboBox::currentTextChanged, this, &TitlePageDialog::updatePreview);
    // After construction the percentage label is written here alone, so code that changes the
    // scale has to go through the slider to keep the two in step.
    connect(m_imageScaleSlider, &QSlider::valueChanged, this, [this](int value) {
        m_imageScaleLabel->setText(QString::number(value) + QLatin1Char('%'));
        updatePreview();
    });
    connect(m_chooseImageButton, &QPushButton::clicked, this, &TitlePageDialog::chooseTitleImage);
    connect(m_removeImageButton, &QPushButton::clicked, this, &TitlePageDialog::clearTitleImage);
}

void TitlePageDialog::buildStyleRow(QHBoxLayout *row)
{
    // Radio buttons with a common parent exclude one another without a button group. Adding the
    // row to the column moves the three to the same new parent, so this still holds afterwards,
    // and setStyle() relies on it.
    m_plainButton = new QRadioButton(QStringLiteral("Plain"), this);
    m_underlinedButton = new QRadioButton(QStringLiteral("Underlined"), this);
    m_quotedButton = new QRadioButton(QStringLiteral("Quoted"), this);
    m_plainButton->setChecked(true);

    m_fontSizeCombo = new QComboBox(this);
    // The list also limits what setTitleFontSize() can select, since that looks a size up by its
    // text.
    for (int size : {10, 12, 14, 16, 18, 20, 24, 28, 32, 36})
        m_fontSizeCombo->addItem(QString::number(size));
    m_fontSizeCombo->setEditable(false);
    // The first item added became the current one, so 12, the default of Content, has to be picked
    // explicitly.
    m_fontSizeCombo->setCurrentText(QStringLiteral("12"));

    m_boldButton = new QPushButton(QStringLiteral("B"), this);
    m_boldButton->setCheckable(true);
    QFont boldFont = m_boldButton->font();
    boldFont.setWeight(QFont::Bold);
    m_boldButton->setFont(boldFont);
    m_italicButton = new QPushButton(QStringLiteral("I"), this);
    m_italicButton->setCheckable(true);
    QFont italicFont = m_italicButton->font();
    italicFont.setItalic(true);
    m_italicButton->setFont(italicFont);

    row->addWidget(m_plainButton);
    row->addSpacing(40);
    row->addWidget(m_underlinedButton);
    row->addSpacing(40);
    row->addWidget(m_quotedButton);
    row->addSpacing(24);
    row->addWidget(new QLabel(QStringLiteral("Size"), this));
    row->addWidget(m_fontSizeCombo);
    row->addSpacing(8);
    row->addWidget(m_boldButton);
    row->addWidget(m_italicButton);
    row->addStretch();
}

void TitlePageDialog::buildImageRow(QHBoxLayout *row)
{
    m_chooseImageButton = new QPushButton(QString::fromLatin1(chooseImageText), this);
    m_removeImageButton = new QPushButton(QStringLiteral("Remove"), this);
    m_removeImageButton->setEnabled(false);
    m_imageScaleSlider = new QSlider(Qt::Horizontal, this);
    // The range has to be set first: a new slider runs from 0 to 99, and setValue(100) would stop
    // at 99.
    m_imageScaleSlider->setRange(10, 100);
    m_imageScaleSlider->setValue(100);
    // Written by hand to match the slider, whose signal is not connected yet.
    m_imageScaleLabel = new QLabel(QStringLiteral("100%"), this);
    m_imageScaleLabel->setMinimumWidth(40);

    row->addWidget(m_chooseImageButton);
    row->addWidget(m_removeImageButton);
    row->addSpacing(20);
    row->addWidget(new QLabel(QStringLiteral("Scale"), this));
    row->addWidget(m_imageScaleSlider, 1);
    row->addWidget(m_imageScaleLabel);
}

QString TitlePageDialog::title() const
{
    return m_titleEdit->text().trimmed();
}

QString TitlePageDialog::writtenByInformation() const
{
    return m_writtenByEdit->toPlainText();
}

QString TitlePageDialog::contactInformation() const
{
    return m_contactEdit->toPlainText();
}

// Plain is the fallback and is not tested, so the result is one of the three styles whatever state
// the buttons are in.
int TitlePageDialog::style() const
{
    if (m_underlinedButton->isChecked())
        return TitlePagePainter::Underlined;
    if (m_quotedButton->isChecked())
        return TitlePagePainter::Quoted;
    return TitlePagePainter::Plain;
}

int TitlePageDialog::titleFontSize() const
{
    bool ok = false;
    // The items are decimal numbers and the box is not editable, so this succeeds while an item is
    // selected; 0 reports that there was no number to read.
    const int size = m_fontSizeCombo->currentText().toInt(&ok, 10);
    return ok ? size : 0;
}

bool TitlePageDialog::titleBold() const
{
    return m_boldButton->isChecked();
}

bool TitlePageDialog::titleItalic() const
{
    return m_italicButton->isChecked();
}

bool TitlePageDialog::hasTitleImage() const
{
    return !m_titleImageData.isEmpty();
}

int TitlePageDialog::titleImageScale() const
{
    return m_imageScaleSlider->value();
}

// The text is stored untrimmed; trimming happens on reading, in title().
void TitlePageDialog::setTitle(const QString &title)
{
    m_titleEdit->setText(title);
}

void TitlePageDialog::setWrittenByInformation(const QString &text)
{
    m_writtenByEdit->setPlainText(text);
}

void TitlePageDialog::setContactInformation(const QString &text)
{
    m_contactEdit->setPlainText(text);
}

// The checked button of an exclusive set ignores setChecked(false), and checking another one
// releases it. Going from plain to quoted, the first two calls change nothing and the third moves
// the mark. With a value such as 7 the three calls are all false, so the old style stays.
void TitlePageDialog::setStyle(int style)
{
    m_plainButton->setChecked(style == TitlePagePainter::Plain);
    m_underlinedButton->setChecked(style == TitlePagePainter::Underlined);
    m_quotedButton->setChecked(style == TitlePagePainter::Quoted);
}

void TitlePageDialog::setTitleFontSize(int size)
{
    // findText() gives -1 for a size not in the list, such as 13.
    const int index = m_fontSizeCombo->findText(QString::number(size));
    if (index >= 0)
        m_fontSizeCombo->setCurrentIndex(index);
}

void TitlePageDialog::setTitleBold(bool bold)
{
    m_boldButton->setChecked(bold);
}

void TitlePageDialog::setTitleItalic(bool italic)
{
    m_italicButton->setChecked(italic);
}

// The bytes are stored without a decoding test; chooseTitleImage() makes that test before it calls
// this. Empty data puts the buttons in their no-image state. The repaint is asked for directly, as
// no widget signal reports a changed image.
void TitlePageDialog::setTitleImage(const QByteArray &data, const QString &format)
{
    m_titleImageData = data;
    m_titleImageFormat = format;
    const bool stored = !data.isEmpty();
    m_removeImageButton->setEnabled(stored);
    m_chooseImageButton->setText(QString::fromLatin1(stored ? replaceImageText : chooseImageText));
    updatePreview();
}

// Also the slot of the Remove button. The scale is left alone, so an image chosen next appears at
// the current slider value.
void TitlePageDialog::clearTitleImage()
{
    m_titleImageData.clear();
    m_titleImageFormat.clear();
    m_removeImageButton->setEnabled(false);
    m_chooseImageButton->setText(QString::fromLatin1(chooseImageText));
    updatePreview();
}

void TitlePageDialog::setTitleImageScale(int scale)
{
    // 0 becomes 10 and 250 becomes 100. Label and preview follow through valueChanged, which is
    // sent when the value really changes.
    m_imageScaleSlider->setValue(std::clamp(scale, 10, 100));
}

void TitlePageDialog::resetTitlePage()
{
    // The defaults written in Content are the reset values, so a changed default there changes a
    // new title page too.
    applyContent(TitlePagePainter::Content());
}

// The title is the one value that depends on asTyped. The untrimmed form also serves for the copy
// taken at opening, so that Cancel gives back the exact text.
TitlePagePainter::Content TitlePageDialog::content(bool asTyped) const
{
    TitlePagePainter::Content c;
    c.title = asTyped ? m_titleEdit->text() : title();
    c.style = style();
    c.fontSize = titleFontSize();
    c.bold = titleBold();
    c.italic = titleItalic();
    c.imageData = m_titleImageData;
    c.imageFormat = m_titleImageFormat;
    c.imageScale = titleImageScale();
    c.writtenBy = writtenByInformation();
    c.contact = contactInformation();
    return c;
}

void TitlePageDialog::applyContent(const TitlePagePainter::Content &c)
{
    setTitle(c.title);
    setStyle(c.style);
    setTitleFontSize(c.fontSize);
    setTitleBold(c.bold);
    setTitleItalic(c.italic);
    // The empty case is split off so that the stored format is cleared along with the bytes.
    if (c.imageData.isEmpty())
        clearTitleImage();
    else
        setTitleImage(c.imageData, c.imageFormat);
    setTitleImageScale(c.imageScale);
    setWrittenByInformation(c.writtenBy);
    setContactInformation(c.contact);
}

// The geometry is computed in device pixels, so any scaling the caller has set must be dropped
// first or it would apply twice. save() and restore() give the caller its transform, pen and font
// back.
void TitlePageDialog::paintPdfPage(QPainter &painter, const QPaintDevice &device) const
{
    const TitlePagePainter::Content c = content();
    painter.save();
    painter.resetTransform();
    TitlePagePainter::paint(painter, c,
                            TitlePagePainter::pdfGeometry(c, device.width(), device.height()));
    painter.restore();
}

// Unlike the PDF variant this keeps the painter's transform, so the caller's offset or scaling
// decides where the page lands.
void TitlePageDialog::paintPrintPage(QPainter &painter, double dpiX, double dpiY) const
{
    const TitlePagePainter::Content c = content();
    painter.save();
    TitlePagePainter::paint(painter, c, TitlePagePainter::printGeometry(c, dpiX, dpiY));
    painter.restore();
}

void TitlePageDialog::paintPreviewPage(QPainter &painter, const QRect &pageRect) const
{
    const TitlePagePainter::Content c = content(true);
    // 850 is the width of the painter's preview page. A pageRect 425 wide gives 0.5, and the page
    // then takes 550 in height; the rectangle's own height is not used, so it should have the
    // proportions 8.5 to 11.
    const double scale = pageRect.width() / 850.0;
    painter.save();
    // Moving before scaling keeps the offset in the caller's units; the other way round, at scale
    // 0.5, an offset of 20 would move the page by 10.
    painter.translate(pageRect.topLeft());
    painter.scale(scale, scale);
    TitlePagePainter::paint(painter, c, TitlePagePainter::previewGeometry(c));
    painter.restore();
}

void TitlePageDialog::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimized window
    // returns. Taking the copy again then would make Cancel keep edits made since opening.
    if (!event->spontaneous())
        m_valuesAtOpen = content(true);
    QDialog::showEvent(event);
}

void TitlePageDialog::reject()
{
    // Cancel leaves the title page as it was when the dialog opened.
    if (m_valuesAtOpen)
        applyContent(*m_valuesAtOpen);
    // Dropping the copy means that a second reject() without a new showing restores nothing.
    m_valuesAtOpen.reset();
    QDialog::reject();
}

// Each early return leaves the stored image, its format and the buttons untouched, and shows no
// message.
void TitlePageDialog::chooseTitleImage()
{
    const QString path =
        FileDialogs::getOpenFileName(this, QStringLiteral("Choose Title Image"), QString(),
                                     QStringLiteral("Title Images (*.png *.jpg *.jpeg *.svg)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return;
    // The format comes from the file name, not the contents: "Photo.JPG" gives "jpg" and is then
    // stored as "jpeg".
    QString format = QFileInfo(path).suffix().toLower();
    if (format == QLatin1String("jpg"))
        format = QStringLiteral("jpeg");
    // Bytes that would paint nothing are not taken, so the old image stays.
    if (!TitlePagePainter::imageSize(data, format).isValid())
        return;
    setTitleImage(data, format);
}

void TitlePageDialog::updatePreview()
{
    // update() queues the repaint for the event loop, so the setters run by applyContent() do not
    // each paint the page.
    if (m_preview)
        m_preview->update();
}
