#pragma once

#include <QDialog>

#include <optional>

class QLabel;

namespace nv::ui {

class NumericStepper;

/// The modal prompt for one whole number within bounds. Its result is the number confirmed with OK,
/// rounded with halves to the even number and kept within the bounds, or nothing.
class NumberPromptWindow : public QDialog {
    Q_OBJECT
public:
    /// The title is the key's text in the language of this moment. Throws std::invalid_argument when
    /// `minimum` exceeds `maximum`.
    NumberPromptWindow(const QString& titleKey, const QString& promptKey, int minimum, int maximum,
                       int initial, QWidget* parent = nullptr);

    /// The confirmed number; none before OK, after Cancel or Escape, or when the field was empty.
    [[nodiscard]] std::optional<int> value() const { return m_value; }
    [[nodiscard]] NumericStepper* valueInput() const { return m_valueInput; }
    [[nodiscard]] QLabel* promptText() const { return m_promptText; }

    void accept() override;

private:
    int m_minimum;
    int m_maximum;
    std::optional<int> m_value;
    QLabel* m_promptText = nullptr;
    NumericStepper* m_valueInput = nullptr;
};

} // namespace nv::ui
