#pragma once

#include "files/titlepagepainter.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPaintDevice;
class QPainter;
class QPushButton;
class QRadioButton;
class QSlider;
class QTextEdit;
class TitlePagePreviewWidget;

// The "Title Page" dialog. Its widgets are the title page's storage: the
// document holds one of these for the life of the project, the project file
// reads and writes the values through the accessors, and PDF export and
// printing paint the page from them.
class TitlePageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TitlePageDialog(QWidget *parent = nullptr);

    QString title() const; // trimmed
    QString writtenByInformation() const;
    QString contactInformation() const;
    int style() const;         // 0 plain, 1 underlined, 2 quoted
    int titleFontSize() const; // points
    bool titleBold() const;
    bool titleItalic() const;
    bool hasTitleImage() const;
    QByteArray titleImageData() const { return m_titleImageData; }
    QString titleImageFormat() const { return m_titleImageFormat; }
    int titleImageScale() const; // per cent, 10..100

    void setTitle(const QString &title);
    void setWrittenByInformation(const QString &text);
    void setContactInformation(const QString &text);
    void setStyle(int style);           // other values keep the current style
    void setTitleFontSize(int size);    // sizes not offered keep the current size
    void setTitleBold(bool bold);
    void setTitleItalic(bool italic);
    void setTitleImage(const QByteArray &data, const QString &format);
    void clearTitleImage();
    void setTitleImageScale(int scale); // clamped to 10..100

    // Every value back to a new project's: no texts, plain, 12 points,
    // neither bold nor italic, no image, scale 100.
    void resetTitlePage();

    // The values as the PDF and the print show them (title trimmed), or as
    // the preview shows them (title as typed).
    TitlePagePainter::Content content(bool asTyped = false) const;

    // PDF: the device's whole page in device pixels, transform reset.
    void paintPdfPage(QPainter &painter, const QPaintDevice &device) const;
    // Print: an 8.5 × 11 inch page at the given resolution, in the painter's coordinates.
    void paintPrintPage(QPainter &painter, double dpiX, double dpiY) const;
    // Preview: the page scaled into pageRect.
    void paintPreviewPage(QPainter &painter, const QRect &pageRect) const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildStyleRow(QHBoxLayout *row);
    void buildImageRow(QHBoxLayout *row);
    void chooseTitleImage();
    void applyContent(const TitlePagePainter::Content &content);
    void updatePreview();

    QLineEdit *m_titleEdit = nullptr;
    QRadioButton *m_plainButton = nullptr;
    QRadioButton *m_underlinedButton = nullptr;
    QRadioButton *m_quotedButton = nullptr;
    QComboBox *m_fontSizeCombo = nullptr;
    QPushButton *m_boldButton = nullptr;
    QPushButton *m_italicButton = nullptr;
    QPushButton *m_chooseImageButton = nullptr;
    QPushButton *m_removeImageButton = nullptr;
    QSlider *m_imageScaleSlider = nullptr;
    QLabel *m_imageScaleLabel = nullptr;
    QTextEdit *m_writtenByEdit = nullptr;
    QTextEdit *m_contactEdit = nullptr;
    TitlePagePreviewWidget *m_preview = nullptr;
    QByteArray m_titleImageData;
    QString m_titleImageFormat;

    // What the dialog held when it was opened; Cancel goes back to it.
    std::optional<TitlePagePainter::Content> m_valuesAtOpen;
};
