#pragma once

#include "Models/Settings/HoroscopeSettings.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace nv::ui {

class HoroscopeSettingsViewModel;
class NumericStepper;

/// Binds the controls of the settings tabs two-way to members of the view model's working copy. A user
/// change writes its member at once; every replacement of the working copy reads all members again.
///
/// A list bound to a number shows the row of that number. A stored number outside the list shows no
/// selection and stays stored until the user picks a row.
class SettingsBinder : public QObject {
    Q_OBJECT
public:
    template <class T> using Member = std::function<T&(HoroscopeSettings&)>;

    explicit SettingsBinder(HoroscopeSettingsViewModel* viewModel, QObject* parent = nullptr);

    /// The member `field` of the section `section`, e.g. member(&HoroscopeSettings::calculation,
    /// &CalculationSettings::useNutation).
    template <class Section, class T>
    [[nodiscard]] static Member<T> member(Section HoroscopeSettings::*section, T Section::*field) {
        return [section, field](HoroscopeSettings& s) -> T& { return (s.*section).*field; };
    }

    void comboIndex(QComboBox* box, const QStringList& items, Member<int> member);
    void checkBox(QCheckBox* box, Member<bool> member);
    void stepper(NumericStepper* stepper, Member<double> member);
    /// As above for a whole number; the stepper's bounds keep it whole.
    void stepper(NumericStepper* stepper, Member<int> member);
    /// A text box: only typing writes, so a null text stays null until the user edits it.
    void lineEdit(QLineEdit* box, Member<std::optional<QString>> member);
    /// A chart colour box, as a text box: a stored colour that follows the theme (none, "#000000" or a
    /// theme's own) shows as the colour the charts are drawn in, `themeColour`.
    void colourEdit(QLineEdit* box, Member<std::optional<QString>> member,
                    std::function<QString()> themeColour);

    /// Reads every bound member into its control.
    void refresh();

private:
    void addReader(std::function<void()> reader);
    void bindStepper(NumericStepper* stepper, std::function<double()> read,
                     std::function<void(double)> write);

    HoroscopeSettingsViewModel* m_viewModel;
    std::vector<std::function<void()>> m_readers;
    bool m_reading = false;
};

} // namespace nv::ui
