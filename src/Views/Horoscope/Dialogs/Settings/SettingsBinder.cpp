/*
 * Keeps controls and the settings working copy in step. Each binding registers a reader, which
 * copies a member into its control, and connects a change signal that writes the member back. The
 * readers run once on binding and again together whenever the view model reports changed settings.
 * A shared flag is raised while they run, so the signals they cause write nothing. The readers
 * hold plain pointers, so a bound control must outlive the last refresh.
 */
#include "Views/Horoscope/Dialogs/Settings/SettingsBinder.h"

#include "Services/Ui/UiThemeManager.h"

#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Controls/NumericStepper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace nv::ui {

SettingsBinder::SettingsBinder(HoroscopeSettingsViewModel* viewModel, QObject* parent)
    : QObject(parent)
    , m_viewModel(viewModel) {
    connect(viewModel, &HoroscopeSettingsViewModel::settingsChanged, this, &SettingsBinder::refresh);
}

void SettingsBinder::addReader(std::function<void()> reader) {
    // Setting a control's value can emit the same signal as a user's change; the flag tells the
    // two apart.
    m_reading = true;
    reader();
    m_reading = false;
    m_readers.push_back(std::move(reader));
}

void SettingsBinder::refresh() {
    m_reading = true;
    for (const auto& reader : m_readers)
        reader();
    m_reading = false;
}

void SettingsBinder::comboIndex(QComboBox* box, const QStringList& items, Member<int> member) {
    // The rows go in before the reader, which checks the stored number against the count, and
    // before the connect, so the row a list selects when first filled is not written.
    box->addItems(items);
    addReader([this, box, member] {
        const int stored = member(m_viewModel->settings());
        // With three rows, a stored 5 selects -1; the slot ignores negative rows, so the 5 is
        // kept.
        box->setCurrentIndex(stored >= 0 && stored < box->count() ? stored : -1);
    });
    connect(box, &QComboBox::currentIndexChanged, this, [this, member](int row) {
        if (!m_reading && row >= 0)
            member(m_viewModel->settings()) = row;
    });
}

void SettingsBinder::checkBox(QCheckBox* box, Member<bool> member) {
    addReader([this, box, member] { box->setChecked(member(m_viewModel->settings())); });
    connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
        if (!m_reading)
            member(m_viewModel->settings()) = on;
    });
}

void SettingsBinder::stepper(NumericStepper* stepper, Member<double> member) {
    bindStepper(
        stepper, [this, member] { return member(m_viewModel->settings()); },
        [this, member](double value) { member(m_viewModel->settings()) = value; });
}

void SettingsBinder::stepper(NumericStepper* stepper, Member<int> member) {
    // Rounds, since a plain cast would turn 2.9999 into 2.
    bindStepper(
        stepper, [this, member] { return double(member(m_viewModel->settings())); },
        [this, member](double value) { member(m_viewModel->settings()) = int(std::lround(value)); });
}

void SettingsBinder::bindStepper(NumericStepper* stepper, std::function<double()> read,
                                 std::function<void(double)> write) {
    addReader([stepper, read] {
        // Fixed notation: the decimal reader takes no exponent.
        stepper->setValue(Decimal::parse(QString::number(read(), 'f', 10)));
    });
    connect(stepper, &NumericStepper::valueChanged, this, [this, stepper, write] {
        // A stepper without a value leaves the member as it was.
        if (!m_reading && stepper->value())
            write(stepper->value()->toDouble());
    });
}

void SettingsBinder::lineEdit(QLineEdit* box, Member<std::optional<QString>> member) {
    // The empty function makes the shared reader show the stored text as it is.
    colourEdit(box, std::move(member), {});
}

void SettingsBinder::colourEdit(QLineEdit* box, Member<std::optional<QString>> member,
                                std::function<QString()> themeColour) {
    addReader([this, box, member, themeColour] {
        const std::optional<QString>& value = member(m_viewModel->settings());
        box->setText(themeColour ? UiThemeManager::resolveChartColor(value, themeColour())
                                 : value.value_or(QString()));
        // A text longer than its box shows its beginning.
        box->setCursorPosition(0);
    });
    // Unlike textChanged, this signal is not emitted by setText, so showing a null text as empty
    // leaves it null.
    connect(box, &QLineEdit::textEdited, this, [this, member](const QString& text) {
        if (!m_reading)
            member(m_viewModel->settings()) = text;
    });
}

} // namespace nv::ui
