/*
 * Edits a moment through six steppers tied both ways to a view model. The constructor builds the
 * fields from one table and collects them in m_fields; setViewModel then walks that list and
 * bindField connects each one. The fields must therefore exist before the first view model is set.
 * A later setViewModel swaps the model under the same fields.
 */
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"

#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DialogLayout.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

DateTimeEditorWindow::DateTimeEditorWindow(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DateTimeEditorWindow"));
    Bind::windowTitle(this, QStringLiteral("NvString.Dialog.DateTimeEditor.Title"));
    setFixedSize(380, 230);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(16);
    using Vm = DateTimeEditorViewModel;
    // The outer index is a grid (date, then time), the inner one a column. Each binding's name
    // must equal the one the view model sends with propertyChanged, or the field would miss
    // changes made there.
    const struct {
        const char* key;
        const char* objectName;
        int minimum;
        int maximum;
        FieldBinding binding;
    } rows[2][3] = {
        {{"NvString.Field.Year", "NumYear", 1, 9999, {"Year", &Vm::year, &Vm::setYear}},
         {"NvString.Field.Month", "NumMonth", 1, 12, {"Month", &Vm::month, &Vm::setMonth}},
         {"NvString.Field.Day", "NumDay", 1, 31, {"Day", &Vm::day, &Vm::setDay}}},
        {{"NvString.Field.Hour", "NumHour", 0, 23, {"Hour", &Vm::hour, &Vm::setHour}},
         {"NvString.Field.Minute", "NumMinute", 0, 59, {"Minute", &Vm::minute, &Vm::setMinute}},
         {"NvString.Field.Second", "NumSecond", 0, 59, {"Second", &Vm::second, &Vm::setSecond}}},
    };
    for (const auto& row : rows) {
        QGridLayout* grid = DialogLayout::grid(8, 4);
        for (int column = 0; column < 3; ++column) {
            grid->setColumnStretch(column, 1);
            grid->addWidget(DialogLayout::columnHeading(this, row[column].key), 0, column);
            NumericStepper* field =
                DialogLayout::stepper(this, row[column].objectName, row[column].minimum, row[column].maximum);
            grid->addWidget(field, 1, column);
            // The table is const and its bindings have no stepper yet, so a copy receives the
            // field and is kept.
            FieldBinding binding = row[column].binding;
            binding.field = field;
            m_fields.append(binding);
        }
        outer->addLayout(grid);
    }
    outer->addStretch(1);

    m_ok = DialogLayout::button(this, "OkButton", QStringLiteral("NvString.Action.Ok"));
    // The default button is what QDialog clicks on Enter.
    m_ok->setDefault(true);
    m_cancel = DialogLayout::button(this, "CancelButton", QStringLiteral("NvString.Action.Cancel"));
    outer->addLayout(DialogLayout::buttonRow(12, {m_ok, m_cancel}));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setViewModel(new DateTimeEditorViewModel(DateTime::now(), this));
}

void DateTimeEditorWindow::setViewModel(DateTimeEditorViewModel* viewModel) {
    // The connections have this object as context, so deleting it cuts them all and the former
    // view model neither receives edits nor updates the fields. With a null view model the fields
    // keep their numbers but write nowhere.
    delete m_bindings;
    m_bindings = new QObject(this);
    m_viewModel = viewModel;
    if (!viewModel)
        return;
    for (const FieldBinding& binding : std::as_const(m_fields))
        bindField(binding);
}

void DateTimeEditorWindow::bindField(const FieldBinding& binding) {
    QPointer<DateTimeEditorViewModel> vm = m_viewModel;
    NumericStepper* field = binding.field;
    const auto show = [vm, field, get = binding.get] {
        if (vm)
            field->setValue((vm->*get)());
    };
    // Shown before valueChanged is connected, so that loading the starting value is not written
    // back as an edit.
    show();
    connect(field, &NumericStepper::valueChanged, m_bindings, [vm, field, set = binding.set] {
        if (vm)
            (vm->*set)(field->value());
    });
    const QString member = QLatin1String(binding.name);
    // The signal names the changed property, and each field reloads only for its own.
    connect(vm, &ViewModelBase::propertyChanged, m_bindings, [show, member](const QString& name) {
        if (name == member)
            show();
    });
}

// Each showing starts again from 380 by 230 and widens either side separately: a layout needing
// 420 by 210 gives 420 by 230.
void DateTimeEditorWindow::showEvent(QShowEvent* event) {
    // Not resizable, but never narrower than its fields at a larger text size.
    setFixedSize(QSize(380, 230).expandedTo(layout()->totalMinimumSize()));
    QDialog::showEvent(event);
}

void DateTimeEditorWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is the Cancel button itself, so whatever Cancel does, Escape does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        event->accept();
        // Leaving here keeps QDialog from rejecting a second time on the same key.
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace nv::ui
