/*
 * Runs the dialogs behind the item table's fields and values and writes what they return to the
 * production data. Each action fetches the data from the window and does nothing without it.
 * Values are stored as strings whatever the field type: ISO dates, "HH:mm" times, "1" or "0" for a
 * checkbox, and an empty string for a cleared value. The field dialogs and editValue() call
 * m_rebuild only after a successful change, while storeCheckbox() and the choice of a dropdown
 * value do not call it.
 */
#include "production/itemfieldactions.h"

#include "model/clock.h"
#include "production/breakdownrules.h"
#include "production/itemsorder.h"
#include "production/managerwidgets.h"
#include "production/productionedit.h"
#include "production/productionmanager.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The name and type part of the field dialogs.
struct FieldForm
{
    QLineEdit *name = nullptr;
    QComboBox *type = nullptr;
    QDialogButtonBox *buttons = nullptr;
};

// Builds the part that the Add Field and Edit Field dialogs share. The returned pointers belong to
// the dialog, so they are valid only as long as it lives. The type box comes back empty for the
// caller to fill, while accept and reject are already connected.
FieldForm fieldForm(QDialog &dialog, const QString &title, QSize size,
                    QDialogButtonBox::StandardButtons standard)
{
    dialog.setWindowTitle(title);
    dialog.resize(size);
    auto *layout = new QVBoxLayout(&dialog);
    FieldForm form;
    layout->addWidget(ManagerWidgets::plainLabel(QObject::tr("Field Name"), &dialog));
    form.name = new QLineEdit(&dialog);
    layout->addWidget(form.name);
    layout->addWidget(ManagerWidgets::plainLabel(QObject::tr("Type"), &dialog));
    form.type = new QComboBox(&dialog);
    layout->addWidget(form.type);
    form.buttons = new QDialogButtonBox(standard, &dialog);
    QObject::connect(form.buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(form.buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(form.buttons);
    form.name->setFocus(Qt::OtherFocusReason);
    return form;
}

} // namespace

ItemFieldActions::ItemFieldActions(ProductionManager *window, std::function<void()> rebuild,
                                   QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_rebuild(std::move(rebuild))
{
}

// Puts a field on the item by giving it an empty value record, since a field counts as in use once
// some item has a record for it. A cancelled dialog or a name of nothing but spaces leaves the
// data unchanged.
void ItemFieldActions::addField(const ItemRef &item)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (!data || item.id <= 0)
        return;
    QDialog dialog(m_window);
    FieldForm form = fieldForm(dialog, tr("Add Field — %1").arg(item.name), QSize(400, 220),
                               QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Walks the enum values from Text to Dropdown, so a field type outside that range would not be
    // offered.
    for (int type = ProductionData::Text; type <= ProductionData::Dropdown; ++type)
        form.type->addItem(ItemsOrder::fieldTypeLabel(type));
    form.buttons->button(QDialogButtonBox::Ok)->setText(tr("Add"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = form.name->text().trimmed();
    if (name.isEmpty())
        return;
    // The box holds only labels, so the chosen type is found again from its label. The entries
    // must therefore come from fieldTypeLabel(); an unknown label would give a Text field.
    const int fieldId =
        data->findOrCreateField(name, ItemsOrder::fieldTypeFromLabel(form.type->currentText()));
    if (fieldId <= 0)
        return;
    // A value the item already has for that field is kept, with its options.
    if (BreakdownRules::findValue(data->itemFields(), item.id, fieldId)
        || data->setItemFieldValue(item.id, fieldId, QString()))
        m_rebuild();
}

// Renames or deletes a field for all items. The type is shown but locked, because only the name
// can be edited here.
void ItemFieldActions::editField(const ProductionData::ProductionField &field)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (!data)
        return;
    QDialog dialog(m_window);
    FieldForm form = fieldForm(dialog, tr("Edit Field — %1").arg(field.name), QSize(400, 180),
                               QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    form.name->setText(field.name);
    form.name->selectAll();
    form.type->addItem(ItemsOrder::fieldTypeLabel(field.type));
    form.type->setEnabled(false);
    // Save and Delete Field both close the dialog with accept(); this flag is what tells them
    // apart after exec().
    bool deleting = false;
    QPushButton *remove = form.buttons->addButton(tr("Delete Field"), QDialogButtonBox::DestructiveRole);
    connect(remove, &QPushButton::clicked, &dialog, [&dialog, &deleting]() {
        deleting = true;
        dialog.accept();
    });
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!deleting) {
        const QString name = form.name->text().trimmed();
        // An empty name closes the dialog without a change, and the table is rebuilt only when the
        // rename succeeded.
        if (!name.isEmpty() && data->renameField(field.id, name))
            m_rebuild();
        return;
    }
    QMessageBox box(QMessageBox::Question, tr("Delete Field"),
                    tr("Delete field \"%1\"?").arg(field.name), QMessageBox::Yes | QMessageBox::Cancel,
                    m_window);
    // The field name is the user's own text; with automatic format detection a name such as
    // "<b>x</b>" could be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() == QMessageBox::Yes && data->removeField(field.id))
        m_rebuild();
}

// Stores the state without a rebuild, so the check box in the cell has to show the new state by
// itself.
void ItemFieldActions::storeCheckbox(const ItemRef &item, int fieldId, bool checked)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (data)
        data->setItemFieldValue(item.id, fieldId, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

// Exactly one of the three editors is created, chosen by the field type, and the two other
// pointers stay null. The code after the dialog tests those pointers, not the type, to decide how
// the result is written.
void ItemFieldActions::editValue(const ItemRef &item, const ProductionData::ProductionField &field,
                                 const QString &value)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (!data)
        return;
    QDialog dialog(m_window);
    dialog.setWindowTitle(QStringLiteral("%1 — %2").arg(field.name, item.name));
    dialog.resize(400, 160);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(ManagerWidgets::plainLabel(field.name, &dialog));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &dialog);
    bool cleared = false;
    QDateEdit *dateEdit = nullptr;
    QTimeEdit *timeEdit = nullptr;
    QLineEdit *lineEdit = nullptr;
    if (field.type == ProductionData::Date) {
        dateEdit = new QDateEdit(&dialog);
        dateEdit->setCalendarPopup(true);
        dateEdit->setDisplayFormat(ItemsOrder::dateFormat());
        // An empty or unreadable value starts the editor at the current date, so Save without any
        // edit stores that date. The time editor does the same with the current time.
        const QDate date = QDate::fromString(value, Qt::ISODate);
        dateEdit->setDate(date.isValid() ? date : Clock::currentDate());
        layout->addWidget(dateEdit);
    } else if (field.type == ProductionData::Time) {
        timeEdit = new QTimeEdit(&dialog);
        timeEdit->setDisplayFormat(ItemsOrder::timeFormat());
        const QTime time = QTime::fromString(value, QStringLiteral("HH:mm"));
        timeEdit->setTime(time.isValid() ? time : Clock::currentDateTime().time());
        layout->addWidget(timeEdit);
    } else {
        lineEdit = new QLineEdit(value, &dialog);
        // Numbers are checked in the C locale, so "1.5" takes a decimal point whatever the user's
        // locale is, and standard notation leaves out exponents such as "1e3".
        if (field.type == ProductionData::Number) {
            auto *validator = new QDoubleValidator(lineEdit);
            validator->setNotation(QDoubleValidator::StandardNotation);
            validator->setLocale(QLocale::c());
            lineEdit->setValidator(validator);
        }
        lineEdit->selectAll();
        layout->addWidget(lineEdit);
    }
    // Date and time editors cannot be left blank, so emptying the value needs a button of its own.
    // A line edit is simply emptied and saved.
    if (dateEdit || timeEdit) {
        QPushButton *clear = buttons->addButton(tr("Clear"), QDialogButtonBox::ResetRole);
        connect(clear, &QPushButton::clicked, &dialog, [&dialog, &cleared]() {
            cleared = true;
            dialog.accept();
        });
    }
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (lineEdit)
        lineEdit->setFocus(Qt::OtherFocusReason);
    else
        (dateEdit ? static_cast<QWidget *>(dateEdit) : timeEdit)->setFocus(Qt::OtherFocusReason);
    // Return saves what the editor shows; "Clear" stands first in the row
    // and would otherwise take Return and throw the value away.
    buttons->button(QDialogButtonBox::Save)->setDefault(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The formats written here must match those parsed when the editor opens: five past nine is
    // stored as "09:05" and read back with the same "HH:mm". The display format of the editor
    // plays no part in it.
    QString stored;
    if (cleared)
        stored.clear();
    else if (dateEdit)
        stored = dateEdit->date().toString(Qt::ISODate);
    else if (timeEdit)
        stored = timeEdit->time().toString(QStringLiteral("HH:mm"));
    else
        stored = lineEdit->text();
    if (data->setItemFieldValue(item.id, field.id, stored))
        m_rebuild();
}

// Handles a choice in a dropdown cell. The two action indexes mark entries that open a dialog
// instead of being values, and they are tested first so that their texts are never stored as a
// value.
void ItemFieldActions::dropdownChosen(const ItemRef &item, int fieldId, QComboBox *box, int index,
                                      int addOptionIndex, int removeOptionIndex)
{
    ProductionData *data = m_window->productionData();
    const ProductionEdit change(data);
    if (!data)
        return;
    if (index == addOptionIndex) {
        bool ok = false;
        const QString option = QInputDialog::getText(m_window, tr("Add Option"), tr("Option:"),
                                                     QLineEdit::Normal, QString(), &ok);
        if (ok && !option.trimmed().isEmpty())
            data->addItemFieldOption(item.id, fieldId, option);
        // Rebuilds after a cancel too, because the box is still set to the action entry and not to
        // the stored value.
        m_rebuild();
        return;
    }
    // A negative removeOptionIndex means the box has no such entry. Without the first test, an
    // index of -1 (nothing selected) would match it and open the dialog.
    if (removeOptionIndex >= 0 && index == removeOptionIndex) {
        // Options are kept on the value record of this item and field, so another item with the
        // same field can have a different list. Without a record or options there is nothing to
        // ask, and only the rebuild follows.
        const ProductionData::ProductionItemField *record =
            BreakdownRules::findValue(data->itemFields(), item.id, fieldId);
        const QStringList options = record ? record->options : QStringList();
        if (!options.isEmpty()) {
            bool ok = false;
            const QString chosen = QInputDialog::getItem(m_window, tr("Remove Option"), tr("Option:"),
                                                         options, 0, false, &ok);
            if (ok && !chosen.isEmpty())
                data->removeItemFieldOption(item.id, fieldId, chosen);
        }
        m_rebuild();
        return;
    }
    // Entry 0 stands for no value, so index 0 or -1 stores an empty string, while index 2 stores
    // the text of the third entry.
    data->setItemFieldValue(item.id, fieldId, index > 0 ? box->itemText(index) : QString());
}
