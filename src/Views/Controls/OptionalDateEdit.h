#pragma once

#include <QDate>
#include <QWidget>

#include <optional>

class QDateEdit;
class QLineEdit;
class QToolButton;

namespace nv::ui {

/// A date field with a calendar drop-down that may also be left empty: its clear button empties it, and
/// a click into an empty field starts from today.
class OptionalDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget* parent = nullptr);

    [[nodiscard]] std::optional<QDate> date() const;
    /// Emits nothing when the date stays the same.
    void setDate(const std::optional<QDate>& date);
    [[nodiscard]] QDateEdit* editor() const { return m_edit; }
    [[nodiscard]] QToolButton* clearButton() const { return m_clear; }

signals:
    /// After every change, by the user or by code.
    void dateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDateEdit* m_edit = nullptr;
    QLineEdit* m_text = nullptr;
    QToolButton* m_clear = nullptr;
};

} // namespace nv::ui
