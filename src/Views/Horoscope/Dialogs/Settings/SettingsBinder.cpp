#include "Views/Horoscope/Dialogs/Settings/SettingsBinder.h"

#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Controls/NumericStepper.h"

#include <QCheckBox>
#include <QComboBox>

namespace nv::ui {

SettingsBinder::SettingsBinder(HoroscopeSettingsViewModel* viewModel, QObject* parent)
    : QObject(parent)
    , m_viewModel(viewModel) {
    connect(viewModel, &HoroscopeSettingsViewModel::settingsChanged, this, &SettingsBinder::refresh);
}

void SettingsBinder::addReader(std::function<void()> reader) {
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
    box->addItems(items);
    addReader([this, box, member] {
        const int stored = member(m_viewModel->settings());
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
    addReader([this, stepper, member] {
        // Fixed notation: the decimal reader takes no exponent.
        stepper->setValue(Decimal::parse(QString::number(member(m_viewModel->settings()), 'f', 10)));
    });
    connect(stepper, &NumericStepper::valueChanged, this, [this, stepper, member] {
        if (!m_reading && stepper->value())
            member(m_viewModel->settings()) = stepper->value()->toDouble();
    });
}

} // namespace nv::ui
